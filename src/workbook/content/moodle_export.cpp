// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/content/moodle_export.h"

#include "workbook/content/answer_texts.h"
#include "workbook/content/file_output.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdlib>

using namespace decoding::model;

namespace workbook::content {

namespace {

// Moodle's renderer makes a box as wide as the longest alternative of its gap (or as the typed
// answer and one more), so that the box would tell how many digits the answer has. Every numerical
// gap also holds this number, worth nothing: each box is as wide as the others and wider than any
// answer with its sign. It lies far outside the scale, so it never stands for a right answer.
const QString NumericalBoxFiller = QStringLiteral("999999");

// Each gap is worth one mark; Moodle adds them up to the question's mark.
QString Numerical(int value)
{
    return QStringLiteral("{1:NUMERICAL:=") + EscapeClozeAnswer(QString::number(value)) + QStringLiteral(":0~%0%")
        + NumericalBoxFiller + QStringLiteral(":0}");
}

// The combination as it stands, with a space between its halves as students also write it, or
// grouped as the reference page groups it: polarity, segment, step ("1 011 0101").
QString CombinationAnswer(const QString& combination)
{
    return QStringLiteral("{1:SHORTANSWER:=%1~=%2~=%3}")
        .arg(EscapeClozeAnswer(combination), EscapeClozeAnswer(combination.left(4) + u' ' + combination.mid(4)),
            EscapeClozeAnswer(combination.left(1) + u' ' + combination.mid(1, 3) + u' ' + combination.mid(4)));
}

// The two words in a fixed order, the right one marked.
QString PolarityChoice(Polarity polarity)
{
    const QString positive = EscapeClozeAnswer(PolarityWord(Polarity::PositivePolarity));
    const QString negative = EscapeClozeAnswer(PolarityWord(Polarity::NegativePolarity));
    return polarity == Polarity::PositivePolarity ? QStringLiteral("{1:MULTICHOICE:=%1~%2}").arg(positive, negative)
                                                  : QStringLiteral("{1:MULTICHOICE:%1~=%2}").arg(positive, negative);
}

QString Paragraph(const QString& html)
{
    return QStringLiteral("<p>") + html + QStringLiteral("</p>\n");
}

QString QuestionText(const Variant& variant, const VariantAnswers& answers)
{
    const auto& [decoding, encoding] = answers;
    return Paragraph(QStringLiteral("<strong>1.</strong> Декодируйте кодовую комбинацию <strong>%1</strong>: "
                                    "определите полярность, номер сегмента, основной эталон и величину отсчета.")
                         .arg(variant.Combination))
        + Paragraph(QStringLiteral("Полярность: ") + PolarityChoice(decoding.Polarity))
        + Paragraph(QStringLiteral("Номер сегмента: ") + Numerical(decoding.Segment))
        + Paragraph(QStringLiteral("Основной эталон: ") + Numerical(decoding.MainReference))
        + Paragraph(QStringLiteral("Величина отсчета: ") + Numerical(decoding.Value))
        + Paragraph(QStringLiteral("<strong>2.</strong> Закодируйте отсчет <strong>%1</strong> Δ (Δ — наименьший шаг "
                                   "квантования). Уровень квантования "
                                   "— нижняя граница шага, в котором лежит отсчет, со знаком отсчета; ошибка "
                                   "квантования равна |отсчет| - |уровень|.")
                        .arg(variant.Sample))
        + Paragraph(QStringLiteral("Кодовая комбинация: ") + CombinationAnswer(encoding.Combination))
        + Paragraph(QStringLiteral("Уровень квантования: ") + Numerical(encoding.Level))
        + Paragraph(QStringLiteral("Ошибка квантования: ") + Numerical(encoding.Error));
}

QString Feedback(const Variant& variant, const VariantAnswers& answers)
{
    const auto& [decoding, encoding] = answers;
    // The step's lower edge: the level without its sign.
    const int stepFrom = std::abs(encoding.Level);
    return Paragraph(QStringLiteral("1) %1: полярность %2; сегмент %3 (код %4); основной эталон %5; дополнительные "
                                    "эталоны %6; величина %7.")
                         .arg(variant.Combination, PolarityWord(decoding.Polarity), QString::number(decoding.Segment),
                             decoding.SegmentCode)
                         .arg(decoding.MainReference)
                         .arg(AdditionalReferencesList(decoding), decoding.ValueFormula))
        + Paragraph(QStringLiteral("2) %1: |%1| = %2 лежит в шаге от %3 до %4 сегмента %5 (шаг %6). Уровень "
                                   "квантования — нижняя граница шага со знаком отсчета: %7; ошибка квантования "
                                   "|%1| - |%7| = %8; комбинация %9.")
                        .arg(variant.Sample)
                        .arg(std::abs(variant.Sample))
                        .arg(stepFrom)
                        .arg(stepFrom + encoding.StepWidth)
                        .arg(encoding.StepSegment)
                        .arg(encoding.StepWidth)
                        .arg(encoding.Level)
                        .arg(encoding.Error)
                        .arg(encoding.Combination));
}

// The rules both tasks need, for a second try; the same for every variant, so it gives no answer.
QString Hint()
{
    return Paragraph(QStringLiteral("Декодирование: первый символ комбинации — полярность (1 — положительная, 0 — "
                                    "отрицательная), символы 2–4 — номер сегмента в двоичном коде. Основной эталон — "
                                    "нижняя граница сегмента: 0 в сегменте 0, 16 в сегменте 1 и вдвое больше в каждом "
                                    "следующем. Дополнительные эталоны — половина, четверть, восьмая и шестнадцатая "
                                    "часть основного (в сегментах 0 и 1 — 8, 4, 2 и 1). Величина отсчета — основной "
                                    "эталон плюс дополнительные эталоны, умноженные на символы 5–8."))
        + Paragraph(QStringLiteral("Кодирование: найдите сегмент, в котором лежит |отсчет|; шаг квантования в нем "
                                   "равен младшему дополнительному эталону. Уровень квантования — нижняя граница шага, "
                                   "в котором лежит отсчет, со знаком отсчета; ошибка квантования равна |отсчет| - "
                                   "|уровень|; кодовая комбинация — та, что декодируется в уровень."))
        + Paragraph(QStringLiteral("Числа вводите цифрами, минус — знаком «-» с клавиатуры; комбинацию — восемью "
                                   "символами 0 и 1, можно с пробелом после четвертого."));
}

// Opens the element and writes its text; the caller adds what else it holds and closes it. Every
// text goes in a CDATA section, as Moodle's own export writes a text with a character XML escapes:
// Moodle's reader splits plain text at each entity and drops the pieces that are only whitespace,
// so "ИКС &quot;А&quot; &quot;Б&quot;" would come back as "ИКС "А""Б"".
void StartField(QXmlStreamWriter& xml, const QString& element, const QString& text, bool html)
{
    xml.writeStartElement(element);
    if (html)
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeCDATA(text);
    xml.writeEndElement();
}

void WriteField(QXmlStreamWriter& xml, const QString& element, const QString& text, bool html = false)
{
    StartField(xml, element, text, html);
    xml.writeEndElement();
}

} // namespace

QString MoodleQuestionName(const VariantSet& set, const Variant& variant)
{
    // The question bank sorts by name as text: "01" to "25" keep the variants' order there.
    int largest = 0;
    for (const Variant& other : set.Variants)
        largest = std::max(largest, other.Number);
    const int width = int(QString::number(largest).size());
    return QStringLiteral("ИКМ-30, вариант %1 (набор %2)").arg(variant.Number, width, 10, QChar(u'0')).arg(set.Seed);
}

QString MoodleCategoryPath(const VariantSet& set)
{
    QString name = QStringLiteral("ИКМ-30");
    if (!set.Group.isEmpty())
        name += QStringLiteral(", группа ") + set.Group;
    name += QStringLiteral(", набор %1").arg(set.Seed);
    return QStringLiteral("$course$/top/") + name.replace(u'/', QStringLiteral("//"));
}

QString EscapeClozeAnswer(const QString& answer)
{
    QString escaped;
    for (const QChar c : answer) {
        if (c == u'\\' || c == u'}' || c == u'#' || c == u'~' || c == u'/' || c == u'"')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QByteArray MoodleXml(const VariantSet& set)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));

    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    WriteField(xml, QStringLiteral("category"), MoodleCategoryPath(set));
    xml.writeEndElement();

    for (const Variant& variant : set.Variants) {
        const VariantAnswers answers = AnswersFor(variant);
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("cloze"));
        WriteField(xml, QStringLiteral("name"), MoodleQuestionName(set, variant));
        WriteField(xml, QStringLiteral("questiontext"), QuestionText(variant, answers), true);
        WriteField(xml, QStringLiteral("generalfeedback"), Feedback(variant, answers), true);
        // Moodle's own defaults for a new embedded-answers question.
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        // One hint: "Interactive with multiple tries" gives as many tries again as there are hints.
        StartField(xml, QStringLiteral("hint"), Hint(), true);
        xml.writeEmptyElement(QStringLiteral("shownumcorrect"));
        xml.writeEndElement();
        xml.writeEndElement();
    }

    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString WriteMoodleXml(const VariantSet& set, const QString& path)
{
    return WriteWhole(MoodleXml(set), path);
}

} // namespace workbook::content
