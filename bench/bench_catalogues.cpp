// Speed of the picture import and of deleting tournaments: a 6000 x 4000 JPEG
// taken into a catalogue (read scaled to 2048 pixels and re-encoded), and 50 of
// 1,000 tournaments with 200 entrants each deleted with all their rows.
#include "core/db.h"
#include "setup/games/gamesdeleter.h"
#include "setup/catalogues/pictureimport.h"
#include "support/gamefixture.h"
#include "support/qtbenchmarkmain.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {
// Builds a w x h RGB32 image from gradients across x, y and the diagonal, each shifted by
// per-pixel noise from a fixed seed, and returns it JPEG-encoded at quality 90. The fixed seed
// makes every run encode the same bytes. The noise keeps the file from compressing the way a flat
// gradient would.
QByteArray photoLikeJpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator gen(7);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<quint32*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The mask keeps the noise in 0..31. The & 0xff on each channel below wraps any sum
            // above 255: for example 250 + 10 = 260 gives 260 & 0xff = 4.
            const quint32 n = gen.generate() & 0x1f;
            line[x] = qRgb((x * 255 / w + n) & 0xff, (y * 255 / h + n) & 0xff, ((x + y) / 40 + n) & 0xff);
        }
    }
    QByteArray out;
    // The buffer writes straight into out, so out holds the whole encoded file once write returns.
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QImageWriter writer(&b, "jpeg");
    writer.setQuality(90);
    writer.write(img);
    return out;
}

void BM_ImportLargeJpeg(benchmark::State& state)
{
    // The source is encoded once, before the loop, so only the import is timed.
    const QByteArray jpeg = photoLikeJpeg(6000, 4000);
    for (auto _ : state) {
        const PictureImport::Result r = PictureImport::FromBytes(jpeg, PictureImport::Storage::FileBytes);
        // A 3:2 source with its long side brought to 2048 gives a height of 4000 × 2048 / 6000 ≈
        // 1365.3, so the import must report 2048 x 1365.
        if (!r.ok() || r.size != QSize(2048, 1365))
            state.SkipWithError("import failed");
        // Using the result's size keeps the compiler from discarding the import.
        benchmark::DoNotOptimize(r.data.size());
    }
    state.counters["file_MB"] = jpeg.size() / 1e6;
}
BENCHMARK(BM_ImportLargeJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// Adds `count` tournaments with `entrants` players entered, seated and paid,
// a blind structure, places and a chip and logo each; returns their ids.
QList<int> addGames(Db& db, int count, int entrants, int firstPlayer)
{
    QList<int> ids;
    // All the inserts for every game run in one transaction and are committed together at the end.
    Transaction tx(db);
    for (int g = 0; g < count; ++g) {
        // The id that insert returns for the new Games row keys all the rows that follow.
        const int id = int(db.insert(QStringLiteral("INSERT INTO Games (Name_Tournament, Datum) VALUES ('Turnier', '2024-01-01')")));
        ids << id;
        for (int p = 0; p < entrants; ++p) {
            const int player = firstPlayer + p;
            // Entrant p gets place p + 1. Seats fill 10 to a table, so p = 23 sits at seat 4 of
            // table 3.
            db.exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer, Place) VALUES (?, ?, 0, ?)"),
                    {id, player, p + 1});
            db.exec(QStringLiteral("INSERT INTO Seats (ID_Game, ID_Player, Seat, Table_Nr) VALUES (?, ?, ?, ?)"),
                    {id, player, p % 10 + 1, p / 10 + 1});
            db.exec(QStringLiteral("INSERT INTO Payment (ID_Game, ID_Player, BuyIn) VALUES (?, ?, 10.0)"), {id, player});
        }
        for (int l = 1; l <= 20; ++l)
            db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time) VALUES (?, ?, ?, '00:20:00')"),
                    {id, l, QString::number(l)});
        for (int place = 1; place <= 10; ++place)
            db.exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points) VALUES (?, ?, 10)"), {id, place});
        db.exec(QStringLiteral("INSERT INTO DealersGame (ID_Game, ID_Dealer) VALUES (?, 1)"), {id});
        db.exec(QStringLiteral("INSERT INTO ChipsGame (ID_Chip, ID_Game, ShowChip) VALUES (1, ?, 1)"), {id});
        db.exec(QStringLiteral("INSERT INTO LogosGame (ID_Logo, ID_Game) VALUES (1, ?)"), {id});
    }
    tx.commit();
    return ids;
}

void BM_DeleteGames(benchmark::State& state)
{
    GameFixture f(10, 200, 1);
    Db& db = f.db();
    // 950 games are added before timing, so each iteration deletes 50 games from a database that
    // holds 1,000.
    addGames(db, 950, 200, f.player(1));
    for (auto _ : state) {
        // Adding the 50 games to delete is left out of the timing. They replace the games the
        // previous iteration deleted.
        state.PauseTiming();
        const QList<int> ids = addGames(db, 50, 200, f.player(1));
        state.ResumeTiming();
        GamesDeleter::DeleteGames(db, ids);
    }
    // The counters are read after the loop and show what is left in Games and PlayersGame.
    state.counters["games"] = db.value(QStringLiteral("SELECT COUNT(*) FROM Games")).toDouble();
    state.counters["entries"] = db.value(QStringLiteral("SELECT COUNT(*) FROM PlayersGame")).toDouble();
}
// The iteration count is fixed at 5 because every iteration has to refill the games first.
BENCHMARK(BM_DeleteGames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}

BX_QT_BENCHMARK_MAIN();
