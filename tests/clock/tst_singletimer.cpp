// The single-table clock and what it shares with the main-event clock: the
// dialogs run under each clock's own lock, the blind editor's take-over of the
// edited levels, two clocks side by side on one manual clock, persistence of
// both, the arrangement on one monitor, and the rules of ClockGame.
#include "clock/clockgame.h"
#include "clock/clockgeometry.h"
#include "clock/fitlabel.h"
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/colors.h"
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/players.h"
#include "core/soundplayer.h"
#include "support/gamefixture.h"
#include "support/manualclock.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"
#include "support/testprogramfolder.h"

#include <QAction>
#include <QGroupBox>
#include <QToolButton>
#include <QtTest>
#include <stdexcept>

namespace {
// Shared set-up for each test. The members are built in declaration order: the database is opened
// from `folder` before `dm` and `db` use it, and message dialogs are answered from `answers`,
// whose recorded requests `singleTableShowOrderAndCloseEvents` reads after `close()`.
struct Fixture {
    MsgDialogScript answers{mrYes};
    TestProgramFolder folder;
    TdmBrelvantix* dm = folder.openDatabase();
    // A reference into `dm`'s database, so it is valid only while `folder` and `dm` live.
    Db& db = dm->db();
    // `singleTableTakesOnlyItsOwnOptions` reads from `sounds` the file names the clock asked to
    // play.
    RecordingSoundPlayer sounds;
    // Every clock window and `ClockGame` here gets this clock, so time moves only when a test
    // calls `advance()`.
    ManualClock clock;

    // A game of `levels` levels of `minutes` each, rebuys in every level.
    int addGame(const QString& name, int levels, int minutes, int showPrices = 0)
    {
        // Each game gets buy-in and rebuy of 1000 chips and no add-on. So two players with two
        // rebuys hold 4000 chips, and one player with one rebuy holds 2000.
        TestGame game(name);
        game.set({{"BuyIn", 1000}, {"Rebuy", 1000}, {"AddOn", 0}, {"BuyInPrice", "10,00"}, {"ShowPrices", showPrices},
                  {"PricePoint", 1}})
            .maxSeats(10);
        // Level n gets blinds n*100/n*200, and its time is `minutes` added to midnight as
        // hh:mm:ss. For example, 20 gives "00:20:00" and 15 gives "00:15:00".
        for (int level = 1; level <= levels; ++level)
            game.level({.small = level * 100, .big = level * 200, .rebuy = true,
                        .time = QTime(0, 0).addSecs(minutes * 60).toString("hh:mm:ss")});
        // Returns the new game's id, which the tests pass to `SetID` and use in their SQL.
        return game.add(db);
    }
    // Inserts a row into PlayersAll and returns its id. With `game` above 0 the player is also
    // entered into that game; with -1 the player belongs to no game, like the newcomers the remote
    // entry points seat.
    int addPlayer(int game, const QString& name)
    {
        const int pid = int(db.insert(QStringLiteral("INSERT INTO PlayersAll (Name, PreName) VALUES (?, 'Vor')"), {name}));
        if (game > 0) {
            TPlayers p(db);
            p.SetID(game);
            p.PlayerInsert(pid, -1, -1);
        }
        return pid;
    }
    // Builds the single-table clock or the main-event clock on the fixture's `ManualClock`, with
    // its game loaded and the window shown.
    std::unique_ptr<TfrmClockBase> open(bool single, int game)
    {
        std::unique_ptr<TfrmClockBase> w;
        if (single)
            w = std::make_unique<TfrmSingleTimerSmall>(nullptr, &clock);
        else
            w = std::make_unique<TfrmTimerSmall>(nullptr, &clock);
        // The engine's own timer is switched off before the game is loaded; the tests move time
        // with `run()` or `Poll()` instead.
        w->engine().SetTimerEnabled(false);
        w->SetID(game);
        w->show();
        return w;
    }
    // `COUNT(Place)` skips NULLs, so only players with a finishing place are counted. After a seat
    // open the knocked-out player has Place 1.
    int playersOut(int game)
    {
        return db.value(QStringLiteral("SELECT COUNT(Place) FROM PlayersGame WHERE ID_Game = ?"), {game}).toInt();
    }
};

// Moves the time on in steps of 5 seconds (seconds: a multiple of 5); each
// step the engines catch up, as after a busy moment of the GUI thread.
void run(ManualClock& clock, const QList<LevelClock*>& engines, int seconds)
{
    // A value that is not a multiple of 5 is rounded up: 7 runs two steps, 10 seconds. For
    // example, 70*60-5 = 4195 runs 839 steps.
    for (int s = 0; s < seconds; s += 5) {
        clock.advance(5000);
        // After each step every engine is polled, so all clocks in the list see the same time.
        for (LevelClock* e : engines)
            e->Poll();
    }
}
}

