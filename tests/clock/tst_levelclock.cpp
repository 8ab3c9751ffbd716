// The level engine driven by a manual monotonic clock.
#include "clock/clocktime.h"
#include "clock/levelclock.h"
#include "core/dmbrelvantix.h"
#include "support/manualclock.h"
#include "support/testprogramfolder.h"

#include <QtTest>

namespace {
// Builds one blind row; blinds and ante default to "-" and both flags to false, so row("Pause",
// time) gives a break row without blinds.
BlindRow row(const QString& level, const QString& time, const QString& sb = QStringLiteral("-"),
             const QString& bb = QStringLiteral("-"), const QString& ante = QStringLiteral("-"), bool rebuy = false,
             bool addon = false)
{
    BlindRow r;
    r.Level = level;
    r.Time = time;
    r.small = sb;
    r.big = bb;
    r.ante = ante;
    r.ReBuy = rebuy;
    r.AddOn = addon;
    return r;
}

// Records what the engine tells the world, in order.
struct Recorder {
    // One line per event, in the order the engine emitted it; the tests compare it whole or filter
    // it by prefix.
    QStringList log;
    // The lambdas capture both this and the clock by reference, so both must stay alive while the
    // clock polls. Events before attach are not logged, which is why each test attaches after
    // Setblindlevel or Resume.
    void attach(LevelClock& c)
    {
        c.fnSoundNewLevel = QStringLiteral("new.wav");
        c.fnSoundLastMinute = QStringLiteral("minute.wav");
        c.fnSoundLastSecond = QStringLiteral("second.wav");
        // The countdown text is read at the moment of the call, so the log shows whether a sound
        // came before or after the level switched, e.g. "sound new.wav at 00:00:00" against "at
        // 00:19:56".
        c.playSound = [this, &c](const QString& s) { log << QStringLiteral("sound %1 at %2").arg(s, c.sBlindTime()); };
        c.raiseWindow = [this, &c]() { log << QStringLiteral("raise at %1").arg(c.sBlindTime()); };
        QObject::connect(&c, &LevelClock::levelChanged, [this, &c]() {
            // ActLevel is read inside the slot, so the entry names the level just entered, e.g.
            // "level Pause 00:10:00".
            log << QStringLiteral("level %1 %2").arg(c.ActLevel().Level, c.sBlindTime());
        });
        QObject::connect(&c, &LevelClock::playChanged, [this](bool p) { log << QStringLiteral("play %1").arg(p); });
        QObject::connect(&c, &LevelClock::lastLevelEnded, [this]() { log << QStringLiteral("end"); });
    }
    // Keeps the entries that begin with the prefix, in log order; "sound" matches all three sound
    // names, "sound minute" only the last-minute one.
    QStringList only(const QString& prefix) const
    {
        QStringList out;
        for (const QString& s : log)
            if (s.startsWith(prefix))
                out << s;
        return out;
    }
};

// 36 levels of 20 minutes with small blind i*100 and big blind i*200, and a ten-minute Pause after
// every sixth level: 41 rows, 12 h 50 min in all.
QList<BlindRow> twelveHours()
{
    QList<BlindRow> rows;
    for (int i = 1; i <= 36; ++i) {
        rows << row(QString::number(i), QStringLiteral("00:20:00"), QString::number(i * 100), QString::number(i * 200));
        // i < 36 keeps a break off the end, so the structure ends on a level.
        if (i % 6 == 0 && i < 36)
            rows << row(QStringLiteral("Pause"), QStringLiteral("00:10:00"));
    }
    return rows; // 36 x 20 min + 5 x 10 min
}
}

class TestLevelClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tickSequenceOfLevelAndBreak();
    void stalledGuiLosesNoTime();
    void twelveHourStructureRunsInOrder_data();
    void twelveHourStructureRunsInOrder();
    void pauseKeepsPartialSecondAndTotalTime();
    void lastLevelStopsAndReports();
    void stepsAtTheEnds_data();
    void stepsAtTheEnds();
    void startWithNoTimeLeftMovesOn();
    void corrections();
    void degreesPerMinute_data();
    void degreesPerMinute();
    void nextLevelAndTimeToBreak();
    void loadBlindsFromDatabase();
    void blindTexts_data();
    void blindTexts();
    void reloadAfterEditingKeepsTime_data();
    void reloadAfterEditingKeepsTime();
    void resumeClampsTheRow();
    void clockTimeTexts();
};

