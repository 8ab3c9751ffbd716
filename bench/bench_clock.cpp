// Cost of the level clock: one engine tick, one full refresh of each clock
// window (the main event at 1920x1080, the single table at 790x292, offscreen),
// an accelerated hour that must not drift, and twelve accelerated hours of both
// clocks side by side, neither drifting.
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/dmbrelvantix.h"
#include "support/manualclock.h"
#include "support/qtbenchmarkmain.h"
#include "support/recordingsoundplayer.h"
#include "support/testprogramfolder.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

namespace {
QList<BlindRow> longStructure(const QString& length = QStringLiteral("00:20:00"))
{
    QList<BlindRow> rows;
    for (int i = 1; i <= 200; ++i) {
        BlindRow r;
        r.Level = QString::number(i);
        r.Time = length;
        r.small = QString::number(i * 100);
        r.big = QString::number(i * 200);
        rows << r;
        if (i % 4 == 0) {
            BlindRow b;
            b.Level = QStringLiteral("Pause");
            b.Time = QStringLiteral("00:10:00");
            rows << b;
        }
    }
    return rows;
}

int addGame(Db& db)
{
    const int game = int(db.insert(QStringLiteral(
        "INSERT INTO Games (Name_Tournament, BuyIn, Rebuy, AddOn, BuyInPrice, ReBuyPrice, AddOnPrice, PricePoint, "
        "ShowPrices, ReBuyCount, AddOnCount) VALUES ('Benchmark', 10000, 10000, 15000, '20,00', '20,00', '10,00', 1, 1, 7, 12)")));
    for (int i = 1; i <= 30; ++i)
        db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn) "
                               "VALUES (?, ?, ?, '00:20:00', ?, ?, ?, 1, 0)"),
                {game, i, QString::number(i), i * 100, i * 200, i * 25});
    for (int i = 0; i < 60; ++i) {
        const int pid = int(db.insert(QStringLiteral("INSERT INTO PlayersAll (Name, PreName) VALUES ('N', 'V')")));
        db.exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer) VALUES (?, ?, 0)"), {game, pid});
    }
    const QStringList shares{"30", "20", "14", "10", "8", "6", "5", "4", "3"};
    for (int i = 0; i < shares.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, WinPercent) VALUES (?, ?, ?)"), {game, i + 1, shares[i]});
    return game;
}
}

