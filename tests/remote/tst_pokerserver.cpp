// The web remote control against the real server on 127.0.0.1 (ephemeral
// port), a real database, the real level engine behind a stand-in for the
// clock window, and a manual monotonic clock.
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "remote/httpserverthread.h"
#include "remote/pokerserver.h"
#include "remotefixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <thread>

// Each slot gets a fresh fixture: init() builds the folder, database and server on a manual clock,
// cleanup() takes them down again.
class TestPokerServer : public QObject {
    Q_OBJECT

private:
    RemoteFixture fx;
    Db& db() { return fx.db(); }

private Q_SLOTS:
    void init()
    {
        // A server that cannot listen fails the test here, before the slot itself runs.
        QVERIFY(fx.setUp());
    }

    void cleanup()
    {
        fx.tearDown();
    }

    void jsonWithoutGame_data()
    {
        // Covers the state route, several command routes and the three list routes.
        QTest::addColumn<QByteArray>("target");
        for (const char* t : {"/json/main", "/json/main/start", "/json/main/levelPlus", "/json/main/rebuyPlus",
                              "/json/main/playerMinus", "/json/main/playerMinus/undo", "/json/main/playerPlus",
                              "/json/main/playerPlus/seats", "/json/main/showSeating"})
            QTest::newRow(t) << QByteArray(t);
    }
    void jsonWithoutGame()
    {
        QFETCH(QByteArray, target);
        fx.clock = std::make_unique<RemoteClockStandIn>(db(), *fx.server, 1, &fx.monotonic);
        // Only the state route and the routes ending in playerMinus, playerPlus or seats count as
        // reads. "/json/main/start" is a command; "/json/main/playerPlus/seats" is not.
        const bool command = target != "/json/main" && !target.endsWith("playerMinus") && !target.endsWith("playerPlus")
            && !target.endsWith("seats");
        const HttpReply got = fx.http->get(target);
        // Without a game, a GET to a command route is still refused with 405, while a GET to a
        // read route gets an empty 200.
        QVERIFY(command ? got.status == 405 : fx.isEmptyAnswer(got));
        // A POST gets an empty 200 on every route and reaches nothing: the log stays empty and the
        // rebuy counter stays 0.
        QVERIFY(fx.isEmptyAnswer(fx.postJson(target, R"({"id": 1})")));
        QVERIFY(fx.clock->log.isEmpty());
        QCOMPARE(fx.clock->rebuy, 0);
    }

    void stateBeforeAnyClockEvent()
    {
        // The game is active but nothing has pushed a level, play state or counts, so every member
        // must still hold its empty default.
        fx.server->SetGameActive(true);
        const QJsonObject s = fx.state();
        // A default of true makes a missing member fail the comparison, not pass it.
        QCOMPARE(s.value("btnPlay").toBool(true), false);
        QCOMPARE(s.value("btnShowDistrib").toBool(true), false);
        QCOMPARE(s.value("gameLocked").toBool(true), false);
        QCOMPARE(s.value("players").toString(), QStringLiteral("0 / 0"));
        QCOMPARE(s.value("addon").toInt(-1), 0);
        QCOMPARE(s.value("rebuy").toInt(-1), 0);
        // The "x" default tells a missing member from an empty one: the member must be present and
        // empty.
        QCOMPARE(s.value("actualBlind").toObject().value("level").toString("x"), QString());
        QCOMPARE(s.value("actualBlind").toObject().value("time").toString("x"), QString());
        QCOMPARE(s.value("nextBlind").toObject().value("time").toString("x"), QString());
    }

