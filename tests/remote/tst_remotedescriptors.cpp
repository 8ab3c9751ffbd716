// The web remote and the descriptors of the running program: a program it
// starts (the installer of an update, a browser, a file manager) inherits
// none of its sockets or files, so the port is free again as soon as the
// program ends; and with a low descriptor limit a flood of connections never
// takes the descriptors the rest of the program needs.
#include "core/programlauncher.h"
#include "remote/httpserverthread.h"
#include "remotefixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What a link in /proc says, as it says it ("socket:[123]", a path).
QString linkText(const QString& link)
{
    char text[4096];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), text, sizeof text);
    return n <= 0 ? QString() : QString::fromLocal8Bit(text, qsizetype(n));
}

// What each descriptor of a process refers to ("socket:[123]", a path, ...),
// descriptors 0 to 2 left out.
QSet<QString> descriptorTargets(qint64 pid)
{
    QSet<QString> targets;
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        if (name.toInt() < 3)
            continue;
        const QString target = linkText(folder + QLatin1Char('/') + name);
        // Event and timer descriptors look alike in every process; they tell nothing.
        if (!target.isEmpty() && !target.startsWith(QLatin1String("anon_inode:")))
            targets.insert(target);
    }
    return targets;
}

QString socketTarget(int fd)
{
    return linkText(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

// Lowers the soft descriptor limit for its lifetime.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft)
    {
        m_ok = getrlimit(RLIMIT_NOFILE, &m_old) == 0;
        rlimit low = m_old;
        low.rlim_cur = soft;
        m_ok = m_ok && setrlimit(RLIMIT_NOFILE, &low) == 0;
    }
    ~DescriptorLimit()
    {
        if (m_ok)
            setrlimit(RLIMIT_NOFILE, &m_old);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    bool m_ok = false;
};

// The attacker's client (flood_client) with `connections` half-sent heads.
class Flood {
public:
    bool start(quint16 port, int connections)
    {
        m_process.start(QStringLiteral(BX_FLOOD_CLIENT), {QString::number(port), QString::number(connections),
                                                          QStringLiteral("120")});
        if (!m_process.waitForStarted(10000))
            return false;
        return QTest::qWaitFor([this] { return output().contains("READY"); }, 30000);
    }
    // Ends the flood; how often the server closed one of its connections.
    long stop()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(20000))
            return -1;
        const QByteArray out = output();
        const qsizetype at = out.indexOf("REOPENED ");
        return at < 0 ? -1 : out.mid(at + 9).trimmed().toLong();
    }
    ~Flood()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QByteArray output()
    {
        m_out += m_process.readAllStandardOutput();
        return m_out;
    }
    QProcess m_process;
    QByteArray m_out;
};

}

class TestRemoteDescriptors : public QObject {
    Q_OBJECT

private:
    QSet<QString> m_inherited; // what the test program got from whoever started it

private Q_SLOTS:
    void initTestCase() { m_inherited = descriptorTargets(QCoreApplication::applicationPid()); }