// Each `_data` slot fills the rows that the test slot of the same name runs once per row.
class TestSingleTimer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blindEditorTakesOverTheEditedLevels_data();
    void blindEditorTakesOverTheEditedLevels();
    void blindEditorStopsARunningClockOnce_data();
    void blindEditorStopsARunningClockOnce();
    void remoteCommandsFromInsideADialogChangeNothing_data();
    void remoteCommandsFromInsideADialogChangeNothing();
    void aThrowingDialogReleasesTheLock();
    void eachClockHasItsOwnLock();
    void twoClocksSideBySideForThreeHours();
    void singleTableShowOrderAndCloseEvents();
    void singleTableStartHidesTheMenuAndMovesDown();
    void singleTableRemoteEntryPoints();
    void singleTableTakesOnlyItsOwnOptions();
    void eachClockHasItsOwnSoundPlayer();
    void geometry_data();
    void geometry();
    void countersFollowTheLevelAndThePlayers();
    void placesTablePaging_data();
    void placesTablePaging();
};

// Each row gives the clock kind, the new time of level Nr 3 (or the deletion of levels 3 and 4),
// the expected 0-based level index and the time left. With 12:00 left, only a new length below
// 12:00 changes the time left, to that length.
void TestSingleTimer::blindEditorTakesOverTheEditedLevels_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("newLength");
    QTest::addColumn<bool>("deleteRows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("left");
    for (const bool single : {false, true}) {
        const char* w = single ? "single: " : "main: ";
        // 12:00 left of a 20-minute level.
        QTest::newRow(qPrintable(QString(w) + "lengthened to 25 keeps 12:00")) << single << "00:25:00" << false << 2 << "00:12:00";
        QTest::newRow(qPrintable(QString(w) + "shortened to 15 keeps 12:00")) << single << "00:15:00" << false << 2 << "00:12:00";
        QTest::newRow(qPrintable(QString(w) + "shortened to 10 restarts at 10:00")) << single << "00:10:00" << false << 2 << "00:10:00";
        QTest::newRow(qPrintable(QString(w) + "changed to 12 restarts at 12:00")) << single << "00:12:00" << false << 2 << "00:12:00";
        QTest::newRow(qPrintable(QString(w) + "current row deleted: the new last row")) << single << "" << true << 1 << "00:12:00";
    }
}

// Opens the blind editor while the clock stands on the third level with 12:00 left. It checks the
// level index, the time text and its label after the edit, and that the clock stays stopped.
void TestSingleTimer::blindEditorTakesOverTheEditedLevels()
{
    QFETCH(bool, single);
    QFETCH(QString, newLength);
    QFETCH(bool, deleteRows);
    QFETCH(int, row);
    QFETCH(QString, left);
    Fixture f;
    const int game = f.addGame(QStringLiteral("Runde"), 4, 20);
    const auto w = f.open(single, game);
    // Index 2 is the third level, the row with Nr = 3 that the dialog edits; 12 * 60 seconds leave
    // 12:00.
    w->engine().Resume(2, 12 * 60);
    // The dialog is replaced by a lambda that gets the game id, changes the Blinds rows directly
    // and returns true.
    w->BlindEditorDialog = [&](int id) {
        if (deleteRows)
            f.db.exec(QStringLiteral("DELETE FROM Blinds WHERE ID_Game = ? AND Nr >= 3"), {id});
        else
            f.db.exec(QStringLiteral("UPDATE Blinds SET Time = ? WHERE ID_Game = ? AND Nr = 3"), {newLength, id});
        return true;
    };
    // Whether the edit button is enabled is checked only after `updateActions()` has been called.
    w->updateActions();
    QVERIFY(w->bbnLevelEdit->isEnabled());
    w->bbnLevelEdit->click();
    QCOMPARE(w->engine().FintIndexListe(), row);
    QCOMPARE(w->sBlindTime(), left);
    QCOMPARE(w->lblBlindTimeCount->text(), left);
    QVERIFY(!w->Running());
}

void TestSingleTimer::blindEditorStopsARunningClockOnce_data()
{
    QTest::addColumn<bool>("single");
    QTest::newRow("main") << false;
    QTest::newRow("single") << true;
}

