// The main-event clock window on a real database, driven by a manual clock.
#include "clock/frmtimersmall.h"
#include "clock/fitlabel.h"
#include "clock/levelclock.h"
#include "core/picturebox.h"
#include "clock/readablecolor.h"
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "app/frmmain.h"
#include "core/players.h"
#include "support/dbfailure.h"
#include "support/gamefixture.h"
#include "support/manualclock.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"
#include "support/testprogramfolder.h"
#include "support/writefailures.h"

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

namespace {
// Each test builds its own Fixture, and the members are set up in the order written. The scripted
// answers come first, so that any message box raised while the database opens is already answered.
// The database comes from the folder, and db refers into it. Windows made by open() hold a pointer
// to clock, so a window must be destroyed before the Fixture; declaring it after the Fixture in a
// test does this.
struct Fixture {
    // Answers every message box with mrYes unless an answer was queued, and records each request
    // (caption, text, type). The tests read these records to count questions and messages.
    MsgDialogScript answers{mrYes};
    TestProgramFolder folder;
    // The database lives in the test folder; db is a reference into dm, so it is valid only while
    // dm is.
    TdmBrelvantix* dm = folder.openDatabase();
    Db& db = dm->db();
    // Collects the sound files the clock plays; tests compare played() against pnSounds plus the
    // file name.
    RecordingSoundPlayer sounds;
    // Time moves only when a test calls advance(ms). A clock window sees that time only after
    // engine().Poll().
    ManualClock clock;

    // Builds the default tournament and returns its ID_Game. Columns passed by the caller are
    // applied last, so they override a default or blank it out, for example {"BuyIn", QVariant()}.
    int addGame(const QVariantMap& columns = {})
    {
        TestGame game(QStringLiteral("Freitagsturnier"));
        // Defaults: 10000 buy-in chips, 5000 rebuy chips and 8000 add-on chips. Prices are
        // comma-decimal strings. PricePoint 1 shows money rather than points (pointsMode sets 0),
        // and prices start hidden.
        game.set({{"BuyIn", 10000}, {"Rebuy", 5000}, {"AddOn", 8000}, {"BuyInPrice", "10,00"}, {"ReBuyPrice", "10,00"},
                  {"AddOnPrice", "5,00"}, {"PricePoint", 1}, {"ShowPrices", 0}});
        // Applied after the defaults, so the caller's values win.
        game.set(columns);
        // Levels 1..4, a break, levels 5..8; rebuys in 1-4, add-ons in the break's next level.
        for (int level = 1; level <= 8; ++level) {
            // The break goes in before level 5, so the list rows are: 0–3 for levels 1–4, 4 for
            // the break, and 5–8 for levels 5–8. The tests' Resume(row, …) and FintIndexListe()
            // values count these rows.
            if (level == 5)
                game.pause("00:15:00");
            // Level n has blinds n·100/n·200 (level 5: 500/1000). From level 3 the ante is n·25
            // (level 4: 100); below that it is the text "-". Rebuys are sold in levels 1–4,
            // add-ons only in level 5. The tests expect 20 minutes per level.
            game.level({.small = level * 100, .big = level * 200,
                        .ante = level >= 3 ? QVariant(level * 25) : QVariant("-"), .rebuy = level <= 4,
                        .addOn = level == 5});
        }
        return game.add(db);
    }
    // A clock window showing the game, its countdown driven by hand.
    std::unique_ptr<TfrmTimerSmall> open(int game)
    {
        auto w = std::make_unique<TfrmTimerSmall>(nullptr, &clock);
        // The engine's own timer is switched off before the game loads. Otherwise real time could
        // tick the countdown, and the tests' exact times would drift.
        w->engine().SetTimerEnabled(false);
        w->SetID(game);
        w->show();
        return w;
    }
    // Enters count new players into the game. The first out of them get a finishing place,
    // counting down from count. Example: count 20, out 8 gives places 20…13 to the first eight;
    // the other twelve have NULL and are still in, so the clock shows "12 / 20".
    void addPlayers(int game, int count, int out)
    {
        for (int i = 0; i < count; ++i) {
            const int pid = int(db.insert(QStringLiteral("INSERT INTO PlayersAll (Name, PreName) VALUES (?, ?)"),
                                          {QStringLiteral("Spieler%1").arg(i), QStringLiteral("Vor")}));
            // The same value goes into both Place and ID_Place; players still in get NULL in both.
            const QVariant place = i < out ? QVariant(count - i) : QVariant();
            db.exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer, Place, ID_Place) VALUES (?,?,0,?,?)"),
                    {game, pid, place, place});
        }
    }
    // Writes one Ranking row per place, up to the longer of the two lists. An empty or missing
    // entry becomes NULL, and points are stored as integers. Example: {"50","30","20","",""} gives
    // five rows, the last two with no percent.
    void shares(int game, const QStringList& percents, const QStringList& points = {})
    {
        for (int i = 0; i < std::max(percents.size(), points.size()); ++i)
            db.exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, WinPercent, Points) VALUES (?,?,?,?)"),
                    {game, i + 1, percents.value(i).isEmpty() ? QVariant() : percents.value(i),
                     points.value(i).isEmpty() ? QVariant() : points.value(i).toInt()});
    }
};

// Reads column 1 of each row, the prize or points column; column 0 holds the place label such as
// "3.".
QStringList placesColumn(QTableWidget* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, 1)->text();
    return out;
}
}

// Each private slot is one test. A slot ending in _data supplies the rows for the test of the same
// name, which QtTest runs once per row.
class TestFrmTimerSmall : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void persistenceRoundTripAndEventOrderOnShow();
    void neverStartedGameOpensAtTheFirstLevel();
    void closeRefusedKeepsTheClockRunning();
    void closingWithAnUnwritableIniSaysSo();
    void loadAndSaveErrorsAreReported();
    void remoteCommands();
    void remoteCommandsIgnoredWhileADialogIsOpen();
    void remotePlayersEnterGoOutAndComeBack();
    void statisticsPrizesAndChips();
    void pointsMode();
    void sixLowestChipsAreShown();
    void placesTablePagesThroughAndStartsAgain();
    void optionsWindowChanges();
    void rebuysAndAddOnsFollowTheLevel();
    void stateIsWrittenAsItChanges();
    void stateThatCouldNotBeReadIsNotOverwritten();
    void commandsThatCannotBeStoredAreNotDone_data();
    void commandsThatCannotBeStoredAreNotDone();
    void levelRunOutGoesOnAndIsWrittenLater_data();
    void levelRunOutGoesOnAndIsWrittenLater();
    void seatingThatCannotBeReadStillStartsTheClock_data();
    void seatingThatCannotBeReadStillStartsTheClock();
    void lastLevelShowsTheMenuAndReportsTheStop();
    void breakHidesBlindsAlsoAfterResize();
    void keysAndTheSecondsEntry();
    void menuItemsFollowTheSingleClock();
    void arrangedGeometry();
    void arrangedWindowFollowsTheFrameMargin();
    void startedFromTheMainWindow();
    void clockTextFillsItsBox();
    void disabledCaptionsStayReadable_data();
    void disabledCaptionsStayReadable();
    void disabledControlsOfTheClockLookDisabled();
    void assistiveTechnologyReadsTheClock();
};

