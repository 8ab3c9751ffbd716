// The web remote's HTTP transport against the real server on 127.0.0.1 with
// raw sockets: strict framing (a smuggled request never runs), the size of a
// head, HEAD, Connection: close and HTTP/1.0, commands by POST only, the Host
// check, the connection cap (also against an attacker who keeps reopening
// half-sent heads), command results while the database is locked or a dialog
// of the clock is open, and reads answered while a command waits for the GUI
// thread. The timeouts and idle connections are in tst_remotetimeouts.
#include "core/dmbrelvantix.h"
#include "remote/httpserverthread.h"
#include "remote/pokerserver.h"
#include "remote/rsremotecommands.h"
#include "remote/webtemplate.h"
#include "rawconnection.h"
#include "remotefixture.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <atomic>

class TestRemoteTransport : public QObject {
    Q_OBJECT

private:
    RemoteFixture fx;
    quint16 port() const { return fx.server->ServerPort(); }
    int places() { return fx.db().value(QStringLiteral("select count(Place) from PlayersGame where ID_Game = 1")).toInt(); }
    int entrants() { return fx.db().value(QStringLiteral("select count(*) from PlayersGame where ID_Game = 1")).toInt(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fx.setUp());
        fx.startMain();
    }
    void cleanup() { fx.tearDown(); }

