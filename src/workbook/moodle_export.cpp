// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "workbook/moodle_export.h"

#include "decoding/combination_model.h"
#include "workbook/answer_texts.h"
#include "workbook/file_output.h"

#include <QXmlStreamWriter>
#include <cstdlib>

using namespace decoding;

namespace workbook {

namespace {

// Each gap is worth one mark; Moodle adds them up to the question's mark.
QString Numerical(int value)
{
    // The "=" marks the accepted answer and the ":0" after it is the tolerance, so nothing but the
    // exact number scores: -100 becomes {1:NUMERICAL:=-100:0}.
    return QStringLiteral("{1:NUMERICAL:=%1:0}").arg(EscapeClozeAnswer(QString::number(value)));
}

// For answers compared as text. A code combination belongs here and not in Numerical, as its
// leading zeros count: 00111001 read as a number would equal 111001.
QString ShortAnswer(const QString& answer)
{
    return QStringLiteral("{1:SHORTANSWER:=%1}").arg(EscapeClozeAnswer(answer));
}

// The two words in a fixed order, the right one marked.
QString PolarityChoice(Polarity polarity)
{
    // The words are escaped before they go in, since a bare "~" or "}" in one would end the option
    // or the gap. Only the "=" moves with the polarity, so the place of a word in the list does
    // not give the answer away.
    const QString positive = EscapeClozeAnswer(PolarityWord(Polarity::PositivePolarity));
    const QString negative = EscapeClozeAnswer(PolarityWord(Polarity::NegativePolarity));
    return polarity == Polarity::PositivePolarity ? QStringLiteral("{1:MULTICHOICE:=%1~%2}").arg(positive, negative)
                                                  : QStringLiteral("{1:MULTICHOICE:%1~=%2}").arg(positive, negative);
}

// The html goes in as it stands, without escaping: callers pass markup and finished gaps.
QString Paragraph(const QString& html)
{
    return QStringLiteral("<p>") + html + QStringLiteral("</p>\n");
}

// Seven gaps, so seven marks: four for decoding the combination, three for encoding the sample.
// The level asked for carries the sample's sign, hence SignedLevel and not sample.Level, which is
// a magnitude. For the sample -103 the answers are 00111001, -100 and 3.
QString QuestionText(const Variant& variant, const DecodedCombination& decoded, const EncodedSample& sample)
{
    return Paragraph(QStringLiteral("<strong>1.</strong> Декодируйте кодовую комбинацию <strong>%1</strong>: "
                                    "определите полярность, номер сегмента, основной эталон и величину отсчета.")
                         .arg(variant.Combination))
        + Paragraph(QStringLiteral("Полярность: ") + PolarityChoice(decoded.Polarity))
        + Paragraph(QStringLiteral("Номер сегмента: ") + Numerical(decoded.Row.SegmentNumberText.toInt()))
        + Paragraph(QStringLiteral("Основной эталон: ") + Numerical(decoded.Row.MainReference))
        + Paragraph(QStringLiteral("Величина отсчета: ") + Numerical(decoded.SampleValue))
        + Paragraph(QStringLiteral("<strong>2.</strong> Закодируйте отсчет <strong>%1</strong>. Уровень квантования "
                                   "— нижняя граница шага, в котором лежит отсчет, со знаком отсчета; ошибка "
                                   "квантования равна |отсчет| - |уровень|.")
                        .arg(variant.Sample))
        + Paragraph(QStringLiteral("Кодовая комбинация: ") + ShortAnswer(sample.Combination))
        + Paragraph(QStringLiteral("Уровень квантования: ") + Numerical(SignedLevel(variant.Sample)))
        + Paragraph(QStringLiteral("Ошибка квантования: ") + Numerical(sample.Error));
}

QString Feedback(const Variant& variant, const DecodedCombination& decoded, const EncodedSample& sample)
{
    const int magnitude = std::abs(variant.Sample);
    // The combination just found is decoded again to get at its segment's row, which gives the
    // segment's number and the width of the step.
    const DecodedCombination step = DecodeCombination(sample.Combination);
    // The smallest additional reference is one quantizing step. For -103 it is 4 (segment 3), so
    // the text names the step from 100 to 104 and the error 103 - 100 = 3.
    const int width = step.Row.AdditionalReferences[3];
    // The order of the arguments matters: an arg call fills the lowest markers still left. The
    // first call takes four strings at once for %1 to %4, the next ones fill %5, then %6 and %7.
    return Paragraph(QStringLiteral("1) %1: полярность %2; сегмент %3 (код %4); основной эталон %5; дополнительные "
                                    "эталоны %6; величина %7.")
                         .arg(variant.Combination, PolarityWord(decoded.Polarity), decoded.Row.SegmentNumberText,
                             decoded.SegmentCode)
                         .arg(decoded.Row.MainReference)
                         .arg(AdditionalReferencesList(decoded), ValueFormula(decoded)))
        + Paragraph(QStringLiteral("2) %1: |%1| = %2 лежит в шаге от %3 до %4 сегмента %5 (шаг %6). Уровень "
                                   "квантования — нижняя граница шага со знаком отсчета: %7; ошибка квантования "
                                   "|%1| - |%7| = %8; комбинация %9.")
                        .arg(variant.Sample)
                        .arg(magnitude)
                        .arg(sample.Level)
                        .arg(sample.Level + width)
                        .arg(step.Row.SegmentNumberText)
                        .arg(width)
                        .arg(SignedLevel(variant.Sample))
                        .arg(sample.Error)
                        .arg(sample.Combination));
}

// A field's text; HTML goes in a CDATA section, as Moodle itself writes it.
void WriteText(QXmlStreamWriter& xml, const QString& element, const QString& text, bool html = false)
{
    // Gives the element a text child, as Moodle's XML nests its fields. The format attribute has
    // to be written before the child is opened, as attributes can be added only to a start tag
    // that is still open. Plain text is escaped by the writer itself.
    xml.writeStartElement(element);
    if (html) {
        xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeCDATA(text);
        xml.writeEndElement();
    } else {
        xml.writeTextElement(QStringLiteral("text"), text);
    }
    xml.writeEndElement();
}

} // namespace

QString MoodleQuestionName(const VariantSet& set, const Variant& variant)
{
    // The seed is part of the name because variant numbers repeat from set to set.
    return QStringLiteral("ИКМ-30, вариант %1 (набор %2)").arg(variant.Number).arg(set.Seed);
}

QString MoodleCategoryPath(const VariantSet& set)
{
    QString name = QStringLiteral("ИКМ-30");
    if (!set.Group.isEmpty())
        name += QStringLiteral(", группа ") + set.Group;
    name += QStringLiteral(", набор %1").arg(set.Seed);
    // A slash separates categories in the path and a doubled one stands for the character itself,
    // so a group "A/1" becomes "A//1" and stays one category. The replacement runs on the name
    // alone; the slashes of the prefix must stay single.
    return QStringLiteral("$course$/top/") + name.replace(u'/', QStringLiteral("//"));
}

QString EscapeClozeAnswer(const QString& answer)
{
    // One pass over the original characters, so a backslash put in is not escaped a second time:
    // a/b becomes a\/b, and a single backslash becomes two. An empty answer stays empty.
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

    // The category is written as a question of its own type and has to come first: on import
    // Moodle files the questions after it under that category.
    xml.writeStartElement(QStringLiteral("question"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
    WriteText(xml, QStringLiteral("category"), MoodleCategoryPath(set));
    xml.writeEndElement();

    for (const Variant& variant : set.Variants) {
        // Worked out once for both texts, so the accepted answers and the explanation shown
        // afterwards come from the same values.
        const DecodedCombination decoded = DecodeCombination(variant.Combination);
        const EncodedSample sample = EncodeSample(variant.Sample);
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("cloze"));
        WriteText(xml, QStringLiteral("name"), MoodleQuestionName(set, variant));
        WriteText(xml, QStringLiteral("questiontext"), QuestionText(variant, decoded, sample), true);
        WriteText(xml, QStringLiteral("generalfeedback"), Feedback(variant, decoded, sample), true);
        // Moodle's own defaults for a new embedded-answers question.
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        xml.writeEndElement();
    }

    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QString WriteMoodleXml(const VariantSet& set, const QString& path)
{
    // The document is complete in memory before the path is touched; the caller gets WriteWhole's
    // result unchanged.
    return WriteWhole(MoodleXml(set), path);
}

} // namespace workbook