// Starts the clock, then opens the blind editor. It checks that the dialog runs with the clock
// stopped, that the clock is not restarted afterwards, and the exact order of the signals.
void TestSingleTimer::blindEditorStopsARunningClockOnce()
{
    QFETCH(bool, single);
    Fixture f;
    const int game = f.addGame(QStringLiteral("Runde"), 4, 20);
    const auto w = f.open(single, game);
    w->StartStop();
    QVERIFY(w->Running());
    QStringList events;
    // Connected after `StartStop()`, so the start's own signals are not recorded.
    connect(w.get(), &TfrmClockBase::OnChangeBlind, [&](QObject*) { events << QStringLiteral("blind"); });
    connect(w.get(), &TfrmClockBase::OnBlockGame, [&](QObject*, bool l) { events << QStringLiteral("lock %1").arg(l); });
    if (single) {
        auto* s = static_cast<TfrmSingleTimerSmall*>(w.get());
        connect(s, &TfrmSingleTimerSmall::OnChangeWebPlay, [&](QObject*, bool p) { events << QStringLiteral("web %1").arg(p); });
        connect(s, &TfrmSingleTimerSmall::OnChangeSinglePlay, [&](QObject*, bool p) { events << QStringLiteral("single %1").arg(p); });
    } else {
        connect(static_cast<TfrmTimerSmall*>(w.get()), &TfrmTimerSmall::OnChangePlay,
                [&](QObject*, bool p) { events << QStringLiteral("play %1").arg(p); });
    }
    bool ranStopped = false;
    // Returns false, yet the expected list still holds one "blind" notice before the unlock.
    w->BlindEditorDialog = [&](int) {
        ranStopped = !w->Running();
        return false;
    };
    w->updateActions();
    w->bbnLevelEdit->click();
    QVERIFY(ranStopped);
    QVERIFY(!w->Running());
    // A stop emits two play signals on the single table and one on the main clock, each exactly
    // once.
    const QStringList stops = single ? QStringList{"web 0", "single 0"} : QStringList{"play 0"};
    const QStringList expected = QStringList{"lock 1"} + stops + QStringList{"blind", "lock 0"};
    QCOMPARE(events, expected);
}

// Blinds, players and seat open run on both clocks; prices and chips only on the main clock,
// because the test casts to `TfrmTimerSmall` for them.
void TestSingleTimer::remoteCommandsFromInsideADialogChangeNothing_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("dialog");
    for (const bool single : {false, true})
        for (const char* d : {"blinds", "players", "seat open"})
            QTest::newRow(qPrintable(QString(single ? "single: " : "main: ") + d)) << single << QString(d);
    QTest::newRow("main: prices") << false << "prices";
    QTest::newRow("main: chips") << false << "chips";
}

// Calls every remote entry point from inside one of the clock's dialogs. Each must answer Refused,
// and the level, running state, rebuys and players stay unchanged until the dialog has closed.
void TestSingleTimer::remoteCommandsFromInsideADialogChangeNothing()
{
    QFETCH(bool, single);
    QFETCH(QString, dialog);
    Fixture f;
    const int game = f.addGame(QStringLiteral("Runde"), 4, 20);
    // Two players are in the game and `newcomer` is in none, so a seat open and a new player would
    // each change the game if they were taken.
    const int in = f.addPlayer(game, QStringLiteral("Drin"));
    f.addPlayer(game, QStringLiteral("Auch"));
    const int newcomer = f.addPlayer(-1, QStringLiteral("Neu"));
    const auto w = f.open(single, game);
    bool refused = false;
    // Used as whichever dialog the row opens. The `&&` chain stops at the first call that is not
    // Refused, leaving `refused` false.
    const auto remote = [&](int) {
        const auto no = ClientResult::Refused;
        refused = w->OnChangeBlindClient(nullptr, 1) == no && w->OnChangePlayClient(nullptr, true) == no
            && w->OnReBuyClient(nullptr, 1) == no && w->OnAddOnClient(nullptr, 1) == no
            && w->OnSeatOpenClient(nullptr, in) == no && w->OnUndoClient(nullptr) == no;
        // The single table's `OnNewPlayerClient` takes only the player; the main clock's takes two
        // more arguments, passed here as -1.
        if (single)
            refused = refused && static_cast<TfrmSingleTimerSmall*>(w.get())->OnNewPlayerClient(nullptr, newcomer) == no;
        else
            refused = refused && static_cast<TfrmTimerSmall*>(w.get())->OnNewPlayerClient(nullptr, newcomer, -1, -1) == no;
        return true;
    };
    if (dialog == QLatin1String("blinds")) {
        w->BlindEditorDialog = remote;
        w->updateActions();
        w->bbnLevelEdit->click();
    } else if (dialog == QLatin1String("players")) {
        w->PlayersDialog = remote;
        // The test relies on `PlayersInc()` running `PlayersDialog` and `PlayersDec()` running
        // `SeatOpenDialog`.
        w->PlayersInc();
    } else if (dialog == QLatin1String("seat open")) {
        w->SeatOpenDialog = remote;
        w->PlayersDec();
    } else {
        auto* m = static_cast<TfrmTimerSmall*>(w.get());
        if (dialog == QLatin1String("prices")) {
            m->PriceEditDialog = remote;
            m->updateActions();
            m->bbnPriceEdit->click();
        } else {
            m->ChipSelectDialog = remote;
            // Set before `updateActions()`, so the chips action's state is worked out with it.
            m->intCountChipsMax = 1;
            m->updateActions();
            m->actShowChips->trigger();
        }
    }
    QVERIFY(refused);
    QVERIFY(!w->GameLocked);
    // A refused blind change would otherwise have moved level "1" to "2".
    QCOMPARE(w->ActLevel().Level, QStringLiteral("1"));
    QVERIFY(!w->Running());
    QCOMPARE(w->wRebuy, quint16(0));
    QCOMPARE(f.playersOut(game), 0);
    QCOMPARE(f.db.value(QStringLiteral("SELECT COUNT(*) FROM PlayersGame WHERE ID_Game = ?"), {game}).toInt(), 2);
    // Once the dialog is closed, the remote works again.
    QCOMPARE(w->OnReBuyClient(nullptr, 1), ClientResult::Stored);
    QCOMPARE(w->wRebuy, quint16(1));
}

