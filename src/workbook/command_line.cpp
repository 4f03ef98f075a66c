// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/command_line.h"

#include "decoding/combination_model.h"
#include "workbook/answer_texts.h"
#include "workbook/answers_csv.h"
#include "workbook/noise_table.h"
#include "workbook/pdf_output.h"
#include "workbook/variant_set.h"

#include <QTextStream>
#include <optional>

using namespace decoding;

namespace workbook::pages {

namespace {

const QString HelpText
    = QStringLiteral("ikm30-workbook - варианты заданий к лабораторной работе «Декодер ИКМ-30» для преподавателя.\n"
                     "\n"
                     "Без аргументов открывает окно: группа, число вариантов, число набора, просмотр, PDF и печать.\n"
                     "\n"
                     "Команды:\n"
                     "  ikm30-workbook decode КОМБИНАЦИЯ\n"
                     "      декодирует 8-разрядную комбинацию, как в лабораторной работе (пример: decode 10110011)\n"
                     "  ikm30-workbook encode ОТСЧЕТ\n"
                     "      кодирует отсчет от -2047 до 2047: комбинация, уровень и ошибка квантования\n"
                     "  ikm30-workbook variants --count N --seed S [--group ТЕКСТ] -o ФАЙЛ.pdf [--answers ФАЙЛ.csv]\n"
                     "      пишет набор вариантов в PDF: карточки, ответы и справочный лист, без окна;\n"
                     "      N - от 1 до 99; одно и то же число набора S (от 0 до 2147483647) дает тот же набор;\n"
                     "      --answers - те же ответы в CSV для электронной таблицы или журнала\n"
                     "  ikm30-workbook snr\n"
                     "      таблица отношения сигнал/шум: уровень синусоиды (дБ), A-закон (дБ), равномерный (дБ)\n"
                     "  ikm30-workbook --help\n"
                     "      эта справка\n"
                     "\n"
                     "Коды завершения: 0 - готово, 1 - файл не записан, 2 - ошибка в аргументах.\n");

int Usage(QTextStream& err, const QString& message)
{
    err << message << '\n' << QStringLiteral("Справка: ikm30-workbook --help") << '\n';
    return ExitUsage;
}

std::optional<qint64> WholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

int Decode(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.size() != 1)
        return Usage(err, QStringLiteral("Команде decode нужна одна кодовая комбинация, например: decode 10110011"));
    const CombinationValidation validation = ValidateCombination(arguments[0]);
    if (validation.check != CombinationCheck::Accepted) {
        err << CheckDetailMessage(validation.check).trimmed() << '\n';
        return ExitUsage;
    }
    for (const QString& line : DecodeReport(validation.combination))
        out << line << '\n';
    return ExitSuccess;
}

int Encode(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.size() != 1)
        return Usage(err, QStringLiteral("Команде encode нужен один отсчет, например: encode -100"));
    const std::optional<qint64> value = WholeNumber(arguments[0]);
    if (!value || *value < -LargestSampleMagnitude || *value > LargestSampleMagnitude) {
        err << QStringLiteral("Отсчет должен быть целым числом от -2047 до 2047: ") << arguments[0] << '\n';
        return ExitUsage;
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

int Variants(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    std::optional<QString> count, seed, group, pdf, csv;
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> value;
        if (name.startsWith(QLatin1String("--")) && name.contains(u'=')) {
            value = name.section(u'=', 1);
            name = name.section(u'=', 0, 0);
        }
        std::optional<QString>* target = nullptr;
        if (name == QLatin1String("--count"))
            target = &count;
        else if (name == QLatin1String("--seed"))
            target = &seed;
        else if (name == QLatin1String("--group"))
            target = &group;
        else if (name == QLatin1String("-o") || name == QLatin1String("--output"))
            target = &pdf;
        else if (name == QLatin1String("--answers"))
            target = &csv;
        else
            return Usage(err, QStringLiteral("Неизвестный аргумент команды variants: ") + arguments[i]);
        if (!value) {
            if (i + 1 >= arguments.size())
                return Usage(err, QStringLiteral("Не указано значение для ") + name);
            value = arguments[++i];
        }
        if (target->has_value())
            return Usage(err, QStringLiteral("Аргумент указан дважды: ") + name);
        *target = *value;
    }

    if (!count)
        return Usage(err, QStringLiteral("Не указано число вариантов: --count N (от 1 до 99)"));
    const std::optional<qint64> countValue = WholeNumber(*count);
    if (!countValue || *countValue < MinVariantCount || *countValue > MaxVariantCount)
        return Usage(err, QStringLiteral("Число вариантов должно быть от 1 до 99: ") + *count);
    if (!seed)
        return Usage(err, QStringLiteral("Не указано число набора: --seed S (от 0 до 2147483647)"));
    const std::optional<qint64> seedValue = WholeNumber(*seed);
    if (!seedValue || *seedValue < 0 || *seedValue > MaxSeed)
        return Usage(err, QStringLiteral("Число набора должно быть целым от 0 до 2147483647: ") + *seed);
    if (group && group->trimmed().size() > MaxGroupLength)
        return Usage(err, QStringLiteral("Название группы длиннее %1 символов").arg(MaxGroupLength));
    if (!pdf || pdf->isEmpty())
        return Usage(err, QStringLiteral("Не указан файл PDF: -o ФАЙЛ.pdf"));
    if (csv && csv->isEmpty())
        return Usage(err, QStringLiteral("Не указан файл CSV для --answers"));

    const VariantSet set = MakeVariantSet(
        static_cast<int>(*countValue), static_cast<std::uint32_t>(*seedValue), group ? group->trimmed() : QString());
    QString message = WriteVariantPdf(set, *pdf);
    if (message.isEmpty() && csv)
        message = WriteAnswersCsv(set, *csv);
    if (!message.isEmpty()) {
        err << message << '\n';
        return ExitWriteFailed;
    }
    out.flush();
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
        out << HelpText;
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
    return Usage(err, QStringLiteral("Неизвестная команда или аргумент: ") + command);
}

} // namespace workbook::pages