    // A program started while the server listens and holds connections gets
    // none of its sockets nor the database, whether started by QProcess
    // directly or through the program's launcher; the launcher also keeps
    // back what a library opened without close-on-exec. When the server
    // stops, the port can be taken again at once although the child still runs.
    void childHoldsNoneOfOurDescriptors_data()
    {
        QTest::addColumn<bool>("launcher");
        QTest::newRow("started by QProcess") << false;
        QTest::newRow("started through the launcher") << true;
    }
    void childHoldsNoneOfOurDescriptors()
    {
        QFETCH(bool, launcher);
        RemoteFixture fx;
        QVERIFY(fx.setUp());
        fx.startMain();
        const quint16 port = fx.server->ServerPort();

        // One connection kept after its answer, one that has sent nothing.
        QTcpSocket kept, silent;
        kept.connectToHost(QHostAddress::LocalHost, port);
        silent.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(kept.waitForConnected(5000) && silent.waitForConnected(5000));
        kept.write("GET /json/main HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        QVERIFY(QTest::qWaitFor([&] {
            answer += kept.readAll();
            return parseHttpReply(answer, false).complete;
        }, 5000));
        QTRY_COMPARE(fx.server->OpenConnections(), 2);

        // A socket as libcurl opens it: without close-on-exec.
        const int foreign = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(foreign >= 0);
        const QString foreignTarget = socketTarget(foreign);
        const QSet<QString> ours = descriptorTargets(QCoreApplication::applicationPid()) - m_inherited;
        QVERIFY2(ours.contains(fx.db().fileName()) || ours.contains(QFileInfo(fx.db().fileName()).canonicalFilePath()),
                 qPrintable(QStringList(ours.values()).join(QLatin1Char(' '))));

        QProcess child;
        child.setProgram(QStringLiteral("sleep"));
        child.setArguments({QStringLiteral("60")});
        qint64 pid = 0;
        QVERIFY(launcher ? ProgramLauncher::StartDetached(child, &pid) : child.startDetached(&pid));
        QVERIFY(pid > 0);
        struct Reaper {
            qint64 pid;
            ~Reaper() { ::kill(pid_t(pid), SIGKILL); }
        } reaper{pid};
        // The child runs its own program (it has replaced ours).
        QTRY_VERIFY(linkText(QStringLiteral("/proc/%1/exe").arg(pid)).endsWith(QLatin1String("/sleep")));

        const QSet<QString> inChild = descriptorTargets(pid);
        QSet<QString> held = inChild & ours;
        ::close(foreign);
        if (!launcher) {
            // QProcess alone hands on what is not close-on-exec: the check sees it.
            QVERIFY(held.remove(foreignTarget));
        }
        QVERIFY2(held.isEmpty(), qPrintable(QStringList(held.values()).join(QLatin1Char(' '))));

        // The program ends (its server stops) while the child still runs:
        // another start listens on the same port at once.
        fx.server->StopServer();
        QVERIFY(::kill(pid_t(pid), 0) == 0);
        TPokerServer next(fx.db());
        QVERIFY2(next.StartServer(port, QHostAddress::LocalHost), qPrintable(next.ServerError()));
        QCOMPARE(next.ServerPort(), port);
        next.StopServer();
        fx.tearDown();
    }

    // With a descriptor limit of 100 the server holds at most 25 connections:
    // a flood of 300 half-sent heads (reopened as soon as they are closed)
    // leaves the rest of the program its descriptors (a thread with its own
    // event loop starts, a file opens, the database works), and the state is
    // served during and after it.
    void floodAtALowDescriptorLimit()
    {
        DescriptorLimit limit(100);
        QVERIFY(limit.ok());
        RemoteFixture fx;
        QVERIFY(fx.setUp());
        fx.startMain();
        QCOMPARE(fx.server->ServerThread()->MaxConnections(), 25);

        Flood flood;
        QVERIFY(flood.start(fx.server->ServerPort(), 300));
        QTRY_COMPARE(fx.server->OpenConnections(), 25);

        QThread worker;
        worker.start();
        QVERIFY(worker.isRunning());
        QObject there;
        there.moveToThread(&worker);
        bool ran = false;
        QMetaObject::invokeMethod(&there, [&ran] { ran = true; }, Qt::BlockingQueuedConnection);
        worker.quit();
        QVERIFY(worker.wait(5000));
        QVERIFY(ran);
        QTemporaryFile file;
        QVERIFY(file.open());
        fx.db().exec(QStringLiteral("update Games set Name_Tournament = 'Main' where ID_Game = 1"));
        const HttpReply during = fx.http->get("/json/main");
        QCOMPARE(during.status, 200);
        QVERIFY(fx.server->OpenConnections() <= 25);

        QVERIFY(flood.stop() > 0);
        const HttpReply after = fx.http->get("/json/main");
        QCOMPARE(after.status, 200);
        QCOMPARE(fx.json(after).value("players").toString(), QStringLiteral("5 / 5"));
        fx.tearDown();
    }
};

QTEST_MAIN(TestRemoteDescriptors)
#include "tst_remotedescriptors.moc"