// State saved on close is loaded back on open, and the signals fire in a fixed order when the
// window is shown.
void TestFrmTimerSmall::persistenceRoundTripAndEventOrderOnShow()
{
    Fixture f;
    const int game = f.addGame();
    {
        // Kept in its own scope so this window is destroyed before the database row is read.
        TfrmTimerSmall w(nullptr, &f.clock);
        w.engine().SetTimerEnabled(false);
        w.SetID(game);
        w.show();
        // Level 5 is row 5 (after the break), 07:12 left, 1:35 played.
        w.engine().Resume(5, 7 * 60 + 12);
        // 95 minutes is 5700 seconds and is stored as Duration "01:35:00".
        w.engine().SetSessionTime(95 * 60);
        w.wRebuy = 3;
        w.wAddon = 2;
        // The fixture answers the close question with Yes; closing writes level, time, duration
        // and both counters.
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
    }
    const auto row = f.db.one(QStringLiteral("SELECT LastLevel, LastTime, Duration, ReBuyCount, AddOnCount FROM Games WHERE ID_Game = ?"),
                              {game});
    QVERIFY(row);
    QCOMPARE(row->value(0).toInt(), 5);
    QCOMPARE(row->value(1).toString(), QStringLiteral("00:07:12"));
    QCOMPARE(row->value(2).toString(), QStringLiteral("01:35:00"));
    QCOMPARE(row->value(3).toInt(), 3);
    QCOMPARE(row->value(4).toInt(), 2);

    // The second window connects its signals before SetID, so the events raised while loading are
    // caught too.
    TfrmTimerSmall w(nullptr, &f.clock);
    w.engine().SetTimerEnabled(false);
    QStringList events;
    connect(&w, &TfrmTimerSmall::OnChangeBlind, [&](QObject* s) {
        QCOMPARE(s, &w);
        // The two-argument QString::arg fills %1 with the level and %2 with the remaining time.
        events << QStringLiteral("blind %1 %2").arg(w.ActLevel().Level, w.sBlindTime());
    });
    connect(&w, &TfrmTimerSmall::OnChangePlay, [&](QObject*, bool p) { events << QStringLiteral("play %1").arg(p); });
    connect(&w, &TfrmTimerSmall::OnChangeData, [&](QObject*) { events << QStringLiteral("data"); });
    connect(&w, &TfrmTimerSmall::OnStatus,
            [&](QObject*, bool a, bool p) { events << QStringLiteral("status %1 %2").arg(a).arg(p); });
    w.SetID(game);
    w.show();
    // Loading and the statistics may raise any number of "data" events. Only the last four have a
    // fixed order.
    QVERIFY(events.size() >= 5);
    for (int i = 0; i < events.size() - 4; ++i)
        QCOMPARE(events.at(i), QStringLiteral("data")); // loading and the statistics
    // The load ends with blind, then play (stopped), then data, then status.
    QCOMPARE(events.mid(events.size() - 4), QStringList({"blind 5 00:07:12", "play 0", "data", "status 1 0"}));
    QVERIFY(!w.Running());
    QCOMPARE(w.lblLevelCount->text(), QStringLiteral("5"));
    QCOMPARE(w.lblBlindTimeCount->text(), QStringLiteral("00:07:12"));
    // The session label shows hours and minutes only: 01:35 from the stored 01:35:00.
    QCOMPARE(w.lblSessionTimeCount->text(), QStringLiteral("01:35"));
    QCOMPARE(w.wRebuy, quint16(3));
    QCOMPARE(w.windowTitle(), QStringLiteral("Freitagsturnier"));
    QVERIFY(w.pnlMenu->isVisible());
    // Closing and reopening the same window loads the state again.
    w.engine().Start();
    // 3000 ms and one Poll take 432 s down to 429 s, which is 00:07:09, and close writes that.
    f.clock.advance(3000);
    w.engine().Poll();
    QVERIFY(w.close());
    QCOMPARE(f.db.value(QStringLiteral("SELECT LastTime FROM Games WHERE ID_Game = ?"), {game}).toString(),
             QStringLiteral("00:07:09"));
    // Showing the same window again reloads the stored state, and the clock stays stopped.
    w.show();
    QCOMPARE(w.sBlindTime(), QStringLiteral("00:07:09"));
    QVERIFY(!w.Running());
}

// A saved level past the list or an unreadable time does not raise an error; NULL state starts the
// game fresh.
void TestFrmTimerSmall::neverStartedGameOpensAtTheFirstLevel()
{
    Fixture f;
    // A NULL buy-in and an empty buy-in price load as 0 chips and price 0. The rebuy stays 5000.
    const int game = f.addGame({{"BuyIn", QVariant()}, {"Rebuy", 5000}, {"BuyInPrice", ""}});
    // The list has rows 0–8, so level 40 is beyond it, and 'kaputt' is not a time.
    f.db.exec(QStringLiteral("UPDATE Games SET LastLevel = 40, LastTime = 'kaputt' WHERE ID_Game = ?"), {game});
    const auto clock = f.open(game);
    TfrmTimerSmall& w = *clock;
    // A saved level beyond the structure resumes at the last level; an
    // unreadable time counts as nothing left.
    QCOMPARE(w.engine().FintIndexListe(), 8);
    QCOMPARE(w.sBlindTime(), QStringLiteral("00:00:00"));
    // The close question is answered Yes by the fixture, and the window can be shown again.
    w.close();
    f.db.exec(QStringLiteral("UPDATE Games SET LastLevel = NULL, LastTime = NULL, Duration = NULL WHERE ID_Game = ?"), {game});
    w.show();
    // With LastLevel, LastTime and Duration all NULL the clock opens at row 0 with the full 20
    // minutes and a session time of 00:00.
    QCOMPARE(w.engine().FintIndexListe(), 0);
    QCOMPARE(w.sBlindTime(), QStringLiteral("00:20:00"));
    QCOMPARE(w.lblSessionTimeCount->text(), QStringLiteral("00:00"));
    QCOMPARE(w.intChipsBuyIn, 0);
    QCOMPARE(w.intChipsRebuy, 5000);
    QCOMPARE(w.fltPriceBuyIn, qint64(0));
    // Only the close question was asked; the bad saved values raised no message.
    QCOMPARE(f.answers.requests().size(), 1); // the close question, no error
}

// A No to the close question keeps the window open and the countdown running; a later Yes stops
// it.
void TestFrmTimerSmall::closeRefusedKeepsTheClockRunning()
{
    Fixture f;
    // Queued before the window opens, so the first question it asks gets No.
    f.answers.queue(mrNo);
    const int game = f.addGame();
    const auto clock = f.open(game);
    auto& w = *clock;
    w.StartStop();
    QVERIFY(w.Running());
    QVERIFY(!w.pnlMenu->isVisible());
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(w.Running());
    QCOMPARE(f.answers.requests().size(), 1);
    // The caption and question name the panel "Main-Event", not the game's name.
    QCOMPARE(f.answers.requests().at(0).caption, QStringLiteral("\"Main-Event\" beenden"));
    QCOMPARE(f.answers.requests().at(0).text, QStringLiteral("Wollen Sie das Timer-Panel \"Main-Event\" wirklich beenden?"));
    QCOMPARE(f.answers.requests().at(0).type, mtConfirmation);
    f.answers.queue(mrYes);
    QVERIFY(w.close());
    // A confirmed close stops both the level countdown and the session time.
    QVERIFY(!w.Running());
    QVERIFY(!w.engine().SessionRunning());
}

// The clock writes its options (the monitor it stands on) when it closes:
// when the file cannot be written the director is told, the clock still
// closes with its state stored, and the file stays as it was.
void TestFrmTimerSmall::closingWithAnUnwritableIniSaysSo()
{
    // The state in the database and the ini options are written separately, so each can fail on
    // its own.
    Fixture f;
    const int game = f.addGame();
    // The ini file the clock writes its options to on close.
    const QString ini = pnApp + fnIniFile;
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Seeds the file with known content so an unchanged file can be checked afterwards.
        file.write("[Dialog Timer]\nMonitor=0\n");
    }
    const QString iniBefore = fileContent(ini);
    // Players must be entered before ReBuy counts anything (see rebuysAndAddOnsFollowTheLevel).
    f.addPlayers(game, 3, 0);
    const auto clock = f.open(game);
    auto& w = *clock;
    w.ReBuy(1);
    QCOMPARE(w.wRebuy, quint16(1));
    // Cleared so that the requests checked below come from the close alone.
    f.answers.clear();
    {
        // The folder is read-only only inside this scope, and the close happens within it.
        ReadOnlyFolder readOnly(pnApp);
        QVERIFY(readOnly.isReadOnly());
        QVERIFY(w.close());
    }
    // Two requests: the close question answered Yes, then an error naming the ini file.
    QCOMPARE(f.answers.requests().size(), 2); // the close question, then the message
    QCOMPARE(f.answers.requests().at(1).type, mtError);
    QVERIFY2(f.answers.requests().at(1).text.startsWith(
                 QStringLiteral("Änderungen konnten nicht gespeichert werden: %1\n").arg(fnIniFile)),
             qPrintable(f.answers.requests().at(1).text));
    QVERIFY(!w.isVisible());
    // The failed write left the old ini contents in place.
    QCOMPARE(fileContent(ini), iniBefore);
    // The rebuy count reached the game row even though the ini could not be written.
    QCOMPARE(f.db.value(QStringLiteral("SELECT ReBuyCount FROM Games WHERE ID_Game = ?"), {game}).toInt(), 1);
}

// A game row that cannot be read, and a save that fails, are both reported, and the window still
// works.
void TestFrmTimerSmall::loadAndSaveErrorsAreReported()
{
    Fixture f;
    // "zehn Euro" is not a number, so the game row fails to load. Its saved level 2 at 00:05:00 is
    // then not used.
    const int game = f.addGame({{"ReBuyPrice", "zehn Euro"}, {"LastLevel", 2}, {"LastTime", "00:05:00"}});
    const auto clock = f.open(game);
    auto& w = *clock;
    // The game row cannot be read: the message names the game, the clock still
    // shows its first level.
    QCOMPARE(f.answers.texts(), QStringList({"Fehler beim Laden: Turnier"}));
    QCOMPARE(w.engine().FintIndexListe(), 0);
    QCOMPARE(w.sBlindTime(), QStringLiteral("00:20:00"));
    // Saving fails: the message names the game; the window still closes and
    // writes its options.
    f.answers.clear();
    // Every statement starting with UPDATE Games throws, so the state write on close fails while
    // other writes go through.
    f.db.beforeExec = [](const QString& sql) {
        if (sql.startsWith(QLatin1String("UPDATE Games")))
            throw DbError(QStringLiteral("disk full"));
    };
    // Removing the ini file shows that the options are still written after the database write
    // failed.
    QFile::remove(pnApp + fnIniFile);
    QVERIFY(w.close());
    // Reset before the checks so the queries below run normally.
    f.db.beforeExec = nullptr;
    QCOMPARE(f.answers.texts(), QStringList({"Wollen Sie das Timer-Panel \"Main-Event\" wirklich beenden?",
                                             "Änderungen konnten nicht gespeichert werden: Turnier\ndisk full"}));
    QVERIFY(!w.isVisible());
    QVERIFY(QFile::exists(pnApp + fnIniFile));
    // LastLevel keeps the 2 it was created with: neither the failed load nor the failed save
    // changed it.
    QCOMPARE(f.db.value(QStringLiteral("SELECT LastLevel FROM Games WHERE ID_Game = ?"), {game}).toInt(), 2);
}