void TestLevelClock::tickSequenceOfLevelAndBreak()
{
    ManualClock mc;
    // The engine is given the ManualClock and its timer is switched off, so time moves only by
    // advance and is seen only when Poll is called.
    LevelClock c(&mc);
    c.SetTimerEnabled(false);
    c.SetRows({row("1", "00:20:00", "100", "200", "25"), row("Pause", "00:10:00"), row("2", "00:20:00", "200", "400")});
    QVERIFY(c.Setblindlevel(0));
    Recorder rec;
    rec.attach(c);
    QCOMPARE(c.BlindTime(), 1200);
    // BreakTime is the time left until the Pause row: here just the 1200 s of level 1.
    QCOMPARE(c.BreakTime(), 1200);
    QCOMPARE(c.NextLevel().small, QStringLiteral("200")); // the break is passed over
    c.Start();
    QVERIFY(c.SessionRunning());
    // 1200 steps of one second each end level 1 exactly.
    for (int s = 0; s < 1200; ++s) {
        mc.advance(1000);
        c.Poll();
        // s counts from zero, so at 599 six hundred seconds have run and 600 remain.
        if (s == 599) { // ten minutes in: the time to break counts down with the level
            QCOMPARE(c.sBlindTime(), QStringLiteral("00:10:00"));
            QCOMPARE(ClockTime::hm(c.BreakTime()), QStringLiteral("00:10"));
        }
    }
    // Start emits play 1; the minute sound comes with 60 s left; each of the last five seconds
    // brings a second sound and then a raise; at zero the new-level sound and then the level
    // change.
    const QStringList expected{
        "play 1",
        "sound minute.wav at 00:01:00",
        "sound second.wav at 00:00:05", "raise at 00:00:05",
        "sound second.wav at 00:00:04", "raise at 00:00:04",
        "sound second.wav at 00:00:03", "raise at 00:00:03",
        "sound second.wav at 00:00:02", "raise at 00:00:02",
        "sound second.wav at 00:00:01", "raise at 00:00:01",
        "sound new.wav at 00:00:00", // played before the new level is set
        "level Pause 00:10:00",
    };
    QCOMPARE(rec.log, expected);
    // The break: full length at once, the countdown runs on into it.
    QVERIFY(c.Running());
    QVERIFY(c.ActLevel().isBreak());
    QCOMPARE(c.BlindTime(), 600);
    QCOMPARE(c.BreakTime(), 600 + 1200); // break plus level 2, no further break
    // The break is row index 1; the total time counts whole minutes, here 20.
    QCOMPARE(c.FintIndexListe(), 1);
    QCOMPARE(c.sessionTime(), 20 * 60);
    // One more second shows the break counting down from its full 600 s.
    mc.advance(1000);
    c.Poll();
    QCOMPARE(c.sBlindTime(), QStringLiteral("00:09:59"));
}

void TestLevelClock::stalledGuiLosesNoTime()
{
    ManualClock mc;
    LevelClock c(&mc);
    c.SetTimerEnabled(false);
    // A level of 70 s, so the last-minute mark falls 10 s in.
    c.SetRows({row("1", "00:01:10"), row("2", "00:20:00")});
    c.Setblindlevel(0);
    Recorder rec;
    rec.attach(c);
    c.Start();
    // 7.4 s run: seven whole seconds are off, 70 − 7 = 63 s left; the 400 ms are carried.
    mc.advance(7400); // 00:01:03 and 400 ms into the next second
    c.Poll();
    QCOMPARE(c.sBlindTime(), QStringLiteral("00:01:03"));
    rec.log.clear();
    // The GUI thread stalls for 5 seconds across the last-minute mark.
    mc.advance(5000);
    // Now 12.4 s have run, 70 − 12 = 58; the 60 s mark was crossed between two polls.
    c.Poll();
    QCOMPARE(c.sBlindTime(), QStringLiteral("00:00:58"));
    QVERIFY(rec.only("sound").isEmpty()); // the minute sound is stale: not replayed
    // The next second comes on time: the 400 ms already run are not lost.
    mc.advance(599);
    // 12.999 s have run: still 58.
    c.Poll();
    QCOMPARE(c.sBlindTime(), QStringLiteral("00:00:58"));
    mc.advance(1);
    c.Poll();
    QCOMPARE(c.sBlindTime(), QStringLiteral("00:00:57"));
    // A stall across the end of the level: the level changes, the time of the
    // new level counts from the moment the old one ended.
    mc.advance(56000); // 00:00:01
    c.Poll();
    rec.log.clear();
    // Five more seconds reach 74 s; the level ended at 70 s, so 4 s of level 2 are gone, 1196
    // left. The level signal comes first, then the new-level sound with the new countdown.
    mc.advance(5000);
    c.Poll();
    QCOMPARE(c.ActLevel().Level, QStringLiteral("2"));
    QCOMPARE(c.BlindTime(), 1200 - 4);
    QCOMPARE(rec.log, QStringList({"level 2 00:20:00", "sound new.wav at 00:19:56"}));
}

