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

// Turns the program's arguments into one command's run and an exit status. RunCommandLine looks
// the first argument up in the Commands() table through Named and hands the rest to that row's Run
// function; the help text and CommandPaints read the same table. decode, encode and snr check
// their arguments themselves, while variants and listen pass theirs through ParseOptions, which
// answers with values, a problem or a request for help. Refused arguments end in Usage with status
// 2, and an output that fails after the checks gives status 1. The option constants have to be
// initialised before the table is first built, since its rows copy them.
const QString Program = QStringLiteral("ikm30-workbook");

// An option of a command: the parser takes it from here, and so does the help.
struct CommandOption
{
    // One or more spellings without dashes, the long one last: ParseOptions stores a value under
    // the last name and GivenOptions::Value looks it up there. All of them are registered with the
    // parser, so either spelling works.
    QStringList Names;
    // Must not be empty: a value name is what makes QCommandLineOption expect a value, and an
    // option without one would be read as a bare flag whose value never reaches GivenOptions.
    QString ValueName;
    // Keep it to one line: HelpText puts it after a fixed indent without passing it through
    // Indented, so a second line would start at the left margin.
    QString Description;
};

// The options, each written once: a command's row lists those it takes, the parser and the help
// read that list, and the command asks for a value by its option.
const CommandOption CountOption { { QStringLiteral("count") }, QStringLiteral("N"),
    QStringLiteral("число вариантов, от %1 до %2; со списком группы можно не указывать")
        .arg(MinVariantCount)
        .arg(MaxVariantCount) };
const CommandOption SeedOption { { QStringLiteral("seed") }, QStringLiteral("S"),
    QStringLiteral("число набора, от %1 до %2: одно и то же число дает тот же набор").arg(MinSeed).arg(MaxSeed) };
const CommandOption GroupOption { { QStringLiteral("group") }, QStringLiteral("ТЕКСТ"),
    QStringLiteral("группа, например ИКС-21 (до %1 символов)").arg(MaxGroupLength) };
const CommandOption NamesOption { { QStringLiteral("names") }, QStringLiteral("ФАЙЛ"),
    QStringLiteral("список группы: по одному студенту в строке (UTF-8, UTF-16 или Windows-1251) или таблица "
                   "CSV со столбцом ФИО, не больше %1; каждая карточка подписана, в ответах и CSV есть "
                   "фамилии")
        .arg(MaxVariantCount) };
const CommandOption PartsOption { { QStringLiteral("parts") }, QStringLiteral("ЧАСТИ"),
    QStringLiteral("части PDF через запятую: cards (карточки), key (ответы), reference (справочный лист); "
                   "по умолчанию все три") };
const CommandOption PdfOption { { QStringLiteral("o"), QStringLiteral("output") }, QStringLiteral("ФАЙЛ.pdf"),
    QStringLiteral("PDF для печати") };
const CommandOption AnswersOption { { QStringLiteral("answers") }, QStringLiteral("ФАЙЛ.csv|.xlsx"),
    QStringLiteral("ответы для электронной таблицы или журнала: в CSV или, если имя кончается на .xlsx, "
                   "в книге Excel (комбинации остаются текстом, числа - числами)") };
const CommandOption MoodleOption { { QStringLiteral("moodle") }, QStringLiteral("ФАЙЛ.xml"),
    QStringLiteral("вопросы для Moodle (Moodle XML, тип «Вложенные ответы»), по одному на вариант") };
const CommandOption CoderOption { { QStringLiteral("coder") }, QStringLiteral("КОДЕР"),
    QStringLiteral("alaw (A-закон, 8 разрядов), uniform8 или uniform12 (равномерный, 8 или 12 разрядов)") };
// A negative level needs no special spelling: in "--level -20" the parser takes the next argument
// as the value, dash or not.
const CommandOption LevelOption { { QStringLiteral("level") }, QStringLiteral("ДБ"),
    QStringLiteral("уровень в дБ, целое число от %1 до %2: у речи ее активный уровень, у синусоиды "
                   "ее пик относительно порога перегрузки кодера (о пределах - ниже)")
        .arg(MinListenLevelDb)
        .arg(MaxListenLevelDb) };
