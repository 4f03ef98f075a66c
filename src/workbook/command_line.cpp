// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/command_line.h"

#include "decoding/model/combination_model.h"
#include "narration/clip_player.h"
#include "workbook/content/answer_texts.h"
#include "workbook/content/answers_csv.h"
#include "workbook/content/class_list.h"
#include "workbook/content/group_name.h"
#include "workbook/content/listening.h"
#include "workbook/content/moodle_export.h"
#include "workbook/content/noise_table.h"
#include "workbook/content/sound_file.h"
#include "workbook/content/variant_set.h"
#include "workbook/pdf_output.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QHash>
#include <QTextStream>
#include <algorithm>
#include <optional>

using namespace decoding::model;

using namespace workbook::content;

namespace workbook {

namespace {

const QString Program = QStringLiteral("ikm30-workbook");

// An option of a command: the parser takes it from here, and so does the help.
struct CommandOption
{
    QStringList Names;
    QString ValueName;
    QString Description;
};

QList<CommandOption> VariantsOptions()
{
    return {
        { { QStringLiteral("count") }, QStringLiteral("N"),
            QStringLiteral("число вариантов, от %1 до %2; со списком группы можно не указывать")
                .arg(MinVariantCount)
                .arg(MaxVariantCount) },
        { { QStringLiteral("seed") }, QStringLiteral("S"),
            QStringLiteral("число набора, от %1 до %2: одно и то же число дает тот же набор")
                .arg(MinSeed)
                .arg(MaxSeed) },
        { { QStringLiteral("group") }, QStringLiteral("ТЕКСТ"),
            QStringLiteral("группа, например ИКС-21 (до %1 символов)").arg(MaxGroupLength) },
        { { QStringLiteral("names") }, QStringLiteral("ФАЙЛ"),
            QStringLiteral("список группы: по одному студенту в строке (UTF-8, UTF-16 или Windows-1251) или таблица "
                           "CSV со столбцом ФИО, не больше %1; каждая карточка подписана, в ответах и CSV есть "
                           "фамилии")
                .arg(MaxVariantCount) },
        { { QStringLiteral("parts") }, QStringLiteral("ЧАСТИ"),
            QStringLiteral("части PDF через запятую: cards (карточки), key (ответы), reference (справочный лист); "
                           "по умолчанию все три") },
        { { QStringLiteral("o"), QStringLiteral("output") }, QStringLiteral("ФАЙЛ.pdf"),
            QStringLiteral("PDF для печати") },
        { { QStringLiteral("answers") }, QStringLiteral("ФАЙЛ.csv|.xlsx"),
            QStringLiteral("ответы для электронной таблицы или журнала: в CSV или, если имя кончается на .xlsx, "
                           "в книге Excel (комбинации остаются текстом, числа - числами)") },
        { { QStringLiteral("moodle") }, QStringLiteral("ФАЙЛ.xml"),
            QStringLiteral("вопросы для Moodle (Moodle XML, тип «Вложенные ответы»), по одному на вариант") },
    };
}

// The coders by the names the command takes.
const std::pair<const char*, Coder> CoderNames[]
    = { { "alaw", Coder::ALaw }, { "uniform8", Coder::Uniform8 }, { "uniform12", Coder::Uniform12 } };

QList<CommandOption> ListenOptions()
{
    return {
        { { QStringLiteral("coder") }, QStringLiteral("КОДЕР"),
            QStringLiteral("alaw (A-закон, 8 разрядов), uniform8 или uniform12 (равномерный, 8 или 12 разрядов)") },
        { { QStringLiteral("level") }, QStringLiteral("ДБ"),
            QStringLiteral("уровень в дБ, целое число от %1 до %2: у речи ее активный уровень, у синусоиды "
                           "ее пик относительно порога перегрузки кодера (о пределах - ниже)")
                .arg(MinListenLevelDb)
                .arg(MaxListenLevelDb) },
        { { QStringLiteral("input") }, QStringLiteral("ФАЙЛ.wav"),
            QStringLiteral("звуковой файл не длиннее %1 минут, каналы смешиваются в один; без него - образец "
                           "речи, установленный с программой")
                .arg(MaxListenSeconds / 60) },
        { { QStringLiteral("o"), QStringLiteral("output") }, QStringLiteral("ФАЙЛ.wav"),
            QStringLiteral("записать результат в WAV (16 бит) вместо того, чтобы воспроизвести его") },
    };
}

QString OptionSpelling(const QStringList& names)
{
    QStringList spelled;
    for (const QString& name : names)
        spelled << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return spelled.join(QStringLiteral(", "));
}

QString OptionsHelp(const QList<CommandOption>& options)
{
    QString help;
    for (const CommandOption& option : options) {
        help += QStringLiteral("      %1 %2\n          %3\n")
                    .arg(OptionSpelling(option.Names), option.ValueName, option.Description);
    }
    return help;
}

QString HelpText()
{
    return QStringLiteral(
        "%1 - варианты заданий к лабораторной работе «Декодер ИКМ-30» для преподавателя.\n"
        "\n"
        "Без аргументов открывает окно: группа, список группы, число вариантов, число набора, части "
        "для печати, просмотр, PDF, печать и экспорт в Moodle.\n"
        "\n"
        "Команды:\n"
        "  %1 decode КОМБИНАЦИЯ\n"
        "      декодирует 8-разрядную комбинацию, как в лабораторной работе (пример: decode 10110011)\n"
        "  %1 encode ОТСЧЕТ\n"
        "      кодирует отсчет от %2 до %3: комбинация, уровень (со знаком отсчета) и ошибка "
        "квантования\n"
        "  %1 variants --seed S [--count N] [--group ТЕКСТ] [--names ФАЙЛ] [--parts ЧАСТИ]\n"
        "                 [-o ФАЙЛ.pdf] [--answers ФАЙЛ.csv|.xlsx] [--moodle ФАЙЛ.xml]\n"
        "      пишет набор вариантов без окна, в каждый указанный файл (хотя бы в один):\n"
        "%4"
        "  %1 snr\n"
        "      таблица отношения сигнал/шум: уровень синусоиды (дБ), A-закон (дБ), равномерный (дБ)\n"
        "  %1 listen --coder КОДЕР --level ДБ [--input ФАЙЛ.wav] [-o ФАЙЛ.wav]\n"
        "      речь через кодер, как ее слышно после декодера: печатает отношение сигнал/шум квантования\n"
        "      (ОСШ) на звучащей речи, без пауз, и воспроизводит результат до конца или записывает его\n"
        "      в файл:\n"
        "%5"
        "      Уровень речи - ее активный уровень (МСЭ-Т P.56) относительно мощности синусоиды с пиками\n"
        "      на пороге перегрузки: 0 дБ справочного листа. Речь с ее острыми пиками доходит до порога\n"
        "      уже около -20 дБ, синусоида - при 0 дБ. Пределы от %6 до %7 дБ - пределы кривой ОСШ на\n"
        "      справочном листе: сверху кодер перегружается, снизу даже A-закон передает речь лишь\n"
        "      несколькими ступенями. Средняя фраза образца сказана на 30 дБ тише: при низком уровне\n"
        "      uniform8 передает ее двумя-тремя ступенями квантования, и вместо нее слышно жужжание;\n"
        "      alaw и uniform12 передают ее мелкими ступенями.\n"
        "  %1 --help\n"
        "      эта справка\n"
        "\n"
        "Коды завершения: 0 - готово, 1 - файл не записан или звук не воспроизведен, 2 - ошибка в "
        "аргументах.\n")
        .arg(Program)
        .arg(-LargestSampleMagnitude)
        .arg(LargestSampleMagnitude)
        .arg(OptionsHelp(VariantsOptions()), OptionsHelp(ListenOptions()))
        .arg(MinListenLevelDb)
        .arg(MaxListenLevelDb);
}

int Usage(QTextStream& err, const QString& message)
{
    err << message << '\n' << QStringLiteral("Справка: %1 --help").arg(Program) << '\n';
    return ExitUsage;
}

// A whole number within [low, high], or nothing.
std::optional<qint64> WholeNumber(const QString& text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= low && value <= high ? std::optional<qint64>(value) : std::nullopt;
}

int Decode(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.size() != 1)
        return Usage(err, QStringLiteral("Команде decode нужна одна кодовая комбинация, например: decode 10110011"));
    const CombinationValidation validation = ValidateCombination(arguments[0]);
    // The lab's own texts put a space before "!"; these say what was typed, as encode's do.
    if (validation.check == CombinationCheck::WrongLength)
        return Usage(err, QStringLiteral("Кодовая комбинация должна содержать 8 символов: ") + arguments[0]);
    if (validation.check == CombinationCheck::NotBinary)
        return Usage(err, QStringLiteral("Кодовая комбинация должна содержать только 0 и 1: ") + arguments[0]);
    for (const QString& line : DecodeReport(validation.combination))
        out << line << '\n';
    return ExitSuccess;
}

int Encode(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.size() != 1)
        return Usage(err, QStringLiteral("Команде encode нужен один отсчет, например: encode -100"));
    const std::optional<qint64> value = WholeNumber(arguments[0], -LargestSampleMagnitude, LargestSampleMagnitude);
    if (!value) {
        return Usage(err,
            QStringLiteral("Отсчет должен быть целым числом от %1 до %2: %3")
                .arg(-LargestSampleMagnitude)
                .arg(LargestSampleMagnitude)
                .arg(arguments[0]));
    }
    for (const QString& line : EncodeReport(static_cast<int>(*value)))
        out << line << '\n';
    return ExitSuccess;
}

