// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include "admission/admission_window.h"
#include "decoding/entry_dialog.h"
#include "decoding/polarity_screen.h"
#include "decoding/theory_hub.h"
#include "decoding/value_walkthrough.h"
#include "forms/glyph_button.h"
#include "forms/handler_boundary.h"
#include "forms/label.h"
#include "forms/memo.h"
#include "narration/audio_server.h"
#include "narration/clip_player.h"
#include "reference/gallery_window.h"
#include "reference/help_text/help_text.h"
#include "reference/help_window.h"
#include "scheme/scheme_window.h"
#include "shell/main_window.h"
#include "shell/window_set.h"
#include "support/clip_fixtures.h"
#include "support/lab_fixture.h"
#include "support/lab_test_main.h"
#include "support/modal_helper.h"
#include "support/sound_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <linux/capability.h>
#include <memory>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using decoding::TWork;
using reference::THelp;
using shell::TForm1;
using shell::WindowSet;

namespace {

// Every row must be answered well within this.
constexpr qint64 RowTimeLimitMs = 5000;
// Peak resident memory may grow by this much while a window takes a hostile file.
constexpr qint64 PeakGrowthLimit = 64LL * 1024 * 1024;

qint64 StatusValue(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch match
        = QRegularExpression(QLatin1String(field) + QStringLiteral(":\\s+(\\d+) kB")).match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

// How far the peak resident memory rises above what the process holds now.
class PeakMemory
{
public:
    PeakMemory()
        : m_start(StatusValue("VmRSS"))
    {
        // Resets the peak (VmHWM) to the current resident size.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    qint64 Growth() const { return StatusValue("VmHWM") - m_start; }

private:
    qint64 m_start;
};

// This thread loses the capabilities that let root read any file, for as long as the object lives,
// so that a file without read permission is unreadable to it as to a student.
class NoReadOverride
{
    Q_DISABLE_COPY_MOVE(NoReadOverride)

public:
    NoReadOverride()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~NoReadOverride()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_saved[2] {};
    bool m_dropped = false;
};

// Appends to a file from another thread until stopped (or until it has added 256 MB).
class GrowingFile
{
    Q_DISABLE_COPY_MOVE(GrowingFile)

public:
    explicit GrowingFile(const QString& path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC))
    {
        if (m_descriptor >= 0)
            m_writer = std::thread([this] { Grow(); });
    }
    ~GrowingFile()
    {
        m_stop = true;
        if (m_writer.joinable())
            m_writer.join();
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    bool Started() const { return m_writer.joinable(); }

private:
    void Grow()
    {
        QByteArray line(62, 'w');
        line.append("\r\n");
        const QByteArray chunk = line.repeated(1024);
        for (qint64 added = 0; !m_stop && added < 256LL * 1024 * 1024; added += chunk.size())
            if (::write(m_descriptor, chunk.constData(), std::size_t(chunk.size())) != chunk.size())
                return;
    }

    int m_descriptor;
    std::atomic<bool> m_stop { false };
    std::thread m_writer;
};

void PutU16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xff)).append(char(value >> 8));
}

void PutU32(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A WAV file whose format chunk names a codec libsndfile does not decode (Windows Media Audio).
bool WriteUnknownCodecWav(const QString& path)
{
    const QByteArray data(4096, '\x55');
    QByteArray bytes("RIFF");
    PutU32(bytes, quint32(38 + data.size()));
    bytes.append("WAVEfmt ");
    PutU32(bytes, 18);
    PutU16(bytes, 0x0161);
    PutU16(bytes, 1);
    PutU32(bytes, 22050);
    PutU32(bytes, 2000);
    PutU16(bytes, 1);
    PutU16(bytes, 16);
    PutU16(bytes, 0); // no extra format bytes
    bytes.append("data");
    PutU32(bytes, quint32(data.size()));
    return WriteBytes(path, bytes + data);
}

// A two-second clip whose RIFF and data chunk sizes claim almost 4 GB.
bool WriteOverclaimingWav(const QString& path)
{
    if (!testing::WriteTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 2.0))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0)
        return false;
    const QByteArray huge("\xf0\xff\xff\xff", 4);
    bytes.replace(4, 4, huge);
    bytes.replace(data + 4, 4, huge);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace

// Files of every hostile kind in the place of the help text and of the clips, taken by the real
// windows opened from the main window: each gives the designed error box or is shown or played,
// within a few seconds, without memory growing with what a file claims, and the program goes on.
// (tests/reference/tst_help_window.cpp covers a help text that is missing, empty, a directory, a
// FIFO, a link to /dev/zero, one byte too large or has lone CR line ends.)
// The clips last two seconds, so that one still plays when the next is asked for; the connection
// to the sound server outlives each row's windows, as it outlives every opening in the program.
class TestHostileFiles : public testing::LabFixture
{
    Q_OBJECT

public:
    TestHostileFiles()
        : LabFixture({ .ClipSeconds = 2.0, .KeepSoundConnection = true, .ShowMainWindow = true })
    { }

private:
    TForm1& Main() const { return *Windows().Form1; }
    QString LabFile(const QString& name) const { return QDir(Clips().Path()).filePath(name); }

    // Clicks `button` and runs `inside` while `window` is open; the window is then closed if it is
    // still open. True when the window opened.
    static bool Through(QWidget* button, forms::FormWindow* window, const std::function<void()>& inside)
    {
        testing::WhenOpen open(window, [&] {
            inside();
            if (window->isVisible())
                window->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return open.Ran();
    }

    // Opens a window the way a student does, from the main window, and starts its clip: the test
    // window, the help window and the polarity and value screens start theirs when opened, the
    // scheme starts its first one with "Об элементах декодера".
    bool Visit(
        const QString& window, const std::function<void()>& inside = [] {})
    {
        WindowSet& windows = Windows();
        if (window == QLatin1String("test"))
            return Through(Main().TestButton, windows.Test.get(), inside);
        if (window == QLatin1String("help"))
            return Through(Main().HelpButton, windows.Help.get(), inside);
        if (window == QLatin1String("gallery"))
            return Through(Main().SamplesButton, windows.Samples.get(), inside);
        QTest::mouseClick(Main().Label2, Qt::LeftButton); // the credit label opens the sections
        if (window == QLatin1String("scheme")) {
            return Through(Main().PracticButton, windows.Shem.get(), [&] {
                QTest::mouseClick(windows.Shem->Button2, Qt::LeftButton);
                inside();
            });
        }
        TWork& hub = *windows.Work;
        const bool polarity = window == QLatin1String("polarity");
        bool opened = false;
        Through(Main().WorkButton, &hub, [&] {
            Through(hub.BitBtn2, windows.Inp.get(), [&] {
                windows.Inp->Edit1->setText(QStringLiteral("10110011"));
                QTest::mouseClick(windows.Inp->Button1, Qt::LeftButton);
            });
            opened = polarity ? Through(hub.Button2, windows.Polar.get(), inside)
                              : Through(hub.Button3, windows.Value2.get(), inside);
        });
        return opened;
    }

    narration::ClipPlayer& PlayerOf(const QString& window) const
    {
        if (window == QLatin1String("polarity"))
            return *Windows().Polar->MediaPlayer1;
        if (window == QLatin1String("value"))
            return *Windows().Value2->MediaPlayer1;
        return Windows().SharedClipPlayer;
    }

    static QString ClipOf(const QString& window)
    {
        if (window == QLatin1String("test"))
            return QStringLiteral("02.WAV");
        if (window == QLatin1String("help"))
            return QStringLiteral("12.WAV");
        if (window == QLatin1String("scheme"))
            return QStringLiteral("07.WAV");
        if (window == QLatin1String("polarity"))
            return QStringLiteral("13.WAV");
        return QStringLiteral("03.WAV");
    }

    // The main window is back as it was, alone, and still opens a window.
    void VerifyProgramGoesOn()
    {
        QVERIFY(Main().isVisible());
        for (QWidget* control : std::initializer_list<QWidget*> {
                 Main().Label1, Main().HelpButton, Main().TestButton, Main().SamplesButton, Main().ExitButton })
            QVERIFY2(control->isVisible() && control->isEnabled(), qPrintable(control->objectName()));
        for (forms::FormWindow* window : Windows().Windows())
            QVERIFY2(window == &Main() || !window->isVisible(), qPrintable(window->objectName()));
        const qsizetype errors = Errors().size();
        QVERIFY(Visit(QStringLiteral("gallery")));
        QCOMPARE(Errors().size(), errors);
    }

private Q_SLOTS:
    void HelpText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error"); // empty: the text is shown
        QTest::addColumn<QStringList>("lines");
        const QString cannotOpen = QStringLiteral("Cannot open file Data001.txt.");
        const QString tooLarge = QStringLiteral("Text exceeds memo capacity.");
        const QString nul(QChar(0));
        QTest::newRow("unreadable") << "unreadable" << cannotOpen << QStringList();
        QTest::newRow("0xFF and NUL bytes") << "bytes" << QString() << QStringList { "я" + nul + "я", nul, "я" };
        QTest::newRow("sparse 4 GB") << "sparse" << tooLarge << QStringList();
        QTest::newRow("growing while read") << "growing" << QString() << QStringList();
    }
    void HelpText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QFETCH(QStringList, lines);
        const QString path = LabFile(QStringLiteral("Data001.txt"));
        const QByteArray nativePath = QFile::encodeName(path);
        std::unique_ptr<NoReadOverride> noOverride;
        std::unique_ptr<GrowingFile> growing;
        if (kind == QLatin1String("unreadable")) {
            QCOMPARE(::chmod(nativePath.constData(), 0), 0);
            noOverride = std::make_unique<NoReadOverride>();
            const int probe = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
            if (probe >= 0) {
                ::close(probe);
                QSKIP("a file without read permission can still be read here (root keeps CAP_DAC_OVERRIDE)");
            }
        } else if (kind == QLatin1String("bytes")) {
            QVERIFY(WriteBytes(path, QByteArray("\xff\x00\xff\r\n\x00\r\n\xff", 9)));
        } else if (kind == QLatin1String("sparse")) {
            QCOMPARE(::truncate(nativePath.constData(), 4LL * 1024 * 1024 * 1024), 0);
        } else {
            QByteArray start(62, 's');
            start.append("\r\n");
            QVERIFY(WriteBytes(path, start.repeated(int(reference::help_text::MemoCapacity / 64) - 256)));
            growing = std::make_unique<GrowingFile>(path);
            QVERIFY(growing->Started());
        }

        THelp& help = *Windows().Help;
        const PeakMemory memory;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Visit(QStringLiteral("help")));
        const qint64 took = clock.elapsed();
        growing.reset();
        noOverride.reset();
        ::chmod(nativePath.constData(), 0644);