void TestLevelClock::twelveHourStructureRunsInOrder_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("every second") << 1000;
    QTest::newRow("every 7.3 seconds") << 7300;
    // Thirteen hours in one Poll must still pass through every row in order.
    QTest::newRow("all at once") << 13 * 3600 * 1000;
}

void TestLevelClock::twelveHourStructureRunsInOrder()
{
    QFETCH(int, step);
    ManualClock mc;
    LevelClock c(&mc);
    c.SetTimerEnabled(false);
    c.SetRows(twelveHours());
    c.Setblindlevel(0);
    Recorder rec;
    rec.attach(c);
    QList<int> levels;
    connect(&c, &LevelClock::levelChanged, [&]() { levels << c.FintIndexListe(); });
    c.Start();
    // (36 × 20 + 5 × 10) min = 770 min = 46,200,000 ms, when the last level ends.
    const qint64 total = (36 * 20 + 5 * 10) * 60 * 1000LL;
    qint64 run = 0;
    // The 14-hour cap ends the loop even if the clock never stops.
    while (c.Running() && run < 14 * 3600 * 1000LL) {
        mc.advance(step);
        run += step;
        c.Poll();
        // Only before the total has run must it still be running; a 7.3 s step can overshoot the
        // end.
        if (run < total)
            QVERIFY(c.Running());
    }
    QVERIFY(!c.Running());
    // 41 rows give 40 changes, indexes 1 to 40.
    QCOMPARE(levels.size(), 40); // every row after the first was reached, in order
    for (int i = 0; i < levels.size(); ++i)
        QCOMPARE(levels.at(i), i + 1);
    QCOMPARE(c.FintIndexListe(), 40);
    QCOMPARE(c.BlindTime(), 0);
    QCOMPARE(rec.only("end").size(), 1);
    // Exactly one stop and one end signal.
    QCOMPARE(rec.only("play 0").size(), 1);
    // The total time goes on after the last level; it counted every minute.
    QCOMPARE(c.sessionTime(), int((run / 60000) * 60 % 86400));
    if (step == 1000) {
        // With one-second steps every row, breaks included, lasts long enough for one minute sound
        // and five raises; the new-level sound comes 40 times, as many as level changes.
        QCOMPARE(rec.only("sound minute").size(), 41);
        QCOMPARE(rec.only("raise").size(), 41 * 5);
        QCOMPARE(rec.only("sound new").size(), 40);
    }
}