// The remote's start, stop and level commands act only on a real change, and each change is
// signalled once.
void TestFrmTimerSmall::remoteCommands()
{
    Fixture f;
    const int game = f.addGame();
    const auto clock = f.open(game);
    auto& w = *clock;
    QList<bool> plays;
    int blinds = 0;
    connect(&w, &TfrmTimerSmall::OnChangePlay, [&](QObject*, bool p) { plays << p; });
    connect(&w, &TfrmTimerSmall::OnChangeBlind, [&](QObject*) { ++blinds; });
    w.OnChangePlayClient(nullptr, true);
    QVERIFY(w.Running());
    // A second start while running changes nothing and raises no OnChangePlay, so plays holds one
    // true and one false.
    w.OnChangePlayClient(nullptr, true); // a start while running does not stop
    QVERIFY(w.Running());
    w.OnChangePlayClient(nullptr, false);
    QVERIFY(!w.Running());
    w.OnChangePlayClient(nullptr, false);
    QVERIFY(!w.Running());
    QCOMPARE(plays, QList<bool>({true, false}));
    // +1 moves to level 2 and plays that level's sound file.
    w.OnChangeBlindClient(nullptr, 1);
    QCOMPARE(w.ActLevel().Level, QStringLiteral("2"));
    QCOMPARE(blinds, 1);
    QCOMPARE(f.sounds.played(), QStringList({pnSounds + "BX-Sound_2.wav"}));
    // The first −1 goes back to level 1 with a full 20 minutes. The second finds no earlier level
    // and raises no OnChangeBlind, so blinds ends at 2.
    w.OnChangeBlindClient(nullptr, -1);
    w.OnChangeBlindClient(nullptr, -1); // before the first level: nothing
    QCOMPARE(w.ActLevel().Level, QStringLiteral("1"));
    QCOMPARE(w.sBlindTime(), QStringLiteral("00:20:00"));
    QCOMPARE(blinds, 2);
}

// While the blind editor is open, remote commands are ignored and the game is reported locked. The
// remaining time survives a longer level.
void TestFrmTimerSmall::remoteCommandsIgnoredWhileADialogIsOpen()
{
    Fixture f;
    const int game = f.addGame();
    f.addPlayers(game, 5, 0);
    const auto clock = f.open(game);
    TfrmTimerSmall& w = *clock;
    // 8 of 20 minutes elapsed leaves 12:00.
    w.engine().SetElapsedMinutes(8); // 12:00 left
    int seenId = 0;
    QList<bool> locks;
    connect(&w, &TfrmTimerSmall::OnBlockGame, [&](QObject*, bool l) { locks << l; });
    // Stands in for the editor dialog. It receives the game's ID and sends remote commands that
    // should all be ignored. Returning true reports that the editor saved changes.
    w.BlindEditorDialog = [&](int id) {
        seenId = id;
        w.OnChangeBlindClient(nullptr, 1);
        w.OnChangePlayClient(nullptr, true);
        w.OnReBuyClient(nullptr, 1);
        // The director lengthens level 1 to 25 minutes.
        f.db.exec(QStringLiteral("UPDATE Blinds SET Time = '00:25:00' WHERE ID_Game = ? AND Level = '1'"), {game});
        return true;
    };
    // Started first, so the test can check that opening the editor stops the clock.
    w.StartStop();
    QVERIFY(w.bbnLevelEdit->isEnabled());
    w.bbnLevelEdit->click();
    QCOMPARE(seenId, game);
    // OnBlockGame reports the lock when the dialog opens and the unlock when it closes.
    QCOMPARE(locks, QList<bool>({true, false}));
    QVERIFY(!w.GameLocked);
    QCOMPARE(w.ActLevel().Level, QStringLiteral("1"));
    QVERIFY(!w.Running()); // stopped by the editor, stays stopped
    QCOMPARE(w.wRebuy, quint16(0));
    // The 12:00 left stays because it is within the new 25-minute length.
    QCOMPARE(w.sBlindTime(), QStringLiteral("00:12:00")); // kept: shorter than the new length
    // Level 2 keeps its own 20 minutes.
    QCOMPARE(w.NextLevel().BlindTime, QStringLiteral("00:20:00"));
    // After the dialog remote commands work again.
    w.OnReBuyClient(nullptr, 1);
    QCOMPARE(w.wRebuy, quint16(1));
}

// Entering, knocking out and bringing back players from the remote, with the checks that refuse
// bad requests.
void TestFrmTimerSmall::remotePlayersEnterGoOutAndComeBack()
{
    Fixture f;
    const int game = f.addGame({{"MaxSeats", 10}});
    QList<int> ids;
    for (int i = 0; i < 3; ++i)
        ids << int(f.db.insert(QStringLiteral("INSERT INTO PlayersAll (Name, PreName) VALUES (?, 'Vor')"),
                               {QStringLiteral("Name%1").arg(i)}));
    const auto clock = f.open(game);
    TfrmTimerSmall& w = *clock;
    int data = 0;
    connect(&w, &TfrmTimerSmall::OnChangeData, [&](QObject*) { ++data; });
    // −1 for table and seat leaves the choice to the seating plan. The label reads players still
    // in / entrants, here 1 / 1.
    QCOMPARE(w.OnNewPlayerClient(nullptr, ids[0], -1, -1), ClientResult::Stored);
    QVERIFY(data > 0);
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("1 / 1"));
    int table = 0, seat = -1;
    // Where the seating placed the first player; the refusals below use this table and seat.
    w.Players()->seats().GetPlacing(ids[0], Player, table, seat);
    QVERIFY(table >= 1 && seat >= 1);
    const auto entrants = [&]() {
        return f.db.value(QStringLiteral("SELECT COUNT(*) FROM PlayersGame WHERE ID_Game = ?"), {game}).toInt();
    };
    // Refused: unknown player, already entered, a cell outside the seating, a taken cell.
    QCOMPARE(w.OnNewPlayerClient(nullptr, 99999, -1, -1), ClientResult::Refused);
    QCOMPARE(w.OnNewPlayerClient(nullptr, ids[0], -1, -1), ClientResult::Refused);
    QCOMPARE(w.OnNewPlayerClient(nullptr, ids[1], table + 5, 1), ClientResult::Refused);
    QCOMPARE(w.OnNewPlayerClient(nullptr, ids[1], table, 99), ClientResult::Refused);
    QCOMPARE(w.OnNewPlayerClient(nullptr, ids[1], table, seat), ClientResult::Refused);
    QCOMPARE(entrants(), 1);
    // A free seat beyond the seat rows drawn so far (up to MaxSeats) is offered
    // by the remote's list and taken: the rows grow to it.
    const int rowsBefore = w.Players()->seats().Seats();
    QVERIFY(rowsBefore < 7);
    QCOMPARE(w.OnNewPlayerClient(nullptr, ids[1], table, 7), ClientResult::Stored);
    // Reloads the seating from the database, so the check reads what was stored rather than what
    // is held in memory.
    w.Players()->seats().LoadDB();
    QCOMPARE(w.Players()->seats().cellAt(table, 7), (SeatCell{ids[1], Player}));
    QCOMPARE(w.OnSeatOpenClient(nullptr, ids[1]), ClientResult::Stored);
    // Two entrants, so the first player knocked out finishes second.
    QCOMPARE(f.db.value(QStringLiteral("SELECT Place FROM PlayersGame WHERE ID_Game = ? AND ID_Player = ?"), {game, ids[1]}).toInt(), 2);
    // Undo brings the player back, and the same player can be knocked out again.
    QCOMPARE(w.OnUndoClient(nullptr), ClientResult::Stored);
    QCOMPARE(w.OnSeatOpenClient(nullptr, ids[1]), ClientResult::Stored);
    QCOMPARE(entrants(), 2);
    // None of the remote's requests raised a message box.
    QCOMPARE(f.answers.requests().size(), 0); // the remote's requests never wait on a message box
    // Knock-out: the seat becomes free and can be given to a new player.
    int t1 = table, s1 = 7;
    // A player already out cannot be knocked out again.
    QCOMPARE(w.OnSeatOpenClient(nullptr, ids[1]), ClientResult::Refused);
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("1 / 2"));
    // The seat freed by the knock-out (table, 7) can be given to a new entrant.
    QCOMPARE(w.OnNewPlayerClient(nullptr, ids[2], t1, s1), ClientResult::Stored);
    int t2 = 0, s2 = -1;
    w.Players()->seats().GetPlacing(ids[2], Player, t2, s2);
    QCOMPARE(QPair(t2, s2), QPair(t1, s1));
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("2 / 3"));
    // Undo: the last one out comes back to a seat the seating plan chooses.
    QCOMPARE(w.OnUndoClient(nullptr), ClientResult::Stored);
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("3 / 3"));
    // No knock-out is left to undo.
    QCOMPARE(w.OnUndoClient(nullptr), ClientResult::Refused);
    // Nothing from the remote while a dialog of the clock is open.
    w.SeatOpenDialog = [&](int) {
        [&]() {
            QCOMPARE(w.OnSeatOpenClient(nullptr, ids[1]), ClientResult::Refused);
            QCOMPARE(w.OnUndoClient(nullptr), ClientResult::Refused);
        }();
        // false reports the dialog as cancelled, so no one is knocked out and the counts stay 3 /
        // 3.
        return false;
    };
    w.PlayersDec();
    QCOMPARE(entrants(), 3);
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("3 / 3"));
}