    void stateCountsDownFromTheClock()
    {
        fx.startMain();
        QJsonObject s = fx.state();
        // "in / all" as pushData sends it: 5 without a place out of 5 entered.
        QCOMPARE(s.value("players").toString(), QStringLiteral("5 / 5"));
        const QJsonObject act = s.value("actualBlind").toObject();
        QCOMPARE(act.value("level").toString(), QStringLiteral("1"));
        QCOMPARE(act.value("time").toString(), QStringLiteral("00:20:00"));
        QCOMPARE(act.value("small").toString(), QStringLiteral("25"));
        QCOMPARE(act.value("big").toString(), QStringLiteral("50"));
        // The fixture's Ante is empty text, and then the answer has no ante member at all.
        QVERIFY(!act.contains("ante"));
        const QJsonObject next = s.value("nextBlind").toObject();
        // The next blind is the second row: its time and small blind are given, its level text is
        // empty.
        QCOMPARE(next.value("level").toString("x"), QString());
        QCOMPARE(next.value("time").toString(), QStringLiteral("00:20:00"));
        QCOMPARE(next.value("small").toString(), QStringLiteral("50"));

        // A command answers with the new state, so the play flag can be read from the reply
        // itself.
        s = fx.json(fx.command("/json/main/start"));
        QCOMPARE(s.value("btnPlay").toBool(), true);
        QCOMPARE(fx.clock->log, QStringList{"play:true"});
        // The server counts down on its own; the GUI thread polls nothing here.
        fx.monotonic.advance(999);
        QCOMPARE(fx.state().value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:20:00"));
        fx.monotonic.advance(1);
        QCOMPARE(fx.state().value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:19:59"));
        fx.monotonic.advance(61'500);
        QCOMPARE(fx.state().value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:18:58"));
        // It shows what the clock shows.
        fx.clock->levels.Poll();
        QCOMPARE(fx.clock->levels.sBlindTime(), QStringLiteral("00:18:58"));

        s = fx.json(fx.command("/json/main/stop"));
        QCOMPARE(s.value("btnPlay").toBool(true), false);
        // Stopped, ten more seconds change nothing in the shown time.
        fx.monotonic.advance(10'000);
        QCOMPARE(fx.state().value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:18:58"));
        // Start starts and stop stops, whatever the state was.
        fx.command("/json/main/stop");
        QCOMPARE(fx.clock->log, (QStringList{"play:true", "play:false", "play:false"}));
        QCOMPARE(fx.clock->levels.Running(), false);
    }

    // While the clock runs, the state answer says in a header how many
    // milliseconds of the level are left, from the same moment as the time in
    // its body; stopped, it has no such header. Steps: "start", "stop",
    // "levelPlus" (commands), "+n" (n ms pass and the clock catches up, as its
    // timer makes it).
    void stateSaysWhereInItsSecond_data()
    {
        // Each row gives the steps to run, the expected header value, and the time that both the
        // body and the engine must show.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<qint64>("leftMs"); // -1: no header
        QTest::addColumn<QString>("time");
        QTest::newRow("never started") << QStringList{} << qint64(-1) << "00:20:00";
        QTest::newRow("just started") << QStringList{"start"} << qint64(1'200'000) << "00:20:00";
        QTest::newRow("just before the second") << QStringList{"start", "+999"} << qint64(1'199'001) << "00:20:00";
        QTest::newRow("on the second") << QStringList{"start", "+1000"} << qint64(1'199'000) << "00:19:59";
        // 1,200,000 − 61,500 = 1,138,500 ms, that is 18:58.5, shown as 00:18:59.
        QTest::newRow("a minute on") << QStringList{"start", "+61500"} << qint64(1'138'500) << "00:18:59";
        QTest::newRow("stopped") << QStringList{"start", "+1300", "stop", "+5000"} << qint64(-1) << "00:19:59";
        // 1,300 ms counted before the stop, then 200 more after the new start: 1,198,500 ms left.
        // The 5,000 ms while stopped do not count.
        QTest::newRow("started again")
            << QStringList{"start", "+1300", "stop", "+5000", "start", "+200"} << qint64(1'198'500) << "00:19:59";
        // After 1,300 ms the skip gives level 2 the full 1,200,000 ms less the 300 ms already
        // spent in the current second: 1,199,700.
        QTest::newRow("level skip within a second")
            << QStringList{"start", "+1300", "levelPlus"} << qint64(1'199'700) << "00:20:00";
        // 700 ms later the first second of the new level is over: 1,199,000 ms, shown as 00:19:59.
        QTest::newRow("the skipped-to level's first second ends")
            << QStringList{"start", "+1300", "levelPlus", "+700"} << qint64(1'199'000) << "00:19:59";
    }
    void stateSaysWhereInItsSecond()
    {
        QFETCH(QStringList, steps);
        QFETCH(qint64, leftMs);
        QFETCH(QString, time);
        fx.startMain();
        for (const QString& step : steps) {
            // "+n" moves the manual clock and polls the engine as its timer would; any other step
            // is a command route that must answer 200.
            if (step.startsWith('+')) {
                fx.monotonic.advance(step.mid(1).toLongLong());
                fx.clock->levels.Poll();
            } else {
                QCOMPARE(fx.command("/json/main/" + step.toLatin1()).status, 200);
            }
        }
        const HttpReply r = fx.http->get("/json/main");
        QCOMPARE(r.status, 200);
        QCOMPARE(fx.json(r).value("actualBlind").toObject().value("time").toString(), time);
        // The engine, polled to the same moment, must show the same text as the body.
        QCOMPARE(fx.clock->levels.sBlindTime(), time);
        // The header is present exactly when the row expects a value, that is, when the clock
        // runs.
        QCOMPARE(r.headers.contains("x-clock-left-ms"), leftMs >= 0);
        if (leftMs >= 0)
            QCOMPARE(r.headers.value("x-clock-left-ms"), QByteArray::number(leftMs));
    }

    // Within one second the body is the same bytes; only the header moves on.
    // The single table's answer carries its own clock's time the same way.
    void stateHeaderMovesOnWithinTheSameBody()
    {
        fx.startMain();
        fx.command("/json/main/start");
        // At 100 ms and at 600 ms the body still shows 00:20:00, while the header moves from
        // 1,199,900 to 1,199,400.
        fx.monotonic.advance(100);
        const HttpReply first = fx.http->get("/json/main");
        fx.monotonic.advance(500);
        const HttpReply second = fx.http->get("/json/main");
        QCOMPARE(second.body, first.body);
        QCOMPARE(first.headers.value("x-clock-left-ms"), QByteArray("1199900"));
        QCOMPARE(second.headers.value("x-clock-left-ms"), QByteArray("1199400"));

        fx.server->SetGameActiveSingle(true);
        // The single table is fed through the server's own calls, without a clock behind it;
        // 900,000 ms are the 15 minutes.
        fx.server->OnChangeBlindSingle(TBlindLevel{"4", "00:15:00", "100", "200", "-"},
                                       TBlindLevel{"", "00:10:00", "150", "300", "-"}, 900'000);
        HttpReply single = fx.http->get("/json/single");
        // Not started yet, so the single table's answer carries no header.
        QVERIFY(!single.headers.contains("x-clock-left-ms"));
        fx.server->OnChangePlaySingle(true, 900'000);
        fx.monotonic.advance(1250);
        single = fx.http->get("/json/single");
        // 900,000 − 1,250 = 898,750 ms, that is 14:58.75, shown as 00:14:59.
        QCOMPARE(single.headers.value("x-clock-left-ms"), QByteArray("898750"));
        QCOMPARE(fx.json(single).value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:14:59"));
    }

    void commandRoutes_data()
    {
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("status");
        QTest::newRow("levelPlus") << QByteArray("/json/main/levelPlus") << "level" << "2" << 200;
        // At level 1 a step back stays at "1" and is still a 200.
        QTest::newRow("levelMinus at the first") << QByteArray("/json/main/levelMinus") << "level" << "1" << 200;
        QTest::newRow("addonPlus") << QByteArray("/json/main/addonPlus") << "addon" << "1" << 200;
        // The counter would go below 0, so step() reports Refused and the route answers 409.
        QTest::newRow("addonMinus at 0") << QByteArray("/json/main/addonMinus") << "error" << "" << 409;
        QTest::newRow("rebuyPlus") << QByteArray("/json/main/rebuyPlus") << "rebuy" << "1" << 200;
        QTest::newRow("rebuyMinus at 0") << QByteArray("/json/main/rebuyMinus") << "error" << "" << 409;
        QTest::newRow("showSeating") << QByteArray("/json/main/showSeating") << "btnShowDistrib" << "true" << 200;
        QTest::newRow("hideSeating") << QByteArray("/json/main/hideSeating") << "btnShowDistrib" << "false" << 200;
    }
    void commandRoutes()
    {
        QFETCH(QByteArray, route);
        QFETCH(QString, member);
        QFETCH(QString, expected);
        QFETCH(int, status);
        fx.startMain();
        const HttpReply r = fx.command(route);
        QCOMPARE(r.status, status);
        // A refused command answers with an error text, and neither counter moves.
        if (status != 200) {
            // Refused: a message, and the counter unchanged.
            QVERIFY(!fx.json(r).value("error").toString().isEmpty());
            QCOMPARE(fx.state().value("rebuy").toInt(), 0);
            QCOMPARE(fx.state().value("addon").toInt(), 0);
            return;
        }
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
        const QJsonObject s = fx.json(r);
        // Level and time are read from actualBlind, the other members from the top of the state.
        const QJsonValue v = member == "level" || member == "time" ? s.value("actualBlind").toObject().value(member)
                                                                   : s.value(member);
        // Booleans, numbers and texts are turned into one text form so that one column can hold
        // all the expected values.
        const QString got = v.isBool() ? (v.toBool() ? "true" : "false") : v.isDouble() ? QString::number(v.toInt()) : v.toString();
        QCOMPARE(got, expected);
        if (route.endsWith("Seating"))
            QCOMPARE(fx.clock->log.last(), QStringLiteral("show:%1").arg(expected));
    }

    void routesMatchExactly_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("trailing slash") << QByteArray("/json/main/");
        QTest::newRow("query") << QByteArray("/json/main?x=1");
        QTest::newRow("letter case") << QByteArray("/JSON/main");
        QTest::newRow("member case") << QByteArray("/json/main/LevelPlus");
        QTest::newRow("unknown") << QByteArray("/json/main/nothing");
        QTest::newRow("below a command") << QByteArray("/json/main/start/now");
        // The single-table set is not active in this test, so its state route gives an empty
        // answer as well.
        QTest::newRow("other set") << QByteArray("/json/single");
    }
    void routesMatchExactly()
    {
        QFETCH(QByteArray, target);
        fx.startMain();
        // Any route that does not match exactly gets an empty 200 and runs no command.
        QVERIFY(fx.isEmptyAnswer(fx.http->get(target)));
        QVERIFY(fx.clock->log.isEmpty());
    }

    void jsonOfFiveCharactersIsAPage()
    {
        const HttpReply idle = fx.http->get("/json");
        QVERIFY(fx.isEmptyAnswer(idle));
        fx.startMain();
        // "/json" alone stays an empty answer, even while a game runs.
        QVERIFY(fx.isEmptyAnswer(fx.http->get("/json")));
        // "/" while a game runs is the game choice page.
        QVERIFY(fx.http->get("/").body.contains("/query.cmd"));
    }

    void playerMinusListsKnocksOutAndUndoes()
    {
        fx.startMain();
        // Lists the entered players of game 1 with their table and seat, ordered by table and then
        // seat.
        QJsonArray seats = fx.json(fx.http->get("/json/main/playerMinus")).value("playerSeats").toArray();
        QCOMPARE(seats.size(), 5);
        QStringList order;
        for (const QJsonValue& v : seats) {
            const QJsonObject o = v.toObject();
            order << QStringLiteral("%1@%2,%3").arg(o.value("id").toInt()).arg(o.value("table").toString(), o.value("seat").toString());
            QCOMPARE(o.value("place").toString("x"), QString());
        }
        QCOMPARE(order, (QStringList{"1@1,1", "2@1,2", "3@1,3", "4@2,1", "5@2,2"}));
        // The name comes back as the raw text, not escaped as HTML.
        QCOMPARE(seats.at(2).toObject().value("name").toString(), kOddName);

        // A number and a numeric text both name the player.
        seats = fx.json(fx.postJson("/json/main/playerMinus/id", R"({"id": 2})")).value("playerSeats").toArray();
        QCOMPARE(fx.place(2), QStringLiteral("5"));
        seats = fx.json(fx.postJson("/json/main/playerMinus/id", R"({"id": "4"})")).value("playerSeats").toArray();
        QCOMPARE(fx.place(4), QStringLiteral("4"));
        // Still in first by table and seat, then the knocked-out by place.
        QCOMPARE(seats.at(3).toObject().value("id").toInt(), 4);
        QCOMPARE(seats.at(3).toObject().value("place").toString(), QStringLiteral("4"));
        QCOMPARE(seats.at(3).toObject().value("table").toString("x"), QString());
        QCOMPARE(seats.at(4).toObject().value("id").toInt(), 2);
        QCOMPARE(fx.json(fx.http->get("/json/main")).value("players").toString(), QStringLiteral("3 / 5"));

        // Undo takes back only the latest knock-out: player 4 loses its place, player 2 keeps
        // place 5.
        seats = fx.json(fx.command("/json/main/playerMinus/undo")).value("playerSeats").toArray();
        QCOMPARE(fx.place(4), QString());
        QCOMPARE(fx.place(2), QStringLiteral("5"));
        QCOMPARE(fx.clock->log, (QStringList{"out:2", "out:4", "undo"}));
    }

    void badKnockOutRequests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Rows for 400 are bodies that are not an object with a whole-number id in range. Rows for
        // 404 are ids that are not entered in game 1; player 6 is only in the master list.
        QTest::newRow("not json") << QByteArray("{id: 2") << 400;
        QTest::newRow("empty body") << QByteArray("") << 400;
        QTest::newRow("array") << QByteArray("[2]") << 400;
        QTest::newRow("no id") << QByteArray(R"({"player": 2})") << 400;
        QTest::newRow("id text") << QByteArray(R"({"id": "two"})") << 400;
        QTest::newRow("id fraction") << QByteArray(R"({"id": 2.5})") << 400;
        QTest::newRow("id bool") << QByteArray(R"({"id": true})") << 400;
        QTest::newRow("id huge") << QByteArray(R"({"id": 1e300})") << 400;
        QTest::newRow("unknown player") << QByteArray(R"({"id": 77})") << 404;
        QTest::newRow("not entered") << QByteArray(R"({"id": 6})") << 404;
    }
    void badKnockOutRequests()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        fx.startMain();
        const HttpReply r = fx.postJson("/json/main/playerMinus/id", body);
        QCOMPARE(r.status, status);
        // Errors are JSON as well, with a content type saying so.
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/json"));
        QVERIFY(!fx.json(r).value("error").toString().isEmpty());
        QVERIFY(fx.clock->log.isEmpty());
        // The next request is served.
        QCOMPARE(fx.state().value("players").toString(), QStringLiteral("5 / 5"));
    }

    void knockingOutTwiceIsAConflict()
    {
        fx.startMain();
        QCOMPARE(fx.postJson("/json/main/playerMinus/id", R"({"id": 5})").status, 200);
        const HttpReply r = fx.postJson("/json/main/playerMinus/id", R"({"id": 5})");
        QCOMPARE(r.status, 409);
        QCOMPARE(fx.clock->log, QStringList{"out:5"});
    }

    void playerPlusListsCandidatesAndSeats()
    {
        fx.startMain();
        // Candidates are the players in the master list who are not entered in game 1: ids 6 to 9.
        const QJsonArray players = fx.json(fx.http->get("/json/main/playerPlus")).value("players").toArray();
        QStringList names;
        for (const QJsonValue& v : players)
            names << QString::number(v.toObject().value("id").toInt()) + v.toObject().value("prename").toString();
        QCOMPARE(names, (QStringList{"6Frieda", "7Günter", "8Heidi", "9MEIKE"}));

        const QJsonObject seats = fx.json(fx.http->get("/json/main/playerPlus/seats"));
        const QJsonArray free = seats.value("seats").toArray();
        // Table 1 holds 3, table 2 holds 2: only table 2 is offered, seats 0 to 10.
        QCOMPARE(free.size(), 9);
        QCOMPARE(free.at(0).toObject().value("id").toInt(-1), 0);
        QCOMPARE(free.at(0).toObject().value("table").toString(), QStringLiteral("2"));
        QCOMPARE(free.at(0).toObject().value("seat").toString(), QStringLiteral("0"));
        QCOMPARE(free.at(1).toObject().value("seat").toString(), QStringLiteral("3"));
        QCOMPARE(free.at(8).toObject().value("id").toInt(), 8);
        QCOMPARE(free.at(8).toObject().value("seat").toString(), QStringLiteral("10"));
        const QJsonArray off = seats.value("offSeats").toArray();
        QCOMPARE(off.size(), 5);
        QCOMPARE(off.at(0).toObject().value("place").toString("x"), QString());
    }

    void newPlayerAtASeat()
    {
        fx.startMain();
        // The body is an array of one seat choice; table as text and seat as a number are both
        // accepted.
        HttpReply r = fx.postJson("/json/main/playerPlus/seats/id", R"([{"id": 6, "table": "2", "seat": 5}])");
        QVERIFY(fx.isEmptyAnswer(r));
        QCOMPARE(fx.clock->log, QStringList{"new:6@2,5"});
        QCOMPARE(db().value(QStringLiteral("select Table_Nr || ',' || Seat from Seats where ID_Player = 6")).toString(),
                 QStringLiteral("2,5"));
        // -1, -1 lets the seating plan choose.
        r = fx.postJson("/json/main/playerPlus/seats/id", R"([{"id": "7", "table": -1, "seat": -1}])");
        QVERIFY(fx.isEmptyAnswer(r));
        QCOMPARE(fx.clock->log.last(), QStringLiteral("new:7@-1,-1"));
        // An empty body does nothing.
        QVERIFY(fx.isEmptyAnswer(fx.postJson("/json/main/playerPlus/seats/id", "")));
        QCOMPARE(fx.clock->log.size(), 2);
    }

    void badNewPlayerRequests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Conflicts are seats that are taken or not offered: table 1 holds 3 against table 2's 2,
        // seat 11 lies beyond MaxSeats 10, table 9 does not exist, and player 3 is already
        // entered. Only an id unknown to the master list is a 404.
        QTest::newRow("seat taken meanwhile") << QByteArray(R"([{"id": 6, "table": 1, "seat": 1}])") << 409;
        QTest::newRow("seat of the fullest table") << QByteArray(R"([{"id": 6, "table": 1, "seat": 7}])") << 409;
        QTest::newRow("seat beyond MaxSeats") << QByteArray(R"([{"id": 6, "table": 2, "seat": 11}])") << 409;
        QTest::newRow("no such table") << QByteArray(R"([{"id": 6, "table": 9, "seat": 1}])") << 409;
        QTest::newRow("already entered") << QByteArray(R"([{"id": 3, "table": 2, "seat": 5}])") << 409;
        QTest::newRow("unknown player") << QByteArray(R"([{"id": 99, "table": 2, "seat": 5}])") << 404;
        QTest::newRow("object, not array") << QByteArray(R"({"id": 6, "table": 2, "seat": 5})") << 400;
        QTest::newRow("empty array") << QByteArray("[]") << 400;
        QTest::newRow("no seat") << QByteArray(R"([{"id": 6, "table": 2}])") << 400;
        QTest::newRow("seat not a number") << QByteArray(R"([{"id": 6, "table": 2, "seat": "5a"}])") << 400;
        QTest::newRow("broken json") << QByteArray(R"([{"id": 6, )") << 400;
    }
    void badNewPlayerRequests()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        fx.startMain();
        const HttpReply r = fx.postJson("/json/main/playerPlus/seats/id", body);
        QCOMPARE(r.status, status);
        QVERIFY(!fx.json(r).value("error").toString().isEmpty());
        QVERIFY(fx.clock->log.isEmpty());
        // Game 1 still has its five entries after every refused request.
        QCOMPARE(db().value(QStringLiteral("select count(*) from PlayersGame where ID_Game = 1")).toInt(), 5);
    }

    // Tables given as their occupied seats ("C" closed, "D" a dealer in seat
    // 0, "M" a playing dealer, digits the players' seats); MaxSeats 6.
    void freeSeatRule_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("offered");
        // Only the tables with the fewest occupied seats are offered, and on them only the free
        // seats. A "D" dealer takes seat 0 without counting; an "M" playing dealer counts. A "C"
        // table is never offered, even when it is the emptiest.
        QTest::newRow("5,5,4: only the emptiest") << QStringList{"D12345", "D12345", "D1234"} << "3:5 3:6";
        QTest::newRow("5,4,4: both smaller ones") << QStringList{"D12345", "D1234", "D1234"} << "2:5 2:6 3:5 3:6";
        QTest::newRow("5,5,5: every table") << QStringList{"D12345", "D12345", "D12345"} << "1:6 2:6 3:6";
        QTest::newRow("all empty: every seat") << QStringList{"", ""}
                                               << "1:0 1:1 1:2 1:3 1:4 1:5 1:6 2:0 2:1 2:2 2:3 2:4 2:5 2:6";
        QTest::newRow("closed table never") << QStringList{"D12", "C", "D1"} << "3:2 3:3 3:4 3:5 3:6";
        QTest::newRow("closed table never, others equal")
            << QStringList{"D12", "C", "D12"} << "1:3 1:4 1:5 1:6 3:3 3:4 3:5 3:6";
        QTest::newRow("no dealer: seat 0 offered") << QStringList{"D123", "12"} << "2:0 2:3 2:4 2:5 2:6";
        QTest::newRow("playing dealer counts") << QStringList{"M12", "D12"} << "2:3 2:4 2:5 2:6";
        QTest::newRow("gap in a table") << QStringList{"D1 3", "D12"} << "1:2 1:4 1:5 1:6 2:3 2:4 2:5 2:6";
        QTest::newRow("no seating yet") << QStringList{} << "";
    }
    void freeSeatRule()
    {
        QFETCH(QStringList, tables);
        QFETCH(QString, offered);
        // The fixture's seating is replaced, and six seats a table keep the rows short.
        db().exec(QStringLiteral("delete from Seats"));
        db().exec(QStringLiteral("update Games set MaxSeats = 6 where ID_Game = 1"));
        // Ids start at 100, clear of the fixture's players 1 to 9. Every character takes an id,
        // even a space or a letter.
        int nextId = 100;
        for (int t = 1; t <= tables.size(); ++t) {
            const QString spec = tables[t - 1];
            // Every table has its dealer row so that empty tables exist.
            db().exec(QStringLiteral("insert into Seats (ID_Game, Table_Nr, Seat) values (1, ?, 0)"), {t});
            for (const QChar c : spec) {
                const int id = nextId++;
                if (c == 'C')
                    db().exec(QStringLiteral("update Seats set ID_Dealer = -1 where Table_Nr = ? and Seat = 0"), {t});
                else if (c == 'D')
                    db().exec(QStringLiteral("update Seats set ID_Dealer = ? where Table_Nr = ? and Seat = 0"), {id, t});
                else if (c == 'M')
                    db().exec(QStringLiteral("update Seats set ID_PlayingDealer = ? where Table_Nr = ? and Seat = 0"), {id, t});
                else if (c.isDigit())
                    db().exec(QStringLiteral("insert into Seats (ID_Game, ID_Player, Table_Nr, Seat) values (1, ?, ?, ?)"),
                              {id, t, c.digitValue()});
            }
        }
        fx.startMain();
        QStringList got;
        for (const QJsonValue& v : fx.json(fx.http->get("/json/main/playerPlus/seats")).value("seats").toArray())
            got << v.toObject().value("table").toString() + ":" + v.toObject().value("seat").toString();
        QCOMPARE(got.join(' '), offered);
    }

    void foreignOriginsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("refused");
        // "X-None" sends a harmless header in place of any Origin. PORT is replaced by the
        // server's real port.
        QTest::newRow("no origin") << QByteArray("X-None") << QByteArray("1") << false;
        QTest::newRow("same origin") << QByteArray("Origin") << QByteArray("http://127.0.0.1:PORT") << false;
        QTest::newRow("other host") << QByteArray("Origin") << QByteArray("http://evil.example") << true;
        QTest::newRow("other port") << QByteArray("Origin") << QByteArray("http://127.0.0.1:1") << true;
        QTest::newRow("https origin") << QByteArray("Origin") << QByteArray("https://127.0.0.1:PORT") << true;
        QTest::newRow("null origin") << QByteArray("Origin") << QByteArray("null") << true;
        QTest::newRow("cross-site fetch") << QByteArray("Sec-Fetch-Site") << QByteArray("cross-site") << true;
        QTest::newRow("same-origin fetch") << QByteArray("Sec-Fetch-Site") << QByteArray("same-origin") << false;
        QTest::newRow("typed address") << QByteArray("Sec-Fetch-Site") << QByteArray("none") << false;
    }
    void foreignOriginsAreRefused()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, value);
        QFETCH(bool, refused);
        value.replace("PORT", QByteArray::number(fx.server->ServerPort()));
        fx.startMain();
        const QList<QPair<QByteArray, QByteArray>> headers{{header, value}};

        HttpCall c;
        c.method = "POST";
        c.target = "/json/main/rebuyPlus";
        c.headers = headers;
        // Four ways to change state are tried: a body-less JSON command, a JSON knock-out, and two
        // form posts. Each must be refused with 403 exactly when the row says so.
        QCOMPARE(fx.http->send(c).status, refused ? 403 : 200);
        QCOMPARE(fx.postJson("/json/main/playerMinus/id", R"({"id": 1})", headers).status, refused ? 403 : 200);
        QCOMPARE(fx.form("/active.cmd", "cmdText=LevelPlus", headers).status, refused ? 403 : 200);
        QCOMPARE(fx.form("/seatOpen.cmd", "cmdText=3", headers).status, refused ? 403 : 200);
        // Their effects appear only when nothing was refused: one rebuy, a place for player 1, and
        // level 2.
        QCOMPARE(fx.clock->rebuy, refused ? 0 : 1);
        QCOMPARE(fx.place(1).isEmpty(), refused);
        QCOMPARE(fx.clock->levels.ActLevel().Level, QString(refused ? "1" : "2"));
        // Reading is never refused, and navigating the pages neither.
        c.method = "GET";
        c.target = "/json/main";
        QCOMPARE(fx.http->send(c).status, 200);
        QCOMPARE(fx.form("/active.cmd", "cmdText=Update", headers).status, 200);
    }