int Snr(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (!arguments.isEmpty())
        return Usage(err, QStringLiteral("Команда snr не принимает аргументов: ") + arguments.join(u' '));
    for (const QString& line : FormatNoiseTable(NoiseTable()))
        out << line << '\n';
    return ExitSuccess;
}

// The parts named in "cards,key,reference", or nothing when a name is unknown or none is given.
std::optional<PrintParts> ParseParts(const QString& text)
{
    PrintParts parts { false, false, false };
    for (const QString& name : text.split(u',')) {
        const QString part = name.trimmed();
        if (part == QLatin1String("cards"))
            parts.Cards = true;
        else if (part == QLatin1String("key"))
            parts.Key = true;
        else if (part == QLatin1String("reference"))
            parts.Reference = true;
        else
            return std::nullopt;
    }
    return parts;
}

// Why the parser refused the arguments of the command, in Russian: its own texts are English.
QString ParseFailure(const QString& command, const QCommandLineParser& parser, const QStringList& arguments)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().first();
        return QStringLiteral("Неизвестный параметр команды %1: ").arg(command)
            + (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    // A value given to the one option that takes none.
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--help=")) || argument.startsWith(QLatin1String("-h=")))
            return QStringLiteral("Параметр --help не принимает значения: ") + argument;
    }
    // Otherwise a value is missing: the option is the last argument, as the parser takes any next
    // argument for its value.
    return QStringLiteral("Не указано значение для ") + arguments.last();
}