void TestLevelClock::pauseKeepsPartialSecondAndTotalTime()
{
    ManualClock mc;
    LevelClock c(&mc);
    c.SetTimerEnabled(false);
    // One level of an hour: 3600 s.
    c.SetRows({row("1", "01:00:00")});
    c.Setblindlevel(0);
    int remainingRun = 3600;
    qint64 wall = 0;
    // Many short runs of 600 ms with long pauses: every 1000 ms of running
    // time is exactly one second off the clock.
    for (int cycle = 0; cycle < 10; ++cycle) {
        // Each cycle runs 600 ms and then pauses 20 s; the Poll during the pause must take nothing
        // off the level.
        c.Start();
        mc.advance(600);
        wall += 600;
        c.Poll();
        c.Stop();
        mc.advance(20000);
        wall += 20000;
        c.Poll();
    }
    remainingRun -= 6; // 10 x 600 ms = 6 s
    // 6000 ms of running is exactly 6 s: the 600 ms parts add up instead of being dropped or
    // rounded per run.
    QCOMPARE(c.BlindTime(), remainingRun);
    // The total time ran on through every pause.
    QCOMPARE(c.sessionTime(), int(wall / 60000) * 60);
    // Stop in the middle of a second and continue: the second ends 400 ms later.
    c.Start();
    mc.advance(600);
    c.Poll();
    c.Stop();
    // 600 ms do not finish a second.
    QCOMPARE(c.BlindTime(), remainingRun);
    c.Start();
    mc.advance(399);
    c.Poll();
    // With the earlier 600 ms, 999 ms of this second have run.
    QCOMPARE(c.BlindTime(), remainingRun);
    mc.advance(1);
    c.Poll();
    QCOMPARE(c.BlindTime(), remainingRun - 1);
    // Only closing stops the total time; minutes run so far are kept.
    c.StopSession();
    // Read after StopSession, so the ten minutes polled later must not change it.
    const int session = c.sessionTime();
    mc.advance(10 * 60000);
    c.Poll();
    QCOMPARE(c.sessionTime(), session);
}

void TestLevelClock::lastLevelStopsAndReports()
{
    ManualClock mc;
    LevelClock c(&mc);
    c.SetTimerEnabled(false);
    // Two 10 s levels; 25 one-second polls go 5 s past the end at 20 s.
    c.SetRows({row("1", "00:00:10"), row("2", "00:00:10")});
    c.Setblindlevel(0);
    Recorder rec;
    rec.attach(c);
    c.Start();
    for (int i = 0; i < 25; ++i) {
        mc.advance(1000);
        c.Poll();
    }
    QVERIFY(!c.Running());
    QCOMPARE(c.sBlindTime(), QStringLiteral("00:00:00"));
    // At the last level nothing remains, so the time to break is 0.
    QCOMPARE(c.BreakTime(), 0);
    QCOMPARE(c.FintIndexListe(), 1);
    // Only the change into level 2; the end of level 2 is not a level change.
    QCOMPARE(rec.only("level"), QStringList({"level 2 00:00:10"}));
    // The last two events: stop, then end.
    QCOMPARE(rec.log.mid(rec.log.size() - 2), QStringList({"play 0", "end"}));
    QVERIFY(c.SessionRunning()); // the total time goes on
    // Starting again at the last level with nothing left does nothing.
    rec.log.clear();
    // Start at the last level with no time left neither moves nor emits anything.
    c.Start();
    QVERIFY(!c.Running());
    QVERIFY(rec.log.isEmpty());
}

void TestLevelClock::stepsAtTheEnds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedRemaining");
    QTest::addColumn<bool>("expectedRunning");
    // A move that would leave the row range does nothing: row, remaining time and running stay,
    // and no sound or level signal is emitted.
    QTest::newRow("back at the first level, time left") << 0 << -1 << 300 << 0 << 300 << true;
    QTest::newRow("on at the last level, time left") << 2 << 1 << 300 << 2 << 300 << true;
    // From row 1, +2 gives 3, past the last index 2, so this too does nothing.
    QTest::newRow("two on from the middle, time left") << 1 << 2 << 300 << 1 << 300 << true;
    QTest::newRow("zero delta, time left") << 1 << 0 << 300 << 1 << 300 << true;
    // A real move gives the new row its full 600 s and keeps the clock running.
    QTest::newRow("forward") << 0 << 1 << 300 << 1 << 600 << true;
    QTest::newRow("back") << 2 << -1 << 300 << 1 << 600 << true;
    QTest::newRow("two back") << 2 << -2 << 300 << 0 << 600 << true;
}