// Prize pool, place shares, rounding and chip totals from the game row, players and Ranking rows.
void TestFrmTimerSmall::statisticsPrizesAndChips()
{
    Fixture f;
    // The row already holds 3 rebuys and 2 add-ons, which the clock loads as its counters.
    const int game = f.addGame({{"ShowPrices", 1}, {"ReBuyCount", 3}, {"AddOnCount", 2}});
    f.addPlayers(game, 20, 8);
    f.shares(game, {"50", "30", "20", "", ""});
    const auto clock = f.open(game);
    TfrmTimerSmall& w = *clock;
    QVERIFY(w.pnlPriceStat->isVisible());
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("12 / 20"));
    // 20 buy-ins at 10,00 + 3 rebuys at 10,00 + 2 add-ons at 5,00 = 200 + 30 + 10 = 240,00.
    QCOMPARE(w.lblPricePoolCount->text(), QStringLiteral("240,00"));
    // 50 %, 30 % and 20 % of 240,00. The two Ranking rows with no percent give no table rows.
    QCOMPARE(placesColumn(w.sgPricePlaces), QStringList({"120,00", "72,00", "48,00"}));
    QCOMPARE(w.sgPricePlaces->item(2, 0)->text(), QStringLiteral("3."));
    w.rbnRounded->setChecked(true);
    // Rounded mode gives 120, 75 and 45, which still add up to 240.
    QCOMPARE(placesColumn(w.sgPricePlaces), QStringList({"120,00", "75,00", "45,00"}));
    // Chips: 20 buy-ins, 3 rebuys, 2 add-ons over 12 players still in.
    QCOMPARE(w.intChipsTotal, 231000);
    QCOMPARE(w.intChipsAvg, 19250);
    QCOMPARE(w.lblTotalChipsCount->text(), QStringLiteral("231,00K"));
    QCOMPARE(w.lblAvgStackCount->text(), QStringLiteral("19,3K"));
    // Hiding the prices is saved with the game.
    w.actShowHidePrices->trigger();
    QVERIFY(!w.pnlPriceStat->isVisible());
    w.close();
    QCOMPARE(f.db.value(QStringLiteral("SELECT ShowPrices FROM Games WHERE ID_Game = ?"), {game}).toInt(), 0);
}

// In points mode (PricePoint 0) the places table shows points, and the texts and controls change
// to match.
void TestFrmTimerSmall::pointsMode()
{
    Fixture f;
    const int game = f.addGame({{"ShowPrices", 1}, {"PricePoint", 0}});
    f.addPlayers(game, 6, 0);
    // Six Ranking rows: 100, none, 50, 25, none, none.
    f.shares(game, {}, {"100", "", "50", "25", "", ""});
    const auto clock = f.open(game);
    TfrmTimerSmall& w = *clock;
    // The trailing empty places are dropped, but the gap at place 2 stays as an empty cell.
    QCOMPARE(placesColumn(w.sgPricePlaces), QStringList({"100", "", "50", "25"}));
    QCOMPARE(w.lblPricePoolTxt->text(), QStringLiteral("Places with Points:"));
    // Counts the places that have points: 3.
    QCOMPARE(w.lblPricePoolCount->text(), QStringLiteral("3"));
    QVERIFY(w.rbnExact->isHidden());
    QCOMPARE(w.sgPricePlaces->horizontalHeaderItem(1)->text(), QStringLiteral("Points"));
    QCOMPARE(w.actShowHidePrices->text(), QStringLiteral("Hide Points"));
}

// Only chips marked ShowChip are shown, at most six and the lowest values first, with the pictures
// sized to the panel.
void TestFrmTimerSmall::sixLowestChipsAreShown()
{
    Fixture f;
    const int game = f.addGame();
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Eight chips, all with the same red picture.
    for (const int value : {25000, 500, 100, 2500, 25, 1000, 5000, 10}) {
        const qint64 chip = f.db.insert(QStringLiteral("INSERT INTO Chips (ChipValue, ChipImage) VALUES (?, ?)"), {value, png});
        f.db.exec(QStringLiteral("INSERT INTO ChipsGame (ID_Chip, ID_Game, ShowChip) VALUES (?, ?, ?)"),
                  {chip, game, value == 10 ? 0 : 1}); // 10 is assigned but not shown
    }
    const auto clock = f.open(game);
    auto& w = *clock;
    // All eight assigned chips are counted, but only six are shown.
    QCOMPARE(w.intCountChipsMax, 8);
    QCOMPARE(w.intCountChipsAct, 6);
    QStringList labels;
    for (int i = 0; i < 6; ++i) {
        QVERIFY(w.imgChip[i]->isVisible());
        QVERIFY(!w.imgChip[i]->isEmpty());
        labels << w.lblChipImg[i]->text();
    }
    // The lowest six of the seven shown chips: 25000 drops out, 1000 reads "1K" and 2500 reads
    // "2K".
    QCOMPARE(labels, QStringList({"25", "100", "500", "1K", "2K", "5K"}));
    QCOMPARE(w.imgChip[0]->width(), w.imgChip[0]->height());
    // The last picture ends at least 10 pixels inside the panel's right edge.
    QVERIFY(w.imgChip[5]->geometry().right() <= w.pnlChipImages->width() - 10);
    // A wide, low panel: the pictures take its height less 50 pixels.
    w.resize(3000, 590);
    // In a wide, low window the height limits the pictures, which stay square (see above) with
    // their labels underneath.
    QCOMPARE(w.imgChip[0]->height(), w.pnlChipImages->height() - 50);
    QVERIFY(w.lblChipImg[0]->geometry().top() >= w.imgChip[0]->geometry().bottom());
    QVERIFY(w.lblChipImg[0]->geometry().bottom() <= w.pnlChipImages->height() - 10);
    // The chip selection belongs to another window: the item waits for it.
    QVERIFY(!w.actShowChips->isEnabled());
    int selections = 0;
    // The hook counts its calls and returns true.
    w.ChipSelectDialog = [&](int) { return ++selections > 0; };
    w.UpdateChipImages();
    QVERIFY(w.actShowChips->isEnabled());
    w.actShowChips->trigger();
    QCOMPARE(selections, 1);
}

// A long places table pages through on a timer and starts again at the top.
void TestFrmTimerSmall::placesTablePagesThroughAndStartsAgain()
{
    Fixture f;
    const int game = f.addGame({{"ShowPrices", 1}});
    QStringList shares;
    // 30 places, more than fit on one page.
    for (int i = 0; i < 30; ++i)
        shares << QStringLiteral("3,33");
    f.shares(game, shares);
    const auto clock = f.open(game);
    TfrmTimerSmall& w = *clock;
    QCOMPARE(w.sgPricePlaces->rowCount(), 30);
    // The table moves on every 2800 ms. The test calls the timer slot directly instead of waiting.
    QCOMPARE(w.tmrPricePoint->interval(), 2800);
    QVERIFY(w.tmrPricePoint->isActive());
    QList<int> rows;
    for (int i = 0; i < 6; ++i) {
        w.tmrPricePointTimer();
        rows << w.iRow;
    }
    // Each step moves 9 rows (10, 19, 28). The next step stops at the last row, 30, and the one
    // after starts again at row 1.
    QCOMPARE(rows, QList<int>({10, 19, 28, 30, 1, 10}));
}

// The options window sends changes by the name of its box. Names meant for the other clock are
// ignored.
void TestFrmTimerSmall::optionsWindowChanges()
{
    Fixture f;
    const int game = f.addGame();
    const auto clock = f.open(game);
    auto& w = *clock;
    w.OnChangeColor(QStringLiteral("cbFontFlex"), 0x00FF00);
    QCOMPARE(w.clFontFlex, TColor(0x00FF00));
    QCOMPARE(w.lblBlindTimeCount->color(), QColor(0, 255, 0));
    // The "…Single" box belongs to the other clock, so the colour set above stays.
    w.OnChangeColor(QStringLiteral("cbFontFlexSingle"), 0x0000FF); // another clock's box
    QCOMPARE(w.clFontFlex, TColor(0x00FF00));
    w.OnChangeSound(QStringLiteral("cbBlind"), QStringLiteral("BX-Sound_7.wav"));
    // Likewise, only the cbBlind sound is taken.
    w.OnChangeSound(QStringLiteral("cbBlindSingle"), QStringLiteral("BX-Sound_9.wav"));
    QCOMPARE(w.fnSoundNewLevel, QStringLiteral("BX-Sound_7.wav"));
    // A level change plays the newly chosen sound.
    w.SkipLevel(1);
    QCOMPARE(f.sounds.played(), QStringList({pnSounds + "BX-Sound_7.wav"}));
    w.OnChangeMonitor(0);
    QCOMPARE(w.MonitorTimer, 0);
}