    void parallelCommandsAreCountedExactly()
    {
        fx.startMain();
        QList<HttpCall> calls;
        for (int i = 0; i < 20; ++i) {
            HttpCall c;
            c.method = "POST";
            c.target = "/json/main/rebuyPlus";
            calls << c;
        }
        // All 20 calls go out through sendAll.
        const QList<HttpReply> replies = fx.http->sendAll(calls);
        QList<int> seen;
        for (const HttpReply& r : replies) {
            QCOMPARE(r.status, 200);
            seen << fx.json(r).value("rebuy").toInt();
        }
        // Sorted, the counts must be exactly 1 to 20. A count seen twice or a count missing would
        // break the sequence.
        std::sort(seen.begin(), seen.end());
        QList<int> expected;
        for (int i = 1; i <= 20; ++i)
            expected << i;
        // One after another: every answer saw its own count.
        QCOMPARE(seen, expected);
        QCOMPARE(fx.clock->rebuy, 20);
        QCOMPARE(fx.state().value("rebuy").toInt(), 20);
    }

    void oversizedAndMalformedRequests()
    {
        fx.startMain();
        HttpCall big;
        big.method = "POST";
        big.target = "/json/main/playerMinus/id";
        big.body = "{\"id\": 1, \"pad\": \"" + QByteArray(THTTPServerThread::cMaxRequestBytes * 4, 'x') + "\"}";
        const HttpReply tooLarge = fx.http->send(big);
        QCOMPARE(tooLarge.status, 413);
        QVERIFY(fx.clock->log.isEmpty());

        HttpCall garbage;
        garbage.raw = "THIS IS NOT HTTP\r\n\x01\x02\r\n\r\n";
        const HttpReply broken = fx.http->send(garbage);
        // Garbage may end the connection without a whole answer, or with an error status; either
        // passes.
        QVERIFY(!broken.complete || broken.status >= 400);

        HttpCall hugeHeader;
        hugeHeader.target = "/json/main/start";
        // A header twice the limit gets 413 before its start command can run.
        hugeHeader.headers.append(qMakePair(QByteArray("X-Filler"), QByteArray(QByteArray(THTTPServerThread::cMaxRequestBytes * 2, 'y'))));
        QCOMPARE(fx.http->send(hugeHeader).status, 413);

        // The server goes on serving.
        QCOMPARE(fx.command("/json/main/rebuyPlus").status, 200);
        // rebuyPlus runs through step(), which writes no log entry, so an empty log shows that
        // neither start nor the knock-out ran.
        QCOMPARE(fx.clock->log, QStringList{});
        QCOMPARE(fx.clock->rebuy, 1);
    }