void TestLevelClock::stepsAtTheEnds()
{
    QFETCH(int, row);
    QFETCH(int, delta);
    QFETCH(int, remaining);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedRemaining);
    QFETCH(bool, expectedRunning);
    ManualClock mc;
    LevelClock c(&mc);
    c.SetTimerEnabled(false);
    c.SetRows({::row("1", "00:10:00"), ::row("2", "00:10:00"), ::row("3", "00:10:00")});
    // Resume sets the row and its remaining seconds directly; Start comes before attach, so play 1
    // is not in the log.
    c.Resume(row, remaining);
    c.Start();
    Recorder rec;
    rec.attach(c);
    c.SkipLevel(delta);
    QCOMPARE(c.FintIndexListe(), expectedRow);
    QCOMPARE(c.BlindTime(), expectedRemaining);
    QCOMPARE(c.Running(), expectedRunning);
    const bool moved = expectedRow != row;
    // Sound and level signal only when the row changed.
    QCOMPARE(rec.only("sound new").size(), moved ? 1 : 0);
    QCOMPARE(rec.only("level").size(), moved ? 1 : 0);
}

void TestLevelClock::startWithNoTimeLeftMovesOn()
{
    ManualClock mc;
    LevelClock c(&mc);
    c.SetTimerEnabled(false);
    c.SetRows({row("1", "00:10:00"), row("2", "00:15:00")});
    // Row 0 with nothing left.
    c.Resume(0, 0);
    Recorder rec;
    rec.attach(c);
    c.Start();
    QVERIFY(c.Running());
    QCOMPARE(c.FintIndexListe(), 1);
    QCOMPARE(c.BlindTime(), 900);
    // Start first moves on: the new-level sound at zero, the change to level 2 with its full 900
    // s, and only then play 1.
    QCOMPARE(rec.log, QStringList({"sound new.wav at 00:00:00", "level 2 00:15:00", "play 1"}));
}

void TestLevelClock::corrections()
{
    ManualClock mc;
    LevelClock c(&mc);
    c.SetTimerEnabled(false);
    // Lengths 1200, 1230 and 40 s; there is no Pause row, so BreakTime runs to the end of all
    // rows.
    c.SetRows({row("1", "00:20:00"), row("2", "00:20:30"), row("3", "00:00:40")});
    c.Resume(0, 12 * 60 + 34);
    // 754 s is 12 whole minutes left, and 20 − 12 = 8.
    QCOMPARE(c.Position(), 8);
    QCOMPARE(c.BreakTime(), 754 + 1230 + 40);
    // Five minutes elapsed gives 15 whole minutes left but keeps the 34 s: 15 × 60 + 34 = 934.
    c.SetElapsedMinutes(5);
    QCOMPARE(c.sBlindTime(), QStringLiteral("00:15:34"));
    QCOMPARE(c.BreakTime(), 934 + 1230 + 40);
    QCOMPARE(c.Position(), 5);
    // FintMinute for 20 minutes is 360 / 20 = 18, so 5 × 18 = 90 degrees.
    QCOMPARE(c.PieDegrees(), 5 * 18);
    // Seconds-exact entry: up to the level's whole minutes.
    c.Setblindlevel(1);
    // Row 1 is 20:30 with 20 whole minutes, so 1200 s is the limit.
    QVERIFY(c.SetRemainingSeconds(20 * 60));
    QCOMPARE(c.BlindTime(), 1200);
    // One second above the limit is refused and the time stays.
    QVERIFY(!c.SetRemainingSeconds(20 * 60 + 1));
    QCOMPARE(c.BlindTime(), 1200);
    // A level shorter than a minute has no minutes to set and no pie steps.
    c.Setblindlevel(2);
    QCOMPARE(c.blindTimeLength(), 0);
    QCOMPARE(c.FintMinute(), 0);
    QCOMPARE(c.Position(), 0);
    QCOMPARE(c.PieDegrees(), 0);
    // With no whole minutes the elapsed entry leaves the 40 s untouched.
    c.SetElapsedMinutes(3);
    QCOMPARE(c.BlindTime(), 40);
    // Refused although below 40 s, since the limit is 0 whole minutes.
    QVERIFY(!c.SetRemainingSeconds(30));
}

