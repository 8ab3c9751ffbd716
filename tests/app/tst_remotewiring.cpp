// The web server wired to the real main-event clock window, as the main window
// wires them: commands reach the clock, the clock's state reaches the answers.
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/pasformat.h"
#include "app/remotewiring.h"
#include "remote/rsremote.h"
#include "remote/remotefixture.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"

#include <QJsonArray>
#include <QTest>

class TestRemoteWiring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void realClockThroughTheServer()
    {
        RemoteFixture fx;
        QVERIFY(fx.setUp());
        RecordingSoundPlayer sounds;
        MsgDialogScript answers(mrYes);
        TfrmTimerSmall w(nullptr, &fx.monotonic);
        w.engine().SetTimerEnabled(false);
        RemoteWiring::ConnectMainClock(*fx.server, w);
        w.SetID(1);
        fx.server->SetGameActive(true);
        fx.server->SetIDMain(1);
        w.show();

        QJsonObject s = fx.state();
        QCOMPARE(s.value("actualBlind").toObject().value("level").toString(), QStringLiteral("1"));
        QCOMPARE(s.value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:20:00"));
        QCOMPARE(s.value("players").toString(), QStringLiteral("5 / 5"));

        // Start starts (twice still runs), the time is the clock's.
        QCOMPARE(fx.json(fx.command("/json/main/start")).value("btnPlay").toBool(), true);
        QCOMPARE(fx.json(fx.command("/json/main/start")).value("btnPlay").toBool(), true);
        QVERIFY(w.engine().Running());
        fx.monotonic.advance(2500);
        QCOMPARE(fx.state().value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:19:58"));
        w.engine().Poll();
        QCOMPARE(w.sBlindTime(), QStringLiteral("00:19:58"));

        // Knock-out, undo and a new player go through the clock's players.
        QCOMPARE(fx.postJson("/json/main/playerMinus/id", R"({"id": 2})").status, 200);
        QCOMPARE(fx.place(2), QStringLiteral("5"));
        QCOMPARE(fx.state().value("players").toString(), QStringLiteral("4 / 5"));
        fx.command("/json/main/playerMinus/undo");
        QCOMPARE(fx.place(2), QString());
        QVERIFY(fx.isEmptyAnswer(fx.postJson("/json/main/playerPlus/seats/id", R"([{"id": 6, "table": 2, "seat": 3}])")));
        QCOMPARE(fx.db().value(QStringLiteral("select Table_Nr || ',' || Seat from Seats where ID_Player = 6")).toString(),
                 QStringLiteral("2,3"));
        QCOMPARE(fx.state().value("players").toString(), QStringLiteral("6 / 6"));
        // A free seat beyond the seat rows drawn so far is offered by the list
        // and taken by the clock: the seating plan answers both.
        QVERIFY(fx.isEmptyAnswer(fx.postJson("/json/main/playerPlus/seats/id", R"([{"id": 7, "table": 2, "seat": 5}])")));
        QCOMPARE(fx.db().value(QStringLiteral("select Table_Nr || ',' || Seat from Seats where ID_Player = 7")).toString(),
                 QStringLiteral("2,5"));
        // A seat taken is an error, not an empty success.
        const HttpReply refused = fx.postJson("/json/main/playerPlus/seats/id", R"([{"id": 8, "table": 2, "seat": 3}])");
        QCOMPARE(refused.status, 409);
        QCOMPARE(fx.json(refused).value("error").toString(), pasFormat(rsWebErrorSeatTaken, {2, 3}));

        QCOMPARE(fx.json(fx.command("/json/main/rebuyPlus")).value("rebuy").toInt(), 1);
        QCOMPARE(w.wRebuy, quint16(1));
        s = fx.json(fx.command("/json/main/levelPlus"));
        QCOMPARE(s.value("actualBlind").toObject().value("level").toString(), QStringLiteral("2"));
        QCOMPARE(s.value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:20:00"));

        QCOMPARE(fx.json(fx.command("/json/main/stop")).value("btnPlay").toBool(true), false);
        QVERIFY(!w.engine().Running());
        QVERIFY(w.close());
        fx.tearDown();
    }

    void startingOnTheIniPort_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("running");
        QTest::newRow("free port") << "0" << true;
        QTest::newRow("not a number") << "88a8" << false;
        QTest::newRow("too large") << "70000" << false;
        QTest::newRow("negative") << "-1" << false;
    }
    void startingOnTheIniPort()
    {
        QFETCH(QString, port);
        QFETCH(bool, running);
        TestProgramFolder folder;
        folder.openDatabase();
        QCOMPARE(RemoteWiring::StartWebServer(nullptr, nullptr, port), running);
        QCOMPARE(RemoteWiring::WebServerRunning(), running);
        QVERIFY(WebServer);
        RemoteWiring::MainClockStarted(4);
        QVERIFY(WebServer->GameActive());
        QCOMPARE(WebServer->Snapshot().ID_Main, 4);
        RemoteWiring::StopWebServer();
        QCOMPARE(WebServer, nullptr);
        QVERIFY(!RemoteWiring::WebServerRunning());
    }
};

QTEST_MAIN(TestRemoteWiring)
#include "tst_remotewiring.moc"