// One second of the countdown: the engine catches up one second and reports it.
static void BM_EngineTick(benchmark::State& state)
{
    ManualClock clock;
    LevelClock engine(&clock);
    engine.SetTimerEnabled(false);
    engine.SetRows(longStructure());
    engine.Setblindlevel(0);
    engine.Start();
    for (auto _ : state) {
        clock.advance(1000);
        engine.Poll();
        if (!engine.Running() || engine.FintIndexListe() > 200) {
            state.PauseTiming();
            engine.Resume(0, -1);
            engine.Start();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(engine.BlindTime());
}
BENCHMARK(BM_EngineTick);

// One second of a clock window at the given size: the tick updates every
// label, then the whole window is painted.
template <typename Window>
static void refreshWindow(benchmark::State& state, QSize size)
{
    TestProgramFolder folder;
    Db& db = folder.openDatabase()->db();
    RecordingSoundPlayer sounds;
    ManualClock clock;
    const int game = addGame(db);
    {
        Window w(nullptr, &clock);
        w.engine().SetTimerEnabled(false);
        w.SetID(game);
        w.show();
        if (size.isValid())
            w.resize(size);
        w.engine().Start();
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : state) {
            clock.advance(1000);
            w.engine().Poll();
            QPainter p(&image);
            w.render(&p);
        }
        w.engine().Stop();
        w.hide();
    }
    folder.closeDatabase();
}

// The main-event clock at 1920x1080.
static void BM_WindowRefresh1080p(benchmark::State& state)
{
    refreshWindow<TfrmTimerSmall>(state, QSize(1920, 1080));
}
BENCHMARK(BM_WindowRefresh1080p)->Unit(benchmark::kMillisecond);

// The single-table clock at its design size 790x292.
static void BM_SingleWindowRefresh(benchmark::State& state)
{
    refreshWindow<TfrmSingleTimerSmall>(state, QSize());
}
BENCHMARK(BM_SingleWindowRefresh)->Unit(benchmark::kMillisecond);

namespace {
// Where a clock started at row 0 stands after `seconds` of running: the row and
// the seconds left of it.
std::pair<int, int> expectedPlace(const LevelClock& engine, qint64 seconds)
{
    int row = 0;
    while (row < engine.Rows().size() && seconds >= engine.RowSeconds(row)) {
        seconds -= engine.RowSeconds(row);
        ++row;
    }
    return {row, int(engine.RowSeconds(row) - seconds)};
}
}

// Twelve hours of both clocks on one monotonic clock (20- and 15-minute levels
// with breaks), polled at irregular moments; the main clock pauses 10 minutes
// every 2 hours. Each must stand exactly where its running time puts it.
static void BM_TwelveHoursBothClocksNoDrift(benchmark::State& state)
{
    std::mt19937 random(815);
    std::uniform_int_distribution<int> step(200, 3000);
    double drift = 0;
    for (auto _ : state) {
        ManualClock clock;
        LevelClock main(&clock);
        LevelClock single(&clock);
        for (LevelClock* e : {&main, &single})
            e->SetTimerEnabled(false);
        main.SetRows(longStructure());
        single.SetRows(longStructure(QStringLiteral("00:15:00")));
        main.Setblindlevel(0);
        single.Setblindlevel(0);
        main.Start();
        single.Start();
        const qint64 total = 12LL * 3600 * 1000;
        qint64 elapsed = 0;
        qint64 mainPaused = 0;
        while (elapsed < total) {
            const bool mainRan = main.Running();
            const int s = int(std::min<qint64>(step(random), total - elapsed));
            clock.advance(s);
            elapsed += s;
            main.Poll();
            single.Poll();
            // From each second hour on, 10 minutes of pause for the main clock.
            const qint64 inCycle = elapsed % (2 * 3600 * 1000);
            const bool pause = inCycle >= 3600 * 1000 && inCycle < 3600 * 1000 + 600 * 1000;
            if (pause && main.Running()) {
                main.Stop();
            } else if (!pause && !main.Running()) {
                main.Start();
            }
            if (!mainRan)
                mainPaused += s;
        }
        main.Poll();
        const auto [mainRow, mainLeft] = expectedPlace(main, (total - mainPaused) / 1000);
        const auto [singleRow, singleLeft] = expectedPlace(single, total / 1000);
        drift = std::abs(main.FintIndexListe() - mainRow) * 100000 + std::abs(main.BlindTime() - mainLeft)
            + std::abs(single.FintIndexListe() - singleRow) * 100000 + std::abs(single.BlindTime() - singleLeft);
    }
    state.counters["drift_seconds"] = drift;
}
BENCHMARK(BM_TwelveHoursBothClocksNoDrift)->Unit(benchmark::kMillisecond);

// One hour of play in accelerated time, polled at irregular moments (between
// 0.2 and 3 seconds, as a busy GUI thread would): the clock must show exactly
// one hour less, with every level change in place.
static void BM_OneHourNoDrift(benchmark::State& state)
{
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> step(200, 3000);
    double drift = 0;
    for (auto _ : state) {
        ManualClock clock;
        LevelClock engine(&clock);
        engine.SetTimerEnabled(false);
        engine.SetRows(longStructure());
        engine.Setblindlevel(0);
        int levels = 0;
        QObject::connect(&engine, &LevelClock::levelChanged, [&]() { ++levels; });
        engine.Start();
        qint64 elapsed = 0;
        while (elapsed < 3600 * 1000) {
            const int s = std::min<qint64>(step(random), 3600 * 1000 - elapsed);
            clock.advance(s);
            elapsed += s;
            engine.Poll();
        }
        // Three 20-minute levels: level 4 just began with its full length.
        const int expectedRow = 3;
        const int shown = engine.FintIndexListe() == expectedRow ? engine.BlindTime() : -1;
        drift = std::abs(1200 - shown) + std::abs(levels - 3);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["drift_seconds"] = drift;
}
BENCHMARK(BM_OneHourNoDrift)->Unit(benchmark::kMillisecond);

BX_QT_BENCHMARK_MAIN()
