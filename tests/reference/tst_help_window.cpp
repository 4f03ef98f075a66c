// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "forms/glyph_button.h"
#include "forms/memo.h"
#include "narration/clip_player.h"
#include "reference/help_text/help_text.h"
#include "reference/help_window.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <functional>
#include <sys/stat.h>

using reference::THelp;

// Checks the help window by putting different things in the place of Data001.txt and opening the
// window through the main window's button. The helper Open runs a test's own step while the window
// is up and then closes it by its button, so a test can look at the memo either during or after
// the visit. The window, the clip player and the error list outlive a single opening; several
// tests depend on that, opening the window two or three times and comparing what stayed with what
// changed.
class TestHelpWindow : public testing::LabFixture
{
    Q_OBJECT

private:
    THelp* Help() const { return Windows().Help.get(); }
    narration::ClipPlayer* Player() const { return &Windows().SharedClipPlayer; }

    void WriteHelp(const QByteArray& bytes) const
    {
        // The file goes into the fixture's clip directory, and Truncate leaves nothing of a longer
        // text written before.
        QFile file(QDir(Clips().Path()).filePath(QStringLiteral("Data001.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The step passed in runs before BitBtn1 is clicked, so it finds the window still open.
    // Without an argument the window is just opened and closed.
    void Open(const std::function<void()>& inside = [] {})
    {
        WhileOpen(
            Help(),
            [&] {
                inside();
                Help()->BitBtn1->click();
            },
            [this] { Windows().Form1->HelpButton->click(); });
    }

private Q_SLOTS:

    void LineEndsAndEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList {};
        // The break after the last line ends that line and adds no empty one, so this gives two
        // lines, as does the lone CR row without a final break.
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringList { "one", "two" };
        QTest::newRow("lone LF") << QByteArray("one\ntwo\n") << QStringList { "one", "two" };
        QTest::newRow("lone CR") << QByteArray("one\rtwo") << QStringList { "one", "two" };
        // CR LF counts as one break, so "a" ends there; the lone CR after it ends an empty line,
        // LF ends "b", the next LF ends another empty line, and "c" ends with the text.
        QTest::newRow("mixed, empty lines kept")
            << QByteArray("a\r\n\rb\n\nc") << QStringList { "a", "", "b", "", "c" };
        // One byte makes one character here: 0xCF becomes "П" and 0xB9 becomes "№". Read as UTF-8
        // these bytes would be invalid.
        QTest::newRow("Windows-1251") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2, \xb9 5\r\n")
                                      << QStringList { QStringLiteral("Привет, № 5") };
        // Accepted whole, and shown in pieces that the memo lays out at once.
        QTest::newRow("one line of the whole capacity") << QByteArray(reference::help_text::MemoCapacity,
            'x') << QStringList { QString(reference::help_text::MemoCapacity, QLatin1Char('x')) };
    }
    void LineEndsAndEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        WriteHelp(bytes);
        Open();
        // Lines gives back the lines of the file, even where the memo shows one of them as several
        // blocks.
        QCOMPARE(Help()->Memo1->Lines(), lines);
        // The length of a QTextBlock includes its paragraph separator, hence the one added to the
        // piece length.
        for (QTextBlock block = Help()->Memo1->document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= forms::Memo::DisplayPieceLength + 1);
        QCOMPARE(Player()->FileName(), QStringLiteral("12.WAV"));
        QVERIFY(Errors().isEmpty());
    }

    void ChangedTextIsShownFromItsFirstLine()
    {
        QByteArray longText;
        // Long enough to give the scroll bar a range, without which the position could not differ
        // from zero.
        for (int i = 0; i < 200; ++i)
            longText += "line " + QByteArray::number(i) + "\r\n";
        WriteHelp(longText);
        Open([&] { Help()->Memo1->verticalScrollBar()->setValue(Help()->Memo1->verticalScrollBar()->maximum()); });
        int scrolledTo = 0;
        // Read while the window is open, before anything in this visit moves the scroll bar.
        Open([&] { scrolledTo = Help()->Memo1->verticalScrollBar()->value(); });
        QVERIFY(scrolledTo > 0); // unchanged text: still where the student left it

        // Only one line is added in front, so the old position would still be valid in the new
        // text; going back to the top must come from noticing the change.
        WriteHelp("new first line\r\n" + longText);
        bool fromTop = false;
        Open([&] { fromTop = Help()->Memo1->verticalScrollBar()->value() == 0; });
        QVERIFY(fromTop);
        QCOMPARE(Help()->Memo1->Lines().first(), QStringLiteral("new first line"));
    }

    void MemoHasTheFocusWhenOpened()
    {
        WriteHelp("text");
        bool focused = false;
        // Asks the window for its own focus widget, which does not depend on the window being the
        // active one on the desktop.
        Open([&] { focused = Help()->focusWidget() == Help()->Memo1; });
        QVERIFY(focused);
        QVERIFY(Help()->Memo1->isReadOnly());
    }

    // Whatever stands in the help file's place, the window answers at once with the designed
    // error, keeps what it showed and starts no clip.
    void UnreadableHelpFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        const QString cannotOpen = QStringLiteral("Cannot open file Data001.txt.");
        QTest::newRow("missing") << "missing" << cannotOpen;
        QTest::newRow("directory") << "directory" << cannotOpen;
#ifndef _WIN32 // (Windows has neither FIFOs nor links to devices)
        QTest::newRow("FIFO") << "fifo" << cannotOpen;
        QTest::newRow("link to /dev/zero") << "device" << cannotOpen;
#endif
        // One byte past the capacity that LineEndsAndEncoding accepts whole, so the two rows
        // together pin the limit.
        QTest::newRow("larger than the memo") << "large" << QStringLiteral("Text exceeds memo capacity.");
    }
    void UnreadableHelpFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        const QString path = QDir(Clips().Path()).filePath(QStringLiteral("Data001.txt"));
        // Frees the name for the directory, FIFO or link made below; for the "missing" row this is
        // the whole preparation.
        Clips().Remove(QStringLiteral("Data001.txt"));
        if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkdir(path));
#ifndef _WIN32
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
#endif
        else if (kind == QLatin1String("large"))
            WriteHelp(QByteArray(reference::help_text::MemoCapacity + 1, 'x'));

