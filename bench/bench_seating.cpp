// Speed of the game and seating model on a real database file: re-draws with
// the database write, loading a large seating, knock-outs, deleting a table and
// breaking a table up in a large game.
#include "core/db.h"
#include "core/players.h"
#include "core/seats.h"
#include "support/gamefixture.h"
#include "support/qtbenchmarkmain.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kSeats = 10;

// Stores `players` players at 10 seats a table (table t gets counts(t) players),
// with a stored row for every cell, in one transaction.
template <typename Count>
void storeSeating(GameFixture& f, int tables, Count counts)
{
    Transaction tx(f.db());
    int next = 1;
    for (int t = 1; t <= tables; ++t) {
        f.storeCell(t, 0, {});
        const int n = counts(t);
        for (int s = 1; s <= kSeats; ++s)
            f.storeCell(t, s, s <= n ? QVariant(f.player(next++)) : QVariant());
    }
    tx.commit();
}

void BM_Redraw(benchmark::State& state)
{
    const int players = int(state.range(0));
    GameFixture f(kSeats, players, 0);
    storeSeating(f, players / kSeats, [](int) { return kSeats; });
    TSeats seats(f.db());
    seats.SetID(f.game());
    std::uint32_t seed = 1;
    seats.setSeedSource([&seed] { return seed++; });
    for (auto _ : state) {
        if (seats.ReOrganize(true, true) != SeatStatus::Ok)
            state.SkipWithError("re-draw refused");
    }
    state.counters["tables"] = seats.Tables();
}
BENCHMARK(BM_Redraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadSeating(benchmark::State& state)
{
    const int players = int(state.range(0));
    GameFixture f(kSeats, players, 0);
    storeSeating(f, players / kSeats, [](int) { return kSeats; });
    TSeats seats(f.db());
    for (auto _ : state) {
        seats.SetID(f.game());
        benchmark::DoNotOptimize(seats.Tables());
    }
    if (seats.Tables() != players / kSeats)
        state.SkipWithError("seating not loaded");
}
BENCHMARK(BM_LoadSeating)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KnockOut(benchmark::State& state)
{
    const int players = int(state.range(0));
    GameFixture f(kSeats, players, 0);
    storeSeating(f, players / kSeats, [](int) { return kSeats; });
    {
        // Entrants with their ranking and payment rows, as entering them would leave them.
        Transaction tx(f.db());
        for (int i = 1; i <= players; ++i) {
            const qint64 pay = f.db().insert("INSERT INTO Payment (ID_Game, ID_Player) VALUES (?, ?)",
                                             {f.game(), f.player(i)});
            f.db().exec("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer, ID_Payment) VALUES (?, ?, 0, ?)",
                        {f.game(), f.player(i), pay});
            f.db().exec("INSERT INTO Ranking (ID_Game, Place) VALUES (?, ?)", {f.game(), i});
        }
        tx.commit();
    }
    TPlayers p(f.db());
    p.SetID(f.game());
    int next = 1;
    for (auto _ : state) {
        const KnockOutResult r = p.PlayerSeatOpen(f.player(next));
        state.PauseTiming();
        if (!r.ok())
            state.SkipWithError("knock-out refused");
        // Keep the game as large: every second knock-out is taken back.
        if (next % 2 == 0 && !qEnvironmentVariableIsSet("BX_NO_UNDO"))
            p.PlayerUndo(-1, -1);
        ++next;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KnockOut)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteTable(benchmark::State& state)
{
    const int tables = int(state.range(0));
    GameFixture f(kSeats, tables * kSeats, 0);
    storeSeating(f, tables, [](int t) { return t == 1 ? 0 : kSeats; });
    TSeats seats(f.db());
    seats.SetID(f.game());
    for (auto _ : state) {
        if (seats.DeleteTable(1) != SeatStatus::Ok)
            state.SkipWithError("delete refused");
        state.PauseTiming();
        // Put an empty table 1 back in front.
        {
            Transaction tx(f.db());
            f.db().exec("UPDATE Seats SET Table_Nr = Table_Nr + 1 WHERE ID_Game = ?", {f.game()});
            for (int s = 0; s <= kSeats; ++s)
                f.storeCell(1, s, {});
            tx.commit();
        }
        seats.SetID(f.game());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteTable)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BreakUpTable(benchmark::State& state)
{
    const int tables = int(state.range(0));
    GameFixture f(kSeats, tables * kSeats, 0);
    // Table 1 holds 10 players, every other table 9: each can take one more.
    storeSeating(f, tables, [](int t) { return t == 1 ? kSeats : kSeats - 1; });
    TSeats seats(f.db());
    seats.SetID(f.game());
    for (auto _ : state) {
        const BreakUpResult r = seats.BreakUpTable(1);
        state.PauseTiming();
        if (!r.ok() || r.moves.size() != kSeats)
            state.SkipWithError("break-up refused");
        seats.UndoMoves(r.moves, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BreakUpTable)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BX_QT_BENCHMARK_MAIN()