// The options a command was given, each once at the most, by its long name; or why the arguments
// are refused; or the help asked for.
struct GivenOptions
{
    QHash<QString, QString> Values;
    QString Problem;
    bool Help = false;

    std::optional<QString> Value(const char* name) const
    {
        const auto found = Values.constFind(QLatin1String(name));
        return found == Values.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
};

GivenOptions ParseOptions(const QString& command, const QList<CommandOption>& accepted, const QStringList& arguments)
{
    QCommandLineParser parser;
    QList<QCommandLineOption> options;
    for (const CommandOption& option : accepted) {
        options.append(QCommandLineOption(option.Names, option.Description, option.ValueName));
        parser.addOption(options.last());
    }
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("эта справка"));
    parser.addOption(help);
    GivenOptions given;
    if (!parser.parse(QStringList { Program } + arguments)) {
        given.Problem = ParseFailure(command, parser, arguments);
        return given;
    }
    if (parser.isSet(help)) {
        given.Help = true;
        return given;
    }
    if (!parser.positionalArguments().isEmpty()) {
        given.Problem
            = QStringLiteral("Лишний аргумент команды %1: ").arg(command) + parser.positionalArguments().first();
        return given;
    }
    for (const QCommandLineOption& option : options) {
        const QStringList values = parser.values(option);
        if (values.size() > 1) {
            given.Problem = QStringLiteral("Параметр указан дважды: ") + OptionSpelling(option.names());
            return given;
        }
        if (!values.isEmpty())
            given.Values.insert(option.names().last(), values.first());
    }
    return given;
}

