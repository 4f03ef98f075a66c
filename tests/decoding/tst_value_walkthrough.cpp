// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "decoding/quantization_table_view.h"
#include "decoding/table_window.h"
#include "decoding/value_walkthrough.h"
#include "forms/label.h"
#include "forms/panel.h"
#include "forms/picture_control.h"
#include "forms/shape.h"
#include "narration/clip_player.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QPushButton>
#include <array>
#include <functional>

using decoding::QuantizationTableView;
using decoding::TValue2;

// Walks through the pages that turn an eight-character combination into a signal value: an intro,
// three explanatory steps and a final sum, with a bar picture beside them. The combination goes
// into the shared state before the window opens, and BitBtn1 to BitBtn4 then turn the pages in
// that order. Tests of single combinations use Walk(). Sweeps over many combinations stay within
// one opening, calling Form() after each change of state. Other tests cover reopening, missing
// clips and the quantization table opened from step 2.
class TestValueWalkthrough : public testing::LabFixture
{
    Q_OBJECT

private:
    TValue2* Value() const { return Windows().Value2.get(); }

    // Opens the walkthrough for a combination and runs `inside` while it is open.
    void Walk(const QString& combination, const std::function<void()>& inside)
    {
        // Set before opening, because the window takes the combination over when it opens.
        State().CodeCombination = combination;
        WhileOpen(Value(), inside);
    }
    // Returns the page on view, or null if there is none. isVisible() is false for children of a
    // closed window, so this has to be called while the walkthrough is open.
    forms::Panel* ShownPage() const
    {
        forms::Panel* shown = nullptr;
        for (forms::Panel* page :
            { Value()->Panel1, Value()->Panel3, Value()->Panel4, Value()->Panel5, Value()->Panel6 })
            if (page->isVisible())
                shown = shown ? nullptr : page; // exactly one page is shown
        return shown;
    }
    // Vertical place of a bar in pixels. y grows downwards, so a bar's foot is at top + height: {
    // 110, 70 } stands on the axis at 180, and { 180, 0 } is an empty bar on that axis. QCOMPARE
    // needs the comparison operator.
    struct Bar
    {
        int top;
        int height;
        bool operator==(const Bar&) const = default;
    };
    static Bar Of(const QWidget* shape) { return { shape->y(), shape->height() }; }

private Q_SLOTS:
    // Each page is announced as it reads on screen: a number set in a larger face a few pixels
    // higher stands in its sentence, the numbers placed in a sentence's gaps and the button ">>"
    // where they stand.
    void PagesAreAnnouncedAsTheyRead_data()
    {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QStringList>("pages"); // what each of the three middle pages' announcements holds
        // Builds the expected texts of steps 1 to 3 from the numbers of one combination. `main`
        // and `upper` are the lower and upper limits of the segment, and `bits` holds the last
        // four characters separated by spaces.
        const auto pages = [](const QString& code, int segment, int main, int upper, const QString& additions,
                               const QString& bits) {
            // The first arg() call fills %1 to %3 together; each later call fills the lowest
            // number left. %5 occurs twice, and one call fills both places. The third text has the
            // additional signals without commas, as they stand in separate labels there.
            return QStringList {
                QStringLiteral("заключен внутри кодовой комбинации. Это второй, третий и четвертый символы: %1 %2 %3 "
                               "т.е. номер сегмента - %4 Это означает, что величина сигнала находится между %5 и %6 "
                               ", т.е. %5 - основной эталонный сигнал.")
                    .arg(code.left(1), code.mid(1, 3), code.mid(4))
                    .arg(segment)
                    .arg(main)
                    .arg(upper),
                QStringLiteral("можно узнать из таблицы, нажав кнопку : >> . Для Вашей комбинации ЭТАЛОННЫЕ СИГНАЛЫ "
                               "следующие: Основной: %1 Дополнительные: %2.")
                    .arg(main)
                    .arg(additions),
                QStringLiteral("Дополнительные эталонные сигналы: %1 Последние символы комбинации: %2 ! если")
                    .arg(QString(additions).remove(u','), bits),
            };
        };
        // Characters 2 to 4 are "011", which is segment 3: main signal 64, upper limit 128, and
        // additional signals of a half, a quarter, an eighth and a sixteenth of 64.
        QTest::newRow("segment 3") << QStringLiteral("10110011")
                                   << pages(QStringLiteral("10110011"), 3, 64, 128, QStringLiteral("32, 16, 8, 4"),
                                          QStringLiteral("0 0 1 1"));
        QTest::newRow("segment 0") << QStringLiteral("00000101")
                                   << pages(QStringLiteral("00000101"), 0, 0, 16, QStringLiteral("8, 4, 2, 1"),
                                          QStringLiteral("0 1 0 1"));
        // The top segment has no next one to give its upper limit; 1984 is the sum with all four
        // bits set, 1024 + 512 + 256 + 128 + 64.
        QTest::newRow("segment 7") << QStringLiteral("11111111")
                                   << pages(QStringLiteral("11111111"), 7, 1024, 1984,
                                          QStringLiteral("512, 256, 128, 64"), QStringLiteral("1 1 1 1"));
    }
    void PagesAreAnnouncedAsTheyRead()
    {
        QFETCH(QString, combination);
        QFETCH(QStringList, pages);
        Walk(combination, [&] {
            Value()->activateWindow();
            // Activation arrives asynchronously, so the test waits for it before turning the first
            // page.
            QTRY_VERIFY(Value()->isActiveWindow());
            Value()->BitBtn1->click();
            for (int page = 0; page < pages.size(); ++page) {
                // The announcement may come after the click, hence the retry. contains() is used
                // because the expected text is only a part of what is announced.
                QTRY_VERIFY2(Value()->LastAnnouncement().contains(pages[page]),
                    qPrintable(Value()->LastAnnouncement() + QStringLiteral("\nwanted: ") + pages[page]));
                // Two buttons for three pages: BitBtn1 above has already opened the first, and
                // nothing is pressed after the third.
                const QList<QPushButton*> next { Value()->BitBtn2, Value()->BitBtn3 };
                if (page < next.size())
                    next[page]->click();
            }
        });
    }