// Rebuys and add-ons count only with players in and only in levels that sell them, and they never
// go below zero.
void TestFrmTimerSmall::rebuysAndAddOnsFollowTheLevel()
{
    Fixture f;
    const int game = f.addGame();
    const auto clock = f.open(game);
    auto& w = *clock;
    // No player in: nothing to count up.
    w.ReBuy(1);
    QCOMPARE(w.wRebuy, quint16(0));
    f.addPlayers(game, 3, 0);
    // The statistics are reloaded so that the window sees the new players.
    w.UpdateStatisticPanel();
    w.ReBuy(1);
    w.ReBuy(1);
    // Level 1 has rebuy but no add-on, so the add-on is not counted.
    w.AddOn(1); // level 1 sells no add-ons
    QCOMPARE(w.wRebuy, quint16(2));
    QCOMPARE(w.wAddon, quint16(0));
    QVERIFY(w.grpReBuy->isEnabled());
    QVERIFY(!w.grpAddOn->isEnabled());
    QCOMPARE(w.lblRebuyCount->text(), QStringLiteral("2"));
    // Row 5 is level 5, the only level with add-ons and no rebuys. UpdateTimerPanel refreshes the
    // groups for it.
    w.engine().Resume(5, -1); // level 5 sells add-ons but no rebuys
    w.UpdateTimerPanel();
    w.AddOn(1);
    // Not allowed at this level, so the rebuy count stays 2.
    w.ReBuy(-1);
    QCOMPARE(w.wAddon, quint16(1));
    QCOMPARE(w.wRebuy, quint16(2));
    w.AddOn(-1);
    // The second −1 finds 0 and leaves it there.
    w.AddOn(-1);
    QCOMPARE(w.wAddon, quint16(0));
}

namespace {
// The clock state stored in the game's row, as one line.
QString storedState(Db& db, int game)
{
    const auto r = db.one(QStringLiteral("SELECT LastLevel, LastTime, Duration, ReBuyCount, AddOnCount FROM Games "
                                         "WHERE ID_Game = ?"),
                          {game});
    QStringList parts;
    for (int i = 0; i < 5; ++i)
        parts << (r->isNull(i) ? QStringLiteral("NULL") : r->value(i).toString());
    return parts.join(QLatin1Char(' '));
}

// One Poll per simulated second, as the engine's timer would do. Checks therefore see each tick,
// including a level that runs out part way.
void runSeconds(TfrmTimerSmall& w, ManualClock& clock, int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        clock.advance(1000);
        w.engine().Poll();
    }
}
}

// When each kind of change reaches the database: some at once, the countdown once a minute.
void TestFrmTimerSmall::stateIsWrittenAsItChanges()
{
    Fixture f;
    const int game = f.addGame();
    f.addPlayers(game, 3, 0);
    const auto clock = f.open(game);
    auto& w = *clock;
    // Opening the window writes nothing, so every column is still NULL.
    QCOMPARE(storedState(f.db, game), QStringLiteral("NULL NULL NULL NULL NULL")); // opening writes nothing
    // Counters are stored with the change.
    w.ReBuy(1);
    w.ReBuy(1);
    // A counter change writes only the counters; the clock columns stay NULL.
    QCOMPARE(storedState(f.db, game), QStringLiteral("NULL NULL NULL 2 0"));
    w.ReBuy(-1);
    QCOMPARE(storedState(f.db, game), QStringLiteral("NULL NULL NULL 1 0"));
    // A start writes the state at once.
    w.StartStop();
    // Starting writes row 0, the full 20 minutes and a zero session time.
    QCOMPARE(storedState(f.db, game), QStringLiteral("0 00:20:00 00:00:00 1 0"));
    // Running: the remaining time at most once a minute, not on every tick.
    runSeconds(w, f.clock, 59);
    // After 59 ticks nothing new has been written.
    QCOMPARE(storedState(f.db, game), QStringLiteral("0 00:20:00 00:00:00 1 0"));
    runSeconds(w, f.clock, 1);
    // The 60th tick writes the state, taken at the minute mark.
    QCOMPARE(storedState(f.db, game), QStringLiteral("0 00:19:00 00:01:00 1 0"));
    runSeconds(w, f.clock, 59);
    QCOMPARE(storedState(f.db, game), QStringLiteral("0 00:19:00 00:01:00 1 0"));
    runSeconds(w, f.clock, 1);
    QCOMPARE(storedState(f.db, game), QStringLiteral("0 00:18:00 00:02:00 1 0"));
    // A level change, from the remote too, and a stop write at once.
    runSeconds(w, f.clock, 5);
    w.OnChangeBlindClient(nullptr, 1);
    // 5 s into the third minute, a remote level change writes row 1 at its full time. Duration
    // keeps the last minute-mark value.
    QCOMPARE(storedState(f.db, game), QStringLiteral("1 00:20:00 00:02:00 1 0"));
    runSeconds(w, f.clock, 7);
    w.StartStop();
    // 7 s later, the stop writes 20:00 − 7 s = 00:19:53.
    QCOMPARE(storedState(f.db, game), QStringLiteral("1 00:19:53 00:02:00 1 0"));
    // Stopped, a correction of the time is kept at once.
    w.engine().SetRemainingSeconds(10 * 60);
    QCOMPARE(storedState(f.db, game), QStringLiteral("1 00:10:00 00:02:00 1 0"));
    // A level that runs out moves on and is written as a level change.
    w.StartStop();
    runSeconds(w, f.clock, 10 * 60);
    // After 600 s the level runs out and moves to row 2, which is written like a level change. The
    // session reads 00:12:00.
    QCOMPARE(storedState(f.db, game), QStringLiteral("2 00:20:00 00:12:00 1 0"));
    QVERIFY(f.answers.requests().isEmpty());

    // A counter that cannot be stored is not counted; the director is told.
    f.db.beforeExec = [](const QString& sql) {
        if (sql.contains(QLatin1String("SET ReBuyCount")))
            throw DbError(QStringLiteral("disk full"));
    };
    w.ReBuy(1);
    f.db.beforeExec = nullptr;
    QCOMPARE(w.wRebuy, quint16(1));
    QCOMPARE(w.lblRebuyCount->text(), QStringLiteral("1"));
    QCOMPARE(f.answers.texts(), QStringList{"Änderungen konnten nicht gespeichert werden: Turnier\ndisk full"});
    // With the hook removed, the next click counts and is stored.
    w.ReBuy(1);
    QCOMPARE(w.wRebuy, quint16(2));
    // section(' ', 3) keeps the fourth field onward: the two counters.
    QCOMPARE(storedState(f.db, game).section(QLatin1Char(' '), 3), QStringLiteral("2 0"));
}

// After a failed load, the clock runs but never writes over the row it could not read.
void TestFrmTimerSmall::stateThatCouldNotBeReadIsNotOverwritten()
{
    Fixture f;
    // Same unreadable row as in loadAndSaveErrorsAreReported.
    const int game = f.addGame({{"ReBuyPrice", "zehn Euro"}, {"LastLevel", 2}, {"LastTime", "00:05:00"}});
    f.addPlayers(game, 3, 0);
    const auto clock = f.open(game);
    auto& w = *clock;
    QCOMPARE(f.answers.texts(), QStringList({"Fehler beim Laden: Turnier"}));
    const QString before = storedState(f.db, game);
    w.StartStop();
    // 61 s, so the minute-mark write would have come due.
    runSeconds(w, f.clock, 61);
    w.SkipLevel(1);
    w.ReBuy(1);
    w.StartStop();
    QCOMPARE(storedState(f.db, game), before);
}

namespace {
const QString kNotStored = QStringLiteral("Änderungen konnten nicht gespeichert werden: Turnier");

// The first line of each message; a message without the database's reason on
// a second line is kept whole with a mark, so that it does not compare equal.
QStringList withReason(const QStringList& messages)
{
    QStringList out;
    for (const QString& m : messages)
        out << (m.section(QLatin1Char('\n'), 1).isEmpty() ? m + QStringLiteral(" [no reason]")
                                                          : m.section(QLatin1Char('\n'), 0, 0));
    return out;
}

// What the clock shows of its level and its countdown.
QString shown(TfrmTimerSmall& w)
{
    return QStringList{w.lblLevelCount->text(), w.lblBlindsCount->text(), w.lblBlindTimeCount->text(),
                       w.lblNextBlindsCount->text(), w.Running() ? "running" : "stopped",
                       w.pnlMenu->isVisible() ? "menu" : "no menu", w.actStartStop->text()}
        .join(QLatin1String(" | "));
}

// A command of the director (keys, buttons, the popup) or of the remote (with its result).
std::optional<ClientResult> runCommand(TfrmTimerSmall& w, const QString& command)
{
    if (command == "key: next level")
        QTest::keyClick(&w, Qt::Key_Right);
    else if (command == "key: level back")
        QTest::keyClick(&w, Qt::Key_Left);
    else if (command == "button: next level")
        w.bbnLevelInc->click();
    else if (command == "button: start")
        w.bbnStart->click();
    else if (command == "key: stop")
        QTest::keyClick(&w, Qt::Key_Space);
    else if (command == "menu: stop")
        w.actStartStop->trigger();
    else if (command == "remote: level up")
        return w.OnChangeBlindClient(nullptr, 1);
    else if (command == "remote: level down")
        return w.OnChangeBlindClient(nullptr, -1);
    else if (command == "remote: start")
        return w.OnChangePlayClient(nullptr, true);
    else if (command == "remote: stop")
        return w.OnChangePlayClient(nullptr, false);
    else
        qFatal("unknown command");
    return std::nullopt;
}
}

