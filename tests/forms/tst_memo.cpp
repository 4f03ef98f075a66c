// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/memo.h"
#include "support/lab_test_main.h"

#include <QScrollBar>
#include <QTextBlock>

// Checks the read-only text box forms::Memo from three sides: how it cuts overlong lines for
// display, how it scrolls to added lines, and how the keys move its caret. The cutting is checked
// first through DisplayPieces, whose result then serves as the expected content of whole boxes,
// filled by SetLines and by AddLines. Lines() must return the text as given, while the document
// underneath holds one block per piece. The tests share no state; each builds its own box.
class TestMemo : public QObject
{
    Q_OBJECT

private:
    // Expected lengths for a line that cuts evenly. The caller's 1024 * 1024 / limit fits only if
    // the limit divides a megabyte; a remainder would need one more, shorter piece.
    static QList<qsizetype> Repeated(qsizetype value, qsizetype count)
    {
        QList<qsizetype> values;
        for (qsizetype i = 0; i < count; ++i)
            values.append(value);
        return values;
    }

    // The lines the box shows, one per text block.
    static QStringList ShownBlocks(const forms::Memo& memo)
    {
        QStringList blocks;
        for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
            blocks << block.text();
        return blocks;
    }

private Q_SLOTS:
    void OverlongLinesAreShownInPieces_data()
    {
        constexpr qsizetype limit = forms::Memo::DisplayPieceLength;
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<qsizetype>>("pieceLengths");
        QTest::newRow("short") << QString(80, QLatin1Char('a')) << QList<qsizetype> { 80 };
        QTest::newRow("exactly the limit") << QString(limit, QLatin1Char('a')) << QList<qsizetype> { limit };
        QTest::newRow("one past, no space") << QString(limit + 1, QLatin1Char('a')) << QList<qsizetype> { limit, 1 };
        QTest::newRow("a megabyte of letters")
            << QString(1024 * 1024, QLatin1Char('a')) << Repeated(limit, 1024 * 1024 / limit);
        QString spaced(limit + 100, QLatin1Char('b'));
        spaced.replace(limit - 10, 1, QLatin1Char(' '));
        // The space at index limit - 10 stays with the first piece, making it limit - 9 long; of
        // the limit + 100 characters 109 are left.
        QTest::newRow("broken after the last space") << spaced << QList<qsizetype> { limit - 9, 109 };
        QString early(limit + 100, QLatin1Char('c'));
        early.replace(10, 1, QLatin1Char(' '));
        // Breaking after the space at index 10 would leave a first piece of only 11 characters, so
        // the cut falls at the limit and 100 remain.
        QTest::newRow("a space too early is not used") << early << QList<qsizetype> { limit, 100 };
    }
    void OverlongLinesAreShownInPieces()
    {
        QFETCH(QString, line);
        QFETCH(QList<qsizetype>, pieceLengths);
        const QStringList pieces = forms::Memo::DisplayPieces(line);
        QList<qsizetype> lengths;
        for (const QString& piece : pieces)
            lengths << piece.size();
        QCOMPARE(lengths, pieceLengths);
        // No character may be lost at a cut, the space included.
        QCOMPARE(pieces.join(QString()), line);

        // Set whole or added line by line, the box keeps the real lines and shows the pieces.
        forms::Memo set(nullptr);
        set.SetLines({ QStringLiteral("first"), line });
        QCOMPARE(set.Lines(), (QStringList { QStringLiteral("first"), line }));
        QCOMPARE(ShownBlocks(set), QStringList { QStringLiteral("first") } + pieces);
        forms::Memo added(nullptr);
        // A new document already holds one empty block. The empty first line must show as exactly
        // one block, neither vanishing nor adding a second.
        added.AddLines({ QString(), line });
        QCOMPARE(added.Lines(), (QStringList { QString(), line }));
        QCOMPARE(ShownBlocks(added), QStringList { QString() } + pieces);
    }

    // Lines added below the visible part come into view, with the caret after them, as in an
    // ordinary text box.
    void AddedLinesComeIntoView()
    {
        forms::Memo memo(nullptr);
        memo.resize(200, 100);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.AddLines({ QStringLiteral("first") });
        QCOMPARE(memo.verticalScrollBar()->value(), 0);
        for (int i = 0; i < 40; ++i)
            memo.AddLine(QStringLiteral("line %1").arg(i));
        QVERIFY(memo.verticalScrollBar()->value() > 0);
        QVERIFY(memo.viewport()->rect().contains(memo.cursorRect()));
        QCOMPARE(memo.textCursor().block().text(), QStringLiteral("line 39"));
    }

    // Read-only, but with a caret that the keys move and that selects with Shift.
    void KeysMoveTheCaretAndSelect()
    {
        forms::Memo memo(nullptr);
        memo.resize(200, 100);
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("line %1").arg(i);
        memo.SetLines(lines);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.setFocus();
        // SetLines leaves the caret at the start, unlike AddLine, which takes it to the end.
        QCOMPARE(memo.textCursor().position(), 0);

        QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(memo.textCursor().block().text(), QStringLiteral("line 39"));
        QVERIFY(memo.verticalScrollBar()->value() > 0);
        QVERIFY(memo.viewport()->rect().contains(memo.cursorRect()));
        QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(memo.textCursor().position(), 0);
        QCOMPARE(memo.verticalScrollBar()->value(), 0);
        QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&memo, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(memo.textCursor().selectedText(),
            QStringLiteral("line 0") + QChar(QChar::ParagraphSeparator) + QStringLiteral("line 1"));
        // Both lines are still selected here, so an editable box would replace them with the
        // letter.
        QTest::keyClick(&memo, Qt::Key_A);
        QCOMPARE(memo.Lines(), lines); // typing changes nothing
    }
};

LAB_TEST_MAIN(TestMemo)
#include "tst_memo.moc"