int Variants(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const GivenOptions given = ParseOptions(QStringLiteral("variants"), VariantsOptions(), arguments);
    if (!given.Problem.isEmpty())
        return Usage(err, given.Problem);
    if (given.Help) {
        out << HelpText();
        return ExitSuccess;
    }
    const std::optional<QString> count = given.Value("count"), seed = given.Value("seed"), group = given.Value("group"),
                                 names = given.Value("names"), partsText = given.Value("parts"),
                                 pdf = given.Value("output"), csv = given.Value("answers"),
                                 moodle = given.Value("moodle");

    const QString groupName = NormalizedGroup(group.value_or(QString()));
    if (const QString problem = GroupProblem(groupName); !problem.isEmpty())
        return Usage(err, problem);
    QStringList students;
    QString listWarning;
    if (names) {
        const ClassList list = ReadClassList(*names);
        if (!list.Problem.isEmpty())
            return Usage(err, list.Problem);
        students = list.Names;
        listWarning = list.Warning;
    }
    std::optional<qint64> countValue;
    if (count) {
        countValue = WholeNumber(*count, MinVariantCount, MaxVariantCount);
        if (!countValue) {
            return Usage(err,
                QStringLiteral("Число вариантов должно быть от %1 до %2: %3")
                    .arg(MinVariantCount)
                    .arg(MaxVariantCount)
                    .arg(*count));
        }
        if (!students.isEmpty() && *countValue != students.size()) {
            return Usage(err,
                QStringLiteral("Число вариантов %1 не совпадает с числом студентов в списке группы: %2")
                    .arg(*countValue)
                    .arg(students.size()));
        }
    } else if (students.isEmpty()) {
        return Usage(err,
            QStringLiteral("Не указано число вариантов: --count N (от %1 до %2) или список группы: --names "
                           "ФАЙЛ")
                .arg(MinVariantCount)
                .arg(MaxVariantCount));
    }
    if (!seed) {
        return Usage(err, QStringLiteral("Не указано число набора: --seed S (от %1 до %2)").arg(MinSeed).arg(MaxSeed));
    }
    const std::optional<qint64> seedValue = WholeNumber(*seed, MinSeed, MaxSeed);
    if (!seedValue) {
        return Usage(
            err, QStringLiteral("Число набора должно быть целым от %1 до %2: %3").arg(MinSeed).arg(MaxSeed).arg(*seed));
    }
    PrintParts parts;
    if (partsText) {
        const std::optional<PrintParts> parsed = ParseParts(*partsText);
        if (!parsed)
            return Usage(err, QStringLiteral("Части PDF - cards, key и reference через запятую: ") + *partsText);
        if (!pdf)
            return Usage(err, QStringLiteral("--parts выбирает части PDF: укажите и файл PDF, -o ФАЙЛ.pdf"));
        parts = *parsed;
    }
    if (!pdf && !csv && !moodle)
        return Usage(
            err, QStringLiteral("Не указан ни один файл: -o ФАЙЛ.pdf, --answers ФАЙЛ.csv или --moodle ФАЙЛ.xml"));
    for (const auto& [file, option] : { std::pair { &pdf, "-o" }, { &csv, "--answers" }, { &moodle, "--moodle" } }) {
        if (*file && (*file)->isEmpty())
            return Usage(err, QStringLiteral("Пустое имя файла для ") + QLatin1String(option));
    }

    // Told, not refused: the set is made as the list says.
    if (!listWarning.isEmpty())
        err << listWarning << '\n';
    const VariantSet set = MakeVariantSet(static_cast<int>(countValue.value_or(students.size())),
        static_cast<std::uint32_t>(*seedValue), groupName, students);
    QString message;
    if (pdf)
        message = WriteVariantPdf(set, *pdf, parts);
    if (message.isEmpty() && csv)
        message = WriteAnswers(set, *csv);
    if (message.isEmpty() && moodle)
        message = WriteMoodleXml(set, *moodle);
    if (!message.isEmpty()) {
        err << message << '\n';
        return ExitOutputFailed;
    }
    out.flush();
    return ExitSuccess;
}