// A level change, start or stop that cannot be written is not done: the
// director is told, the clock shows and stores what it did before, the remote
// hears Failed; once the database takes writes the same command works.
void TestFrmTimerSmall::commandsThatCannotBeStoredAreNotDone_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("failure");
    // Each command is paired with whether it needs the clock running first.
    const QList<QPair<const char*, bool>> commands = {
        {"key: next level", false}, {"key: level back", true},    {"button: next level", false},
        {"button: start", false},   {"key: stop", true},          {"menu: stop", true},
        {"remote: level up", true}, {"remote: level down", false}, {"remote: start", false},
        {"remote: stop", true}};
    // Each command meets two of the failures, each failure five of the commands.
    const QList<DbFailure::Kind> failures = DbFailure::writeFailures();
    // Command i gets failures i%4 and (i+1)%4. Ten commands thus give 20 rows, and each of the
    // four failures meets five commands; for example, "button: start" (i = 3) meets failures 3 and
    // 0.
    for (int i = 0; i < commands.size(); ++i)
        for (DbFailure::Kind kind : {failures[i % 4], failures[(i + 1) % 4]})
            QTest::addRow("%s, %s", commands[i].first, qPrintable(DbFailure::name(kind)))
                << commands[i].first << commands[i].second << DbFailure::name(kind);
}

void TestFrmTimerSmall::commandsThatCannotBeStoredAreNotDone()
{
    QFETCH(QString, command);
    QFETCH(bool, running);
    QFETCH(QString, failure);
    Fixture f;
    const int game = f.addGame();
    f.addPlayers(game, 3, 0);
    const auto clock = f.open(game);
    auto& w = *clock;
    // Starting at level 2 gives "level back" and "remote: level down" a level to go back to.
    w.SkipLevel(1);
    if (running) {
        w.StartStop();
        runSeconds(w, f.clock, 5);
    }
    int blinds = 0, plays = 0;
    connect(&w, &TfrmTimerSmall::OnChangeBlind, [&](QObject*) { ++blinds; });
    connect(&w, &TfrmTimerSmall::OnChangePlay, [&](QObject*, bool) { ++plays; });
    // Snapshots of the database row, the display and the sound count, compared after the failed
    // command.
    const QString stored = storedState(f.db, game);
    const QString display = shown(w);
    const qsizetype sounds = f.sounds.played().size();
    QVERIFY(f.answers.requests().isEmpty());

    QStringList notices;
    connect(&w, &TfrmTimerSmall::OnClientFailure, [&](QObject*, const QString& m) { notices << m; });
    {
        // The failure is active only within this scope and acts on the Games table.
        DbFailure fail(f.db, DbFailure::fromName(failure), QStringLiteral("Games"));
        const std::optional<ClientResult> result = runCommand(w, command);
        if (result) {
            // The remote's failure goes to the one notice, never to a box of its own.
            QCOMPARE(*result, ClientResult::Failed);
            QCOMPARE(withReason(notices), QStringList{kNotStored});
            // A message box would show only once the event loop runs. Running events here proves
            // that none was queued for the remote.
            QCoreApplication::processEvents();
            QVERIFY(f.answers.requests().isEmpty());
        } else {
            // QTRY_COMPARE waits, because the director's message may appear only after events are
            // processed.
            QTRY_COMPARE(withReason(f.answers.texts()), QStringList{kNotStored});
            QVERIFY(notices.isEmpty());
        }
        QCOMPARE(shown(w), display);
        QCOMPARE(w.engine().Running(), running);
        QCOMPARE(blinds, 0);
        QCOMPARE(plays, 0);
        // No signal and no sound: the command was not carried out.
        QCOMPARE(f.sounds.played().size(), sounds);
    }
    QCOMPARE(storedState(f.db, game), stored);

    f.answers.clear();
    // The same command now succeeds, raises exactly one signal, and stores the level row and time
    // now shown.
    const std::optional<ClientResult> result = runCommand(w, command);
    if (result)
        QCOMPARE(*result, ClientResult::Stored);
    QVERIFY(shown(w) != display);
    QCOMPARE(blinds + plays, 1);
    QCOMPARE(storedState(f.db, game).section(QLatin1Char(' '), 0, 1),
             QStringLiteral("%1 %2").arg(w.engine().FintIndexListe()).arg(w.sBlindTime()));
    QCoreApplication::processEvents();
    QVERIFY(f.answers.requests().isEmpty());
}

// A level that runs out moves on whatever the disk says; the level change that
// could not be written is told once (not every second) and written by the next
// state write, a minute after the failed one at the latest.
void TestFrmTimerSmall::levelRunOutGoesOnAndIsWrittenLater_data()
{
    QTest::addColumn<QString>("failure");
    for (DbFailure::Kind kind : DbFailure::writeFailures())
        QTest::newRow(qPrintable(DbFailure::name(kind))) << DbFailure::name(kind);
}

// A level that runs out while writes fail still moves on; the level is written at the next minute
// write once the failure has passed.
void TestFrmTimerSmall::levelRunOutGoesOnAndIsWrittenLater()
{
    QFETCH(QString, failure);
    Fixture f;
    const int game = f.addGame();
    f.addPlayers(game, 3, 0);
    const auto clock = f.open(game);
    auto& w = *clock;
    // 30 s left; the call returns true when the time is accepted.
    QVERIFY(w.engine().SetRemainingSeconds(30));
    w.StartStop();
    const QString stored = QStringLiteral("0 00:00:30 00:00:00 0 0");
    QCOMPARE(storedState(f.db, game), stored);
    {
        DbFailure fail(f.db, DbFailure::fromName(failure), QStringLiteral("Games"));
        // The level runs out on the 30th tick. The clock moves to level 2 at 20:00 and keeps
        // running, though its write failed.
        runSeconds(w, f.clock, 30);
        QVERIFY(w.Running());
        QCOMPARE(w.ActLevel().Level, QStringLiteral("2"));
        QCOMPARE(w.lblLevelCount->text(), QStringLiteral("2"));
        QCOMPARE(w.lblBlindTimeCount->text(), QStringLiteral("00:20:00"));
        QTRY_COMPARE(withReason(f.answers.texts()), QStringList{kNotStored});
        QCOMPARE(storedState(f.db, game), stored);
        // The room's clock counts on; nobody is told again.
        runSeconds(w, f.clock, 58);
        QCoreApplication::processEvents();
        QCOMPARE(withReason(f.answers.texts()), QStringList{kNotStored});
        QCOMPARE(w.sBlindTime(), QStringLiteral("00:19:02"));
        QVERIFY(w.Running());
        QCOMPARE(storedState(f.db, game), stored);
    }
    // The failure has passed; this is 59 s after the failed write, and the row is still unchanged.
    runSeconds(w, f.clock, 1);
    QCOMPARE(storedState(f.db, game), stored);
    runSeconds(w, f.clock, 1); // a minute after the failed write
    // 60 s after the failed write, the minute write stores row 1 and 00:19:00.
    QCOMPARE(storedState(f.db, game), QStringLiteral("1 00:19:00 00:01:00 0 0"));
    QCoreApplication::processEvents();
    QCOMPARE(withReason(f.answers.texts()), QStringList{kNotStored});
}

// A game whose seating cannot be read still gets its clock: the director is
// told, the levels and counts are there, the clock runs; a knock-out from the
// remote fails until the seating can be read again, and then works.
void TestFrmTimerSmall::seatingThatCannotBeReadStillStartsTheClock_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("Seats missing") << "table missing";
    QTest::newRow("Seats damaged") << "table damaged";
}