const CommandOption InputOption { { QStringLiteral("input") }, QStringLiteral("ФАЙЛ.wav"),
    QStringLiteral("звуковой файл не длиннее %1 минут, каналы смешиваются в один; без него - образец "
                   "речи, установленный с программой")
        .arg(MaxListenSeconds / 60) };
// Has the same names as PdfOption, which works only because no command lists both: the parser
// refuses a second option under a name it already has, and both would share the key "output" in
// GivenOptions.
const CommandOption SoundOutputOption { { QStringLiteral("o"), QStringLiteral("output") }, QStringLiteral("ФАЙЛ.wav"),
    QStringLiteral("записать результат в WAV (16 бит) вместо того, чтобы воспроизвести его") };

// The coders by the names the command takes.
const std::pair<const char*, Coder> CoderNames[]
    = { { "alaw", Coder::ALaw }, { "uniform8", Coder::Uniform8 }, { "uniform12", Coder::Uniform12 } };

// One command: a row of the table that the help, the dispatcher and main() read.
struct Command
{
    // What follows the program's name; the first is the one the help shows.
    QStringList Names;
    // What follows the name on the help's line.
    QString Synopsis;
    // The help's lines under that line, then the options, then the lines after them; the help
    // indents the lines.
    QString Description;
    // Only a Run function that calls ParseOptions honours this list. For a command that reads its
    // arguments itself it stays empty, or the help would promise options that the command refuses.
    QList<CommandOption> Options;
    QString Note;
    // Paints (fonts, PDF): main() makes a QGuiApplication for it, else a QCoreApplication.
    bool Paints;
    // Results to out, messages to err; returns the exit status.
    int (*Run)(const Command& command, const QStringList& arguments, QTextStream& out, QTextStream& err);
};

// Declared ahead of its definition because the two depend on each other: the table holds the
// addresses of the command functions, and some of those print HelpText, which walks the table.
const QList<Command>& Commands();

// Spells names as they are typed, by length: one letter gets one dash, anything longer two. "o"
// and "output" become "-o, --output".
QString OptionSpelling(const QStringList& names)
{
    QStringList spelled;
    for (const QString& name : names)
        spelled << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return spelled.join(QStringLiteral(", "));
}

// Each line of text after the indent of the help's descriptions.
QString Indented(const QString& text)
{
    // The result ends with a newline whatever the text, so callers add none. An empty text still
    // splits into one empty line and would give a line of six spaces, which is why HelpText tests
    // Note before coming here.
    QString indented;
    for (const QString& line : text.split(u'\n'))
        indented += QStringLiteral("      ") + line + u'\n';
    return indented;
}

// Builds one block a command from the table, then sets the blocks into the frame. The arg() calls
// with several strings replace all their places in one pass, so a percent sign with a digit inside
// an inserted description is not taken for a place to fill.
QString HelpText()
{
    QString commands;
    for (const Command& command : Commands()) {
        commands += QStringLiteral("  %1 %2").arg(Program, command.Names.first());
        if (!command.Synopsis.isEmpty())
            commands += u' ' + command.Synopsis;
        commands += u'\n' + Indented(command.Description);
        // One option takes two lines: "      -o, --output ФАЙЛ.pdf", then its description ten
        // spaces in.
        for (const CommandOption& option : command.Options)
            commands += QStringLiteral("      %1 %2\n          %3\n")
                            .arg(OptionSpelling(option.Names), option.ValueName, option.Description);
        if (!command.Note.isEmpty())
            commands += Indented(command.Note);
    }
    return QStringLiteral("%1 - варианты заданий к лабораторной работе «Декодер ИКМ-30» для преподавателя.\n"
                          "\n"
                          "Без аргументов открывает окно: группа, список группы, число вариантов, число набора, части "
                          "для печати, просмотр, PDF, печать и экспорт в Moodle.\n"
                          "\n"
                          "Команды:\n"
                          "%2"
                          "\n"
                          "Коды завершения: 0 - готово, 1 - файл не записан или звук не воспроизведен, 2 - ошибка в "
                          "аргументах.\n")
        .arg(Program, commands);
}