void TestLevelClock::degreesPerMinute_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("degrees");
    // Degrees are 360 over the whole minutes: 360 / 20 = 18.
    QTest::newRow("20 min") << "00:20:00" << 20 << 18;
    // 360 / 16 = 22.5 rounds to the even 22; likewise 360 / 80 = 4.5 gives 4.
    QTest::newRow("16 min, half to even") << "00:16:00" << 16 << 22;
    QTest::newRow("80 min, half to even") << "01:20:00" << 80 << 4;
    // 360 / 7 = 51.43 gives 51.
    QTest::newRow("7 min") << "00:07:00" << 7 << 51;
    // Seconds beyond the whole minutes are ignored.
    QTest::newRow("20 min 30 s") << "00:20:30" << 20 << 18;
    QTest::newRow("30 s") << "00:00:30" << 0 << 0;
    // A time that does not parse, like an empty one, gives zero minutes and zero degrees.
    QTest::newRow("unreadable") << "zwanzig" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void TestLevelClock::degreesPerMinute()
{
    QFETCH(QString, time);
    QFETCH(int, minutes);
    QFETCH(int, degrees);
    // Built without a clock; nothing here depends on time passing.
    LevelClock c;
    c.SetTimerEnabled(false);
    c.SetRows({row("1", time)});
    QVERIFY(c.Setblindlevel(0));
    QCOMPARE(c.blindTimeLength(), minutes);
    QCOMPARE(c.FintMinute(), degrees);
    // The pie angle stays within one full turn in every row, including zero minutes.
    QVERIFY(c.PieDegrees() >= 0 && c.PieDegrees() <= 360);
}

void TestLevelClock::nextLevelAndTimeToBreak()
{
    LevelClock c;
    c.SetTimerEnabled(false);
    // Row 0 a level, row 1 a Pause, rows 2 and 3 levels.
    c.SetRows({row("4", "00:20:00", "300", "600", "50"), row("Pause", "00:15:00"), row("5", "00:25:00", "400", "800", "100"),
               row("6", "00:30:00", "500", "1000")});
    QVERIFY(c.Setblindlevel(0));
    // NextLevel passes over the Pause to row 2 and carries its length in BlindTime.
    QCOMPARE(c.NextLevel().BlindTime, QStringLiteral("00:25:00"));
    QCOMPARE(c.NextLevel().small + " / " + c.NextLevel().big, QStringLiteral("400 / 800"));
    QCOMPARE(c.NextLevel().ante, QStringLiteral("100"));
    // The next level's Level text stays empty.
    QVERIFY(c.NextLevel().Level.isEmpty());
    // From row 0 the Pause comes next, so only the 1200 s of row 0 count.
    QCOMPARE(c.BreakTime(), 1200);
    QVERIFY(c.Setblindlevel(2));
    QCOMPARE(c.BreakTime(), 1500 + 1800); // no break follows: all remaining levels
    QVERIFY(c.Setblindlevel(3));
    // At the last row the fields of the next level are "-".
    QCOMPARE(c.NextLevel().BlindTime, QStringLiteral("-"));
    QCOMPARE(c.NextLevel().small, QStringLiteral("-"));
    // Out-of-range indexes are refused and leave row 3 current.
    QVERIFY(!c.Setblindlevel(4));
    QVERIFY(!c.Setblindlevel(-1));
    QCOMPARE(c.ActLevel().Level, QStringLiteral("6"));
}