// A dialog that throws must still release the lock. The exception reaches the caller, the lock
// signals go true then false, and a later remote blind change is Stored. Both clocks run on one
// fixture, each with its own game.
void TestSingleTimer::aThrowingDialogReleasesTheLock()
{
    Fixture f;
    for (const bool single : {false, true}) {
        const auto w = f.open(single, f.addGame(QStringLiteral("Runde"), 4, 20));
        QList<bool> locks;
        connect(w.get(), &TfrmClockBase::OnBlockGame, [&](QObject*, bool l) { locks << l; });
        w->PlayersDialog = [](int) -> bool { throw std::runtime_error("broken dialog"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, w->PlayersInc());
        QVERIFY(!w->GameLocked);
        QCOMPARE(locks, QList<bool>({true, false}));
        QCOMPARE(w->OnChangeBlindClient(nullptr, 1), ClientResult::Stored);
        QCOMPARE(w->ActLevel().Level, QStringLiteral("2"));
        // Closing ends each loop pass; the fixture's script answers the confirmation.
        w->close();
    }
}

// While the main clock's blind editor holds the main lock, the single table still takes a blind
// change, a rebuy and a start. Its game has one player, which the rebuy needs.
void TestSingleTimer::eachClockHasItsOwnLock()
{
    Fixture f;
    const int mainGame = f.addGame(QStringLiteral("Haupt"), 4, 20);
    const int singleGame = f.addGame(QStringLiteral("Tisch"), 4, 15);
    f.addPlayer(singleGame, QStringLiteral("Einer"));
    TfrmTimerSmall main(nullptr, &f.clock);
    TfrmSingleTimerSmall single(nullptr, &f.clock);
    // The same order as `Fixture::open`: timer off, then the game, then show.
    for (TfrmClockBase* w : {static_cast<TfrmClockBase*>(&main), static_cast<TfrmClockBase*>(&single)})
        w->engine().SetTimerEnabled(false);
    main.SetID(mainGame);
    single.SetID(singleGame);
    main.show();
    single.show();
    bool singleWorked = false;
    main.BlindEditorDialog = [&](int) {
        singleWorked = single.OnChangeBlindClient(nullptr, 1) == ClientResult::Stored
            && single.OnReBuyClient(nullptr, 1) == ClientResult::Stored
            && single.OnChangePlayClient(nullptr, true) == ClientResult::Stored;
        // Returning false leaves the main clock on level "1".
        return false;
    };
    main.updateActions();
    main.bbnLevelEdit->click();
    QVERIFY(singleWorked);
    QCOMPARE(single.ActLevel().Level, QStringLiteral("2"));
    QCOMPARE(single.wRebuy, quint16(1));
    QVERIFY(single.Running());
    QCOMPARE(main.ActLevel().Level, QStringLiteral("1"));
}

// Two clocks on one `ManualClock` for exactly three hours: 60 + 2340 + 300 + 3300 + 600 + 5 + 4195
// = 10800 seconds. The main clock pauses twice, the single table starts a minute late, and the
// stored rows and a reopening must agree with that time.
void TestSingleTimer::twoClocksSideBySideForThreeHours()
{
    Fixture f;
    const int mainGame = f.addGame(QStringLiteral("Haupt"), 15, 20);
    const int singleGame = f.addGame(QStringLiteral("Tisch"), 15, 15, 1);
    {
        TfrmTimerSmall main(nullptr, &f.clock);
        TfrmSingleTimerSmall single(nullptr, &f.clock);
        for (TfrmClockBase* w : {static_cast<TfrmClockBase*>(&main), static_cast<TfrmClockBase*>(&single)}) {
            w->engine().SetTimerEnabled(false);
            w->SetID(w == &main ? mainGame : singleGame);
            w->show();
        }
        const QList<LevelClock*> both{&main.engine(), &single.engine()};
        main.StartStop();
        run(f.clock, both, 60);
        single.StartStop(); // a minute later
        run(f.clock, both, 39 * 60);
        main.StartStop(); // paused at 0:40 for 5 minutes
        run(f.clock, both, 5 * 60);
        main.StartStop();
        run(f.clock, both, 55 * 60);
        main.StartStop(); // paused at 1:40 for 10 minutes
        run(f.clock, both, 10 * 60);
        main.StartStop();
        // The GUI thread stalls for 5 seconds: both catch up.
        f.clock.advance(5000);
        for (LevelClock* e : both)
            e->Poll();
        run(f.clock, both, 70 * 60 - 5);
        // 3 hours: the main clock ran 165 minutes (8 levels and 5 minutes of
        // the ninth), the single table 179 minutes (11 levels and 14 minutes).
        QCOMPARE(main.engine().FintIndexListe(), 8);
        // 165 running minutes over 20-minute levels: 8 × 20 = 160, so index 8 with 20 − 5 = 15
        // minutes left.
        QCOMPARE(main.sBlindTime(), QStringLiteral("00:15:00"));
        QCOMPARE(single.engine().FintIndexListe(), 11);
        // 179 minutes over 15-minute levels: 11 × 15 = 165, so index 11 with 15 − 14 = 1 minute
        // left.
        QCOMPARE(single.sBlindTime(), QStringLiteral("00:01:00"));
        QVERIFY(main.Running() && single.Running());
        // Shown prices are switched on just before closing, so the stored ShowPrices of 1 comes
        // from the main clock.
        main.SetPricesVisible(true);
        QVERIFY(main.close());
        QVERIFY(single.close());
    }
    const auto row = [&](int game) {
        return f.db.one(QStringLiteral("SELECT LastLevel, LastTime, Duration, ShowPrices FROM Games WHERE ID_Game = ?"),
                        {game});
    };
    const auto m = row(mainGame);
    const auto s = row(singleGame);
    QCOMPARE(m->value(0).toInt(), 8);
    QCOMPARE(m->value(1).toString(), QStringLiteral("00:15:00"));
    // Duration counts from the start and includes the pauses: 3 hours for the main clock, one
    // minute less for the single table, which started a minute later.
    QCOMPARE(m->value(2).toString(), QStringLiteral("03:00:00"));
    QCOMPARE(m->value(3).toInt(), 1);
    QCOMPARE(s->value(0).toInt(), 11);
    QCOMPARE(s->value(1).toString(), QStringLiteral("00:01:00"));
    QCOMPARE(s->value(2).toString(), QStringLiteral("02:59:00"));
    // The single table leaves ShowPrices alone: so the main clock alone writes it.
    f.db.exec(QStringLiteral("UPDATE Games SET ShowPrices = 0 WHERE ID_Game = ?"), {mainGame});

    // Reopened: both resume where they stopped, stopped.
    const auto main = f.open(false, mainGame);
    // Reopening shows the stored level and time left, and the session label shows Duration as
    // hh:mm.
    const auto single = f.open(true, singleGame);
    QCOMPARE(main->engine().FintIndexListe(), 8);
    QCOMPARE(main->sBlindTime(), QStringLiteral("00:15:00"));
    QCOMPARE(main->lblSessionTimeCount->text(), QStringLiteral("03:00"));
    QCOMPARE(single->engine().FintIndexListe(), 11);
    QCOMPARE(single->sBlindTime(), QStringLiteral("00:01:00"));
    QCOMPARE(single->lblSessionTimeCount->text(), QStringLiteral("02:59"));
    QVERIFY(!main->Running() && !single->Running());
    QCOMPARE(single->windowTitle(), QStringLiteral("Tisch"));
    QVERIFY(single->close());
    // The single table's game was created with ShowPrices 1, and closing the single table leaves
    // it at 1.
    QCOMPARE(row(singleGame)->value(3).toInt(), 1);
}

// Loading and showing the single table emits any number of "data" notices, then five signals in a
// fixed order. Closing asks the confirmation through the fixture's script and then reports
// "closed" before "status 0".
void TestSingleTimer::singleTableShowOrderAndCloseEvents()
{
    Fixture f;
    const int game = f.addGame(QStringLiteral("Tisch"), 4, 15);
    TfrmSingleTimerSmall w(nullptr, &f.clock);
    w.engine().SetTimerEnabled(false);
    QStringList events;
    connect(&w, &TfrmClockBase::OnChangeBlind, [&](QObject* s) {
        QCOMPARE(s, &w);
        events << QStringLiteral("blind");
    });
    connect(&w, &TfrmSingleTimerSmall::OnChangeWebPlay, [&](QObject*, bool p) { events << QStringLiteral("web %1").arg(p); });
    connect(&w, &TfrmClockBase::OnChangeData, [&](QObject*) { events << QStringLiteral("data"); });
    connect(&w, &TfrmSingleTimerSmall::OnChangeSinglePlay,
            [&](QObject*, bool p) { events << QStringLiteral("single %1").arg(p); });
    connect(&w, &TfrmSingleTimerSmall::OnStatus, [&](QObject*, bool a) { events << QStringLiteral("status %1").arg(a); });
    connect(&w, &TfrmClockBase::OnCloseWindow, [&](QObject*) { events << QStringLiteral("closed"); });
    w.SetID(game);
    w.show();
    // At least the five fixed signals must be present; the loop below checks that everything
    // before them is "data".
    QVERIFY(events.size() >= 5);
    for (int i = 0; i < events.size() - 5; ++i)
        QCOMPARE(events.at(i), QStringLiteral("data")); // loading and the statistics
    QCOMPARE(events.mid(events.size() - 5), QStringList({"blind", "web 0", "data", "single 0", "status 1"}));
    events.clear();
    QVERIFY(w.close());
    QCOMPARE(f.answers.requests().last().text, QStringLiteral("Wollen Sie das Timer-Panel \"Single-Table\" wirklich beenden?"));
    QCOMPARE(events, QStringList({"closed", "status 0"}));
}

// Starting the single table hides the menu and shrinks the window from 292 to 217 = 292 − 75. A
// stop shows the menu again, with one play signal per step. The popup's "Max Both" depends on the
// main clock being reported as shown.
void TestSingleTimer::singleTableStartHidesTheMenuAndMovesDown()
{
    Fixture f;
    const int game = f.addGame(QStringLiteral("Tisch"), 4, 15);
    const auto w = f.open(true, game);
    auto& single = static_cast<TfrmSingleTimerSmall&>(*w);
    QCOMPARE(single.size(), QSize(790, 292));
    QCOMPARE(single.minConstrHeight, 292);
    QVERIFY(single.pnlMenu->isVisible());
    QList<bool> played;
    connect(&single, &TfrmSingleTimerSmall::OnChangeSinglePlay, [&](QObject*, bool p) { played << p; });
    // Reports the main clock as shown; the enabled "Max Both" checked below relies on this.
    single.OnChangeStatusMain(nullptr, true, false);
    single.StartStop();
    QVERIFY(!single.pnlMenu->isVisible());
    QCOMPARE(single.height(), 217);
    QCOMPARE(single.minimumHeight(), 217);
    // `QRect::bottom()` is top + height − 1, so the statistics panel ends on the last row of the
    // 217-high window.
    QCOMPARE(single.pnlStats->geometry().bottom(), 216);
    single.StartStop();
    QVERIFY(single.pnlMenu->isVisible());
    QCOMPARE(single.height(), 292);
    QCOMPARE(played, QList<bool>({true, false}));
    // The popup: Max Both only while the main clock is shown.
    QVERIFY(single.actRaiseBoth->isEnabled());
    QCOMPARE(single.actRaiseBoth->text(), QStringLiteral("Max Both"));
    single.actRaiseBothExecute();
    QVERIFY(single.BothMaximized);
    QCOMPARE(single.actRaiseBoth->text(), QStringLiteral("Min Both"));
    single.OnChangeStatusMain(nullptr, false, false);
    QVERIFY(!single.actRaiseBoth->isEnabled());
    // The text depends only on whether the window is narrower than its screen.
    QCOMPARE(single.actRaiseWindow->text(), single.width() < single.screen()->geometry().width()
                                                ? QStringLiteral("Max Screen")
                                                : QStringLiteral("Min Screen"));
}

// Drives the single table's remote entry points and checks the counters after each one. The player
// label reads "1 / 1" with the newcomer seated, "0 / 1" after the knock-out, and "1 / 1" again
// after the undo.
void TestSingleTimer::singleTableRemoteEntryPoints()
{
    Fixture f;
    const int mainGame = f.addGame(QStringLiteral("Haupt"), 4, 20);
    const int game = f.addGame(QStringLiteral("Tisch"), 4, 15);
    const int mainPlayer = f.addPlayer(mainGame, QStringLiteral("Haupt"));
    const int newcomer = f.addPlayer(-1, QStringLiteral("Neu"));
    const auto w = f.open(true, game);
    auto& single = static_cast<TfrmSingleTimerSmall&>(*w);
    // Seated where the seating plan chooses.
    QCOMPARE(single.OnNewPlayerClient(nullptr, newcomer), ClientResult::Stored);
    int table = 0, seat = -1;
    // Table and seat start as 0 and -1, so values of 1 and above show that a placing was found.
    single.Players()->seats().GetPlacing(newcomer, Player, table, seat);
    QVERIFY(table >= 1 && seat >= 1);
    QCOMPARE(single.lblPlayerCount->text(), QStringLiteral("1 / 1"));
    // A player of the other game is not knocked out here, nor there.
    QCOMPARE(single.OnSeatOpenClient(nullptr, mainPlayer), ClientResult::Refused);
    QCOMPARE(f.playersOut(mainGame), 0);
    QCOMPARE(single.OnSeatOpenClient(nullptr, newcomer), ClientResult::Stored);
    // The only player of the game finishes in place 1.
    QCOMPARE(f.db.value(QStringLiteral("SELECT Place FROM PlayersGame WHERE ID_Player = ?"), {newcomer}).toInt(), 1);
    QCOMPARE(single.lblPlayerCount->text(), QStringLiteral("0 / 1"));
    QCOMPARE(single.OnUndoClient(nullptr), ClientResult::Stored);
    QCOMPARE(single.lblPlayerCount->text(), QStringLiteral("1 / 1"));
    QCOMPARE(single.OnReBuyClient(nullptr, 1), ClientResult::Stored);
    QCOMPARE(single.lblRebuyCount->text(), QStringLiteral("1"));
    // 1000 chips of buy-in plus 1000 of the one rebuy.
    QCOMPARE(single.lblTotalChipsCount->text(), QStringLiteral("2000"));
}

// Only the options whose names end in "Single" change the single table; the main clock's names
// leave its colours and sounds as they are. `SkipLevel` then plays exactly the single table's
// new-level sound.
void TestSingleTimer::singleTableTakesOnlyItsOwnOptions()
{
    Fixture f;
    const int game = f.addGame(QStringLiteral("Tisch"), 4, 15);
    const auto w = f.open(true, game);
    w->OnChangeColor(QStringLiteral("cbFontFlex"), 0x00FF00); // the main clock's box
    QCOMPARE(w->lblBlindTimeCount->color(), QColor(ColorToQColor(w->clFontFlexSingle)));
    w->OnChangeColor(QStringLiteral("cbFontFlexSingle"), 0x0000FF);
    QCOMPARE(w->clFontFlexSingle, TColor(0x0000FF));
    // In BGR, 0x0000FF has its red byte set, hence `QColor(255, 0, 0)`; below, 0x000080 gives red
    // 128.
    QCOMPARE(w->lblBlindTimeCount->color(), QColor(255, 0, 0)); // TColor is BGR
    w->OnChangeColor(QStringLiteral("cbTopBackSingle"), 0x000080);
    QCOMPARE(w->pnlTop->palette().color(QPalette::Window), QColor(128, 0, 0));
    w->OnChangeSound(QStringLiteral("cbBlind"), QStringLiteral("BX-Sound_7.wav"));
    w->OnChangeSound(QStringLiteral("cbBlindSingle"), QStringLiteral("BX-Sound_9.wav"));
    QCOMPARE(w->fnSoundNewLevelSingle, QStringLiteral("BX-Sound_9.wav"));
    w->SkipLevel(1);
    QCOMPARE(f.sounds.played(), QStringList({pnSounds + "BX-Sound_9.wav"}));
}

// Built with default constructors, after opening a database but without the fixture. Each clock
// must own a sound player distinct from the other's and from the shared one.
void TestSingleTimer::eachClockHasItsOwnSoundPlayer()
{
    TestProgramFolder folder;
    folder.openDatabase();
    TfrmTimerSmall main;
    TfrmSingleTimerSmall single;
    QVERIFY(main.PlaySound);
    QVERIFY(single.PlaySound);
    QVERIFY(main.PlaySound != single.PlaySound);
    QVERIFY(main.PlaySound != SoundPlayer::shared());
}

// Each row names the placement function, whether the main clock is shown, the window and the
// expected result. Centred x is (1920 − 790) / 2 = 565, and the bottom rows end at 32 + 1008 =
// 1040, giving a top of 1040 − 217 − 31 = 792 or 1040 − 292 − 31 = 717.
void TestSingleTimer::geometry_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("mainActive");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("expected");
    const QRect centred(565, 400, 790, 292);
    // Work area (0,32,1920,1008), title bar 31.
    QTest::newRow("started, main shown: to the bottom") << "menu hidden" << true << centred << QRect(565, 792, 790, 217);
    QTest::newRow("stopped, main shown: to the bottom") << "menu shown" << true << QRect(565, 792, 790, 217)
                                                        << QRect(565, 717, 790, 292);
    QTest::newRow("started, main not shown: to the top") << "menu hidden" << false << centred << QRect(565, 32, 790, 217);
    QTest::newRow("stopped, main not shown: to the top") << "menu shown" << false << centred << QRect(565, 32, 790, 292);
    QTest::newRow("Max Both, single stopped") << "arranged" << true << centred << QRect(0, 717, 1920, 292);
    QTest::newRow("Max Screen, main shown: keeps its top") << "max screen" << true << centred << QRect(0, 400, 1920, 292);
    QTest::newRow("Max Screen, main not shown: to the top") << "max screen" << false << centred << QRect(0, 32, 1920, 292);
    QTest::newRow("Min Both: minimum width, centred") << "released" << true << QRect(0, 717, 1920, 292)
                                                      << QRect(565, 717, 790, 292);
    // 1008 − 292 − 2 × 31 = 654, so both windows and their title bars fill the work area's height.
    QTest::newRow("Max Both, main clock above") << "main arranged" << true << centred << QRect(0, 32, 1920, 654);
}