    void PagesAndBarsFollowTheCombination_data()
    {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QStringList>("step1"); // Label8, Label9, Label10, Label12, Label14, Label15, Label16
        QTest::addColumn<QStringList>("step2and3"); // Label26, Label27, Label34..37, Label38..41
        // The expected sum on the last page. The caption beside the maroon bar is checked against
        // the part after " = ".
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("rangeShown"); // range box and level texts on step 1
        QTest::addColumn<int>("maroonTop");
        QTest::addColumn<int>("maroonHeight");
        QTest::addColumn<int>("valueTop");
        // The last four characters give k = 15, and 70 * 15 / 16 = 65.6 makes a bar of 65 px. Its
        // top is 110 - 65 = 45, and the value stands 5 px higher, at 40.
        QTest::newRow("11111111") << "11111111"
                                  << QStringList { "1", "111", "1111", "7", "1024", "1984",
                                         "1024 - основной эталонный сигнал." }
                                  << QStringList { "1024", "512,  256,  128,  64.", "512", "256", "128", "64", "1", "1",
                                         "1", "1" }
                                  << "1024 + 512⋅1 + 256⋅1 + 128⋅1 + 64⋅1 = 1984" << true << 45 << 65 << 40;
        // The main signal and the upper limit are padded with spaces to four characters, hence "
        // 64" and " 128". The bits 0011 add 8 + 4 to 64, giving 76. With k = 3 the bar is 13 px
        // tall, from 97 down to 110.
        QTest::newRow("10110011") << "10110011"
                                  << QStringList { "1", "011", "0011", "3", "  64", " 128",
                                         "  64 - основной эталонный сигнал." }
                                  << QStringList { "  64", "32,  16,  8,  4.", "32", "16", "8", "4", "0", "0", "1",
                                         "1" }
                                  << "  64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76" << true << 97 << 13 << 92;
        // Segment "000" has a main signal of 0, so there is no range box and no blue bar to stand
        // on. The maroon bar rises from the axis: 180 - 65 = 115.
        QTest::newRow("10001111") << "10001111"
                                  << QStringList { "1", "000", "1111", "0", "   0", "  16",
                                         "   0 - основной эталонный сигнал." }
                                  << QStringList { "   0", "8,  4,  2,  1.", "8", "4", "2", "1", "1", "1", "1", "1" }
                                  << "   0 + 8⋅1 + 4⋅1 + 2⋅1 + 1⋅1 = 15" << false << 115 << 65 << 110;
        QTest::newRow("00000000") << "00000000"
                                  << QStringList { "0", "000", "0000", "0", "   0", "  16",
                                         "   0 - основной эталонный сигнал." }
                                  << QStringList { "   0", "8,  4,  2,  1.", "8", "4", "2", "1", "0", "0", "0", "0" }
                                  << "   0 + 8⋅0 + 4⋅0 + 2⋅0 + 1⋅0 = 0" << false << 180 << 0 << 175;
        // The opposite edge case: a high segment with no additional signal. The maroon bar has no
        // height and lies at 110, on top of the main signal's bar.
        QTest::newRow("01110000") << "01110000"
                                  << QStringList { "0", "111", "0000", "7", "1024", "1984",
                                         "1024 - основной эталонный сигнал." }
                                  << QStringList { "1024", "512,  256,  128,  64.", "512", "256", "128", "64", "0", "0",
                                         "0", "0" }
                                  << "1024 + 512⋅0 + 256⋅0 + 128⋅0 + 64⋅0 = 1024" << true << 110 << 0 << 105;
    }
    void PagesAndBarsFollowTheCombination()
    {
        QFETCH(QString, combination);
        QFETCH(QStringList, step1);
        QFETCH(QStringList, step2and3);
        QFETCH(QString, formula);
        QFETCH(bool, rangeShown);
        QFETCH(int, maroonTop);
        QFETCH(int, maroonHeight);
        QFETCH(int, valueTop);
        TValue2* v = nullptr;
        Walk(combination, [&] {
            v = Value();
            // The intro page with an empty bar picture.
            QCOMPARE(ShownPage(), v->Panel1);
            // Both bars have no height and the range box is hidden until step 1 draws them.
            QVERIFY(v->Shape1->height() == 0 && v->Shape3->height() == 0 && !v->Shape2->isVisible());
            QVERIFY(
                v->Label3->Caption().isEmpty() && v->Label53->Caption().isEmpty() && v->Label54->Caption().isEmpty());
            QCOMPARE(v->MediaPlayer1->FileName(), QStringLiteral("03.WAV"));

            v->BitBtn1->click();
            QCOMPARE(ShownPage(), v->Panel3);
            // Listed in the same order as the labels named at the "step1" column; the comparison
            // is by position.
            const QStringList shown1 { v->Label8->Caption(), v->Label9->Caption(), v->Label10->Caption(),
                v->Label12->Caption(), v->Label14->Caption(), v->Label15->Caption(), v->Label16->Caption() };
            QCOMPARE(shown1, step1);
            QCOMPARE(v->Shape2->isVisible(), rangeShown);
            QCOMPARE(Of(v->Shape1), rangeShown ? (Bar { 110, 70 }) : (Bar { 180, 0 }));
            // Items 4 and 5 of step1 are the lower and upper limits of the segment, repeated
            // beside the picture. In segment "000" both level texts stay empty.
            QCOMPARE(v->Label3->Caption(), rangeShown ? step1[4] : QString());
            QCOMPARE(v->Label53->Caption(), rangeShown ? step1[5] : QString());
            QCOMPARE(v->MediaPlayer1->FileName(), QStringLiteral("04.WAV"));

            v->BitBtn2->click();
            QCOMPARE(ShownPage(), v->Panel4);
            v->BitBtn3->click();
            QCOMPARE(ShownPage(), v->Panel5);
            QCOMPARE(v->MediaPlayer1->FileName(), QStringLiteral("06.WAV"));
            // Step 3 is on view by now, but the labels of step 2 can still be read: a hidden page
            // keeps its captions.
            QStringList shown23 { v->Label26->Caption(), v->Label27->Caption() };
            for (forms::Label* label :
                { v->Label34, v->Label35, v->Label36, v->Label37, v->Label38, v->Label39, v->Label40, v->Label41 })
                shown23 << label->Caption();
            QCOMPARE(shown23, step2and3);
            QCOMPARE(v->Shape2->isVisible(), rangeShown); // steps 2 and 3 leave the picture alone

            v->BitBtn4->click();
            QCOMPARE(ShownPage(), v->Panel6);
            QCOMPARE(v->Label51->Caption(), formula);
            QCOMPARE(Of(v->Shape3), (Bar { maroonTop, maroonHeight }));
            QCOMPARE(Of(v->Shape1), rangeShown ? (Bar { 110, 70 }) : (Bar { 180, 0 }));
            // section() from field 1 gives what follows the equals sign, for example "76" from "
            // 64 + 32⋅0 + 16⋅0 + 8⋅1 + 4⋅1 = 76".
            QCOMPARE(v->Label54->Caption(), formula.section(QStringLiteral(" = "), 1));
            QCOMPARE(v->Label54->y(), valueTop);
            // The last step removes the range box and the upper level but keeps the main signal's
            // bar and its level text.
            QVERIFY(!v->Shape2->isVisible());
            QVERIFY(v->Label53->Caption().isEmpty());
            QCOMPARE(v->Label3->Caption(), rangeShown ? step1[4] : QString());
            QCOMPARE(v->MediaPlayer1->FileName(), QStringLiteral("06.WAV")); // the last step has no clip
        });
    }