void TestLevelClock::loadBlindsFromDatabase()
{
    TestProgramFolder folder;
    TdmBrelvantix* dm = folder.openDatabase();
    Db& db = dm->db();
    const auto add = [&](int game, int nr, const QString& level, const QString& time, const QVariant& sb,
                         const QVariant& bb, const QVariant& ante, bool rebuy, bool addon) {
        db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn) "
                               "VALUES (?,?,?,?,?,?,?,?,?)"),
                {game, nr, level, time, sb, bb, ante, rebuy, addon});
    };
    // Game 7 is inserted with Nr 2, 1, 3; loading returns the rows ordered by Nr.
    add(7, 2, "2", "00:20:00", "12500", "25000", "", false, true);
    add(7, 1, "1", "00:15:00", "100", "200", "-", true, false);
    // The Pause row has NULL blinds and ante.
    add(7, 3, "Pause", "00:10:00", QVariant(), QVariant(), QVariant(), false, false);
    // In game 8 the row Nr 1 has a big blind that is not a number; Nr 0 comes first in order.
    add(8, 1, "1", "00:15:00", "100", "zweihundert", "25", false, false);
    add(8, 0, "0", "00:05:00", "50", "100", "", false, false);

    LevelClock c;
    c.SetTimerEnabled(false);
    QCOMPARE(c.LoadBlinds(db, 7), LevelClock::LoadOk);
    QCOMPARE(c.Rows().size(), 3);
    QCOMPARE(c.Rows().at(0).small, QStringLiteral("100"));
    // A "-" ante is kept as "-".
    QCOMPARE(c.Rows().at(0).ante, QStringLiteral("-"));
    QVERIFY(c.Rows().at(0).ReBuy);
    QCOMPARE(c.Rows().at(1).small, QStringLiteral("12,5K")); // never rounded
    QCOMPARE(c.Rows().at(1).big, QStringLiteral("25K"));
    QVERIFY(c.Rows().at(1).AddOn);
    QCOMPARE(c.Rows().at(2).Level, QStringLiteral("Pause"));
    c.Setblindlevel(0);
    // Row 0 has ReBuy set and AddOn not set.
    QVERIFY(c.ReBuyAllowed());
    QVERIFY(!c.AddOnAllowed());

    // A blind that is not a number ends the loading; what was read stays.
    QCOMPARE(c.LoadBlinds(db, 8), LevelClock::LoadError);
    // Nr 0 is loaded whole; Nr 1 keeps its small blind but its big blind and ante stay empty.
    QCOMPARE(c.Rows().size(), 2);
    QCOMPARE(c.Rows().at(0).Level, QStringLiteral("0"));
    QCOMPARE(c.Rows().at(1).small, QStringLiteral("100"));
    QVERIFY(c.Rows().at(1).big.isEmpty());
    QVERIFY(c.Rows().at(1).ante.isEmpty());

    // No rows: one five-minute level without blinds.
    QCOMPARE(c.LoadBlinds(db, 9), LevelClock::LoadOk);
    QCOMPARE(c.Rows().size(), 1);
    QCOMPARE(c.Rows().at(0).Time, QStringLiteral("00:05:00"));
    QCOMPARE(c.Rows().at(0).small, QStringLiteral("-"));

    // No game: nothing changes.
    QCOMPARE(c.LoadBlinds(db, 0), LevelClock::LoadInvalidId);
    QCOMPARE(c.Rows().size(), 1);

    // A database error before the first row: the default row.
    db.beforeExec = [](const QString& sql) {
        if (sql.contains(QLatin1String("Blinds")))
            throw DbError(QStringLiteral("locked"));
    };
    QCOMPARE(c.LoadBlinds(db, 7), LevelClock::LoadError);
    QCOMPARE(c.Rows().size(), 1);
    // The default row is named "1".
    QCOMPARE(c.Rows().at(0).Level, QStringLiteral("1"));
    // Clears the hook so the database works again for later use.
    db.beforeExec = nullptr;
}

void TestLevelClock::blindTexts_data()
{
    QTest::addColumn<QString>("blind");
    QTest::addColumn<QString>("shown");
    // Shortened with no decimals these would round.
    QTest::newRow("12.500") << "12500" << "12,5K";
    QTest::newRow("10.100") << "10100" << "10,1K";
    // 10001 gives 10,001K with three decimals instead of a rounded 10K.
    QTest::newRow("10.001") << "10001" << "10,001K";
    QTest::newRow("999.999") << "999999" << "999,999K";
    // From a million M is used: 1.25 million gives 1,25M.
    QTest::newRow("1.250.000") << "1250000" << "1,25M";
    QTest::newRow("1.500.000") << "1500000" << "1,5M";
    QTest::newRow("2.500.000") << "2500000" << "2,5M";
    QTest::newRow("1.000.001") << "1000001" << "1,000001M";
    // 2147483640 / 1,000,000 = 2147.48364.
    QTest::newRow("the largest shortened") << "2147483640" << "2147,48364M";
    // Already exact: as they were.
    QTest::newRow("15.000") << "15000" << "15K";
    QTest::newRow("10.000") << "10000" << "10K";
    QTest::newRow("999.000") << "999000" << "999K";
    QTest::newRow("2.000.000") << "2000000" << "2M";
    // Below 10,000 there is no K: 9999 and 2500 stay as they are.
    QTest::newRow("9.999") << "9999" << "9999";
    QTest::newRow("2.500") << "2500" << "2500";
    QTest::newRow("0") << "0" << "0";
    QTest::newRow("negative") << "-20500" << "-20500";
    // 2147483647 is kept unshortened.
    QTest::newRow("above the shortened") << "2147483647" << "2147483647";
    // Empty and "-" both show as "-".
    QTest::newRow("none") << "" << "-";
    QTest::newRow("dash") << "-" << "-";
}