// Plays the sound through the sound server and returns once it has been heard to its end: empty
// then, else why it was not.
QString PlayToTheEnd(std::vector<float> samples, int rate, const QString& name)
{
    narration::ClipPlayer player;
    QEventLoop loop;
    bool heard = false;
    QObject::connect(&player, &narration::ClipPlayer::PlaybackEnded, &loop, [&heard, &loop] {
        heard = true;
        loop.quit();
    });
    QObject::connect(&player, &narration::ClipPlayer::PlaybackFailed, &loop, &QEventLoop::quit);
    // Either signal comes from the event loop, never from within PlaySamples.
    player.PlaySamples(std::move(samples), rate, 1, name);
    loop.exec();
    return heard ? QString() : NotPlayedText();
}

int Listen(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const GivenOptions given = ParseOptions(QStringLiteral("listen"), ListenOptions(), arguments);
    if (!given.Problem.isEmpty())
        return Usage(err, given.Problem);
    if (given.Help) {
        out << HelpText();
        return ExitSuccess;
    }
    const std::optional<QString> coderName = given.Value("coder"), levelText = given.Value("level"),
                                 input = given.Value("input"), output = given.Value("output");
    const QString coders = QStringLiteral("alaw, uniform8 или uniform12");
    if (!coderName)
        return Usage(err, QStringLiteral("Не указан кодер: --coder ") + coders);
    const auto named = std::find_if(std::begin(CoderNames), std::end(CoderNames),
        [&coderName](const auto& entry) { return *coderName == QLatin1String(entry.first); });
    if (named == std::end(CoderNames))
        return Usage(err, QStringLiteral("Кодер - %1: %2").arg(coders, *coderName));
    const QString levels = QStringLiteral("от %1 до %2").arg(MinListenLevelDb).arg(MaxListenLevelDb);
    if (!levelText)
        return Usage(err, QStringLiteral("Не указан уровень: --level ДБ, целое число ") + levels);
    const std::optional<qint64> level = WholeNumber(*levelText, MinListenLevelDb, MaxListenLevelDb);
    if (!level)
        return Usage(err, QStringLiteral("Уровень должен быть целым числом %1 дБ: %2").arg(levels, *levelText));
    for (const auto& [file, option] : { std::pair { &input, "--input" }, { &output, "-o" } }) {
        if (*file && (*file)->isEmpty())
            return Usage(err, QStringLiteral("Пустое имя файла для ") + QLatin1String(option));
    }

    Sound sound = ReadSound(input.value_or(SpeechSamplePath()));
    if (!sound.Problem.isEmpty()) {
        if (input)
            return Usage(err, sound.Problem);
        // The sample is the program's own: it was removed from the installation.
        err << QStringLiteral("Не найден образец речи, установленный с программой. ") << sound.Problem << '\n';
        return ExitOutputFailed;
    }
    const Coder coder = named->second;
    CodedSound coded = CodeThrough(sound.Samples, sound.Rate, coder, double(*level));
    sound.Samples = {};
    out << FormatSnr(coded.SnrDb) << '\n';
    out.flush(); // seen while the sound plays
    const QString message = output ? WriteSound(coded.Samples, sound.Rate, *output)
                                   : PlayToTheEnd(std::move(coded.Samples), sound.Rate, SoundTitle(coder, int(*level)));
    if (!message.isEmpty()) {
        err << message << '\n';
        return ExitOutputFailed;
    }
    return ExitSuccess;
}

} // namespace

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty())
        return Usage(err, QStringLiteral("Не указана команда"));
    const QString command = arguments[0];
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        if (!rest.isEmpty())
            return Usage(err, QStringLiteral("--help не принимает аргументов"));
        out << HelpText();
        return ExitSuccess;
    }
    if (command == QLatin1String("decode"))
        return Decode(rest, out, err);
    if (command == QLatin1String("encode"))
        return Encode(rest, out, err);
    if (command == QLatin1String("variants"))
        return Variants(rest, out, err);
    if (command == QLatin1String("snr"))
        return Snr(rest, out, err);
    if (command == QLatin1String("listen"))
        return Listen(rest, out, err);
    return Usage(err, QStringLiteral("Неизвестная команда или аргумент: ") + command);
}

} // namespace workbook
