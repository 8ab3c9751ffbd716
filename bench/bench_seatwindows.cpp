// Speed of the seating windows with 1,000 players at 100 tables (10 seats and a
// dealer each) on a real database file, the display at 1920 × 1080: a redraw
// with the grid rebuilt and painted, one drop with reload, rebuild and paint,
// and opening the player-out dialog. Each should stay under 40 ms.
#include "clock/frmseatopen.h"
#include "clock/frmseatsdistrib.h"
#include "clock/seatgrid.h"
#include "core/db.h"
#include "support/msgdialogscript.h"
#include "support/qtbenchmarkmain.h"
#include "support/seatingfixture.h"

#include <QPushButton>
#include <QSpinBox>
#include <benchmark/benchmark.h>

namespace {
QStringList hundredTables(bool lastSeatFree)
{
    QStringList tables;
    for (int t = 0; t < 100; ++t)
        tables << (lastSeatFree && t == 99 ? QStringLiteral("DPPPPPPPPP.") : QStringLiteral("DPPPPPPPPPP"));
    return tables;
}

void showDisplay(TfrmSeatsDistrib& w, int game)
{
    w.Screens = [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; };
    w.SetID(game);
    w.show();
    w.setGeometry(0, 0, 1920, 1080);
    w.repaint();
}

void BM_RedrawRebuildRepaint(benchmark::State& state)
{
    GameFixture f(10, 1000, 100);
    seatTables(f, hundredTables(false));
    MsgDialogScript quiet;
    TfrmSeatsDistrib w;
    showDisplay(w, f.game());
    for (auto _ : state) {
        w.bbnChangeSeats->click(); // redraw in order, store, rebuild the grid
        w.repaint();
    }
}
BENCHMARK(BM_RedrawRebuildRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DropReloadRebuildRepaint(benchmark::State& state)
{
    GameFixture f(10, 1000, 100);
    seatTables(f, hundredTables(true));
    MsgDialogScript quiet;
    TfrmSeatsDistrib w;
    showDisplay(w, f.game());
    bool back = false;
    for (auto _ : state) {
        // Table 100's last seat and back: every drop reloads, moves, rebuilds.
        const bool ok = back ? w.sgDistribution->DropAt(QPoint(100, 11), QPoint(100, 10))
                             : w.sgDistribution->DropAt(QPoint(100, 10), QPoint(100, 11));
        if (!ok)
            state.SkipWithError("drop refused");
        w.repaint();
        back = !back;
    }
}
BENCHMARK(BM_DropReloadRebuildRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenPlayerOut(benchmark::State& state)
{
    GameFixture f(10, 1000, 100);
    seatTables(f, hundredTables(false));
    MsgDialogScript quiet;
    TfrmSeatOpen w;
    for (auto _ : state) {
        w.SetID(f.game());
        w.show();
        w.repaint();
        w.hide();
    }
}
BENCHMARK(BM_OpenPlayerOut)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BX_QT_BENCHMARK_MAIN();
