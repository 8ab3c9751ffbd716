// One program per folder: the program in processes of its own (startup_host
// runs the real start-up on a test folder). A second start on a folder that a
// running program holds says so and ends before it opens the database or the
// web port, and the first runs on; a folder left by a killed program or one
// that ended is taken by the next start, and so is a lock file left in any
// state by a program that no longer runs.
#include "app/brelvantixapplication.h"
#include "core/constants.h"
#include "core/programlock.h"
#include "support/testprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {
constexpr int cStartMs = 60000; // the splash alone stays 2 seconds

// One run of the program on a folder, its output read line by line; `runner`
// is a command that runs it (a tracer) and its arguments.
class Program {
public:
    explicit Program(const QString& folder, const QStringList& runner = {})
    {
        const QStringList command =
            runner + QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/startup_host"), folder};
        m_process.setProgram(command.first());
        m_process.setArguments(command.mid(1));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            while (m_process.canReadLine())
                m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        });
        m_process.start();
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    QProcess& process() { return m_process; }
    const QStringList& lines() const { return m_lines; }
    bool running() const { return m_lines.contains(QStringLiteral("RUNNING")); }
    // The boxes it showed before its main window came up.
    QStringList boxesAtStart() const
    {
        QStringList boxes;
        for (const QString& line : m_lines) {
            if (line == QStringLiteral("RUNNING"))
                break;
            if (line.startsWith(QStringLiteral("BOX ")))
                boxes << line;
        }
        return boxes;
    }
    void quit() { m_process.write("quit\n"); }

private:
    QProcess m_process;
    QStringList m_lines;
};

qint64 lockOwner()
{
    QLockFile probe(pnDatabase + ProgramLock::cFileName);
    qint64 pid = 0;
    return probe.getLockInfo(&pid, nullptr, nullptr) ? pid : 0;
}

// What a program writes into its lock file, as QLockFile writes it.
QByteArray lockText(qint64 pid, const QString& appName)
{
    return QByteArray::number(pid) + '\n' + appName.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
           + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
}

// The number of a process that has ended.
qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("/bin/true"), {});
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}
}

