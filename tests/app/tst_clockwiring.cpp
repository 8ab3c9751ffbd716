// Both clock windows in the program: created and connected by the main window,
// started for their sets (never both on one game), and driven through the real
// web server, where the single-table commands reach the single table only.
#include "app/clockwiring.h"
#include "app/frmmain.h"
#include "app/remotewiring.h"
#include "clock/fitlabel.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "remote/remotefixture.h"
#include "scoring/frmpriceedit.h"
#include "setup/blinds/frmblindeditor.h"
#include "setup/entrants/frmplayersgame.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/options/frmsetup.h"
#include "setup/entrants/playersgamemodel.h"
#include "support/dbfailure.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"

#include <QAction>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestClockWiring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mainWindowCreatesAndConnectsBothClocks()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MsgDialogScript answers(mrYes);
        RecordingSoundPlayer sounds;
        const int mainGame = TestGame("Haupt").add(db);
        const int singleGame = TestGame("Tisch").add(db);
        frmMain = new TfrmMain;
        QVERIFY(frmTimerSmall);
        QVERIFY(frmSingleTimerSmall);
        QVERIFY(frmBlindEditor);
        frmTimerSmall->engine().SetTimerEnabled(false);
        frmSingleTimerSmall->engine().SetTimerEnabled(false);
        // Both clocks open the blind editor and the players window.
        QVERIFY(frmTimerSmall->BlindEditorDialog);
        QVERIFY(frmSingleTimerSmall->BlindEditorDialog);
        QVERIFY(frmPlayersGame);
        QVERIFY(frmTimerSmall->PlayersDialog);
        QVERIFY(frmSingleTimerSmall->PlayersDialog);
        QVERIFY(frmTimerSmall->bbnPlayersInc->isEnabled());
        QVERIFY(frmSingleTimerSmall->bbnPlayersInc->isEnabled());
        // The main clock edits its prizes; the single table has none.
        QVERIFY(frmPriceEdit);
        QVERIFY(frmTimerSmall->PriceEditDialog);
        QVERIFY(frmTimerSmall->bbnPriceEdit->isEnabled());
        // The options window previews the single table's own colours and monitor on it.
        QVERIFY(frmSetup);
        QCOMPARE(frmSetup->SingleClock.data(), frmSingleTimerSmall);
        QObject box;
        box.setObjectName(QStringLiteral("cbFontFlexSingle"));
        const TColor mainFlex = frmTimerSmall->clFontFlex;
        Q_EMIT frmSetup->OnChangeColorSingle(&box, 0x0000FF);
        QCOMPARE(frmSingleTimerSmall->clFontFlexSingle, TColor(0x0000FF));
        QCOMPARE(frmTimerSmall->clFontFlex, mainFlex);
        box.setObjectName(QStringLiteral("cbBlindSingle"));
        Q_EMIT frmSetup->OnChangeSound(&box, QStringLiteral("BX-Sound_9.wav"));
        QCOMPARE(frmSingleTimerSmall->fnSoundNewLevelSingle, QStringLiteral("BX-Sound_9.wav"));

        QVERIFY(!frmMain->actSingleStart->isEnabled());
        frmMain->ID_Single = singleGame;
        frmMain->UpdateActions();
        QVERIFY(frmMain->actSingleStart->isEnabled());
        frmMain->actSingleStart->trigger();
        QVERIFY(frmSingleTimerSmall->isVisible());
        QCOMPARE(frmSingleTimerSmall->ID(), singleGame);
        // Its plus button opens the players window on its game.
        QTimer::singleShot(0, frmPlayersGame, [] {
            QTRY_VERIFY(frmPlayersGame->isVisible());
            frmPlayersGame->bbnOK->click();
        });
        frmSingleTimerSmall->bbnPlayersInc->click();
        QCOMPARE(frmPlayersGame->Id(), singleGame);
        QVERIFY(!frmPlayersGame->isVisible());
        QVERIFY(WebServer && WebServer->GameActiveSingle());
        QCOMPARE(WebServer->Snapshot().ID_Single, singleGame);
        QCoreApplication::processEvents();
        QVERIFY(!frmMain->actSingleStart->isEnabled()); // the clock is shown
        QVERIFY(!frmMain->actGeneralPlayers->isEnabled());
        // The main clock hears of the single table and hides its chips.
        QVERIFY(frmTimerSmall->singleActive);

        // The main event cannot be started on the game the single table runs.
        frmMain->SetMainSet(singleGame);
        frmMain->actMainStart->trigger();
        QVERIFY(!frmTimerSmall->isVisible());
        QCOMPARE(answers.texts().last(), QStringLiteral("Das Turnier läuft bereits im Timer-Panel \"Single-Table\"."));
        frmMain->SetMainSet(mainGame);
        frmMain->actMainStart->trigger();
        QVERIFY(frmTimerSmall->isVisible());
        // Its price button opens the prize window on its game.
        QTimer::singleShot(0, frmPriceEdit, [] {
            QTRY_VERIFY(frmPriceEdit->isVisible());
            frmPriceEdit->bbnCancel->click();
        });
        frmTimerSmall->bbnPriceEdit->click();
        QCOMPARE(frmPriceEdit->Id(), mainGame);
        QVERIFY(!frmPriceEdit->isVisible());
        QVERIFY(frmSingleTimerSmall->MainActive);
        // Nor the single table on the game the main clock runs.
        QVERIFY(frmSingleTimerSmall->close());
        frmMain->ID_Single = mainGame;
        QVERIFY(!ClockWiring::StartSingleClock(frmMain));
        QVERIFY(!frmSingleTimerSmall->isVisible());
        QVERIFY(!frmTimerSmall->singleActive);

        // Starting the single table with the main clock arranged re-arranges it.
        frmSingleTimerSmall->OnChangeStatusMain(nullptr, true, false);
        int closedSingle = 0;
        connect(frmMain, &TfrmMain::singleClockClosed, [&] { ++closedSingle; });
        frmMain->ID_Single = singleGame;
        QVERIFY(ClockWiring::StartSingleClock(frmMain));
        QVERIFY(frmSingleTimerSmall->close());
        QCOMPARE(closedSingle, 1);
        QVERIFY(!WebServer->GameActiveSingle());
        QVERIFY(frmTimerSmall->close());
        delete frmMain;
        delete frmTimerSmall;
        delete frmSingleTimerSmall;
        QVERIFY(!frmBlindEditor);
        QVERIFY(!frmPriceEdit);
        QVERIFY(!frmPlayersGame);
    }

    // "Start" on a game whose seating cannot be read: the director is told, the
    // clock opens with its levels and counts and runs; its players window opens
    // on the game, lists the players and enters nobody while the seating stays
    // unreadable. Nothing is written.
    void startAndPlayersWindowWithAnUnreadableSeating_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("Seats missing") << "table missing";
        QTest::newRow("Seats damaged") << "table damaged";
    }
    void startAndPlayersWindowWithAnUnreadableSeating()
    {
        QFETCH(QString, failure);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MsgDialogScript answers(mrYes);
        RecordingSoundPlayer sounds;
        const int game = TestGame("Haupt")
                             .maxSeats(10)
                             .level({.small = 100, .big = 200, .ante = ""})
                             .level({.small = 200, .big = 400, .ante = ""})
                             .add(db);
        int outsider = 0; // only in the master list
        for (int i = 1; i <= 4; ++i) {
            const int id = int(db.insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name) VALUES (?, ?)"),
                                         {QStringLiteral("P%1").arg(i), QStringLiteral("Spieler%1").arg(i)}));
            if (i == 4) {
                outsider = id;
                continue;
            }
            db.exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer) VALUES (?, ?, 0)"), {game, id});
            db.exec(QStringLiteral("INSERT INTO Payment (ID_Game, ID_Player) VALUES (?, ?)"), {game, id});
            db.exec(QStringLiteral("INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Player) VALUES (?, 1, ?, ?)"),
                    {game, i, id});
        }
        const auto rows = [&db] {
            QStringList out;
            for (const QString& table : {"PlayersGame", "Payment", "Ranking", "Games"})
                out << db.value(QStringLiteral("SELECT count(*) || ' ' || total(rowid) FROM ") + table).toString();
            return out;
        };
        const QStringList before = rows();
        frmMain = new TfrmMain;
        frmTimerSmall->engine().SetTimerEnabled(false);
        frmMain->SetMainSet(game);
        answers.clear();
        {
            DbFailure fail(db, DbFailure::fromName(failure), QStringLiteral("Seats"));
            frmMain->actMainStart->trigger();
            QVERIFY(frmTimerSmall->isVisible());
            QCOMPARE(frmTimerSmall->ID(), game);
            QCOMPARE(answers.texts(), QStringList{"Fehler beim Laden: Sitz-Verteilung"});
            QCOMPARE(frmTimerSmall->lblLevelCount->text(), QStringLiteral("1"));
            QCOMPARE(frmTimerSmall->lblBlindsCount->text(), QStringLiteral("100 / 200"));
            QCOMPARE(frmTimerSmall->lblPlayerCount->text(), QStringLiteral("3 / 3"));
            frmTimerSmall->StartStop();
            QVERIFY(frmTimerSmall->Running());

            // The players window: the message once more, the three players listed;
            // entering the fourth is refused with the reason.
            answers.clear();
            QStringList seenInWindow;
            QTimer::singleShot(0, frmPlayersGame, [&] {
                QTRY_VERIFY(frmPlayersGame->isVisible());
                TfrePlayersGame* page = frmPlayersGame->PlayersFrame;
                seenInWindow << QString::number(page->Model()->rows().size());
                page->InsertPlayers({outsider});
                seenInWindow << QString::number(page->Model()->rows().size());
                frmPlayersGame->bbnOK->click();
            });
            QTest::keyClick(frmTimerSmall, Qt::Key_Plus);
            QCOMPARE(frmPlayersGame->PlayersFrame->Id(), game);
            QCOMPARE(seenInWindow, QStringList({"3", "3"}));
            QCOMPARE(answers.texts().size(), 2);
            QCOMPARE(answers.texts()[0], QStringLiteral("Fehler beim Laden: Sitz-Verteilung"));
            QVERIFY(answers.texts()[1].startsWith(QStringLiteral("Änderungen konnten nicht gespeichert werden: ")));
            QVERIFY(frmTimerSmall->Running());
            frmTimerSmall->StartStop();
        }
        QCOMPARE(rows().mid(0, 3), before.mid(0, 3));
        QVERIFY(frmTimerSmall->close());
        delete frmMain;
        delete frmTimerSmall;
        delete frmSingleTimerSmall;
    }

    void singleTableThroughTheServer()
    {
        RemoteFixture fx;
        QVERIFY(fx.setUp());
        RecordingSoundPlayer sounds;
        MsgDialogScript answers(mrYes);
        // The single table plays two 5-minute levels with rebuys.
        for (int nr = 1; nr <= 2; ++nr)
            fx.db().exec(QStringLiteral("insert into Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, "
                                        "AddOn) values (2, ?, ?, '00:05:00', ?, ?, '', 1, 0)"),
                         {nr, QString::number(nr), nr * 10, nr * 20});
        TfrmTimerSmall main(nullptr, &fx.monotonic);
        TfrmSingleTimerSmall single(nullptr, &fx.monotonic);
        main.engine().SetTimerEnabled(false);
        single.engine().SetTimerEnabled(false);
        RemoteWiring::ConnectMainClock(*fx.server, main);
        RemoteWiring::ConnectSingleClock(*fx.server, single);
        main.SetID(1);
        single.SetID(2);
        fx.server->SetGameActive(true);
        fx.server->SetIDMain(1);
        fx.server->SetGameActiveSingle(true);
        fx.server->SetIDSingle(2);
        main.show();
        single.show();
        main.StartStop();
        single.StartStop();

        // The single table's page counts its own time down.
        fx.monotonic.advance(2500);
        QByteArray page = fx.form("/activeSingle.cmd", "cmdText=Update").body;
        QVERIFY2(page.contains("data-play=\"Pause\">00:04:58</div>"), page.constData());
        single.engine().Poll();
        main.engine().Poll();
        QCOMPARE(single.sBlindTime(), QStringLiteral("00:04:58"));

        // Commands of the single table act on it alone.
        QCOMPARE(fx.form("/activeSingle.cmd", "cmdText=Pause").status, 200);
        QVERIFY(!single.Running());
        QVERIFY(main.Running());
        fx.form("/activeSingle.cmd", "cmdText=ReBuyPlus");
        QCOMPARE(single.wRebuy, quint16(1));
        QCOMPARE(main.wRebuy, quint16(0));
        page = fx.form("/newplayersingle.cmd", "cmdText=6").body;
        QCOMPARE(fx.db().value(QStringLiteral("select count(*) from PlayersGame where ID_Game = 2")).toInt(), 2);
        QCOMPARE(fx.db().value(QStringLiteral("select count(*) from PlayersGame where ID_Game = 1")).toInt(), 5);
        QVERIFY(fx.db().value(QStringLiteral("select Table_Nr from Seats where ID_Game = 2 and ID_Player = 6")).toInt() >= 1);
        QCOMPARE(single.lblPlayerCount->text(), QStringLiteral("2 / 2"));
        QCOMPARE(fx.form("/seatOpenSingle.cmd", "cmdText=6").status, 200);
        QVERIFY(!fx.db().value(QStringLiteral("select Place from PlayersGame where ID_Game = 2 and ID_Player = 6")).isNull());
        QCOMPARE(fx.place(1), QString()); // player 1 of the main event stays in
        // A player of the main event is not knocked out through the single table.
        QCOMPARE(fx.form("/seatOpenSingle.cmd", "cmdText=2").status, 404);
        QCOMPARE(fx.place(2), QString());
        QCOMPARE(fx.form("/seatOpenSingle.cmd", "cmdText=Undo").status, 200);
        QVERIFY(fx.db().value(QStringLiteral("select Place from PlayersGame where ID_Game = 2 and ID_Player = 6")).isNull());

        // With the main clock's dialog open the single table still takes commands;
        // each page shows its own clock's lock.
        bool singleWorked = false;
        QByteArray mainPage, singlePage;
        bool jsonLocked = false;
        main.BlindEditorDialog = [&](int) {
            singleWorked = fx.form("/activeSingle.cmd", "cmdText=LevelPlus").status == 200;
            jsonLocked = fx.state().value(QStringLiteral("gameLocked")).toBool();
            mainPage = fx.form("/active.cmd", "cmdText=Update").body;
            singlePage = fx.form("/activeSingle.cmd", "cmdText=Update").body;
            return false;
        };
        main.updateActions();
        main.bbnLevelEdit->click();
        QVERIFY(singleWorked);
        QCOMPARE(single.engine().FintIndexListe(), 1);
        QVERIFY(mainPage.contains(" disabled>"));
        QVERIFY(!singlePage.contains(" disabled>"));
        QVERIFY(jsonLocked); // the JSON tells the main clock's lock
        QVERIFY(!fx.state().value(QStringLiteral("gameLocked")).toBool());

        QVERIFY(main.close());
        QVERIFY(single.close());
        fx.tearDown();
    }
};

QTEST_MAIN(TestClockWiring)
#include "tst_clockwiring.moc"