// Runs the placement function named by the row and compares its rectangle. For the menu rows with
// the main clock shown, the same call on a work area 1080 pixels lower must give a top 1080 lower.
void TestSingleTimer::geometry()
{
    QFETCH(QString, what);
    QFETCH(bool, mainActive);
    QFETCH(QRect, window);
    QFETCH(QRect, expected);
    const QRect work(0, 32, 1920, 1008);
    const int T = 31;
    QRect g;
    // 292 − 75 is the height with the menu hidden, the same 217 that
    // `singleTableStartHidesTheMenuAndMovesDown` measures.
    if (what == QLatin1String("menu hidden"))
        g = ClockGeometry::SingleMenu(work, window, 292 - 75, mainActive, T);
    else if (what == QLatin1String("menu shown"))
        g = ClockGeometry::SingleMenu(work, window, 292, mainActive, T);
    else if (what == QLatin1String("arranged"))
        g = ClockGeometry::SingleArranged(work, window.height(), T, 0);
    else if (what == QLatin1String("max screen"))
        g = ClockGeometry::SingleMaxScreen(work, window, mainActive, 0);
    else if (what == QLatin1String("released"))
        g = ClockGeometry::Released(work, window, 790);
    else
        g = ClockGeometry::MainArranged(work, window.height(), T, 0);
    QCOMPARE(g, expected);
    // A work area below another monitor: the same place, moved down with it.
    const QRect lower = work.translated(0, 1080);
    if (what.startsWith(QLatin1String("menu")) && mainActive)
        QCOMPARE(ClockGeometry::SingleMenu(lower, window, expected.height(), true, T).top(), expected.top() + 1080);
}