// The seating fails to load, but levels, counts and the countdown still work. Knock-outs succeed
// again once the table can be read.
void TestFrmTimerSmall::seatingThatCannotBeReadStillStartsTheClock()
{
    QFETCH(QString, failure);
    Fixture f;
    const int game = f.addGame();
    f.addPlayers(game, 3, 0);
    f.shares(game, {"50", "30", "20"});
    const QList<int> ids = [&] {
        QList<int> out;
        for (const QSqlRecord& r : f.db.rows(QStringLiteral("SELECT ID_Player FROM PlayersGame WHERE ID_Game = ?"), {game}))
            out << r.value(0).toInt();
        return out;
    }();
    // Seats 1–3 at table 1, one per entered player.
    for (int i = 0; i < ids.size(); ++i)
        f.db.exec(QStringLiteral("INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Player) VALUES (?, 1, ?, ?)"),
                  {game, i + 1, ids[i]});
    // Kept in a unique_ptr so the failure can be lifted part way through the test with reset().
    auto fail = std::make_unique<DbFailure>(f.db, DbFailure::fromName(failure), QStringLiteral("Seats"));
    const auto clock = f.open(game);
    auto& w = *clock;
    // The load error names the seating.
    QCOMPARE(f.answers.texts(), QStringList{"Fehler beim Laden: Sitz-Verteilung"});
    QCOMPARE(w.ID(), game);
    QCOMPARE(w.lblLevelCount->text(), QStringLiteral("1"));
    QCOMPARE(w.lblBlindTimeCount->text(), QStringLiteral("00:20:00"));
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("3 / 3"));
    w.StartStop();
    QVERIFY(w.Running());

    f.answers.clear();
    QStringList notices;
    connect(&w, &TfrmTimerSmall::OnClientFailure, [&](QObject*, const QString& m) { notices << m; });
    // The remote's knock-out fails, sends one notice, and raises no box.
    QCOMPARE(w.OnSeatOpenClient(nullptr, ids[0]), ClientResult::Failed);
    QCOMPARE(withReason(notices), QStringList{kNotStored});
    QCoreApplication::processEvents();
    QVERIFY(f.answers.requests().isEmpty());
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("3 / 3"));
    fail.reset();
    // No place was written by the failed knock-out.
    QCOMPARE(f.db.value(QStringLiteral("SELECT count(*) FROM PlayersGame WHERE Place IS NOT NULL")).toInt(), 0);
    QCOMPARE(w.OnSeatOpenClient(nullptr, ids[0]), ClientResult::Stored);
    QCOMPARE(w.lblPlayerCount->text(), QStringLiteral("2 / 3"));
    QCOMPARE(f.db.value(QStringLiteral("SELECT count(*) FROM Seats WHERE ID_Game = ? AND ID_Player IS NOT NULL"), {game})
                 .toInt(),
             2);
}

// When the last level runs out, the clock stops, reports the stop and shows the menu again.
void TestFrmTimerSmall::lastLevelShowsTheMenuAndReportsTheStop()
{
    Fixture f;
    const int game = f.addGame();
    const auto clock = f.open(game);
    auto& w = *clock;
    // Row 8 is the last level, with 3 s left.
    w.engine().Resume(8, 3);
    QList<bool> plays;
    connect(&w, &TfrmTimerSmall::OnChangePlay, [&](QObject*, bool p) { plays << p; });
    w.StartStop();
    QVERIFY(!w.pnlMenu->isVisible());
    for (int i = 0; i < 5; ++i) {
        f.clock.advance(1000);
        w.engine().Poll();
    }
    // 5 ticks outlast the 3 s, and the clock stops on its own.
    QVERIFY(!w.Running());
    QVERIFY(w.pnlMenu->isVisible());
    QCOMPARE(plays, QList<bool>({true, false}));
    QCOMPARE(w.lblBlindTimeCount->text(), QStringLiteral("00:00:00"));
    QCOMPARE(w.lblBreakTimeCount->text(), QStringLiteral("00:00"));
}

// In a break the blinds are hidden, and a resize keeps that layout.
void TestFrmTimerSmall::breakHidesBlindsAlsoAfterResize()
{
    Fixture f;
    const int game = f.addGame();
    const auto clock = f.open(game);
    auto& w = *clock;
    // Row 3 is level 4, with 2 s left.
    w.engine().Resume(3, 2);
    w.StartStop();
    // The next level shown skips the break and is level 5.
    QCOMPARE(w.NextLevel().small, QStringLiteral("500")); // level 5: the break is passed over
    f.clock.advance(2000);
    w.engine().Poll();
    QVERIFY(w.ActLevel().isBreak());
    QVERIFY(w.lblBlindTimeTxT->isVisible());
    QVERIFY(!w.lblBlindsCount->isVisible());
    QVERIFY(!w.LblAnteCount->isVisible());
    // The level number stays at 4 during the break.
    QCOMPARE(w.lblLevelCount->text(), QStringLiteral("4"));
    w.resize(1200, 900);
    QVERIFY(w.lblBlindTimeTxT->isVisible());
    QVERIFY(!w.lblBlindsTxt->isVisible());
    // With the blinds hidden, the remaining time gets a label over 150 pixels high.
    QVERIFY(w.lblBlindTimeCount->height() > 150);
}

// Keyboard control, and the seconds entry that blocks the keys while it is open.
void TestFrmTimerSmall::keysAndTheSecondsEntry()
{
    Fixture f;
    const int game = f.addGame();
    const auto clock = f.open(game);
    auto& w = *clock;
    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(w.ActLevel().Level, QStringLiteral("2"));
    QTest::keyClick(&w, Qt::Key_Left);
    QCOMPARE(w.ActLevel().Level, QStringLiteral("1"));
    QTest::keyClick(&w, Qt::Key_Space);
    QVERIFY(w.Running());
    // P stops the clock, as Space starts it.
    QTest::keyClick(&w, Qt::Key_P);
    QVERIFY(!w.Running());
    // The seconds-exact entry stops a running clock, blocks the keys and
    // starts the clock again when its time is taken.
    w.StartStop();
    w.bbnEditblindTime->click();
    QVERIFY(!w.Running());
    QVERIFY(w.dtpDuration->isVisible());
    // With the entry open, Right does not change the level and Escape does not ask to close.
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(w.ActLevel().Level, QStringLiteral("1"));
    QVERIFY(w.isVisible());
    QCOMPARE(f.answers.requests().size(), 0);
    // 21 minutes is longer than the 20-minute level, so Return leaves the entry open.
    w.dtpDuration->setTime(QTime(0, 21, 0));
    QTest::keyClick(w.dtpDuration, Qt::Key_Return);
    QVERIFY(w.dtpDuration->isVisible()); // beyond the level: refused
    w.dtpDuration->setTime(QTime(0, 3, 30));
    QTest::keyClick(w.dtpDuration, Qt::Key_Return);
    QVERIFY(!w.dtpDuration->isVisible());
    QCOMPARE(w.sBlindTime(), QStringLiteral("00:03:30"));
    // An accepted time restarts the clock that the entry stopped.
    QVERIFY(w.Running());
    // With the entry closed, Escape asks the close question, which the fixture answers Yes.
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(f.answers.requests().size(), 1);
    QVERIFY(!w.isVisible());
}

// The state passed to OnChangeStatusSingle switches menu items and the chip panel, and changes the
// window height.
void TestFrmTimerSmall::menuItemsFollowTheSingleClock()
{
    Fixture f;
    const int game = f.addGame();
    const auto clock = f.open(game);
    auto& w = *clock;
    QVERIFY(w.actFullscreen->isEnabled());
    QVERIFY(!w.actRaiseBoth->isEnabled());
    QVERIFY(!w.actShowChips->isEnabled()); // no chips and no chip dialog
    QCOMPARE(w.actStartStop->text(), QStringLiteral("Start Game"));
    QCOMPARE(w.actShowHideMenu->text(), QStringLiteral("Hide Menu"));
    const int height = w.height();
    w.OnChangeStatusSingle(nullptr, true);
    QVERIFY(!w.actFullscreen->isEnabled());
    QVERIFY(w.actRaiseBoth->isEnabled());
    QVERIFY(!w.pnlChipImages->isVisible());
    QVERIFY(w.height() < height);
    w.OnChangeStatusSingle(nullptr, false);
    // false brings back the height from before.
    QCOMPARE(w.height(), height);
    QVERIFY(w.pnlChipImages->isVisible());
    w.actShowHideMenu->trigger();
    QVERIFY(!w.pnlMenu->isVisible());
    QCOMPARE(w.actShowHideMenu->text(), QStringLiteral("Show Menu"));
}

// Width is kept at 1920, the offset −8 moves x to −8, and the height becomes 686.
void TestFrmTimerSmall::arrangedGeometry()
{
    QCOMPARE(TfrmTimerSmall::ArrangedGeometry(QRect(0, 0, 1920, 1040), 292, 31, -8), QRect(-8, 0, 1920, 686));
}

void TestFrmTimerSmall::arrangedWindowFollowsTheFrameMargin()
{
    // The frame margin a window system adds left of the client area moves the
    // arranged window that far left; none gives the work area's edge.
    QCOMPARE(TfrmTimerSmall::FrameOffset(QRect(92, 40, 1936, 1080), QRect(100, 71, 1920, 1041)), -8);
    QCOMPARE(TfrmTimerSmall::FrameOffset(QRect(100, 40, 1920, 1080), QRect(100, 71, 1920, 1041)), 0);
    // On a second monitor at x 1920, the −8 offset places the window at 1912.
    QCOMPARE(TfrmTimerSmall::ArrangedGeometry(QRect(1920, 0, 1920, 1040), 292, 31,
                                              TfrmTimerSmall::FrameOffset(QRect(1912, 0, 10, 10), QRect(1920, 31, 2, 2))),
             QRect(1912, 0, 1920, 686));
}