    // A harmless request carrying a hidden second one (a re-buy) in its body
    // or behind it: framing that cannot be trusted is refused and the
    // connection closed, so the second never runs.
    void framing_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("closed");
        const QByteArray post = "POST /json/main HTTP/1.1\r\nHOST";
        QTest::newRow("content-length text") << QByteArray(post + "Content-Length: abc\r\n\r\n") << 400 << true;
        QTest::newRow("content-length negative") << QByteArray(post + "Content-Length: -5\r\n\r\n") << 400 << true;
        QTest::newRow("content-length overflowing")
            << QByteArray(post + "Content-Length: 99999999999999999999999999\r\n\r\n") << 400 << true;
        QTest::newRow("two content-lengths")
            << QByteArray(post + "Content-Length: 0\r\nContent-Length: 70\r\n\r\n") << 400 << true;
        QTest::newRow("content-length twice the same")
            << QByteArray(post + "Content-Length: 0\r\nContent-Length: 0\r\n\r\n") << 400 << true;
        QTest::newRow("content-length with chunked")
            << QByteArray(post + "Content-Length: 0\r\nTransfer-Encoding: chunked\r\n\r\n") << 400 << true;
        // A body is framed by chunked only when it is the one, final coding,
        // and only on HTTP/1.1.
        QTest::newRow("transfer-encoding xchunked") << QByteArray(post + "Transfer-Encoding: xchunked\r\n\r\n") << 400 << true;
        QTest::newRow("transfer-encoding chunked, identity")
            << QByteArray(post + "Transfer-Encoding: chunked, identity\r\n\r\n") << 400 << true;
        QTest::newRow("transfer-encoding identity") << QByteArray(post + "Transfer-Encoding: identity\r\n\r\n") << 400 << true;
        QTest::newRow("transfer-encoding gzip") << QByteArray(post + "Transfer-Encoding: gzip\r\n\r\n") << 400 << true;
        QTest::newRow("transfer-encoding chunked, chunked")
            << QByteArray(post + "Transfer-Encoding: chunked, chunked\r\n\r\n") << 400 << true;
        QTest::newRow("transfer-encoding chunked then gzip on two lines")
            << QByteArray(post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n") << 400 << true;
        QTest::newRow("HTTP/1.0 with chunked")
            << QByteArray("POST /json/main HTTP/1.0\r\nConnection: keep-alive\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
            << 400 << true;
        QTest::newRow("no host on 1.1") << QByteArray("POST /json/main HTTP/1.1\r\nContent-Length: 0\r\n\r\n") << 400 << true;
        QTest::newRow("header without colon") << QByteArray(post + "Content-Length 0\r\n\r\n") << 400 << true;
        QTest::newRow("HTTP/9.9") << QByteArray("POST /json/main HTTP/9.9\r\nHOSTContent-Length: 0\r\n\r\n") << 400 << true;
        QTest::newRow("request line without version") << QByteArray("GET /json/main\r\nHOST\r\n") << 400 << true;
        QTest::newRow("request line with two spaces") << QByteArray("GET  /json/main HTTP/1.1\r\nHOST\r\n") << 400 << true;
        // Sound framing: the first is answered, the second (a re-buy) runs as
        // the request it is, on the same connection.
        QTest::newRow("sound, kept") << QByteArray(post + "Content-Length: 0\r\n\r\n") << 200 << false;
        QTest::newRow("sound chunked, kept") << QByteArray(post + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n") << 200
                                             << false;
        QTest::newRow("sound gzip then chunked on two lines, kept")
            << QByteArray(post + "Transfer-Encoding: gzip\r\nTransfer-Encoding: Chunked\r\n\r\n0\r\n\r\n") << 200 << false;
    }
    void framing()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        QFETCH(bool, closed);
        head.replace("HOST", host(port()));
        const QByteArray smuggled = "POST /json/main/rebuyPlus HTTP/1.1\r\n" + host(port()) + "Content-Length: 0\r\n\r\n";
        const RawAnswer a = exchange(port(), head + smuggled);
        QCOMPARE(a.status(), status);
        QCOMPARE(a.closed, closed);
        QCOMPARE(a.answers(), closed ? 1 : 2);
        QCOMPARE(fx.clock->rebuy, closed ? 0 : 1);
        QVERIFY(a.data.contains("X-Content-Type-Options: nosniff\r\n"));
    }

    void connectionHandling_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("body");
        QTest::newRow("1.1 keeps") << QByteArray("GET /json/main HTTP/1.1\r\nHOST\r\n") << false << true;
        QTest::newRow("1.1 close") << QByteArray("GET /json/main HTTP/1.1\r\nHOSTConnection: close\r\n\r\n") << true << true;
        QTest::newRow("1.0 closes") << QByteArray("GET /json/main HTTP/1.0\r\n\r\n") << true << true;
        QTest::newRow("1.0 keep-alive") << QByteArray("GET /json/main HTTP/1.0\r\nConnection: keep-alive\r\n\r\n") << false
                                        << true;
        QTest::newRow("HEAD: head only") << QByteArray("HEAD /json/main HTTP/1.1\r\nHOST\r\n") << false << false;
        QTest::newRow("HEAD of a page") << QByteArray("HEAD /main.css HTTP/1.1\r\nHOST\r\n") << false << false;
    }
    void connectionHandling()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, closed);
        QFETCH(bool, body);
        request.replace("HOST", host(port()));
        if (!request.endsWith("\r\n\r\n"))
            request += "\r\n";
        const RawAnswer a = exchange(port(), request);
        QCOMPARE(a.status(), 200);
        QCOMPARE(a.closed, closed);
        const HttpReply r = parseHttpReply(a.data, false);
        QVERIFY(r.headers.value("content-length").toInt() > 0);
        QCOMPARE(a.body().isEmpty(), !body);
        QCOMPARE(r.headers.value("x-frame-options"), QByteArray("DENY"));
        QCOMPARE(r.headers.value("content-security-policy"), QByteArray("frame-ancestors 'none'"));
        if (request.startsWith("GET /json/main HTTP/1.0\r\nConnection: keep-alive"))
            QCOMPARE(r.headers.value("connection"), QByteArray("keep-alive"));
    }

    // A head up to 64 KiB is read; a larger one is answered 413 and its
    // connection closed.
    void headSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("status");
        QTest::newRow("9 KiB") << 9 * 1024 << 200;
        QTest::newRow("60 KiB") << 60 * 1024 << 200;
        QTest::newRow("70 KiB") << 70 * 1024 << 413;
    }
    void headSize()
    {
        QFETCH(int, size);
        QFETCH(int, status);
        QByteArray head = "GET /json/main HTTP/1.1\r\n" + host(port()) + "Connection: close\r\nX-Pad: ";
        head += QByteArray(size - head.size() - 4, 'x') + "\r\n\r\n";
        QCOMPARE(head.size(), size);
        const RawAnswer a = exchange(port(), head);
        QCOMPARE(a.status(), status);
        QVERIFY(a.closed);
        if (status == 200)
            QCOMPARE(fx.json(parseHttpReply(a.data, true)).value("players").toString(), QStringLiteral("5 / 5"));
    }

    // A refusal carries its message in a body, except to HEAD: an answer to
    // HEAD never has a body, whatever its status.
    void refusalsToHead_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("body");
        QTest::newRow("HEAD, foreign host") << QByteArray("HEAD /json/main HTTP/1.1\r\nHost: evil.example\r\n\r\n") << 403
                                            << false;
        QTest::newRow("GET, foreign host") << QByteArray("GET /json/main HTTP/1.1\r\nHost: evil.example\r\n\r\n") << 403
                                           << true;
        QTest::newRow("HEAD, head too large")
            << QByteArray("HEAD /json/main HTTP/1.1\r\nHOSTX-Pad: " + QByteArray(70 * 1024, 'x') + "\r\n\r\n") << 413
            << false;
        QTest::newRow("HEAD, gzip coding")
            << QByteArray("HEAD /json/main HTTP/1.1\r\nHOSTTransfer-Encoding: gzip\r\n\r\n") << 400 << false;
        QTest::newRow("POST, gzip coding")
            << QByteArray("POST /json/main HTTP/1.1\r\nHOSTTransfer-Encoding: gzip\r\n\r\n") << 400 << true;
    }
    void refusalsToHead()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(bool, body);
        request.replace("HOST", host(port()));
        const RawAnswer a = exchange(port(), request);
        QCOMPARE(a.status(), status);
        QVERIFY(a.closed);
        QCOMPARE(a.answers(), 1);
        QCOMPARE(a.body().isEmpty(), !body);
        QVERIFY(parseHttpReply(a.data, false).headers.value("content-length").toInt() > 0);
    }

    // Every command route, sent by GET, HEAD and other methods: 405 with a
    // message, and nothing changes (one fixture for all routes: they change
    // nothing, so nothing carries over).
    void commandsOnlyByPost()
    {
        fx.clock->players.PlayerSeatOpen(5); // somebody to bring back
        const int placesBefore = places();
        for (const QByteArray route : {"/json/main/start", "/json/main/stop", "/json/main/levelPlus", "/json/main/levelMinus",
                                       "/json/main/addonPlus", "/json/main/addonMinus", "/json/main/rebuyPlus",
                                       "/json/main/rebuyMinus", "/json/main/showSeating", "/json/main/hideSeating",
                                       "/json/main/playerMinus/id", "/json/main/playerMinus/undo",
                                       "/json/main/playerPlus/seats/id", "/active.cmd", "/seatOpen.cmd",
                                       "/newplayermain.cmd", "/activeSingle.cmd", "/seatOpenSingle.cmd",
                                       "/newplayersingle.cmd", "/query.cmd", "/index.cmd"}) {
            for (const QByteArray method : {"GET", "HEAD", "PUT", "DELETE", "BREW"}) {
                // A body that would be a command if it were read as one.
                const QByteArray body = route.endsWith(".cmd") ? "cmdText=LevelPlus" : R"({"id": 1})";
                const RawAnswer a = exchange(port(), method + ' ' + route + " HTTP/1.1\r\n" + host(port())
                                                         + "Content-Length: " + QByteArray::number(body.size())
                                                         + "\r\nConnection: close\r\n\r\n" + body);
                QVERIFY2(a.status() == 405, method + " " + route + " " + a.data);
                QVERIFY(a.data.contains("\r\nAllow: POST\r\n"));
                if (method != "HEAD")
                    QVERIFY(!fx.json(HttpReply{true, 405, {}, a.body(), {}}).value("error").toString().isEmpty());
            }
        }
        QVERIFY(fx.clock->log.isEmpty());
        QCOMPARE(fx.clock->rebuy, 0);
        QCOMPARE(fx.clock->levels.ActLevel().Level, QStringLiteral("1"));
        QCOMPARE(places(), placesBefore);
        QCOMPARE(entrants(), 5);
    }

    // Host names: this machine's (an address, localhost, its name) are
    // served; any other name is turned away, reads and commands alike.
    void hostNames()
    {
        struct Case {
            QByteArray name;
            int status;
        };
        const QByteArray p = QByteArray::number(port());
        const Case cases[] = {
            {"127.0.0.1", 200},
            {"127.0.0.1:" + p, 200},
            {"192.168.1.20:8888", 200}, // the LAN address a phone uses
            {"[::1]:" + p, 200},
            {"localhost:" + p, 200},
            {"LOCALHOST", 200},
            {QHostInfo::localHostName().toLatin1() + ":" + p, 200},
            {"evil.example:" + p, 403},
            {"127.0.0.1.evil.example", 403},
            {"localhost.evil.example", 403},
            {"127.0.0.1:80x", 403},
            {"", 403},
        };
        int stored = 0;
        for (const Case& c : cases) {
            for (const QByteArray& request :
                 {"GET /json/main HTTP/1.1\r\nHost: " + c.name + "\r\nConnection: close\r\n\r\n",
                  "POST /json/main/rebuyPlus HTTP/1.1\r\nHost: " + c.name
                      + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"}) {
                const RawAnswer a = exchange(port(), request);
                QVERIFY2(a.status() == c.status, c.name + " " + a.data);
            }
            stored += c.status == 200;
            QCOMPARE(fx.clock->rebuy, stored);
        }
    }

    // An attacker keeps 300 connections with half-sent heads and opens each
    // one again as soon as it is closed; meanwhile a phone's requests are
    // served: at the cap the connection that has waited longest for its head
    // makes room.
    void halfSentHeadsDoNotShutOutPhones()
    {
        QProcess flood;
        flood.start(QStringLiteral(BX_FLOOD_CLIENT), {QString::number(port()), QStringLiteral("300"), QStringLiteral("120")});
        QVERIFY(flood.waitForStarted(10000));
        QByteArray out;
        QVERIFY(QTest::qWaitFor([&] {
            out += flood.readAllStandardOutput();
            return out.contains("READY");
        }, 30000));
        QTRY_COMPARE_WITH_TIMEOUT(fx.server->OpenConnections(), 256, 10000);

        // Reads and commands, as a phone sends them.
        const LocalHttpClient phone(port(), 5000);
        const int requests = 40;
        int served = 0, rebuys = 0;
        for (int i = 0; i < requests; ++i) {
            const bool command = i % 2 == 0;
            const HttpReply r = command ? phone.post("/active.cmd", "cmdText=ReBuyPlus") : phone.get("/json/main");
            served += r.status == 200;
            rebuys += command && r.status == 200;
            QVERIFY(fx.server->OpenConnections() <= 256);
        }
        flood.closeWriteChannel();
        QVERIFY(flood.waitForFinished(20000));
        out += flood.readAllStandardOutput();
        const qsizetype at = out.indexOf("REOPENED ");
        QVERIFY(at >= 0);
        // The server did close the attacker's connections to make room.
        QVERIFY2(out.mid(at + 9).trimmed().toLong() >= requests, out.constData());
        QVERIFY2(served * 10 >= requests * 9, QByteArray::number(served));
        QCOMPARE(fx.clock->rebuy, rebuys);
    }

    // Another program holds the database's write lock: a knock-out, an entry
    // and an undo answer 503 within a second, nothing changes, and the clock
    // keeps its time. With a dialog of the clock open they answer 409.
    void commandsWhileTheDatabaseIsLocked()
    {
        fx.clock->players.PlayerSeatOpen(5); // somebody to bring back
        fx.monotonic.advance(0);
        fx.command("/json/main/start");
        fx.monotonic.advance(4000);
        const QString timeBefore = fx.state().value("actualBlind").toObject().value("time").toString();
        QCOMPARE(timeBefore, QStringLiteral("00:19:56"));
        const int placesBefore = places();

        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(fx.db().fileName());
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));

            struct Case {
                QByteArray target;
                QByteArray body;
            };
            for (const Case& c : {Case{"/json/main/playerMinus/id", R"({"id": 1})"},
                                  Case{"/json/main/playerPlus/seats/id", R"([{"id": 6, "table": -1, "seat": -1}])"},
                                  Case{"/json/main/playerMinus/undo", ""}}) {
                QElapsedTimer t;
                t.start();
                const HttpReply r = fx.postJson(c.target, c.body);
                QVERIFY2(t.elapsed() < 1000, QByteArray::number(t.elapsed()));
                QCOMPARE(r.status, 503);
                QVERIFY(!fx.json(r).value("error").toString().isEmpty());
            }
            // The form answers the same, with the page and its message.
            const HttpReply page = fx.form("/seatOpen.cmd", "cmdText=2");
            QCOMPARE(page.status, 503);
            QVERIFY(page.body.contains("class=\"message error\""));

            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(places(), placesBefore);
        QCOMPARE(entrants(), 5);
        QCOMPARE(fx.state().value("actualBlind").toObject().value("time").toString(), timeBefore);
        QCOMPARE(fx.state().value("btnPlay").toBool(), true);

        // A dialog of the clock is open: refused.
        fx.clock->locked = true;
        QCOMPARE(fx.postJson("/json/main/playerMinus/id", R"({"id": 1})").status, 409);
        QCOMPARE(fx.postJson("/json/main/playerPlus/seats/id", R"([{"id": 6, "table": -1, "seat": -1}])").status, 409);
        QCOMPARE(fx.command("/json/main/playerMinus/undo").status, 409);
        QCOMPARE(fx.command("/json/main/rebuyPlus").status, 409);
        QCOMPARE(fx.command("/json/main/stop").status, 409);
        QCOMPARE(fx.form("/seatOpen.cmd", "cmdText=2").status, 409);
        QCOMPARE(places(), placesBefore);
        QCOMPARE(entrants(), 5);
        QCOMPARE(fx.clock->rebuy, 0);
        QVERIFY(fx.clock->levels.Running());

        // Once free again, the same commands are stored.
        fx.clock->locked = false;
        QCOMPARE(fx.postJson("/json/main/playerMinus/id", R"({"id": 1})").status, 200);
        QCOMPARE(places(), placesBefore + 1);
    }

    void undoWithNothingToUndo()
    {
        const HttpReply r = fx.command("/json/main/playerMinus/undo");
        QCOMPARE(r.status, 409);
        QCOMPARE(fx.json(r).value("error").toString(), QString(rsWebErrorNothingToUndo));
        const HttpReply page = fx.form("/seatOpen.cmd", "cmdText=Undo");
        QCOMPARE(page.status, 409);
        QVERIFY(page.body.contains(WebTemplate::htmlEscape(rsWebErrorNothingToUndo).toUtf8()));
        QVERIFY(fx.clock->log.isEmpty());
    }

    // While a command waits a second for the GUI thread, the state and the
    // static files are read at once.
    void readsDoNotQueueBehindACommand()
    {
        std::atomic<bool> withWorker{false};
        fx.server->BeforeHandOver = [&withWorker] {
            withWorker = true;
            QThread::msleep(1000);
        };
        QTcpSocket command;
        QVERIFY(connectTo(command, port()));
        command.write("POST /json/main/rebuyPlus HTTP/1.1\r\n" + host(port()) + "Content-Length: 0\r\n\r\n");
        QVERIFY(command.waitForBytesWritten(1000));
        QTRY_VERIFY(withWorker.load()); // the command is with the worker now

        // Both reads are answered before the command has run: they never
        // queued behind it.
        const HttpReply state = fx.http->get("/json/main");
        QCOMPARE(state.status, 200);
        QCOMPARE(fx.json(state).value("rebuy").toInt(), 0);
        QCOMPARE(fx.http->get("/main.css").status, 200);
        QCOMPARE(fx.clock->rebuy, 0);

        QByteArray answer;
        QVERIFY(QTest::qWaitFor([&] {
            answer += command.readAll();
            return parseHttpReply(answer, false).complete;
        }, 5000));
        QCOMPARE(parseHttpReply(answer, false).status, 200);
        QCOMPARE(fx.clock->rebuy, 1);
        fx.server->BeforeHandOver = nullptr;
    }
};

QTEST_MAIN(TestRemoteTransport)
#include "tst_remotetransport.moc"
