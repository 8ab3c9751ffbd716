// The web server wired to the real clock windows, as the main window wires
// them: commands reach the clock, the clock's state reaches the answers, and a
// command the clock did not store is never answered 200.
#include "clock/fitlabel.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/pasformat.h"
#include "app/frmremotenotice.h"
#include "app/remotewiring.h"
#include "remote/rsremote.h"
#include "remote/rsremotecommands.h"
#include "remote/remotefixture.h"
#include "support/dbfailure.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {
// The test bed with the real clock windows wired to the server as the main
// window wires them: the main clock on game 1, the single-table clock on
// game 2. Closes them and tears the bed down when it goes.
struct WiredClocks : RemoteFixture {
    RecordingSoundPlayer sounds;
    MsgDialogScript answers{mrYes};
    std::unique_ptr<TfrmTimerSmall> main;
    std::unique_ptr<TfrmSingleTimerSmall> single;

    ~WiredClocks()
    {
        single.reset();
        main.reset();
        tearDown();
    }

    // The main clock shown on game 1, the server told it is active; `notice`
    // is wired to it before the game opens.
    TfrmTimerSmall& openMain(TfrmRemoteNotice* notice = nullptr)
    {
        main = std::make_unique<TfrmTimerSmall>(nullptr, &monotonic);
        main->engine().SetTimerEnabled(false);
        RemoteWiring::ConnectMainClock(*server, *main);
        if (notice)
            RemoteWiring::ConnectFailureNotice(*main, *notice);
        main->SetID(1);
        server->SetGameActive(true);
        server->SetIDMain(1);
        main->show();
        return *main;
    }

    // Game 2 given `levels` levels of 15 minutes (blinds 10/20, 20/40, ...,
    // re-buys and add-ons in each), then shown on the single-table clock.
    TfrmSingleTimerSmall& openSingle(int levels)
    {
        for (int nr = 1; nr <= levels; ++nr)
            db().exec(QStringLiteral("insert into Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, "
                                     "AddOn) values (2, ?, ?, '00:15:00', ?, ?, '', 1, 1)"),
                      {nr, QString::number(nr), nr * 10, nr * 20});
        single = std::make_unique<TfrmSingleTimerSmall>(nullptr, &monotonic);
        single->engine().SetTimerEnabled(false);
        RemoteWiring::ConnectSingleClock(*server, *single);
        single->SetID(2);
        server->SetGameActiveSingle(true);
        server->SetIDSingle(2);
        single->show();
        return *single;
    }
};
}

