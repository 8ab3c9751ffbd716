// A host for the browser test and the load script: the real web server on
// 127.0.0.1 (a free port, or the one given with --port), a real database in a
// temporary program folder, and the real main-event and single-table clock
// windows (offscreen) on the system's monotonic clock, wired as the main window
// wires them. Both games run; the main clock is stopped at level 1 with 20
// minutes, the single table (game 2: four 15-minute levels, Frieda Kleinmeier
// seated beside Anna Meier) at its level 1. Sounds are recorded, not played; a
// question of a clock is answered Yes.
//
// It prints "PORT <n>" when it listens. Commands on standard input, one a line:
//   drift   prints "DRIFT clock_ms=<c> wall_ms=<w> drift_ms=<c-w> late_ms=<l>
//           shown=<time> single_drift_ms=<d>": the time the main clock counted
//           and the wall time since it was last started (or since the previous
//           "drift"), the largest lateness of a 50 ms GUI-thread timer
//           meanwhile, and the same drift for the single-table clock
//   shown   prints "SHOWN <main> <single>": the times the two clock windows
//           show at this moment (hh:mm:ss)
//   stop    stops the main clock as the director does at the PC (start/stop button)
//   start   starts it again the same way
//   skip    moves the main clock one level on as the director does at the PC
//   back    moves it one level back the same way
//   single-stop, single-skip   stop and skip as above at the single-table clock
//   track <n>        sets the main clock's track bar to n elapsed minutes, as a
//                    click on it does (the seconds stay)
//   edit             opens the main clock's time entry (a running clock stops)
//   enter <hh:mm:ss> types that time into the open entry and presses Enter (the
//                    clock runs again if the entry stopped it)
//   close   both games end as when both clocks are closed (the remote shows
//           its start page)
//   quit    (or the end of the input) ends the host.
#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "app/remotewiring.h"
#include "remotefixture.h"
#include "support/msgdialogscript.h"
#include "support/recordingsoundplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSlider>
#include <QSocketNotifier>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quint16 port = 0;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--port"));
    if (at >= 0 && at + 1 < args.size())
        port = quint16(args.at(at + 1).toUInt());

    RemoteFixture fx;
    if (!fx.setUp(false)) {
        std::fprintf(stderr, "the server could not start\n");
        return 1;
    }
    if (port != 0 && !fx.server->StartServer(port, QHostAddress::LocalHost)) {
        std::fprintf(stderr, "port %u: %s\n", port, qPrintable(fx.server->ServerError()));
        return 1;
    }
    // Every change is committed to disk as the program commits it (the test
    // bed's shortcut is undone): the load figures are the real ones.
    fx.db().exec(QStringLiteral("PRAGMA synchronous = FULL"));
    RecordingSoundPlayer sounds;
    MsgDialogScript answers(mrYes);
    auto clockWindow = std::make_unique<TfrmTimerSmall>(nullptr);
    LevelClock& levels = clockWindow->engine();
    RemoteWiring::ConnectMainClock(*fx.server, *clockWindow);
    clockWindow->SetID(1);
    fx.server->SetGameActive(true);
    fx.server->SetIDMain(1);
    clockWindow->show();

    for (int nr = 1; nr <= 4; ++nr)
        fx.db().exec(QStringLiteral("insert into Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, "
                                    "AddOn) values (2, ?, ?, '00:15:00', ?, ?, '', 1, 1)"),
                     {nr, QString::number(nr), nr * 10, nr * 20});
    auto singleWindow = std::make_unique<TfrmSingleTimerSmall>(nullptr);
    RemoteWiring::ConnectSingleClock(*fx.server, *singleWindow);
    singleWindow->SetID(2);
    fx.server->SetGameActiveSingle(true);
    fx.server->SetIDSingle(2);
    singleWindow->show();
    singleWindow->OnNewPlayerClient(nullptr, 6);
    std::printf("PORT %u\n", fx.server->ServerPort());
    std::fflush(stdout);

    // Drift: what a clock counted against the wall clock, both from the
    // moment the clock was started (or the last report). Within one level the
    // time left falls as the wall clock runs; the load floods stay far
    // shorter than a level.
    struct Drift {
        LevelClock& levels;
        QElapsedTimer wall;
        qint64 startMs = 0;
        void restart()
        {
            wall.start();
            startMs = levels.RemainingMs();
        }
        // Counted minus wall time, and a fresh start.
        qint64 take(qint64* countedMs = nullptr, qint64* wallMs = nullptr)
        {
            levels.Poll();
            const qint64 w = wall.elapsed();
            const qint64 c = levels.Running() ? startMs - levels.RemainingMs() : w;
            if (countedMs)
                *countedMs = c;
            if (wallMs)
                *wallMs = w;
            restart();
            return c - w;
        }
    };
    Drift mainDrift{levels};
    Drift singleDrift{singleWindow->engine()};
    for (Drift* d : {&mainDrift, &singleDrift}) {
        d->restart();
        QObject::connect(&d->levels, &LevelClock::playChanged, &app, [d](bool play) {
            if (play)
                d->restart();
        });
    }
    qint64 late = 0;
    QElapsedTimer beat;
    beat.start();
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, &app, [&] {
        late = std::max(late, beat.restart() - 50);
    });
    heartbeat.start(50);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray buffer;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char chunk[256];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            app.quit();
            return;
        }
        buffer.append(chunk, n);
        qsizetype nl;
        while ((nl = buffer.indexOf('\n')) >= 0) {
            const QByteArray line = buffer.left(nl).trimmed();
            buffer.remove(0, nl + 1);
            if (line == "quit") {
                app.quit();
            } else if (line == "shown") {
                std::printf("SHOWN %s %s\n", qPrintable(levels.sBlindTime()),
                            qPrintable(singleWindow->engine().sBlindTime()));
                std::fflush(stdout);
            } else if (line == "stop") {
                if (levels.Running())
                    clockWindow->StartStop();
            } else if (line == "start") {
                if (!levels.Running())
                    clockWindow->StartStop();
            } else if (line == "skip") {
                clockWindow->SkipLevel(1);
            } else if (line == "back") {
                clockWindow->SkipLevel(-1);
            } else if (line.startsWith("track ")) {
                clockWindow->trbBlindTime->setValue(line.mid(6).toInt());
            } else if (line == "edit") {
                clockWindow->bbnEditblindTime->click();
            } else if (line.startsWith("enter ")) {
                const QString entered = QString::fromLatin1(line.mid(6));
                clockWindow->dtpDuration->setTime(QTime::fromString(entered, QStringLiteral("HH:mm:ss")));
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(clockWindow->dtpDuration, &enter);
            } else if (line == "single-stop") {
                if (singleWindow->engine().Running())
                    singleWindow->StartStop();
            } else if (line == "single-skip") {
                singleWindow->SkipLevel(1);
            } else if (line == "close") {
                fx.server->SetGameActive(false);
                fx.server->SetGameActiveSingle(false);
            } else if (line == "drift") {
                qint64 clockMs = 0, wallMs = 0;
                const qint64 drift = mainDrift.take(&clockMs, &wallMs);
                const qint64 singleDriftMs = singleDrift.take();
                std::printf("DRIFT clock_ms=%lld wall_ms=%lld drift_ms=%lld late_ms=%lld shown=%s single_drift_ms=%lld\n",
                            static_cast<long long>(clockMs), static_cast<long long>(wallMs),
                            static_cast<long long>(drift), static_cast<long long>(late),
                            qPrintable(levels.sBlindTime()), static_cast<long long>(singleDriftMs));
                std::fflush(stdout);
                late = 0;
            }
        }
    });
    const int result = app.exec();
    fx.server->StopServer();
    clockWindow.reset();
    singleWindow.reset();
    fx.tearDown();
    return result;
}