void TestLevelClock::blindTexts()
{
    QFETCH(QString, blind);
    QFETCH(QString, shown);
    bool ok = false;
    QCOMPARE(LevelClock::BlindStr(blind, &ok), shown);
    // ok is set to true for every row, the empty and negative ones included.
    QVERIFY(ok);
}

void TestLevelClock::reloadAfterEditingKeepsTime_data()
{
    QTest::addColumn<QString>("newLength");
    QTest::addColumn<int>("expected");
    // Resume leaves 720 s of row 1; a new length above 720 keeps the 720 s, a shorter one restarts
    // the row at its new full length, 600.
    QTest::newRow("longer: keeps 12:00") << "00:15:00" << 720;
    QTest::newRow("shorter: restarts") << "00:10:00" << 600;
    // Equal: the restart gives the full 720, the same value as kept.
    QTest::newRow("equal: restarts") << "00:12:00" << 720;
}

void TestLevelClock::reloadAfterEditingKeepsTime()
{
    QFETCH(QString, newLength);
    QFETCH(int, expected);
    LevelClock c;
    c.SetTimerEnabled(false);
    c.SetRows({row("1", "00:20:00"), row("2", "00:20:00")});
    c.Resume(1, 720);
    QVERIFY(c.ReloadKeepingTime({row("1", "00:20:00"), row("2", newLength)}));
    QCOMPARE(c.BlindTime(), expected);
    QCOMPARE(c.FintIndexListe(), 1);
    // Rows deleted below the current one: the new last row.
    QVERIFY(c.ReloadKeepingTime({row("1", "00:30:00")}));
    QCOMPARE(c.FintIndexListe(), 0);
    QCOMPARE(c.BlindTime(), expected);
}

void TestLevelClock::resumeClampsTheRow()
{
    LevelClock c;
    c.SetTimerEnabled(false);
    c.SetRows({row("1", "00:20:00"), row("2", "00:20:00"), row("3", "00:20:00")});
    // Index 9 is clamped to the last row, 2, and the 100 s are kept.
    QVERIFY(c.Resume(9, 100));
    QCOMPARE(c.FintIndexListe(), 2);
    QCOMPARE(c.BlindTime(), 100);
    QVERIFY(c.Resume(-3, -1)); // no saved time: full length
    // A negative index is clamped to row 0.
    QCOMPARE(c.FintIndexListe(), 0);
    QCOMPARE(c.BlindTime(), 1200);
}

void TestLevelClock::clockTimeTexts()
{
    // 432 s gives 00:07:12.
    QCOMPARE(ClockTime::hms(7 * 60 + 12), QStringLiteral("00:07:12"));
    // Negative seconds show as zero.
    QCOMPARE(ClockTime::hms(-5), QStringLiteral("00:00:00"));
    // 90,001 s shows as 01:00:01: the hours wrap at 24.
    QCOMPARE(ClockTime::hms(25 * 3600 + 1), QStringLiteral("01:00:01"));
    // hm drops the seconds: 5759 s gives 01:35.
    QCOMPARE(ClockTime::hm(95 * 60 + 59), QStringLiteral("01:35"));
    QCOMPARE(ClockTime::parse(QStringLiteral("01:35:00")), 95 * 60);
    // Two fields are accepted as hh:mm.
    QCOMPARE(ClockTime::parse(QStringLiteral("00:00")), 0);
    // Fields without leading zeros: 3600 + 120 + 3 = 3723.
    QCOMPARE(ClockTime::parse(QStringLiteral("1:2:3")), 3723);
    // Dots, minutes above 59 and a null text all give -1.
    QCOMPARE(ClockTime::parse(QStringLiteral("12.05.2025")), -1);
    QCOMPARE(ClockTime::parse(QStringLiteral("00:61:00")), -1);
    QCOMPARE(ClockTime::parse(QString()), -1);
}

QTEST_MAIN(TestLevelClock)
#include "tst_levelclock.moc"