        QElapsedTimer clock;
        clock.start();
        Open();
        // Reading /dev/zero to its end would never finish, and a FIFO without a writer could block
        // the opening.
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(Errors(), QStringList { error });
        // "Memo1" is what the memo holds before any text is loaded, so a failed load must not have
        // emptied it.
        QCOMPARE(Help()->Memo1->Lines(), QStringList { "Memo1" });
        QVERIFY(!Player()->HasLoadedClip());
    }

    void MissingAtFirstThenPresent()
    {
        Clips().Remove(QStringLiteral("Data001.txt"));
        Open();
        QCOMPARE(Errors(), QStringList { "Cannot open file Data001.txt." });
        WriteHelp("Справка\r\n");
        Open();
        // Errors keeps the message of the first opening, so a count still at one means that the
        // second added none.
        QCOMPARE(Errors().size(), 1);
        QCOMPARE(Player()->FileName(), QStringLiteral("12.WAV"));
        QVERIFY(Player()->HasLoadedClip());
    }

    // The help text made by the build reads back as Russian text, without a character lost.
    void BuiltHelpTextIsReadable()
    {
        // Loads the file directly, without a window, from the laboratory directory and not from
        // the fixture's.
        const reference::help_text::LoadResult loaded
            = reference::help_text::Load(QStringLiteral(LAB_WORKING_DIR) + QStringLiteral("/Data001.txt"));
        QCOMPARE(loaded.Status, reference::help_text::LoadStatus::Loaded);
        QVERIFY(loaded.Lines.size() > 40);
        const QString text = loaded.Lines.join(QLatin1Char('\n'));
        QVERIFY(text.contains(QStringLiteral("Теория")));
        QVERIFY(text.contains(QStringLiteral("ИКМ в жизни")));
        // Qt puts this character where bytes cannot be decoded.
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
    }
};

LAB_TEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
