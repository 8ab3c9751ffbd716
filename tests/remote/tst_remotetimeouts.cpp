// The web remote's timeouts against the real server on 127.0.0.1 with raw
// sockets: idle connections are capped and cost no processor time; a head
// must be whole within the head timeout, whatever came before it. These take
// seconds of real time each, so they run beside the other transport tests.
#include "rawconnection.h"
#include "remote/httpserverthread.h"
#include "remote/pokerserver.h"
#include "remotefixture.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}

class TestRemoteTimeouts : public QObject {
    Q_OBJECT

private:
    RemoteFixture fx;
    quint16 port() const { return fx.server->ServerPort(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fx.setUp());
        fx.startMain();
    }
    void cleanup() { fx.tearDown(); }

    // 300 idle connections: at most 256 are held; a normal request is still
    // served (the oldest idle one makes room), and the server does not spin.
    void idleConnectionsAreCapped()
    {
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 300; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QHostAddress::LocalHost, port());
            idle.push_back(std::move(s));
        }
        QVERIFY(QTest::qWaitFor([&] {
            int settled = 0;
            for (const auto& s : idle)
                settled += s->state() == QAbstractSocket::ConnectedState || s->state() == QAbstractSocket::UnconnectedState;
            return settled == 300 && fx.server->OpenConnections() >= 256;
        }, 10000));
        QVERIFY(fx.server->OpenConnections() <= 256);

        const double cpuBefore = processCpuSeconds();
        QTest::qWait(5000);
        const double cpu = processCpuSeconds() - cpuBefore;
        QVERIFY2(cpu < 0.5, QByteArray::number(cpu));
        QVERIFY(fx.server->OpenConnections() <= 256);

        const HttpReply r = fx.http->get("/json/main");
        QCOMPARE(r.status, 200);
        QVERIFY(fx.server->OpenConnections() <= 256);
    }

    // A head must be whole within the head timeout of the moment the
    // connection was accepted, or the previous answer on it was sent: silence
    // first does not buy more time for a head sent one byte at a time. The
    // real 10 s, and a short timeout for a kept connection.
    void headDeadline_data()
    {
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("keptFirst");
        QTest::addColumn<int>("silentMs");
        QTest::addColumn<int>("dripMs");
        QTest::addColumn<int>("earliestMs");
        QTest::addColumn<int>("latestMs");
        // The real limit once; the other rows shorten it so they run in about 2 s.
        QTest::newRow("10 s, silent 9 s, then one byte a second") << 10000 << false << 9000 << 1000 << 9500 << 11000;
        QTest::newRow("2 s, a byte every 100 ms from the start") << 2000 << false << 0 << 100 << 1800 << 2900;
        QTest::newRow("2 s, kept connection silent after its answer, then dripping")
            << 2000 << true << 1500 << 100 << 1800 << 2900;
    }
    void headDeadline()
    {
        QFETCH(int, timeoutMs);
        QFETCH(bool, keptFirst);
        QFETCH(int, silentMs);
        QFETCH(int, dripMs);
        QFETCH(int, earliestMs);
        QFETCH(int, latestMs);
        if (timeoutMs != HttpServerLimits().headTimeoutMs) {
            HttpServerLimits limits;
            limits.headTimeoutMs = timeoutMs;
            QVERIFY(fx.server->StartServer(0, QHostAddress::LocalHost, limits));
        }
        QTcpSocket s;
        QVERIFY(connectTo(s, port()));
        QElapsedTimer t;
        t.start();
        if (keptFirst) {
            s.write("GET /json/main HTTP/1.1\r\n" + host(port()) + "\r\n");
            QByteArray answer;
            QVERIFY(QTest::qWaitFor([&] {
                answer += s.readAll();
                return parseHttpReply(answer, false).complete;
            }, 5000));
            QCOMPARE(parseHttpReply(answer, false).status, 200);
            t.start(); // from the answer on
        }
        const QByteArray head = "GET /json/main HTTP/1.1\r\n" + host(port()) + "X-Slow: " + QByteArray(40, 'x') + "\r\n\r\n";
        int sent = 0;
        QTimer drip;
        connect(&drip, &QTimer::timeout, &s, [&] {
            if (sent < head.size() && s.state() == QAbstractSocket::ConnectedState)
                s.write(head.mid(sent++, 1));
        });
        QTimer::singleShot(silentMs, &s, [&] {
            s.write(head.mid(sent++, 1));
            drip.start(dripMs);
        });
        QVERIFY(QTest::qWaitFor([&] { return s.state() != QAbstractSocket::ConnectedState; }, latestMs + 5000));
        const qint64 after = t.elapsed();
        QVERIFY2(after >= earliestMs && after <= latestMs, QByteArray::number(after));
        QVERIFY(sent < head.size());
        QVERIFY(!s.readAll().contains("200 OK"));
    }
};

QTEST_MAIN(TestRemoteTimeouts)
#include "tst_remotetimeouts.moc"