// The main window makes the clock, starts it for the open set, and locks the set while the clock
// is shown.
void TestFrmTimerSmall::startedFromTheMainWindow()
{
    Fixture f;
    const int game = f.addGame({{"Datum", "2025-03-01"}});
    // Constructing the main window also sets the global clock window.
    frmMain = new TfrmMain;
    QVERIFY(frmTimerSmall);
    QVERIFY(!frmMain->actMainStart->isEnabled()); // no set open
    frmMain->SetMainSet(game);
    QVERIFY(frmMain->actMainStart->isEnabled());
    int closed = 0;
    connect(frmMain, &TfrmMain::mainClockClosed, [&]() { ++closed; });
    // Done before the start action, so the clock that opens does not tick in real time.
    frmTimerSmall->engine().SetTimerEnabled(false);
    frmMain->actMainStart->trigger();
    QVERIFY(frmTimerSmall->isVisible());
    QCOMPARE(frmTimerSmall->ID(), game);
    QCOMPARE(frmTimerSmall->windowTitle(), QStringLiteral("Freitagsturnier"));
    // While the clock is shown the main set cannot be started or changed again.
    QCoreApplication::processEvents();
    QVERIFY(!frmMain->actMainStart->isEnabled());
    QVERIFY(!frmMain->actMainClose->isEnabled());
    QVERIFY(frmTimerSmall->close());
    // Closing the clock emits mainClockClosed once.
    QCOMPARE(closed, 1);
    QCoreApplication::processEvents();
    QVERIFY(frmMain->actMainStart->isEnabled());
    delete frmMain;
    delete frmTimerSmall;
    // The test expects the global to read null once its window is deleted.
    QVERIFY(!frmTimerSmall);
}

// The fitted size grows with the box. It is the largest size that fits, within 3 pixels, for the
// margins checked below.
void TestFrmTimerSmall::clockTextFillsItsBox()
{
    FitLabel l(QStringLiteral("Sans"), false);
    l.resize(400, 100);
    l.setText(QStringLiteral("00:20:00"));
    const int small = l.fittedPixelSize();
    QVERIFY(small > 10);
    l.resize(1600, 400);
    const int large = l.fittedPixelSize();
    QVERIFY(large > 3 * small);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(large);
    // At the fitted size the text fits the 1600-pixel width.
    QVERIFY(QFontMetrics(font).horizontalAdvance(l.text()) <= 1600);
    font.setPixelSize(large + 3);
    // Three pixels larger, the text would use more than 92 % of the width or the font more than 96
    // % of the height.
    QVERIFY(QFontMetrics(font).horizontalAdvance(l.text()) > 1600 * 0.92 || QFontMetrics(font).height() > 400 * 0.96);
}

// Each row is an enabled text colour and its background; the last already has low contrast.
void TestFrmTimerSmall::disabledCaptionsStayReadable_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("back");
    QTest::newRow("black on silver (the menu)") << QColor(Qt::black) << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("black on light grey (a button)") << QColor(Qt::black) << QColor(0xEF, 0xEF, 0xEF);
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("yellow on navy") << QColor(Qt::yellow) << QColor(0, 0, 0x80);
    QTest::newRow("grey on silver, already weak") << QColor(0x70, 0x70, 0x70) << QColor(0xC0, 0xC0, 0xC0);
}

// A dimmed caption keeps at least the minimum contrast, or the enabled contrast if that is lower.
// It is never stronger than enabled.
void TestFrmTimerSmall::disabledCaptionsStayReadable()
{
    QFETCH(QColor, text);
    QFETCH(QColor, back);
    const QColor dimmed = ReadableColor::disabledText(text, back);
    const double enabled = ReadableColor::contrastRatio(text, back);
    const double disabled = ReadableColor::contrastRatio(dimmed, back);
    QVERIFY2(disabled >= std::min(ReadableColor::cMinDisabledContrast, enabled) - 0.01, qPrintable(dimmed.name()));
    QVERIFY(disabled <= enabled + 0.01);
    // Only where the enabled contrast is over twice the minimum must the dimmed one drop below 75
    // % of it. Weak pairs such as grey on silver would otherwise become unreadable.
    if (enabled > 2 * ReadableColor::cMinDisabledContrast)
        QVERIFY2(disabled < enabled * 0.75, qPrintable(dimmed.name())); // it looks disabled
    // The colour the old clock drew its disabled captions in could not be read.
    QVERIFY(ReadableColor::contrastRatio(QColor(0xBE, 0xBE, 0xBE), QColor(0xC0, 0xC0, 0xC0)) < 1.1);
}

// Disabled re-buy and add-on groups on the clock use a dimmed title and ink that still meet the
// minimum contrast.
void TestFrmTimerSmall::disabledControlsOfTheClockLookDisabled()
{
    Fixture f;
    const int game = f.addGame();
    f.addPlayers(game, 3, 0);
    const auto clock = f.open(game);
    auto& w = *clock;
    w.resize(1200, 900);
    // The last level sells neither rebuys nor add-ons.
    w.engine().Resume(8, -1); // level 8, the last: no re-buys, no add-ons
    w.UpdateTimerPanel();
    QVERIFY(!w.grpReBuy->isEnabled());
    QVERIFY(!w.grpAddOn->isEnabled());
    const QColor menuBack = w.pnlMenu->palette().color(QPalette::Window);
    for (QGroupBox* g : {w.grpReBuy, w.grpAddOn}) {
        const QPalette& p = g->palette();
        const QColor title = p.color(QPalette::Disabled, QPalette::WindowText);
        QVERIFY(ReadableColor::contrastRatio(title, menuBack) >= ReadableColor::cMinDisabledContrast - 0.01);
        QVERIFY(title != p.color(QPalette::Active, QPalette::WindowText));
    }
    // The painted counter of a disabled group is drawn dimmed, not as when enabled.
    const auto darkest = [](QWidget* wd) {
        const QImage img = wd->grab().toImage();
        int best = 255;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                best = std::min(best, qGray(img.pixel(x, y)));
        return best;
    };
    const int disabledInk = darkest(w.lblRebuyCount);
    // Row 0 (level 1) sells rebuys, so the same label is painted enabled for comparison.
    w.engine().Resume(0, -1);
    w.UpdateTimerPanel();
    QVERIFY(w.grpReBuy->isEnabled());
    const int enabledInk = darkest(w.lblRebuyCount);
    // The disabled ink is more than 30 grey levels lighter than the enabled ink.
    QVERIFY2(disabledInk > enabledInk + 30, qPrintable(QStringLiteral("%1 %2").arg(disabledInk).arg(enabledInk)));
    QVERIFY(ReadableColor::contrastRatio(QColor(disabledInk, disabledInk, disabledInk), menuBack)
            >= ReadableColor::cMinDisabledContrast - 0.3);
}

// Screen readers get the labels' current text, names for pictures, and names for buttons that have
// no text.
void TestFrmTimerSmall::assistiveTechnologyReadsTheClock()
{
    Fixture f;
    const int game = f.addGame();
    const QByteArray png = [] {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray data;
        QBuffer b(&data);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        return data;
    }();
    // One shown chip, so imgChip[0] holds a picture.
    const int chip = int(f.db.insert(QStringLiteral("INSERT INTO Chips (ChipValue, ChipImage) VALUES (500, ?)"), {png}));
    f.db.exec(QStringLiteral("INSERT INTO ChipsGame (ID_Game, ID_Chip, ShowChip) VALUES (?, ?, 1)"), {game, chip});
    const auto clock = f.open(game);
    auto& w = *clock;
    // Every painted label tells its present text, and follows it.
    const QList<FitLabel*> labels = w.findChildren<FitLabel*>();
    QVERIFY(labels.size() >= 31);
    for (FitLabel* l : labels) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::StaticText);
        // Each painted label gives its current text as its accessible name.
        QCOMPARE(a->text(QAccessible::Name), l->text());
    }
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(w.lblBlindTimeCount);
    QCOMPARE(time->text(QAccessible::Name), QStringLiteral("00:20:00"));
    w.StartStop();
    f.clock.advance(5000);
    w.engine().Poll();
    // The name follows the countdown: 5 s after the start it reads 00:19:55.
    QCOMPARE(time->text(QAccessible::Name), QStringLiteral("00:19:55"));
    // Pictures are graphics with a name; buttons without a text have a name.
    QAccessibleInterface* chipPicture = QAccessible::queryAccessibleInterface(w.imgChip[0]);
    QCOMPARE(chipPicture->role(), QAccessible::Graphic);
    QCOMPARE(chipPicture->text(QAccessible::Name), QStringLiteral("Chip 500"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.imgLogo)->text(QAccessible::Name), QStringLiteral("Logo des Turniers"));
    // If a menu button has no name, its tooltip is printed so it can be found.
    for (QAbstractButton* b : w.pnlMenu->findChildren<QAbstractButton*>())
        QVERIFY2(!QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name).isEmpty(), qPrintable(b->toolTip()));
    // The start button's name follows the running state.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.bbnStart)->text(QAccessible::Name), QStringLiteral("Stop Game"));
}

// QTEST_MAIN creates the application and runs every test slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmTimerSmall)
#include "tst_frmtimersmall.moc"