        QVERIFY2(took < RowTimeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
        QVERIFY2(memory.Growth() < PeakGrowthLimit, qPrintable(QString::number(memory.Growth())));
        narration::ClipPlayer& player = Windows().SharedClipPlayer;
        if (kind == QLatin1String("growing")) {
            // Refused once it passed the capacity, or shown as far as it was read.
            const bool refused = Errors() == QStringList { QStringLiteral("Text exceeds memo capacity.") };
            const bool shown = Errors().isEmpty() && help.Memo1->Lines().size() >= 16000;
            QVERIFY2(refused || shown, qPrintable(Errors().join(QLatin1Char('|'))));
            qInfo("%s", refused ? "refused as too large" : "shown as far as it was read");
        } else if (error.isEmpty()) {
            QVERIFY2(Errors().isEmpty(), qPrintable(Errors().join(QLatin1Char('|'))));
            QCOMPARE(help.Memo1->Lines(), lines);
            QCOMPARE(help.Memo1->document()->blockCount(), lines.size());
            QCOMPARE(player.FileName(), QStringLiteral("12.WAV"));
            QVERIFY(player.HasLoadedClip());
        } else {
            QCOMPARE(Errors(), QStringList { error });
            QCOMPARE(help.Memo1->Lines(), QStringList { QStringLiteral("Memo1") });
            QVERIFY(!player.HasLoadedClip());
        }

        // The same window shows a good text again, and the rest of the program goes on.
        QVERIFY(WriteBytes(path, "\xd1\xef\xf0\xe0\xe2\xea\xe0\r\n"));
        const qsizetype errors = Errors().size();
        QVERIFY(Visit(QStringLiteral("help")));
        QCOMPARE(help.Memo1->Lines(), QStringList { QStringLiteral("Справка") });
        QCOMPARE(Errors().size(), errors);
        VerifyProgramGoesOn();
    }