// Returns the status as well as writing the message, so that a command can refuse and leave in one
// statement. It writes to err alone, which keeps out free for results.
int Usage(QTextStream& err, const QString& message)
{
    err << message << '\n' << QStringLiteral("Справка: %1 --help").arg(Program) << '\n';
    return ExitUsage;
}

// A whole number within [low, high], or nothing.
std::optional<qint64> WholeNumber(const QString& text, qint64 low, qint64 high)
{
    // toLongLong clears ok for empty text, a fraction such as "12.5", trailing letters and numbers
    // beyond 64 bits, so these give nothing, just as a value out of range does. Callers narrow the
    // result to int or 32 bits and rely on the limits they pass to make that fit.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= low && value <= high ? std::optional<qint64>(value) : std::nullopt;
}

// A command's operands: "--" before them ends the options, as in every command-line program, so
// that "encode -- -1057" takes a negative sample as an operand.
QStringList Operands(const QStringList& arguments)
{
    // Only the first "--" is dropped; a second one stays and counts as an operand. Without any
    // "--" the list passes unchanged, so "encode -100" works too, as these commands do not use the
    // option parser.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--"))
        return arguments.mid(1);
    return arguments;
}

int Decode(const Command&, const QStringList& given, QTextStream& out, QTextStream& err)
{
    const QStringList arguments = Operands(given);
    if (arguments.size() != 1)
        return Usage(err, QStringLiteral("Команде decode нужна одна кодовая комбинация, например: decode 10110011"));
    // The combination in the result is used only after both refusals below are ruled out. The
    // messages append the argument as typed.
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

int Encode(const Command&, const QStringList& given, QTextStream& out, QTextStream& err)
{
    const QStringList arguments = Operands(given);
    if (arguments.size() != 1)
        return Usage(err, QStringLiteral("Команде encode нужен один отсчет, например: encode -100"));
    // The range is symmetric, so both signs of the largest magnitude are accepted. The check comes
    // before the cast to int below.
    const std::optional<qint64> value = WholeNumber(arguments[0], -LargestSampleMagnitude, LargestSampleMagnitude);
    if (!value) {
        return Usage(err,
            QStringLiteral("Отсчет должен быть целым числом от %1 до %2: %3")
                .arg(-LargestSampleMagnitude)
                .arg(LargestSampleMagnitude)
                .arg(arguments[0]));
    }
    // Reached only with a value inside the limits, so EncodeReport is never given a sample beyond
    // LargestSampleMagnitude.
    for (const QString& line : EncodeReport(static_cast<int>(*value)))
        out << line << '\n';
    return ExitSuccess;
}

int Snr(const Command&, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // This command has neither options nor operands, so even "--help" after it is refused as an
    // argument.
    if (!arguments.isEmpty())
        return Usage(err, QStringLiteral("Команда snr не принимает аргументов: ") + arguments.join(u' '));
    for (const QString& line : FormatNoiseTable(NoiseTable()))
        out << line << '\n';
    return ExitSuccess;
}

// The parts named in "cards,key,reference", or nothing when a name is unknown or none is given.
std::optional<PrintParts> ParseParts(const QString& text)
{
    // Starts with no part chosen, unlike the default in Variants, so that only the named ones are
    // printed: "cards, key" sets Cards and Key and leaves Reference false. Naming a part twice
    // changes nothing. An empty text or a trailing comma yields an empty name, which matches no
    // part and refuses the whole list.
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
    // Unknown names are looked for first, as the last return would blame the wrong argument: for
    // "--sed 5" it would say that "5" lacks a value. The parser reports names without dashes, so
    // they are put back here by length.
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
    // Holds only options that were given. It may be partly filled when Problem is set, because a
    // repeated option is found while the values are being copied; callers therefore test Problem
    // first, then Help, and read values last.
    QHash<QString, QString> Values;
    QString Problem;
    bool Help = false;

    // Tells an option left out from one given an empty value: "--group=" returns an empty string,
    // no --group at all returns nothing. The checks for empty file names depend on that
    // difference.
    std::optional<QString> Value(const CommandOption& option) const
    {
        const auto found = Values.constFind(option.Names.last());
        return found == Values.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
};

GivenOptions ParseOptions(const Command& command, const QStringList& arguments)
{
    // parse() is used rather than process(), which would print the parser's own message and end
    // the program; this way the caller chooses the stream and the exit status.
    QCommandLineParser parser;
    QList<QCommandLineOption> options;
    for (const CommandOption& option : command.Options) {
        options.append(QCommandLineOption(option.Names, option.Description, option.ValueName));
        parser.addOption(options.last());
    }
    // Added by hand and without a value name, so it is a flag. The names "h" and "help" are
    // thereby taken for every command that comes here, and no CommandOption in its list may use
    // them.
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("эта справка"));
    parser.addOption(help);
    GivenOptions given;
    // parse() skips the first entry as the program's name, so one is put in front; without it the
    // first real argument would be lost.
    if (!parser.parse(QStringList { Program } + arguments)) {
        given.Problem = ParseFailure(command.Names.first(), parser, arguments);
        return given;
    }
    // Help wins over stray arguments and repeated options, which are checked later, but not over a
    // failed parse: "variants --help --count" is still refused for the missing value.
    if (parser.isSet(help)) {
        given.Help = true;
        return given;
    }
    if (!parser.positionalArguments().isEmpty()) {
        given.Problem = QStringLiteral("Лишний аргумент команды %1: ").arg(command.Names.first())
            + parser.positionalArguments().first();
        return given;
    }
    for (const QCommandLineOption& option : options) {
        // Values are gathered under all spellings of an option, so "-o a.pdf --output b.pdf" gives
        // two here and is refused instead of one quietly winning. An option not given has an empty
        // list and is not stored.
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

// Checks everything it was given before it writes the first file, so a usage error leaves no
// output behind. The order matters in one place: the class list is read before the count, which is
// compared with it or replaced by it.
int Variants(const Command& command, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const GivenOptions given = ParseOptions(command, arguments);
    if (!given.Problem.isEmpty())
        return Usage(err, given.Problem);
    if (given.Help) {
        out << HelpText();
        return ExitSuccess;
    }
    const std::optional<QString> count = given.Value(CountOption), seed = given.Value(SeedOption),
                                 group = given.Value(GroupOption), names = given.Value(NamesOption),
                                 partsText = given.Value(PartsOption), pdf = given.Value(PdfOption),
                                 csv = given.Value(AnswersOption), moodle = given.Value(MoodleOption);

    // The name is normalized before it is checked, and that same form goes into the set. A missing
    // --group is treated as an empty name and goes through the same check.
    const QString groupName = NormalizedGroup(group.value_or(QString()));
    if (const QString problem = GroupProblem(groupName); !problem.isEmpty())
        return Usage(err, problem);
    QStringList students;
    QString listWarning;
    if (names) {
        const ClassList list = ReadClassList(*names);
        if (!list.Problem.isEmpty())
            return Usage(err, list.Problem);
        students = StudentNames(list);
        listWarning = list.Warning;
    }
    // Stays empty when --count is not given, and the number of students then decides. A list of 24
    // students alone makes 24 variants, with --count 24 it makes the same, and with --count 25 it
    // is refused.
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
    // Keeps the default choice of PrintParts unless --parts is given. As the parts concern only
    // the PDF, --parts without -o is refused rather than ignored.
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
    // "--answers=" counts as given but names no file, so it passes the test above and has to be
    // caught here. The pairs hold pointers to the options so that one loop can test all three and
    // name the one at fault.
    for (const auto& [file, option] : { std::pair { &pdf, "-o" }, { &csv, "--answers" }, { &moodle, "--moodle" } }) {
        if (*file && (*file)->isEmpty())
            return Usage(err, QStringLiteral("Пустое имя файла для ") + QLatin1String(option));
    }

    // Told, not refused: the set is made as the list says.
    if (!listWarning.isEmpty())
        err << listWarning << '\n';
    // The fallback to students.size() is never zero: without a count an empty list was refused
    // above. The cast of the seed relies on MaxSeed fitting in 32 bits.
    const VariantSet set = MakeVariantSet(static_cast<int>(countValue.value_or(students.size())),
        static_cast<std::uint32_t>(*seedValue), groupName, students);
    // An empty message means success so far, and each writer runs only while it is empty. The
    // first failure thus stops the rest: if the answers cannot be written, Moodle is not tried,
    // while a PDF already written stays in place.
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
    // Separates the two ways out of the loop: both signals quit it, but only PlaybackEnded sets
    // this, so a failure leaves it false and yields the message.
    bool heard = false;
    // The lambda refers to locals, so loop is passed as its context: the connection goes when loop
    // is destroyed, which is before player is, and a signal sent while player is torn down cannot
    // reach them.
    QObject::connect(&player, &narration::ClipPlayer::PlaybackEnded, &loop, [&heard, &loop] {
        heard = true;
        loop.quit();
    });
    QObject::connect(&player, &narration::ClipPlayer::PlaybackFailed, &loop, &QEventLoop::quit);
    // Either signal comes from the event loop, never from within PlaySamples.
    player.PlaySamples(std::move(samples), rate, 1, name);
    // A quit() called before exec() has no effect, so if PlaySamples ever emitted a signal
    // directly, this call would wait forever.
    loop.exec();
    return heard ? QString() : NotPlayedText();
}

// Checks the coder, the level and the file names before it reads any sound, so a mistyped argument
// is reported at once. The ratio is printed whether the result is then played or written to a
// file.
int Listen(const Command& command, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const GivenOptions given = ParseOptions(command, arguments);
    if (!given.Problem.isEmpty())
        return Usage(err, given.Problem);
    if (given.Help) {
        out << HelpText();
        return ExitSuccess;
    }
    const std::optional<QString> coderName = given.Value(CoderOption), levelText = given.Value(LevelOption),
                                 input = given.Value(InputOption), output = given.Value(SoundOutputOption);
    const QString coders = QStringLiteral("alaw, uniform8 или uniform12");
    if (!coderName)
        return Usage(err, QStringLiteral("Не указан кодер: --coder ") + coders);
    // The match is exact, case included: "alaw" is found, "ALaw" is refused with the list of
    // names.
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
    // The same failure has two statuses: for a file the user named it is a usage error, 2, and for
    // the installed sample, which the user did not choose, it is a failed run, 1.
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
    // Only one branch runs. Playing takes the samples over by move, so nothing after this may read
    // coded.Samples; the ratio has been printed already.
    const QString message = output ? WriteSound(coded.Samples, sound.Rate, *output)
                                   : PlayToTheEnd(std::move(coded.Samples), sound.Rate, SoundTitle(coder, int(*level)));
    if (!message.isEmpty()) {
        err << message << '\n';
        return ExitOutputFailed;
    }
    return ExitSuccess;
}

int Help(const Command&, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (!arguments.isEmpty())
        return Usage(err, QStringLiteral("--help не принимает аргументов"));
    out << HelpText();
    return ExitSuccess;
}

// The commands in the order the help lists them.
const QList<Command>& Commands()
{
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    // It copies the option constants above, so it must not be called from another file's static
    // initialiser, which might run before they exist. A new row is enough for the help, the
    // dispatcher and CommandPaints to know a command.
    static const QList<Command> commands {
        { { QStringLiteral("decode") }, QStringLiteral("КОМБИНАЦИЯ"),
            QStringLiteral("декодирует 8-разрядную комбинацию, как в лабораторной работе (пример: decode 10110011)"),
            {}, QString(), false, &Decode },
        { { QStringLiteral("encode") }, QStringLiteral("ОТСЧЕТ"),
            QStringLiteral("кодирует отсчет от %1 до %2: комбинация, уровень (со знаком отсчета) и ошибка квантования")
                .arg(-LargestSampleMagnitude)
                .arg(LargestSampleMagnitude),
            {}, QString(), false, &Encode },
        { { QStringLiteral("variants") },
            QStringLiteral("--seed S [--count N] [--group ТЕКСТ] [--names ФАЙЛ] [--parts ЧАСТИ]\n"
                           "                 [-o ФАЙЛ.pdf] [--answers ФАЙЛ.csv|.xlsx] [--moodle ФАЙЛ.xml]"),
            QStringLiteral("пишет набор вариантов без окна, в каждый указанный файл (хотя бы в один):"),
            { CountOption, SeedOption, GroupOption, NamesOption, PartsOption, PdfOption, AnswersOption, MoodleOption },
            QString(), true, &Variants },
        { { QStringLiteral("snr") }, QString(),
            QStringLiteral("таблица отношения сигнал/шум: уровень синусоиды (дБ), A-закон (дБ), равномерный (дБ)"), {},
            QString(), false, &Snr },
        { { QStringLiteral("listen") }, QStringLiteral("--coder КОДЕР --level ДБ [--input ФАЙЛ.wav] [-o ФАЙЛ.wav]"),
            QStringLiteral("речь через кодер, как ее слышно после декодера: печатает отношение сигнал/шум квантования\n"
                           "(ОСШ) на звучащей речи, без пауз, и воспроизводит результат до конца или записывает его\n"
                           "в файл:"),
            { CoderOption, LevelOption, InputOption, SoundOutputOption },
            QStringLiteral("Уровень речи - ее активный уровень (МСЭ-Т P.56) относительно мощности синусоиды с пиками\n"
                           "на пороге перегрузки: 0 дБ справочного листа. Речь с ее острыми пиками доходит до порога\n"
                           "уже около -20 дБ, синусоида - при 0 дБ. Пределы от %1 до %2 дБ - пределы кривой ОСШ на\n"
                           "справочном листе: сверху кодер перегружается, снизу даже A-закон передает речь лишь\n"
                           "несколькими ступенями. Средняя фраза образца сказана на 30 дБ тише: при низком уровне\n"
                           "uniform8 передает ее двумя-тремя ступенями квантования, и вместо нее слышно жужжание;\n"
                           "alaw и uniform12 передают ее мелкими ступенями.")
                .arg(MinListenLevelDb)
                .arg(MaxListenLevelDb),
            false, &Listen },
        { { QStringLiteral("--help"), QStringLiteral("-h") }, QString(), QStringLiteral("эта справка"), {}, QString(),
            false, &Help },
    };
    return commands;
}

// The command named first in arguments, or null.
const Command* Named(const QStringList& arguments)
{
    const QList<Command>& commands = Commands();
    // The whole first argument must equal one of a row's names, so options cannot come before the
    // command. The emptiness test stands first in the condition because first() may not be called
    // on an empty list.
    const auto found = std::find_if(commands.begin(), commands.end(),
        [&](const Command& command) { return !arguments.isEmpty() && command.Names.contains(arguments.first()); });
    return found == commands.end() ? nullptr : &*found;
}

} // namespace

// Looks at the command's name alone, so "variants --help" also answers true although it paints
// nothing. It needs no application object, which lets the caller ask before creating one.
bool CommandPaints(const QStringList& arguments)
{
    const Command* command = Named(arguments);
    return command && command->Paints;
}

// An empty list is a usage error here, although the help says that the program without arguments
// opens its window; the caller has to handle that case before it comes here.
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty())
        return Usage(err, QStringLiteral("Не указана команда"));
    const Command* command = Named(arguments);
    if (!command)
        return Usage(err, QStringLiteral("Неизвестная команда или аргумент: ") + arguments.first());
    // The command's own name is dropped, so Run sees only what follows it. The row is passed along
    // because ParseOptions takes the options and the name for its messages from it.
    return command->Run(*command, arguments.mid(1), out, err);
}

} // namespace workbook
