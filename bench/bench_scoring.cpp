// Speed of the series rankings and reports on a real database file: a season
// of 52 tournaments of 200 entrants each (drawn from 2,000 players, or 10,400
// different players), each ranking kind computed and rendered to PDF, and a
// 10,000-line CSV export. Goal: each under 1 s.
#include "core/db.h"
#include "core/constants.h"
#include "scoring/csvwriter.h"
#include "scoring/reportlayout.h"
#include "scoring/reportrenderer.h"
#include "scoring/reportvariables.h"
#include "scoring/seriesranking.h"
#include "support/qtbenchmarkmain.h"
#include "support/testprogramfolder.h"
#include "core/dmbrelvantix.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// 52 games of 200 entrants make 10,400 entries per season.
constexpr int kGames = 52;
constexpr int kEntrants = 200;

// Builds a season in one transaction: two series, `players` players, and 52 games alternating
// between the series, each with 200 Ranking rows and 200 PlayersGame rows linked by place.
struct Season {
    TestProgramFolder folder;
    Db* db = nullptr;
    qint64 series1 = -1, series2 = -1;

    explicit Season(int players)
    {
        db = &folder.openDatabase()->db();
        Transaction tx(*db);
        series1 = db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES ('Season 1')"));
        series2 = db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES ('Season 2')"));
        QList<qint64> ids;
        for (int p = 0; p < players; ++p)
            ids << db->insert(QStringLiteral("INSERT INTO PlayersAll (Name, PreName) VALUES (?, ?)"),
                              {QStringLiteral("Family%1").arg(p), QStringLiteral("First%1").arg(p)});
        // next walks through the players cyclically. With 2,000 players each one enters 5 or 6
        // games. With 10,400 players each enters exactly once.
        int next = 0;
        for (int g = 0; g < kGames; ++g) {
            const qint64 game = db->insert(QStringLiteral("INSERT INTO Games (Name_Tournament, Filter) VALUES (?, ?)"),
                                           {QStringLiteral("Game %1").arg(g), g % 2 ? series2 : series1});
            for (int place = 1; place <= kEntrants; ++place) {
                const qint64 rank = db->insert(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points) VALUES (?, ?, ?)"),
                                               {game, place, qMax(0, 100 - place)});
                db->exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Place, ID_Place, BonusPoints) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {game, ids[next++ % players], place, rank, place % 7 == 0 ? 5 : 0});
            }
        }
        tx.commit();
    }
};

// One Season per player count is kept in a static map for the rest of the program. The expensive
// build happens once per count, outside any timing, and is shared by all ranking kinds.
Season& season(int players)
{
    static std::map<int, std::unique_ptr<Season>> seasons;
    auto& s = seasons[players];
    if (!s)
        s = std::make_unique<Season>(players);
    return *s;
}

void BM_RankAndRender(benchmark::State& state)
{
    Season& s = season(int(state.range(1)));
    RankingQuery q;
    // The first argument selects the ranking kind. The combined kind needs its own layout file.
    q.kind = static_cast<RankingKind>(state.range(0));
    q.filter1 = int(s.series1);
    q.filter2 = int(s.series2);
    ReportLayout layout;
    if (!layout.Load(pnReports + (q.kind == RankingKind::Combined ? fnRankingCombi : fnRanking)).ok()) {
        state.SkipWithError("layout missing");
        return;
    }
    QTemporaryDir dir;
    qsizetype rows = 0;
    for (auto _ : state) {
        // Timed: the ranking query, building the report, its variables and writing the PDF, which
        // overwrites the same file each iteration.
        ReportData data = SeriesRanking::Report(SeriesRanking::Rows(*s.db, q));
        data.variables = ReportVariables::RankingCombi({});
        rows = data.rows.size();
        if (!ReportRenderer(layout, data).WritePdf(dir.path() + QStringLiteral("/r.pdf")).ok())
            state.SkipWithError("PDF not written");
    }
    // Shows how many ranking rows the last iteration produced.
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RankAndRender)
    ->ArgNames({"kind", "players"})
    ->ArgsProduct({{0, 1, 2}, {2000, 10400}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CsvExport(benchmark::State& state)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 10000; ++i)
        rows.append({i, QStringLiteral("Family%1, First%1").arg(i), qint64(20000 - i)});
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!CsvWriter::Write(dir.path() + QStringLiteral("/x.csv"), rows).ok())
            state.SkipWithError("CSV not written");
    }
}
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rendering alone, row by row, for the 10,400-line ranking.
void BM_RenderOnly(benchmark::State& state)
{
    ReportLayout layout;
    layout.Load(pnReports + fnRanking);
    ReportData data;
    data.fields = {QStringLiteral("id_Player"), QStringLiteral("PreName"), QStringLiteral("Name"), QStringLiteral("SummePts")};
    // 10,400 rows matching the 10,400-player season, with the four fields the ranking layout is
    // fed.
    for (int i = 0; i < 10400; ++i)
        data.rows.append({QString::number(i), QStringLiteral("First%1").arg(i), QStringLiteral("Family%1").arg(i),
                          QString::number(20000 - i)});
    QTemporaryDir dir;
    // Only rendering and writing the PDF are timed. The data is built once, before the loop.
    for (auto _ : state)
        ReportRenderer(layout, data).WritePdf(dir.path() + QStringLiteral("/r.pdf"));
}
BENCHMARK(BM_RenderOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BX_QT_BENCHMARK_MAIN();