    // The maroon bar of the last step is the whole part of 70 * k / 16 pixels tall, for k the
    // value of characters 5 to 8, in every segment; it stands on the main reference's bar (top
    // 110), or on the axis (180) in segment "000", with the value 5 px above it.
    void MaroonBarDependsOnlyOnK_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("h");
        // Written out so that the test does not repeat the calculation it checks. For k = 6, 70 *
        // 6 / 16 = 26.25 gives 26; for k = 7, 30.6 gives 30, so the fraction is cut off and not
        // rounded.
        const std::array<int, 16> heights { 0, 4, 8, 13, 17, 21, 26, 30, 35, 39, 43, 48, 52, 56, 61, 65 };
        for (int k = 0; k < 16; ++k)
            QTest::addRow("k=%d", k) << k << heights[std::size_t(k)];
    }
    void MaroonBarDependsOnlyOnK()
    {
        QFETCH(int, k);
        QFETCH(int, h);
        // Faults are collected and judged at the end. A failing QCOMPARE would return from the
        // lambda alone, before close(), and leave the window open.
        QStringList faults;
        State().CodeCombination = QStringLiteral("00000000");
        // Set up before ShowModal(), which does not return until the window is closed.
        testing::WhenOpen open(Value(), [&] {
            TValue2* v = Value();
            for (const QString segment : { "000", "001", "011", "110", "111" }) {
                for (const QChar polarity : { u'0', u'1' }) {
                    // k is written in binary and filled with zeros to four digits, so k = 5
                    // becomes "0101". Polarity, segment and k together make eight characters.
                    State().CodeCombination = polarity + segment + QString::number(k, 2).rightJustified(4, u'0');
                    // Form() starts over with the new combination without reopening the window.
                    // The four handlers must then run in page order to reach the last step.
                    v->Form();
                    v->BitBtn1Click();
                    v->BitBtn2Click();
                    v->BitBtn3Click();
                    v->BitBtn4Click();
                    const int base = segment == QLatin1String("000") ? 180 : 110;
                    // For segment "011" and k = 3 this expects a bar from 97, 13 px tall, with the
                    // value at 110 - 13 - 5 = 92.
                    if (Of(v->Shape3) != Bar { base - h, h } || v->Label54->y() != base - h - 5)
                        faults << QStringLiteral("%1: bar %2 px from %3, value at %4")
                                      .arg(State().CodeCombination)
                                      .arg(v->Shape3->height())
                                      .arg(v->Shape3->y())
                                      .arg(v->Label54->y());
                }
            }
            v->close();
        });
        Value()->ShowModal();
        // Without this check an action that never ran would leave the list of faults empty and the
        // test would pass.
        QVERIFY(open.Ran());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every text of every page stands on the white notepad page, with its real font, and no text
    // touches another: the numbers put into the gaps of a sentence keep at least a space's width
    // from its words, for every combination.
    void TextsStayOnThePageAndApart()
    {
#ifdef _WIN32
        QSKIP("measured with the Linux stand-in faces as Linux hints them; Windows draws the designed faces");
#endif
        struct Run
        {
            const forms::Label* label;
            QRectF box; // advance width by line height, in page coordinates
        };
        // Each run of non-space characters of a label, measured with the label's own font.
        auto runsOf = [](const forms::Label* label, const QWidget* page) {
            QList<Run> runs;
            const QFontMetricsF metrics(label->font());
            // Start of the text in page coordinates. A negative indent() counts as no indent.
            const QPointF origin
                = label->mapTo(page, label->contentsRect().topLeft() + QPoint(std::max(0, label->indent()), 0));
            const QString text = label->Caption();
            // Each pass either steps over one space or takes a whole run up to the next space, so
            // `start` moves forward every time.
            for (qsizetype start = 0; start < text.size();) {
                if (text.at(start) == QLatin1Char(' ')) {
                    ++start;
                    continue;
                }
                qsizetype end = text.indexOf(QLatin1Char(' '), start);
                if (end < 0)
                    end = text.size();
                // The left edge is the width of everything before the run, including spaces, so
                // the padding in "  64" moves its number to the right.
                const qreal left = metrics.horizontalAdvance(text.left(start));
                const qreal width = metrics.horizontalAdvance(text.mid(start, end - start));
                runs.append({ label, QRectF(origin.x() + left, origin.y(), width, metrics.height()) });
                start = end;
            }
            return runs;
        };
        // The smallest distance allowed between two labels is one space in the face of Label13.
        const qreal minimumGap = QFontMetricsF(Value()->Label13->font()).horizontalAdvance(QLatin1Char(' '));
        // The formula's face draws the multiplication dot itself, in bold italic.
        const QFont formula = Value()->Label51->font();
        // U+22C5 is the multiplication dot used in the formula. QFontInfo describes the font
        // actually found, whereas QFont holds only what was asked for.
        QVERIFY(QFontMetricsF(formula).inFontUcs4(0x22C5));
        QVERIFY(QFontInfo(formula).bold() && QFontInfo(formula).italic());

        QStringList faults;
        auto check = [&](const QString& combination) {
            TValue2* v = Value();
            for (forms::Panel* page : { v->Panel1, v->Panel3, v->Panel4, v->Panel5, v->Panel6 }) {
                // findChild() without a name returns the first picture it finds, so this relies on
                // that being the page's paper.
                const QRectF paper = page->findChild<forms::PictureControl*>()->geometry();
                QList<Run> runs;
                // Runs of all the page's labels go into one list, so words of different labels can
                // be compared with each other.
                for (const forms::Label* label : page->findChildren<forms::Label*>())
                    runs << runsOf(label, page);
                for (qsizetype i = 0; i < runs.size(); ++i) {
                    const Run& a = runs[i];
                    if (!paper.contains(a.box))
                        faults << QStringLiteral("%1: %2 leaves the page (%3..%4)")
                                      .arg(combination, a.label->objectName())
                                      .arg(a.box.left())
                                      .arg(a.box.right());
                    for (qsizetype j = i + 1; j < runs.size(); ++j) {
                        const Run& b = runs[j];
                        // Skips pairs within one label, whose spacing comes from the text itself,
                        // and pairs that share no height and so cannot touch sideways.
                        if (a.label == b.label || a.box.bottom() <= b.box.top() || b.box.bottom() <= a.box.top())
                            continue;
                        // Whichever run is on the left, the larger difference is the gap.
                        // Overlapping boxes give a negative one: 10..30 and 25..40 give max(-5,
                        // -30) = -5, which is reported too.
                        const qreal gap = std::max(b.box.left() - a.box.right(), a.box.left() - b.box.right());
                        if (gap < minimumGap)
                            faults << QStringLiteral("%1: %2 and %3 are %4 px apart")
                                          .arg(combination, a.label->objectName(), b.label->objectName())
                                          .arg(gap);
                    }
                }
            }
        };
        State().CodeCombination = QStringLiteral("00000000");
        testing::WhenOpen open(Value(), [&] {
            // Covers all 256 combinations of eight binary characters; code 5 becomes "00000101".
            for (int code = 0; code < 256; ++code) {
                State().CodeCombination = QString::number(code, 2).rightJustified(8, QLatin1Char('0'));
                // The pages are not turned here: the measurement uses captions, fonts and
                // positions, which hidden pages have as well.
                Value()->Form();
                check(State().CodeCombination);
            }
            Value()->close();
        });
        Value()->ShowModal();
        QVERIFY(open.Ran());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The formula's ink, as drawn (bold italic glyphs reach past their advance), ends at least
    // 2 px of white before the page's brown border, for every combination.
    void FormulaInkEndsBeforeThePageBorder()
    {
#ifdef _WIN32
        QSKIP("measured with the Linux stand-in faces as Linux hints them; Windows draws the designed faces");
#endif
        // The limit of 235 lets slightly tinted paper count as white. Green needs a lead of more
        // than 8 over both red and blue, which also takes in the paler edge pixels of a glyph.
        const auto white = [](QRgb pixel) { return qRed(pixel) >= 235 && qGreen(pixel) >= 235 && qBlue(pixel) >= 235; };
        const auto green
            = [](QRgb pixel) { return qGreen(pixel) > qRed(pixel) + 8 && qGreen(pixel) > qBlue(pixel) + 8; };
        QStringList faults;
        // A starting value larger than the gaps to be expected; each inked row can only lower it.
        int narrowest = 1000;
        testing::WhenOpen open(Value(), [&] {
            TValue2* v = Value();
            for (int code = 0; code < 256; ++code) {
                State().CodeCombination = QString::number(code, 2).rightJustified(8, QLatin1Char('0'));
                v->Form();
                v->BitBtn1Click();
                v->BitBtn2Click();
                v->BitBtn3Click();
                v->BitBtn4Click();
                const QImage page = v->Panel6->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QRect formula = v->Label51->geometry();
                // Along every row of the formula: its last green pixel, then the white up to the border.
                for (int y = formula.top(); y <= formula.bottom(); ++y) {
                    int ink = -1;
                    int x = formula.left();
                    // Runs on past the label's right edge to the first pixel that is neither white
                    // nor green, which is the border. `ink` keeps the last green column seen on
                    // the way.
                    for (; x < page.width() && (white(page.pixel(x, y)) || green(page.pixel(x, y))); ++x)
                        if (green(page.pixel(x, y)))
                            ink = x;
                    // Rows above, below or between the strokes have no ink and say nothing about
                    // the gap.
                    if (ink < 0)
                        continue;
                    // Counts the columns strictly between ink and border: ink at 400 and border at
                    // 403 leave 2 px.
                    const int gap = x - ink - 1;
                    narrowest = std::min(narrowest, gap);
                    if (gap < 2)
                        faults << QStringLiteral("%1: %2 px of white at row %3")
                                      .arg(State().CodeCombination)
                                      .arg(gap)
                                      .arg(y);
                }
            }
            v->close();
        });
        Value()->ShowModal();
        QVERIFY(open.Ran());
        // One wide formula can fail on many rows, so the message is limited to the first ten
        // faults.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
        qInfo("narrowest white between the formula and the border: %d px", narrowest);
    }

    void ReopeningStartsAtTheIntroWithAnEmptyPicture()
    {
        Walk(QStringLiteral("10110011"), [&] {
            // Leaves the first opening at step 2, with the blue bar and range box drawn, so that
            // the second has something to reset.
            Value()->BitBtn1->click();
            Value()->BitBtn2->click();
        });
        Walk(QStringLiteral("10001111"), [&] {
            QCOMPARE(ShownPage(), Value()->Panel1);
            QVERIFY(!Value()->Shape2->isVisible());
            QCOMPARE(Of(Value()->Shape1), (Bar { 180, 0 }));
            QVERIFY(Value()->Label3->Caption().isEmpty());
            // The new segment is already in the step 1 label while the intro is on view: opening
            // fills the texts, and turning pages reveals them.
            QCOMPARE(Value()->Label9->Caption(), QStringLiteral("000"));
        });
    }

    void TableOpensAndClosesWithoutChangingStepTwo()
    {
        Walk(QStringLiteral("10110011"), [&] {
            Value()->BitBtn1->click();
            Value()->BitBtn2->click();
            // The helper has to be waiting before Button5 is clicked, because the click returns
            // only after the table has closed. The table is closed once by its own button and once
            // by the close box, each with its own helper.
            testing::WhenOpen table(Windows().Table.get(), [&] { Windows().Table->Button1->click(); });
            Value()->Button5->click();
            QVERIFY(table.Ran());
            testing::WhenOpen closeBox(Windows().Table.get(), [&] { Windows().Table->close(); });
            Value()->Button5->click();
            QCOMPARE(ShownPage(), Value()->Panel4);
            // Still the clip of step 2, so opening the table does not load another one into this
            // player.
            QCOMPARE(Value()->MediaPlayer1->FileName(), QStringLiteral("05.WAV"));
            QCOMPARE(Of(Value()->Shape1), (Bar { 110, 70 }));
            QVERIFY(Value()->Shape2->isVisible());
        });
    }

    // Without "03.WAV" at the first opening the window shows what it was built with: the intro.
    void MissingClipAtTheFirstOpeningShowsTheIntro()
    {
        Clips().Remove(QStringLiteral("03.WAV"));
        forms::Panel* shown = nullptr;
        Walk(QStringLiteral("10110011"), [&] { shown = ShownPage(); });
        // The failure is reported once and does not stop the window from opening.
        QCOMPARE(Errors().size(), 1);
        QCOMPARE(shown, Value()->Panel1);
    }

    void MissingClipKeepsThePageAndASecondPressTriesAgain()
    {
        Clips().Remove(QStringLiteral("05.WAV"));
        Walk(QStringLiteral("10110011"), [&] {
            Value()->BitBtn1->click();
            Value()->BitBtn2->click();
            // The page turns only if its clip loads; on failure step 1 stays on view.
            QCOMPARE(ShownPage(), Value()->Panel3);
            QCOMPARE(Errors().size(), 1);
            QVERIFY(!Value()->MediaPlayer1->HasLoadedClip()); // "04.WAV" was cut off
            Clips().Add(QStringLiteral("05.WAV"));
            // With the clip back, the same button completes the step, so the failed press has left
            // nothing that blocks another try.
            Value()->BitBtn2->click();
            QCOMPARE(ShownPage(), Value()->Panel4);
        });
    }

    // The table shows the reference signals of every segment, segment 7 on top, a dash for
    // the main reference of segment 0.
    void TableShowsTheReferenceSignals()
    {
        // Row r holds segment 7 - r. From the main signal on, each number is half the one before
        // it. Segments 1 and 0 share the additional signals 8, 4, 2, 1 and differ only in the main
        // one.
        const QStringList rows[] = {
            { "7", "1024", "512", "256", "128", "64" },
            { "6", "512", "256", "128", "64", "32" },
            { "5", "256", "128", "64", "32", "16" },
            { "4", "128", "64", "32", "16", "8" },
            { "3", "64", "32", "16", "8", "4" },
            { "2", "32", "16", "8", "4", "2" },
            { "1", "16", "8", "4", "2", "1" },
            { "0", "-", "8", "4", "2", "1" },
        };
        for (int row = 0; row < 8; ++row) {
            QStringList shown;
            for (int column = 0; column < 6; ++column)
                shown << QuantizationTableView::CellText(row, column);
            QCOMPARE(shown, rows[row]);
        }
        const QRect lastCell = QuantizationTableView::CellRect(7, 5);
        // QRect::right() is the last column inside the cell, left + width - 1. A 4 px margin
        // therefore ends the cell at width - 1 - 4, and the same count gives height - 1 - 6 at the
        // bottom.
        QCOMPARE(lastCell.right(), QuantizationTableView::PictureWidth - 5); // 4 px right margin
        QCOMPARE(lastCell.bottom(), QuantizationTableView::PictureHeight - 7); // 6 px bottom margin
        const QImage picture = QuantizationTableView::DrawPicture().toImage();
        QCOMPARE(picture.pixelColor(1, 1), QColor(224, 240, 240));
        QCOMPARE(Windows().Table->Image1->geometry(), QRect(8, 8, 521, 185));
    }
};

LAB_TEST_MAIN(TestValueWalkthrough)
#include "tst_value_walkthrough.moc"