    void Clip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("plays");
        QTest::newRow("missing") << "missing"
                                 << "test" << false;
        QTest::newRow("empty") << "empty"
                               << "polarity" << false;
        QTest::newRow("directory") << "directory"
                                   << "help" << false;
        QTest::newRow("FIFO") << "fifo"
                              << "scheme" << false;
        QTest::newRow("truncated header") << "truncated"
                                          << "value" << false;
        QTest::newRow("header claims 4 GB") << "overclaiming"
                                            << "test" << true;
        QTest::newRow("renamed MP3") << "mp3"
                                     << "polarity" << true;
        QTest::newRow("renamed text file") << "text"
                                           << "help" << false;
        QTest::newRow("8-bit") << "pcm8"
                               << "scheme" << true;
        QTest::newRow("24-bit") << "pcm24"
                                << "value" << true;
        QTest::newRow("float") << "float"
                               << "test" << true;
        QTest::newRow("stereo 96 kHz") << "stereo96"
                                       << "polarity" << true;
        QTest::newRow("IMA ADPCM") << "adpcm"
                                   << "help" << true;
        QTest::newRow("codec libsndfile lacks") << "unknown codec"
                                                << "scheme" << false;
        QTest::newRow("sparse 2 GB") << "sparse"
                                     << "value" << true;
    }
    void Clip()
    {
        QFETCH(QString, kind);
        QFETCH(QString, window);
        QFETCH(bool, plays);
        const QString clip = ClipOf(window);
        const QString path = LabFile(clip);
        QVERIFY(Clips().Remove(clip));
        const auto tone
            = [&](int format, int rate, int channels) { return testing::WriteTone(path, format, rate, channels, 2.0); };
        bool made = true;
        if (kind == QLatin1String("empty"))
            made = WriteBytes(path, {});
        else if (kind == QLatin1String("directory"))
            made = QDir().mkdir(path);
        else if (kind == QLatin1String("fifo"))
            made = testing::MakeFifo(path);
        else if (kind == QLatin1String("truncated"))
            made = tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1) && testing::Truncate(path, 30);
        else if (kind == QLatin1String("overclaiming"))
            made = WriteOverclaimingWav(path);
        else if (kind == QLatin1String("mp3") && !tone(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 1))
            QSKIP("this libsndfile cannot write MP3");
        else if (kind == QLatin1String("text"))
            made = WriteBytes(path, QStringLiteral("Комментарий к схеме декодера.\r\n").toUtf8());
        else if (kind == QLatin1String("pcm8"))
            made = tone(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1);
        else if (kind == QLatin1String("pcm24"))
            made = tone(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1);
        else if (kind == QLatin1String("float"))
            made = tone(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 1);
        else if (kind == QLatin1String("stereo96"))
            made = tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 96000, 2);
        else if (kind == QLatin1String("adpcm"))
            made = tone(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 22050, 1);
        else if (kind == QLatin1String("unknown codec"))
            made = WriteUnknownCodecWav(path);
        else if (kind == QLatin1String("sparse"))
            made = testing::WriteSparseWav(path, 2LL * 1024 * 1024 * 1024 - 4096);
        QVERIFY(made);

        // libsndfile's own words for what it cannot open (it must not be asked about a FIFO: it
        // would wait for a writer).
        QString expected;
        if (!plays) {
            expected = kind == QLatin1String("fifo") ? QString::fromLatin1(sf_error_number(SF_ERR_UNRECOGNISED_FORMAT))
                                                     : testing::SndfileOpenError(path);
            QVERIFY(!expected.isEmpty());
            expected = forms::HandlerBoundary::BoxText(expected);
        }

        narration::ClipPlayer& player = PlayerOf(window);
        bool soundedInside = false;
        const PeakMemory memory;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Visit(window, [&] { soundedInside = player.IsPlaying(); }));
        const qint64 took = clock.elapsed();

        QVERIFY2(took < RowTimeLimitMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
        QVERIFY2(memory.Growth() < PeakGrowthLimit, qPrintable(QString::number(memory.Growth())));
        QCOMPARE(player.FileName(), clip);
        if (plays) {
            QVERIFY2(Errors().isEmpty(), qPrintable(Errors().join(QLatin1Char('|'))));
            QVERIFY(player.HasLoadedClip());
            if (HasSoundServer()) {
                QVERIFY(soundedInside);
                QTRY_VERIFY_WITH_TIMEOUT(player.ProcessedUSecs() > 100000, 5000);
            }
        } else {
            QCOMPARE(Errors(), QStringList { expected });
            QVERIFY(!player.HasLoadedClip());
            QVERIFY(!soundedInside);
        }
        VerifyProgramGoesOn();
    }
};

LAB_TEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