class TestOneProgramPerFolder : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestProgramFolder> folder;

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<TestProgramFolder>();
        QFile ini(pnApp + fnIniFile);
        // Port 0: the system picks a free one, so parallel tests never meet.
        QVERIFY(ini.open(QIODevice::WriteOnly) && ini.write("[Web-Server]\nPort=0\n") > 0);
    }
    void cleanup() { folder.reset(); }

    void secondStart_data()
    {
        QTest::addColumn<QString>("first"); // what became of the first program
        QTest::addColumn<bool>("refused");
        QTest::newRow("first runs") << "runs" << true;
        QTest::newRow("first runs for a day") << "runs for a day" << true;
        QTest::newRow("first killed") << "killed" << false;
        QTest::newRow("first ended") << "ended" << false;
    }
    void secondStart()
    {
        QFETCH(QString, first);
        QFETCH(bool, refused);
        const QString path = folder->path();
        const QString lockFile = pnDatabase + ProgramLock::cFileName;

        Program one(path);
        QTRY_VERIFY_WITH_TIMEOUT(one.running(), cStartMs);
        QCOMPARE(one.boxesAtStart(), QStringList());
        QCOMPARE(lockOwner(), one.process().processId());
        if (first == QLatin1String("runs for a day")) {
            // A tournament day long: the lock never goes stale by its age.
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        } else if (first == QLatin1String("killed")) {
            ::kill(pid_t(one.process().processId()), SIGKILL);
            QVERIFY(one.process().waitForFinished(cStartMs));
            QVERIFY(QFile::exists(lockFile)); // left behind
        } else if (first == QLatin1String("ended")) {
            one.quit();
            QVERIFY(one.process().waitForFinished(cStartMs));
            QCOMPARE(one.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(one.process().exitCode(), 0);
            QVERIFY(!QFile::exists(lockFile));
        }

        Program two(path);
        if (refused) {
            QVERIFY(two.process().waitForFinished(cStartMs));
            QCOMPARE(two.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(two.process().exitCode(), BrelvantixApplication::cAlreadyRunning);
            // Told before the database or the web server came into being.
            QCOMPARE(two.lines(), QStringList{"BOX database=0 web=0 Brelvantix läuft bereits in diesem Ordner."});
            // The first runs on and still holds the folder, and ends as usual.
            QCOMPARE(one.process().state(), QProcess::Running);
            QCOMPARE(lockOwner(), one.process().processId());
            one.quit();
            QVERIFY(one.process().waitForFinished(cStartMs));
            QCOMPARE(one.process().exitCode(), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(two.running(), cStartMs);
            QCOMPARE(two.boxesAtStart(), QStringList());
            QCOMPARE(lockOwner(), two.process().processId());
            two.quit();
            QVERIFY(two.process().waitForFinished(cStartMs));
            QCOMPARE(two.process().exitCode(), 0);
        }
        // The folder is free again once the program has ended.
        QVERIFY(!QFile::exists(lockFile));
    }

    // A lock file that no running program holds is taken by the next start,
    // whatever it holds; only a running program keeps the folder (secondStart).
    void leftOverLock_data()
    {
        QTest::addColumn<QString>("left"); // how the lock file was left
        QTest::newRow("empty") << "empty";
        QTest::newRow("half written") << "half written";
        QTest::newRow("naming an ended process") << "naming an ended process";
        QTest::newRow("naming a process that runs") << "naming a process that runs";
        QTest::newRow("program killed at its lock write") << "program killed at its lock write";
    }
    void leftOverLock()
    {
        QFETCH(QString, left);
        const QString path = folder->path();
        const QString lockFile = pnDatabase + ProgramLock::cFileName;

        if (left == QLatin1String("program killed at its lock write")) {
            // The program's first write to its lock file kills it: the file
            // was created and nothing written to it, as after a power cut.
            const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
            if (strace.isEmpty())
                QSKIP("strace is not installed");
            Program killed(path, {strace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e",
                                  "inject=write:signal=KILL:when=1", "-P", lockFile});
            QVERIFY(killed.process().waitForFinished(cStartMs));
            QVERIFY(!killed.running());
            QVERIFY(QFile::exists(lockFile));
            QCOMPARE(QFileInfo(lockFile).size(), 0);
        } else {
            QByteArray text;
            if (left == QLatin1String("half written"))
                text = "1"; // the first digit of a process number, the rest never written
            else if (left == QLatin1String("naming an ended process"))
                text = lockText(endedProcess(), QStringLiteral("startup_host"));
            else if (left == QLatin1String("naming a process that runs"))
                // After a power cut the number may belong to another program.
                text = lockText(QCoreApplication::applicationPid(), QCoreApplication::applicationName());
            QFile file(lockFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(text), text.size());
        }

        Program two(path);
        QTRY_VERIFY_WITH_TIMEOUT(two.running() || two.process().state() == QProcess::NotRunning, cStartMs);
        QVERIFY2(two.running(), qPrintable(two.lines().join('\n')));
        QCOMPARE(two.boxesAtStart(), QStringList());
        QCOMPARE(lockOwner(), two.process().processId());
        // Its own lock is one that a third start respects.
        Program three(path);
        QVERIFY(three.process().waitForFinished(cStartMs));
        QCOMPARE(three.process().exitCode(), BrelvantixApplication::cAlreadyRunning);
        QCOMPARE(lockOwner(), two.process().processId());
        two.quit();
        QVERIFY(two.process().waitForFinished(cStartMs));
        QCOMPARE(two.process().exitCode(), 0);
        QVERIFY(!QFile::exists(lockFile));
    }

    // Without a database folder no lock can be made, and no database either:
    // the program starts as before, says what failed and runs without data.
    void startsWhereNoLockCanBeMade()
    {
        QVERIFY(QDir(pnDatabase).removeRecursively());
        Program one(folder->path());
        QTRY_VERIFY_WITH_TIMEOUT(one.running(), cStartMs);
        // The data module's two failures (creating, connecting); the windows
        // then report what they cannot load.
        const QStringList boxes = one.boxesAtStart();
        QVERIFY2(boxes.size() >= 2, qPrintable(boxes.join('\n')));
        for (const QString& box : boxes.mid(0, 2))
            QVERIFY2(box.startsWith(QStringLiteral("BOX database=0 web=0 Fehler: ")), qPrintable(box));
        one.quit();
        QVERIFY(one.process().waitForFinished(cStartMs));
        QCOMPARE(one.process().exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestOneProgramPerFolder)
#include "tst_oneprogramperfolder.moc"
