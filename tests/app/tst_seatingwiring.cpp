// The seating windows in the running program: the main window's seat actions,
// the seating display shown and hidden from a browser through the real server,
// and "Seat Open" from both clocks.
#include "app/frmmain.h"
#include "app/remotewiring.h"
#include "clock/frmseatopen.h"
#include "clock/frmseatsdistrib.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "remote/pokerserver.h"
#include "setup/entrants/fretablelayoutgame.h"
#include "setup/entrants/layoutlistmodel.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "support/gamefixture.h"
#include "support/localhttpclient.h"
#include "support/mainwindowfixture.h"
#include "support/msgdialogscript.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

namespace {
// A game of ten seats a table; `seated` puts a new player at table 1, seat 1.
int addGame(Db& db, bool seated)
{
    TestGame game(QStringLiteral("Main"));
    game.maxSeats(10);
    if (seated)
        game.seated(int(db.insert("INSERT INTO PlayersAll (PreName, Name) VALUES ('Anna', 'Berg')")), 1, 1);
    return game.add(db);
}

// Closes the dialog with OK once its modal loop shows it, and reports that it was shown.
void closeModalSoon(QDialog* w, bool* seen)
{
    auto* timer = new QTimer(w);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, w, [w, seen, timer] {
        if (!w->isVisible() || !QApplication::activeModalWidget())
            return;
        *seen = true;
        timer->deleteLater();
        w->done(QDialog::Accepted);
    });
    timer->start();
}
}