class TestRemoteWiring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void realClockThroughTheServer()
    {
        WiredClocks fx;
        QVERIFY(fx.setUp());
        TfrmTimerSmall& w = fx.openMain();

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
    }

    // The blinds as the clock window shows them and as the phone reads them
    // from "/json/main": one text, never rounded.
    void blindsOnTheClockAndThePhone_data()
    {
        QTest::addColumn<QStringList>("blinds"); // small, big, ante of level 1; small, big of level 2
        QTest::addColumn<QStringList>("shown");  // "small / big" and ante of level 1; "small / big" of level 2
        QTest::newRow("deep structure") << QStringList{"1250000", "2500000", "250000", "1500000", "3000000"}
                                        << QStringList{"1,25M / 2,5M", "250K", "1,5M / 3M"};
        QTest::newRow("thousands and a half") << QStringList{"12500", "25000", "2500", "10100", "20200"}
                                              << QStringList{"12,5K / 25K", "2500", "10,1K / 20,2K"};
        QTest::newRow("already exact") << QStringList{"15000", "30000", "", "2000000", "4000000"}
                                       << QStringList{"15K / 30K", "-", "2M / 4M"};
    }

    void blindsOnTheClockAndThePhone()
    {
        QFETCH(QStringList, blinds);
        QFETCH(QStringList, shown);
        WiredClocks fx;
        QVERIFY(fx.setUp());
        fx.db().exec(QStringLiteral("update Blinds set SmallBlind = ?, BigBlind = ?, Ante = ? where ID_Game = 1 and Nr = 1"),
                     {blinds[0], blinds[1], blinds[2]});
        fx.db().exec(QStringLiteral("update Blinds set SmallBlind = ?, BigBlind = ? where ID_Game = 1 and Nr = 2"),
                     {blinds[3], blinds[4]});
        TfrmTimerSmall& w = fx.openMain();

        QCOMPARE(w.lblBlindsCount->text(), shown[0]);
        QCOMPARE(w.LblAnteCount->text(), shown[1]);
        QCOMPARE(w.lblNextBlindsCount->text(), shown[2]);
        const QJsonObject s = fx.state();
        const auto blindsOf = [&s](const char* level) {
            const QJsonObject b = s.value(QLatin1String(level)).toObject();
            return b.value("small").toString() + QStringLiteral(" / ") + b.value("big").toString();
        };
        QCOMPARE(blindsOf("actualBlind"), shown[0]);
        QCOMPARE(blindsOf("nextBlind"), shown[2]);
        QVERIFY(w.close());
    }

    // Single-table commands through the server to the real single-table
    // clock beside a running main clock: stored ones answer 200 and touch the
    // single table only; refused ones (its own dialog open) answer 409, failed
    // ones (the database locked by another program) 503, and change nothing.
    void singleTableCommands_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("status");
        const QString active = acActiveSingle, out = acSeatOpenSingle, entry = acNewPlayerSingle;
        QTest::newRow("re-buy") << active << QByteArray("cmdText=ReBuyPlus") << "none" << 200;
        QTest::newRow("re-buy, main clock locked") << active << QByteArray("cmdText=ReBuyPlus") << "main" << 200;
        QTest::newRow("re-buy, single locked") << active << QByteArray("cmdText=ReBuyPlus") << "single" << 409;
        QTest::newRow("re-buy, database locked") << active << QByteArray("cmdText=ReBuyPlus") << "database" << 503;
        QTest::newRow("level, single locked") << active << QByteArray("cmdText=LevelPlus") << "single" << 409;
        QTest::newRow("level, database locked") << active << QByteArray("cmdText=LevelPlus") << "database" << 503;
        QTest::newRow("start, single locked") << active << QByteArray("cmdText=Start") << "single" << 409;
        QTest::newRow("start, database locked") << active << QByteArray("cmdText=Start") << "database" << 503;
        QTest::newRow("knock-out") << out << QByteArray("cmdText=1") << "none" << 200;
        QTest::newRow("knock-out, single locked") << out << QByteArray("cmdText=1") << "single" << 409;
        QTest::newRow("knock-out, database locked") << out << QByteArray("cmdText=1") << "database" << 503;
        QTest::newRow("undo, nothing to undo") << out << QByteArray("cmdText=Undo") << "none" << 409;
        QTest::newRow("entry") << entry << QByteArray("cmdText=7") << "none" << 200;
        QTest::newRow("entry, single locked") << entry << QByteArray("cmdText=7") << "single" << 409;
        QTest::newRow("entry, database locked") << entry << QByteArray("cmdText=7") << "database" << 503;
    }
    void singleTableCommands()
    {
        QFETCH(QString, route);
        QFETCH(QByteArray, body);
        QFETCH(QString, lock);
        QFETCH(int, status);
        WiredClocks fx;
        QVERIFY(fx.setUp());
        TfrmTimerSmall& main = fx.openMain();
        TfrmSingleTimerSmall& single = fx.openSingle(4);
        main.engine().Start();

        // What each game holds: level, running, re-buys, entrants, players out.
        const auto games = [&] {
            QStringList all;
            for (int game : {1, 2})
                all << fx.db().value(QStringLiteral("select (select count(*) from PlayersGame where ID_Game = ?) || ' ' || "
                                                    "(select count(*) from PlayersGame where ID_Game = ? and Place > 0) || ' ' || "
                                                    "coalesce((select ReBuyCount from Games where ID_Game = ?), 0) || ' ' || "
                                                    "coalesce((select LastLevel || ' ' || LastTime from Games "
                                                    "where ID_Game = ?), '-')"),
                                     {game, game, game, game})
                           .toString();
            return all.join(QLatin1String(" | "));
        };
        const auto clocks = [&] {
            return QStringLiteral("%1 %2 %3 | %4 %5 %6")
                .arg(main.engine().FintIndexListe()).arg(main.engine().Running()).arg(main.wRebuy)
                .arg(single.engine().FintIndexListe()).arg(single.engine().Running()).arg(single.wRebuy);
        };
        const QString gamesBefore = games();
        const QString clocksBefore = clocks();
        const QString mainGameBefore = gamesBefore.section(QLatin1String(" | "), 0, 0);

        QSqlDatabase other;
        if (lock == QLatin1String("main")) {
            main.game().SetLocked(true);
        } else if (lock == QLatin1String("single")) {
            single.game().SetLocked(true);
        } else if (lock == QLatin1String("database")) {
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
            other.setDatabaseName(fx.db().fileName());
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        const HttpReply reply = fx.form(route.toLatin1(), body);
        if (other.isOpen()) {
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
        }
        QCOMPARE(reply.status, status);
        // The main event is never touched by a single-table command.
        QCOMPARE(games().section(QLatin1String(" | "), 0, 0), mainGameBefore);
        QCOMPARE(clocks().section(QLatin1String(" | "), 0, 0), clocksBefore.section(QLatin1String(" | "), 0, 0));
        if (status != 200) {
            QCOMPARE(games(), gamesBefore);
            QCOMPARE(clocks(), clocksBefore);
            QVERIFY(reply.body.contains("class=\"message error\""));
        } else {
            QVERIFY(games() != gamesBefore || clocks() != clocksBefore);
        }
        main.game().SetLocked(false);
        single.game().SetLocked(false);
        QVERIFY(single.close());
        QVERIFY(main.close());
    }

    // A level change, start or stop of the main clock that cannot be written
    // answers 503 with its reason; the clock, its state copy and the stored row
    // stay as they were and the director is told. Once the database takes
    // writes the same command answers 200.
    void mainClockCommandsThatCannotBeStored_data()
    {
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("failure");
        const QList<QPair<const char*, bool>> routes = {{"/json/main/levelPlus", true},
                                                         {"/json/main/levelMinus", false},
                                                         {"/json/main/start", false},
                                                         {"/json/main/stop", true}};
        // Each route meets two of the failures, each failure two of the routes.
        const QList<DbFailure::Kind> failures = DbFailure::writeFailures();
        for (int i = 0; i < routes.size(); ++i)
            for (DbFailure::Kind kind : {failures[i], failures[(i + 1) % 4]})
                QTest::addRow("%s, %s", routes[i].first, qPrintable(DbFailure::name(kind)))
                    << QByteArray(routes[i].first) << routes[i].second << DbFailure::name(kind);
    }
    void mainClockCommandsThatCannotBeStored()
    {
        QFETCH(QByteArray, route);
        QFETCH(bool, running);
        QFETCH(QString, failure);
        WiredClocks fx;
        QVERIFY(fx.setUp());
        TfrmTimerSmall& w = fx.openMain();
        QCOMPARE(fx.command("/json/main/levelPlus").status, 200);
        if (running)
            QCOMPARE(fx.command("/json/main/start").status, 200);
        fx.monotonic.advance(3000);
        w.engine().Poll();

        const auto stored = [&] {
            return fx.db().value(QStringLiteral("select LastLevel || ' ' || LastTime || ' ' || Duration from Games "
                                                "where ID_Game = 1")).toString();
        };
        const auto remote = [&] {
            const QJsonObject s = fx.state();
            return QStringLiteral("%1 %2 %3").arg(s.value("actualBlind").toObject().value("level").toString(),
                                                 s.value("actualBlind").toObject().value("time").toString())
                .arg(s.value("btnPlay").toBool());
        };
        const QString storedBefore = stored();
        const QString remoteBefore = remote();
        const QString clockBefore = QStringLiteral("%1 %2 %3").arg(w.ActLevel().Level, w.sBlindTime()).arg(w.Running());
        QCOMPARE(remoteBefore, clockBefore);
        QVERIFY(fx.answers.texts().isEmpty());
        QStringList notices;
        QObject::connect(&w, &TfrmClockBase::OnClientFailure, [&](QObject*, const QString& m) { notices << m; });
        {
            DbFailure fail(fx.db(), DbFailure::fromName(failure), QStringLiteral("Games"));
            const HttpReply reply = fx.command(route);
            QCOMPARE(reply.status, 503);
            QCOMPARE(fx.json(reply).value("error").toString(), QString(rsWebErrorNotStored));
            // Told at the PC through the one notice, not by a box per request.
            // The game named, the database's reason on the next line.
            QTRY_COMPARE(notices.size(), 1);
            QCOMPARE(notices[0].section('\n', 0, 0), QStringLiteral("Änderungen konnten nicht gespeichert werden: Turnier"));
            QVERIFY2(!notices[0].section('\n', 1).isEmpty(), qPrintable(notices[0]));
            QVERIFY(fx.answers.texts().isEmpty());
        }
        QCOMPARE(stored(), storedBefore);
        QCOMPARE(remote(), remoteBefore);
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(w.ActLevel().Level, w.sBlindTime()).arg(w.Running()), clockBefore);

        fx.answers.clear();
        QCOMPARE(fx.command(route).status, 200);
        QVERIFY(remote() != remoteBefore);
        QCOMPARE(stored().section(QLatin1Char(' '), 0, 1),
                 QStringLiteral("%1 %2").arg(w.engine().FintIndexListe()).arg(w.sBlindTime()));
        QCoreApplication::processEvents();
        QVERIFY(fx.answers.texts().isEmpty());
        QVERIFY(w.close());
    }

    // The single table's page shows its own time, counted down while it runs.
    void singleTablePageCountsDown()
    {
        WiredClocks fx;
        QVERIFY(fx.setUp());
        TfrmSingleTimerSmall& single = fx.openSingle(1);
        QCOMPARE(fx.form(acActiveSingle.toLatin1(), "cmdText=Start").status, 200);
        QVERIFY(single.engine().Running());
        fx.monotonic.advance(62500);
        const QByteArray page = fx.form(acActiveSingle.toLatin1(), "cmdText=Update").body;
        QVERIFY2(page.contains("id=\"time\" data-play=\"Pause\">00:13:58<"), page.constData());
        // Its state route, which the page follows, has the single table's clock.
        QJsonObject s = fx.json(fx.http->get("/json/single"));
        QCOMPARE(s.value("btnPlay").toBool(), true);
        QCOMPARE(s.value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:13:58"));
        QCOMPARE(s.value("actualBlind").toObject().value("small").toString(), QStringLiteral("10"));
        QCOMPARE(s.value("players").toString(), QStringLiteral("1 / 1"));
        QCOMPARE(fx.http->get("/json/single").status, 200);
        QCOMPARE(fx.form(acActiveSingle.toLatin1(), "cmdText=Pause").status, 200);
        fx.monotonic.advance(5000);
        QVERIFY(fx.form(acActiveSingle.toLatin1(), "cmdText=Update").body.contains(">00:13:58<"));
        single.game().SetLocked(true);
        s = fx.json(fx.http->get("/json/single"));
        QCOMPARE(s.value("btnPlay").toBool(true), false);
        QCOMPARE(s.value("gameLocked").toBool(), true);
        QCOMPARE(s.value("actualBlind").toObject().value("time").toString(), QStringLiteral("00:13:58"));
        // The main event's state is not the single table's.
        QVERIFY(fx.isEmptyAnswer(fx.http->get("/json/main")));
        single.game().SetLocked(false);
        QVERIFY(single.close());
    }

    // Commands from the phone that fail while another program holds the
    // database: each phone gets its error, and the PC shows no modal box but
    // one window that lists them with their times and counts them. The
    // director's own failed action at the clock still shows its box.
    void failedRemoteCommandsGoToOneNotice()
    {
        WiredClocks fx;
        QVERIFY(fx.setUp());
        TfrmRemoteNotice notice;
        TfrmTimerSmall& w = fx.openMain(&notice);
        QVERIFY(!notice.isVisible());

        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
        other.setDatabaseName(fx.db().fileName());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
        const QList<QPair<QByteArray, QByteArray>> commands = {
            {"/json/main/rebuyPlus", ""},
            {"/json/main/rebuyPlus", ""},
            {"/json/main/addonPlus", ""},
            {"/json/main/playerMinus/id", R"({"id": 2})"},
            {"/json/main/playerMinus/id", R"({"id": 3})"},
            {"/json/main/playerPlus/seats/id", R"([{"id": 6, "table": -1, "seat": -1}])"},
            {"/json/main/rebuyPlus", ""},
            {"/json/main/addonPlus", ""},
            {"/json/main/playerMinus/id", R"({"id": 4})"},
            {"/json/main/rebuyPlus", ""},
        };
        for (const auto& [route, body] : commands) {
            const HttpReply r = fx.postJson(route, body);
            QVERIFY2(r.status == 503, route + " " + QByteArray::number(r.status));
        }
        QCoreApplication::processEvents(); // anything put off until the commands returned

        QVERIFY2(fx.answers.requests().isEmpty(), qPrintable(fx.answers.texts().join(QLatin1Char('|'))));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(notice.isVisible());
        QVERIFY(!notice.isModal());
        QCOMPARE(notice.Count(), commands.size());
        QVERIFY(notice.lblCount->text().contains(QStringLiteral("10 ")));
        const QRegularExpression line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  \\S"));
        for (const QString& text : notice.Lines())
            QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
        int shown = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            shown += top->isVisible() && qobject_cast<TfrmRemoteNotice*>(top);
        QCOMPARE(shown, 1);

        // At the clock the director's own re-buy fails the same way: that is
        // his action, and its box is shown.
        w.ReBuy(1);
        QCOMPARE(fx.answers.requests().size(), 1);
        QCOMPARE(notice.Count(), commands.size());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("ROLLBACK")));

        // Closed, the list is cleared; the next failure shows it again.
        notice.close();
        QVERIFY(!notice.isVisible());
        QCOMPARE(notice.Count(), 0);
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
        QCOMPARE(fx.command("/json/main/rebuyPlus").status, 503);
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("ROLLBACK")));
        QVERIFY(notice.isVisible());
        QCOMPARE(notice.Count(), 1);
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other-program"));

        // Stored again once the database is free: nothing more is listed.
        QCOMPARE(fx.command("/json/main/rebuyPlus").status, 200);
        QCOMPARE(notice.Count(), 1);
        QVERIFY(w.close());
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