// `ClockGame`'s rules on two levels, with rebuys only in level 1 and add-ons only in level 2. A
// rebuy needs players and counts one step whatever the delta, add-ons stop at 0, and Save/Load
// keep the rebuys and level but do not touch ShowPrices.
void TestSingleTimer::countersFollowTheLevelAndThePlayers()
{
    Fixture f;
    const int game = f.addGame(QStringLiteral("Tisch"), 2, 15);
    f.db.exec(QStringLiteral("UPDATE Blinds SET ReBuy = 0, AddOn = 1 WHERE ID_Game = ? AND Nr = 2"), {game});
    ClockGame g(ClockGame::Single, &f.clock);
    g.engine().SetTimerEnabled(false);
    // `SetID` reports the load status; `Load()` is still called separately before any counter is
    // used.
    QCOMPARE(g.SetID(f.db, game), LevelClock::LoadOk);
    QVERIFY(g.Load());
    QVERIFY(!g.ReBuy(1)); // nobody in
    f.addPlayer(game, QStringLiteral("A"));
    f.addPlayer(game, QStringLiteral("B"));
    // The players were added directly in the database, so the counters see them only after
    // `UpdateStatistics()`.
    g.UpdateStatistics();
    QCOMPARE(g.wActivePlayers, quint16(2));
    QVERIFY(g.ReBuy(1));
    QVERIFY(g.ReBuy(5)); // one step whatever the delta
    QVERIFY(!g.AddOn(1)); // level 1 sells no add-ons
    QCOMPARE(g.wRebuy, quint16(2));
    g.UpdateStatistics();
    // Two buy-ins and two rebuys of 1000 make 4000; spread over 2 active players, 2000 each.
    QCOMPARE(g.intChipsTotal, 4000);
    QCOMPARE(g.intChipsAvg, 2000);
    // Moves to index 1, the second level, which sells add-ons but no rebuys.
    g.engine().SkipLevel(1);
    QVERIFY(!g.ReBuy(1)); // level 2 sells no rebuys: none taken back either
    QVERIFY(!g.ReBuy(-1));
    QVERIFY(g.AddOn(1));
    QVERIFY(g.AddOn(-1));
    QVERIFY(!g.AddOn(-1)); // not below 0
    // Saved without ShowPrices, resumed as saved.
    f.db.exec(QStringLiteral("UPDATE Games SET ShowPrices = 1 WHERE ID_Game = ?"), {game});
    // ShowPrices was set to 1 just before saving; the check below shows the save left it at 1.
    g.Save();
    ClockGame again(ClockGame::Single, &f.clock);
    again.SetID(f.db, game);
    QVERIFY(again.Load());
    QCOMPARE(again.wRebuy, quint16(2));
    QCOMPARE(again.engine().FintIndexListe(), 1);
    QCOMPARE(f.db.value(QStringLiteral("SELECT ShowPrices FROM Games WHERE ID_Game = ?"), {game}).toInt(), 1);
}

// Each row gives the number of places and the first row shown after each call. With 30 places the
// pages start at 10, 19, 28 and then 30, before wrapping to 1; with 10 the tenth comes twice; with
// none it stays 1.
void TestSingleTimer::placesTablePaging_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("30 places") << 30 << QList<int>({10, 19, 28, 30, 1, 10});
    QTest::newRow("9 places: the end at once") << 9 << QList<int>({9, 1, 9, 1});
    QTest::newRow("10 places: the tenth twice") << 10 << QList<int>({10, 10, 1});
    QTest::newRow("no places") << 0 << QList<int>({1, 1, 1});
}

void TestSingleTimer::placesTablePaging()
{
    QFETCH(int, places);
    QFETCH(QList<int>, rows);
    // `iRow` and `last` start at 1 and false and are updated by each `NextPage` call, which
    // receives them by reference.
    int iRow = 1;
    bool last = false;
    QList<int> seen;
    for (int i = 0; i < rows.size(); ++i) {
        ClockGame::NextPage(iRow, last, places);
        seen << iRow;
    }
    QCOMPARE(seen, rows);
}

QTEST_MAIN(TestSingleTimer)
#include "tst_singletimer.moc"
