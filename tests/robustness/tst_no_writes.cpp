// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <utility>

namespace {

// The calls watched: everything that creates, changes or removes a file, opens one, or reaches
// out through a socket or another program.
const QString WatchedCalls = QStringLiteral(
    "trace=open,openat,openat2,creat,truncate,rename,renameat,renameat2,unlink,unlinkat,rmdir,mkdir,mkdirat,"
    "link,linkat,symlink,symlinkat,mknod,mknodat,chmod,fchmodat,socket,connect,bind,execve,memfd_create");

// One traced call, as strace wrote it.
struct Call
{
    QString Name;
    QString Arguments;
    QString Result;
    QString Line() const { return Name + QLatin1Char('(') + Arguments + QStringLiteral(") = ") + Result; }
};

// Every call in the files strace -ff wrote (one file per thread or process, so that no call is
// split over lines).
QList<Call> ReadTrace(const QString& directory)
{
    static const QRegularExpression line(QStringLiteral("^([a-z_0-9]+)\\((.*)\\)\\s+=\\s+(.*)$"));
    QList<Call> calls;
    for (const QFileInfo& file : QDir(directory).entryInfoList(QDir::Files)) {
        QFile trace(file.filePath());
        if (!trace.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& text : trace.readAll().split('\n')) {
            const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
            if (match.hasMatch())
                calls << Call { match.captured(1), match.captured(2), match.captured(3) };
        }
    }
    return calls;
}

// The first quoted string of a call's arguments.
QString FirstPath(const QString& arguments)
{
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"")).match(arguments);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Names, sizes and modification times of everything under `directory`.
QStringList Snapshot(const QString& directory)
{
    QStringList entries;
    QDirIterator it(
        directory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(QDir(directory).relativeFilePath(info.filePath()))
                       .arg(info.isDir() ? -1 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

// The socket of the audio server the program is to use: the one ./test.sh names in PULSE_SERVER,
// or, without it, one that does not exist (never the desktop's own sound server).
QString PulseSocket()
{
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    return server.startsWith(QLatin1String("unix:")) ? server.mid(5)
                                                     : QStringLiteral("/nonexistent/ikm30-no-audio-server/native");
}

} // namespace

// The program writes nothing and reaches nothing it has no business with. A whole session of it
// runs under strace in the laboratory directory, with an empty home of its own: no file may be
// opened for writing, created, renamed or removed, no other program started, and the only sockets
// are local ones to the X display, the audio server and the D-Bus session bus (the toolkit's
// accessibility bridge). What the libraries themselves write is allowed below, entry by entry.
class TestNoWrites : public QObject
{
    Q_OBJECT

private:
    // What may appear in the trace although the program did not ask for it, and why.
    struct Allowed
    {
        QString Call; // a regular expression over the whole call line
        const char* Why;
    };

    QList<Allowed> AllowedCalls(const QString& home, const QString& runtime) const
    {
        const QString config = QRegularExpression::escape(home + QStringLiteral("/.config"));
        const QString runtimeDirectory = QRegularExpression::escape(runtime);
        return {
            { QStringLiteral("^mkdir\\(\"%1\", 0700\\) = -1 EEXIST .*").arg(runtimeDirectory),
                "Qt makes sure the runtime directory (XDG_RUNTIME_DIR) exists; it does" },
            { QStringLiteral("^mkdir\\(\"%1(/pulse)?\", 0700\\) = .*").arg(config),
                "libpulse makes its client configuration directory ~/.config/pulse when it connects to "
                "the audio server" },
            { QStringLiteral("^openat\\(AT_FDCWD, \"%1/pulse/cookie\", O_RDWR\\|O_CREAT\\|O_NOCTTY\\|O_CLOEXEC, "
                             "0600\\) = .*")
                    .arg(config),
                "libpulse reads its authentication cookie and, when there is none yet, creates it" },
            { QStringLiteral("^memfd_create\\(\"pulseaudio\", .*"),
                "libpulse keeps the sound it sends in a memory pool, an anonymous memory file that "
                "exists in no directory" },
            { QStringLiteral("^openat\\(AT_FDCWD, \"/dev/udmabuf\", O_RDWR.*"),
                "Mesa's software renderer (Mesa 25) looks for the kernel's dma-buf allocator for its "
                "buffers; it only allocates memory there" },
            { QStringLiteral("^memfd_create\\(\"allocation fd\", .*"),
                "Mesa's software renderer (Mesa 25) allocates its buffers as anonymous memory files "
                "that exist in no directory" },
        };
    }

    // The paths of the local sockets the program may connect to.
    QStringList AllowedSockets(const QString& bus) const
    {
        QStringList sockets;
        const QString display = qEnvironmentVariable("DISPLAY");
        const QRegularExpressionMatch number = QRegularExpression(QStringLiteral(":(\\d+)")).match(display);
        if (number.hasMatch())
            sockets << QStringLiteral("/tmp/.X11-unix/X%1").arg(number.captured(1)); // the X display
        sockets << PulseSocket(); // the audio server
        sockets << bus; // the D-Bus session bus, where the accessibility bridge looks for a screen reader
        return sockets;
    }

    // What is wrong with a call unless something below explains it; empty when nothing is.
    static QString Verdict(const Call& call, const QString& program, const QStringList& sockets, int& executions)
    {
        static const QRegularExpression writeFlags(QStringLiteral("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND"));
        static const QRegularExpression localAddress(QStringLiteral("sa_family=AF_UNIX, sun_path=@?\"([^\"]*)\""));
        if (call.Name == QLatin1String("execve"))
            return ++executions > 1 || FirstPath(call.Arguments) != program ? QStringLiteral("another program")
                                                                            : QString();
        if (call.Name == QLatin1String("socket"))
            return call.Arguments.startsWith(QLatin1String("AF_UNIX,")) ? QString()
                                                                        : QStringLiteral("a socket that is not local");
        if (call.Name == QLatin1String("connect")) {
            const QRegularExpressionMatch address = localAddress.match(call.Arguments);
            return address.hasMatch() && sockets.contains(address.captured(1))
                ? QString()
                : QStringLiteral("a connection elsewhere");
        }
        if (call.Name.startsWith(QLatin1String("open")) || call.Name == QLatin1String("creat"))
            return call.Name == QLatin1String("creat") || call.Arguments.contains(writeFlags)
                ? QStringLiteral("opened for writing")
                : QString();
        return QStringLiteral("a change on disk or a new socket");
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed (tools/install-deps.sh installs it)");
        QProcess probe;
        probe.start(QStringLiteral("strace"),
            { QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("trace=none"), QStringLiteral("true") });
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            QSKIP("strace cannot trace here (ptrace is not permitted)");
    }

    void SessionTouchesNothing_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("tour");
        QTest::addColumn<bool>("qtOptions");
        // The program itself cannot be driven from outside: it is watched while it starts and
        // shows its main window, and ended then. The tour builds the same windows the same way
        // and goes through all of them. The program takes no command line, not even the options
        // Qt reads for itself: a style sheet given to it is never read.
        QTest::newRow("the program's start") << QStringLiteral(LAB_PROGRAM) << false << false;
        QTest::newRow("the program's start with Qt's options") << QStringLiteral(LAB_PROGRAM) << false << true;
        QTest::newRow("a whole tour") << QStringLiteral(LAB_TOUR) << true << false;
    }
    void SessionTouchesNothing()
    {
        QFETCH(QString, program);
        QFETCH(bool, tour);
        QFETCH(bool, qtOptions);
        const QString lab = QStringLiteral(LAB_WORKING_DIR);
        QVERIFY(QFileInfo::exists(lab + QStringLiteral("/Data001.txt")));

        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString styleSheet = scratch.filePath(QStringLiteral("red.qss"));
        QStringList options;
        if (qtOptions) {
            QFile sheet(styleSheet);
            QVERIFY(sheet.open(QIODevice::WriteOnly));
            sheet.write("* { background: red; color: yellow; }\n");
            options = QStringList { QStringLiteral("-stylesheet"), styleSheet, QStringLiteral("-reverse") };
        }
        const QString home = scratch.filePath(QStringLiteral("home"));
        const QString runtime = scratch.filePath(QStringLiteral("runtime"));
        const QString traces = scratch.filePath(QStringLiteral("trace"));
        const QString bus = scratch.filePath(QStringLiteral("no-session-bus"));
        for (const QString& directory : { home, runtime, traces })
            QVERIFY(QDir().mkpath(directory));
        QVERIFY(
            QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        // A session bus address that leads nowhere: with none at all, libdbus would start a bus
        // daemon of its own through dbus-launch.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + bus);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + PulseSocket());

        const QStringList labBefore = Snapshot(lab);
        QProcess strace;
        strace.setProcessEnvironment(environment);
        strace.setWorkingDirectory(lab);
        strace.start(QStringLiteral("strace"),
            QStringList { QStringLiteral("-f"), QStringLiteral("-ff"), QStringLiteral("-qq"), QStringLiteral("-o"),
                traces + QStringLiteral("/call"), QStringLiteral("-e"), WatchedCalls, QStringLiteral("--"), program }
                + options);
        QVERIFY(strace.waitForStarted(10000));

        if (tour) {
            QVERIFY2(strace.waitForFinished(180000), "the tour did not end within three minutes");
        } else {
            // Started once nothing watched happens any more for a while; then ended.
            QElapsedTimer clock;
            clock.start();
            qint64 size = -1;
            QElapsedTimer quiet;
            quiet.start();
            while (clock.elapsed() < 60000 && strace.state() == QProcess::Running) {
                qint64 now = 0;
                for (const QFileInfo& file : QDir(traces).entryInfoList(QDir::Files))
                    now += file.size();
                if (now != size) {
                    size = now;
                    quiet.restart();
                } else if (clock.elapsed() > 2000 && quiet.elapsed() > 2000) {
                    break;
                }
                QThread::msleep(100);
            }
            QVERIFY2(strace.state() == QProcess::Running, "the program ended by itself");
            QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(strace.processId()));
            QVERIFY(children.open(QIODevice::ReadOnly));
            const qint64 pid = children.readAll().trimmed().split(' ').value(0).toLongLong();
            QVERIFY(pid > 0);
            QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
            QVERIFY(strace.waitForFinished(30000));
        }
        const QString output = QString::fromLocal8Bit(strace.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(strace.readAllStandardError());

        // What was done, and what of it is not explained.
        const QList<Call> calls = ReadTrace(traces);
        QVERIFY(calls.size() > 100);
        for (const Call& call : calls)
            QVERIFY2(FirstPath(call.Arguments) != styleSheet, qPrintable(call.Line()));
        const QList<Allowed> allowed = AllowedCalls(home, runtime);
        const QStringList sockets = AllowedSockets(bus);
        QStringList unexplained;
        QStringList explained;
        int executions = 0;
        for (const Call& call : calls) {
            const QString verdict = Verdict(call, program, sockets, executions);
            if (verdict.isEmpty())
                continue;
            const QString line = call.Line();
            const auto match = std::find_if(allowed.cbegin(), allowed.cend(),
                [&](const Allowed& entry) { return QRegularExpression(entry.Call).match(line).hasMatch(); });
            if (match == allowed.cend())
                unexplained << verdict + QStringLiteral(": ") + line;
            else
                explained << line + QStringLiteral("  (") + QLatin1String(match->Why) + QLatin1Char(')');
        }
        explained.removeDuplicates();
        for (const QString& line : std::as_const(explained))
            qInfo("library: %s", qPrintable(line));
        QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char('\n'))));

        // The laboratory directory is as it was; in the home only what the libraries made.
        QCOMPARE(Snapshot(lab), labBefore);
        for (const QString& entry : Snapshot(home))
            QVERIFY2(QRegularExpression(QStringLiteral("^\\.config(/pulse(/cookie)?)? ")).match(entry).hasMatch(),
                qPrintable(entry));

        if (tour) {
            QVERIFY2(output.contains(QLatin1String("lab-tour: complete")), qPrintable(errors));
            QVERIFY2(strace.exitStatus() == QProcess::NormalExit && strace.exitCode() == 0, qPrintable(errors));
        }
    }
};

QTEST_GUILESS_MAIN(TestNoWrites)
#include "tst_no_writes.moc"