class TestSeatingWiring : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> fixture;

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(fixture->isValid());
    }
    void cleanup()
    {
        fixture.reset();
        QVERIFY(!frmSeatsDistrib);
        QVERIFY(!frmSeatOpen);
    }

    void seatActionsFollowTheSeating()
    {
        Db& db = dmBrelvantix->db();
        const int empty = addGame(db, false);
        const int seated = addGame(db, true);
        frmMain = new TfrmMain;
        QVERIFY(frmSeatsDistrib);
        frmMain->SetMainSet(empty);
        frmMain->ID_Single = seated;
        frmMain->UpdateActions();
        QVERIFY(!frmMain->actMainSeats->isEnabled());
        QVERIFY(frmMain->actSingleSeats->isEnabled());
        QVERIFY(frmMain->FilledSingle);

        bool shown = false;
        closeModalSoon(frmSeatsDistrib, &shown);
        frmMain->actSingleSeats->trigger();
        QVERIFY(shown);
        QCOMPARE(frmSeatsDistrib->ID(), seated);

        // The main set gets a seating elsewhere: the action follows.
        db.exec("INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Dealer) VALUES (?, 1, 0, 5)", {empty});
        frmMain->UpdateActions();
        QVERIFY(frmMain->actMainSeats->isEnabled());
        frmMain->actMainClose->trigger();
        QVERIFY(!frmMain->actMainSeats->isEnabled());
    }

    // "Anzeige" on the table layout page shows the seating of that game, and
    // only when it has one.
    void tableLayoutPageShowsTheSeating()
    {
        Db& db = dmBrelvantix->db();
        const int empty = addGame(db, false);
        const int seated = addGame(db, true);
        frmMain = new TfrmMain;
        TfreTableLayoutGame* page = frmGameSettings->TableLayoutSheet;
        QVERIFY(page);
        page->SetID(empty);
        QVERIFY(!page->bbnShowSeats->isEnabled());
        page->SetID(seated);
        QVERIFY(page->bbnShowSeats->isEnabled());
        bool shown = false;
        closeModalSoon(frmSeatsDistrib, &shown);
        page->bbnShowSeats->click();
        QVERIFY(shown);
        QCOMPARE(frmSeatsDistrib->ID(), seated);
        QCOMPARE(page->PlayersModel()->rowCount(), 1);
    }

    // "Anzeige" reads the seating twice: the display as it is shown, the page
    // after it closed. Either read failing is said once, with its reason.
    void tableLayoutPageSaysASeatingItCannotRead_data()
    {
        QTest::addColumn<bool>("displayFails");
        QTest::addColumn<QString>("said");
        QTest::newRow("the display's") << true << "Fehler beim Laden: Sitz-Verteilung\ndisk I/O error";
        QTest::newRow("the page's after the display") << false << "Fehler beim Laden: disk I/O error";
    }
    void tableLayoutPageSaysASeatingItCannotRead()
    {
        QFETCH(bool, displayFails);
        QFETCH(QString, said);
        Db& db = dmBrelvantix->db();
        const int seated = addGame(db, true);
        frmMain = new TfrmMain;
        TfreTableLayoutGame* page = frmGameSettings->TableLayoutSheet;
        page->SetID(seated);
        QVERIFY(page->bbnShowSeats->isEnabled());
        MsgDialogScript answers;
        bool shown = false;
        int reads = 0, failed = 0;
        db.beforeExec = [&](const QString& sql) {
            if (!sql.startsWith(QStringLiteral("SELECT Table_Nr, Seat, ID_Dealer, ID_Player, ID_PlayingDealer FROM Seats")))
                return;
            ++reads;
            // The display reads once when it is given the game, once as it is shown.
            if (displayFails ? reads == 2 : shown) {
                ++failed;
                throw DbError(QStringLiteral("disk I/O error"));
            }
        };
        closeModalSoon(frmSeatsDistrib, &shown);
        page->bbnShowSeats->click();
        db.beforeExec = nullptr;
        QVERIFY(shown);
        QVERIFY(failed > 0);
        QCOMPARE(answers.texts(), QStringList{said});
        QCOMPARE(answers.requests().first().caption, displayFails ? QString() : QStringLiteral("Sitz-Verteilung"));
    }

    void browserShowsAndHidesTheSeating()
    {
        Db& db = dmBrelvantix->db();
        const int game = addGame(db, true);
        const int bare = addGame(db, false);
        frmMain = new TfrmMain;
        QVERIFY(RemoteWiring::WebServerRunning());
        LocalHttpClient http(WebServer->ServerPort());

        // Without seating nothing shows, like the menu action.
        frmMain->SetMainSet(bare);
        RemoteWiring::MainClockStarted(bare);
        QCOMPARE(http.post("/json/main/showSeating", {}).status, 200);
        QVERIFY(!frmSeatsDistrib->isVisible());

        frmMain->SetMainSet(game);
        RemoteWiring::MainClockStarted(game);
        QCOMPARE(http.post("/json/main/showSeating", {}).status, 200);
        QVERIFY(frmSeatsDistrib->isVisible());
        QVERIFY(!frmSeatsDistrib->isModal());
        QCOMPARE(frmSeatsDistrib->ID(), game);
        QCOMPARE(http.post("/json/main/hideSeating", {}).status, 200);
        QVERIFY(!frmSeatsDistrib->isVisible());
        // The remote-control form's "Show" and "Hide".
        QCOMPARE(http.post("/active.cmd", "cmdText=Show").status, 200);
        QVERIFY(frmSeatsDistrib->isVisible());
        QCOMPARE(http.post("/active.cmd", "cmdText=Hide").status, 200);
        QVERIFY(!frmSeatsDistrib->isVisible());
    }

    void seatOpenFromTheClock()
    {
        Db& db = dmBrelvantix->db();
        const int game = addGame(db, true);
        frmMain = new TfrmMain;
        QVERIFY(frmTimerSmall->SeatOpenDialog);
        QVERIFY(frmTimerSmall->bbnPlayersDec->isEnabled());
        bool shown = false;
        closeModalSoon(frmSeatOpen, &shown);
        QVERIFY(frmTimerSmall->SeatOpenDialog(game));
        QVERIFY(shown);
        QCOMPARE(frmSeatOpen->ID(), game);
        QCOMPARE(frmSeatOpen->sgPlayersGame->rowCount(), 1);
    }

    void seatOpenFromTheSingleTable()
    {
        Db& db = dmBrelvantix->db();
        const int mainGame = addGame(db, true);
        const int singleGame = addGame(db, true);
        // A second player on the single table tells its list from the main game's.
        const int player = int(db.insert("INSERT INTO PlayersAll (PreName, Name) VALUES ('Bert', 'Carl')"));
        db.exec("INSERT INTO PlayersGame (ID_Game, ID_Player) VALUES (?, ?)", {singleGame, player});
        db.exec("INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Player) VALUES (?, 1, 2, ?)", {singleGame, player});
        frmMain = new TfrmMain;
        QVERIFY(frmSingleTimerSmall);
        QVERIFY(frmSingleTimerSmall->SeatOpenDialog);
        QVERIFY(frmSingleTimerSmall->bbnPlayersDec->isEnabled());
        frmTimerSmall->SetID(mainGame);
        frmSingleTimerSmall->SetID(singleGame);
        // The single table's button opens the dialog on its own game.
        bool shown = false;
        closeModalSoon(frmSeatOpen, &shown);
        frmSingleTimerSmall->bbnPlayersDec->click();
        QVERIFY(shown);
        QCOMPARE(frmSeatOpen->ID(), singleGame);
        QCOMPARE(frmSeatOpen->sgPlayersGame->rowCount(), 2);
        // And the main clock's still on the main game.
        shown = false;
        closeModalSoon(frmSeatOpen, &shown);
        frmTimerSmall->bbnPlayersDec->click();
        QVERIFY(shown);
        QCOMPARE(frmSeatOpen->ID(), mainGame);
        QCOMPARE(frmSeatOpen->sgPlayersGame->rowCount(), 1);
    }
};

QTEST_MAIN(TestSeatingWiring)
#include "tst_seatingwiring.moc"
