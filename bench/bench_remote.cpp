// Cost of building the remote control's answers, in process (the network and
// the server thread left out; bench/remote-load.sh measures those with wrk):
// the JSON state, a command with its page, the knock-out page with its rows,
// and the "@"-tag filler alone; and what one stored counter change costs on
// disk with each journal of the database file (every commit synced).
#include "core/db.h"
#include "remote/remotefixture.h"
#include "remote/webtemplate.h"
#include "support/qtbenchmarkmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
WebRequest request(const QByteArray& target, const QByteArray& body = {})
{
    WebRequest r;
    r.method = body.isEmpty() ? "GET" : "POST"; // the forms post their commands
    r.target = target;
    r.body = body;
    r.host = "127.0.0.1";
    return r;
}
}

static void BM_JsonState(benchmark::State& state)
{
    RemoteFixture fx;
    fx.setUp();
    fx.startMain();
    const WebRequest r = request("/json/main");
    for (auto _ : state)
        benchmark::DoNotOptimize(fx.server->DoHandleRequest(r));
    fx.tearDown();
}
BENCHMARK(BM_JsonState);

static void BM_CommandWithPage(benchmark::State& state)
{
    RemoteFixture fx;
    fx.setUp();
    fx.startMain();
    const WebRequest plus = request("/active.cmd", "cmdText=ReBuyPlus");
    const WebRequest minus = request("/active.cmd", "cmdText=ReBuyMinus");
    bool up = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fx.server->DoHandleRequest(up ? plus : minus));
        up = !up;
    }
    fx.tearDown();
}
BENCHMARK(BM_CommandWithPage);

static void BM_KnockOutPage(benchmark::State& state)
{
    RemoteFixture fx;
    fx.setUp();
    fx.startMain();
    const WebRequest r = request("/seatOpen.cmd", "cmdText=Update");
    for (auto _ : state)
        benchmark::DoNotOptimize(fx.server->DoHandleRequest(r));
    fx.tearDown();
}
BENCHMARK(BM_KnockOutPage);

static void BM_TemplateFill(benchmark::State& state)
{
    QFile f(QStringLiteral(BX_DATA_SRC "/html/active.html"));
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    for (auto _ : state) {
        WebTemplate t(true);
        for (const char* tag : {"PlayBtn", "ShowBtn", "Level", "Time", "Small", "Big", "NextTime", "NextSmall",
                                "NextBig", "Players", "Addon", "Rebuy", "GameLocked"})
            t.add(QString::fromLatin1(tag), QStringLiteral("<1234>"));
        benchmark::DoNotOptimize(t.fill(text));
    }
}
BENCHMARK(BM_TemplateFill);

// One re-buy as the clock stores it: one transaction with one UPDATE of the
// game's row, committed with synchronous=FULL. Argument 0: the rollback
// journal; 1: the write-ahead log.
static void BM_DurableCounterCommit(benchmark::State& state)
{
    const bool wal = state.range(0) == 1;
    QTemporaryDir dir;
    {
        Db db(QStringLiteral("bench-commit"));
        db.open(dir.filePath(QStringLiteral("commit.sqlite")));
        db.value(wal ? QStringLiteral("PRAGMA journal_mode = WAL") : QStringLiteral("PRAGMA journal_mode = DELETE"));
        db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        db.exec(QStringLiteral("CREATE TABLE Games (ID_Game INTEGER PRIMARY KEY, ReBuyCount INTEGER)"));
        db.exec(QStringLiteral("INSERT INTO Games VALUES (1, 0)"));
        int count = 0;
        for (auto _ : state) {
            Transaction tx(db);
            db.exec(QStringLiteral("UPDATE Games SET ReBuyCount = ? WHERE ID_Game = 1"), {++count});
            tx.commit();
        }
        if (db.value(QStringLiteral("SELECT ReBuyCount FROM Games")).toInt() != count)
            state.SkipWithError("counter not stored");
        state.SetLabel(wal ? "wal" : "rollback journal");
    }
}
BENCHMARK(BM_DurableCounterCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

BX_QT_BENCHMARK_MAIN()
