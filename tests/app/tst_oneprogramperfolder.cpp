// One program per folder: the program in processes of its own (startup_host
// runs the real start-up on a test folder). A second start on a folder that a
// running program holds says so and ends before it opens the database or the
// web port, and the first runs on; a folder left by a killed program or one
// that ended is taken by the next start.
#include "app/brelvantixapplication.h"
#include "core/constants.h"
#include "core/programlock.h"
#include "support/testprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {
constexpr int cStartMs = 60000; // the splash alone stays 2 seconds

// One run of the program on a folder, its output read line by line.
class Program {
public:
    explicit Program(const QString& folder)
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_host"));
        m_process.setArguments({folder});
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