    void quittingWithARequestInFlight()
    {
        fx.startMain();
        const quint16 port = fx.server->ServerPort();
        // A client on its own thread sends a command; the GUI thread does not
        // serve the hand-over, so the request waits for it.
        QByteArray answer;
        // The client blocks on its own thread, because the GUI thread is busy waiting below.
        // "Connection: close" lets the read loop end when the server closes.
        std::thread client([port, &answer] {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (!s.waitForConnected(5000))
                return;
            s.write("POST /json/main/rebuyPlus HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s.waitForBytesWritten(5000);
            while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(10000))
                answer += s.readAll();
            answer += s.readAll();
        });
        QDeadlineTimer deadline(10000);
        // The GUI thread sleeps without processing events, so the request stays waiting for its
        // hand-over.
        while (!fx.server->HandOverWaiting() && !deadline.hasExpired())
            QThread::msleep(1);
        QVERIFY(fx.server->HandOverWaiting());

        QElapsedTimer stopping;
        stopping.start();
        // Destroying the server must not wait on the abandoned request; it has to finish within 5
        // seconds.
        fx.server.reset(); // stops the thread, abandons the waiting request
        QVERIFY(stopping.elapsed() < 5000);
        client.join();
        // The client gets either nothing or a 503 for the abandoned request.
        QVERIFY2(answer.isEmpty() || answer.startsWith("HTTP/1.1 503"), answer.constData());
        // The abandoned command never runs.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(fx.clock->rebuy, 0);
    }

    void stopAndRestart()
    {
        fx.startMain();
        fx.server->StopServer();
        // A stopped server has no thread and answers nothing.
        QCOMPARE(fx.server->ServerThread(), nullptr);
        QVERIFY(!fx.http->get("/json/main").complete);
        QVERIFY(fx.server->StartServer(0, QHostAddress::LocalHost));
        // A restart on port 0 can choose another port, so a new client is made for it.
        fx.http = std::make_unique<LocalHttpClient>(fx.server->ServerPort());
        QCOMPARE(fx.json(fx.command("/json/main/rebuyPlus")).value("rebuy").toInt(), 1);
    }

    void portInUseIsReported()
    {
        TPokerServer second(db());
        // The port is taken by the fixture's server, so the second one fails, reports an error and
        // starts no thread, while the first one still serves.
        QVERIFY(!second.StartServer(fx.server->ServerPort(), QHostAddress::LocalHost));
        QVERIFY(!second.ServerError().isEmpty());
        QCOMPARE(second.ServerThread(), nullptr);
        QCOMPARE(fx.http->get("/").status, 200);
    }
};

QTEST_MAIN(TestPokerServer)
#include "tst_pokerserver.moc"
