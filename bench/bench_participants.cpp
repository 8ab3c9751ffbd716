// Speed of the participant lists and pages on a real database file: the master
// list of 10,000 players opened, re-sorted, searched and scrolled (each with its
// paint), and entering one player on the players page of a game with 1,000
// entrants and 10,000 players in the master list.
#include "core/db.h"
#include "core/players.h"
#include "setup/participants/freparticipant.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/participants/freselectparticipant.h"
#include "setup/entrants/playersgamemodel.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/qtbenchmarkmain.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {
// The size of the master list. f.player(kMaster) is also the player entered in BM_EnterPlayer.
constexpr int kMaster = 10000;

void paint(QTableView* view)
{
    // repaint paints at once instead of scheduling an update, so each timed step includes drawing
    // the viewport.
    view->viewport()->repaint();
}

// Members are built in declaration order, so the fixture's 10,000 players exist before the frame
// is configured, sized and shown.
struct MasterList {
    GameFixture fixture{10, kMaster, 0};
    TfreParticipant frame;
    MasterList()
    {
        frame.Configure(ParticipantKind::Players);
        frame.resize(666, 600);
        frame.show();
    }
};

void BM_MasterListOpen(benchmark::State& state)
{
    MasterList m;
    for (auto _ : state) {
        // Each iteration reloads the whole list. After the loop, RowCount must equal kMaster.
        m.frame.FrameShow();
        paint(m.frame.vtParticipant);
    }
    if (m.frame.RowCount() != kMaster)
        state.SkipWithError("list not loaded");
}
BENCHMARK(BM_MasterListOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MasterListResort(benchmark::State& state)
{
    MasterList m;
    m.frame.FrameShow();
    for (auto _ : state) {
        m.frame.HeaderClick(1);
        paint(m.frame.vtParticipant);
    }
}
BENCHMARK(BM_MasterListResort)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MasterListSearch(benchmark::State& state)
{
    MasterList m;
    m.frame.FrameShow();
    int i = 0;
    for (auto _ : state) {
        // i++ % 999 runs 0..998, so the search text cycles from "layer1" to "layer999" and no two
        // consecutive iterations search the same text.
        m.frame.SetSearchText(1, QStringLiteral("layer%1").arg(1 + (i++ % 999)));
        paint(m.frame.vtParticipant);
    }
}
BENCHMARK(BM_MasterListSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MasterListScrollStep(benchmark::State& state)
{
    MasterList m;
    m.frame.FrameShow();
    // Pending events are processed so the scroll bar has its range before maximum is read.
    QCoreApplication::processEvents();
    QScrollBar* bar = m.frame.vtParticipant->verticalScrollBar();
    if (bar->maximum() < 1) {
        state.SkipWithError("nothing to scroll");
        return;
    }
    int v = 0;
    for (auto _ : state) {
        // Taking the value modulo maximum makes v step 1, 2, … up to maximum − 1 and then wrap to
        // 0.
        v = (v + 1) % bar->maximum();
        bar->setValue(v);
        paint(m.frame.vtParticipant);
    }
}
BENCHMARK(BM_MasterListScrollStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnterPlayer(benchmark::State& state)
{
    MsgDialogScript answers(mrYes);
    GameFixture f(10, kMaster, 0);
    {
        TPlayers players(f.db());
        players.SetID(f.game());
        Transaction tx(f.db());
        for (int i = 1; i <= 1000; ++i)
            players.PlayerInsert(f.player(i), -1, -1);
        tx.commit();
    }
    TfrePlayersGame page;
    page.resize(1200, 700);
    page.show();
    page.SetID(f.game());
    TPlayers players(f.db());
    players.SetID(f.game());
    // The last player of the master list, who is not among the 1,000 already entered.
    const int newcomer = f.player(kMaster);
    for (auto _ : state) {
        page.InsertPlayers({newcomer});
        paint(page.sgPlayersGame);
        // Untimed: the newcomer is deleted and the page reloaded, so every iteration enters into
        // the same 1,000-entrant game. The final row count checks that this held.
        state.PauseTiming();
        players.PlayerDelete(newcomer);
        page.Load();
        state.ResumeTiming();
    }
    if (page.Model()->rowCount() != 1000)
        state.SkipWithError("players not entered");
}
BENCHMARK(BM_EnterPlayer)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BX_QT_BENCHMARK_MAIN();
