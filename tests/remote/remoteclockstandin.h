/*
 * Sits between the web server and the real level engine and players model for one game, as the
 * clock window does. Commands reach it as TPokerServer signals. Each handler adds a short text to
 * `log`, asks refuse() whether a dialog blocks it, then changes the level engine, a counter or the
 * players model, tells the server the outcome with SetClientResult, and pushes the new counts with
 * pushData. The other way, the engine's level, play and time signals become OnChangeBlind,
 * OnChangePlay and OnChangeTime calls. The constructor's last three calls give the server a level,
 * a stopped clock and the player counts before any request arrives.
 */
#pragma once
// Stands in for the main-event clock window on the GUI thread: it answers the
// web server's commands with the real level engine (LevelClock) and the real
// players model (TPlayers), and pushes the clock's state into the server as the clock
// window does, and tells the server whether each change was stored as the
// clock window does (a dialog open: `locked`; the database failing: Failed).
// Single-table commands and the seating display are recorded.
#include "clock/levelclock.h"
#include "core/db.h"
#include "core/players.h"
#include "remote/pokerserver.h"

#include <QSqlRecord>
#include <QStringList>

class RemoteClockStandIn {
public:
    RemoteClockStandIn(Db& db, TPokerServer& server, int gameId, MonotonicClock* clock = nullptr)
        : m_db(db), m_server(server), m_game(gameId), levels(clock)
    {
        // The players model must be bound to the game before knockOut, undo or enter run against
        // it.
        players.SetID(gameId);
        // With a manual clock the engine's own timer is off, so time moves only when a test
        // advances that clock and polls the engine; with none, the engine counts on its own timer.
        levels.SetTimerEnabled(clock == nullptr);
        levels.LoadBlinds(db, gameId);
        // Index 0 is the first blind row loaded for the game; in the fixture that is level "1", 20
        // minutes, 25/50.
        levels.Setblindlevel(0);
        QObject::connect(&levels, &LevelClock::levelChanged, &server, [this] { pushLevel(); });
        QObject::connect(&levels, &LevelClock::playChanged, &server,
                         [this](bool play) { m_server.OnChangePlay(play, levels.RemainingMs()); });
        QObject::connect(&levels, &LevelClock::timeChanged, &server,
                         [this] { m_server.OnChangeTime(levels.RemainingMs()); });

        // The log entry is written before refuse(), so a command refused for `locked` still shows
        // in the log.
        QObject::connect(&server, &TPokerServer::OnChangePlayClient, &server, [this](bool play) {
            log << QStringLiteral("play:") + QVariant(play).toString();
            if (refuse())
                return;
            // No check of the current state: a stop on a stopped clock stops it again, and the
            // engine emits play as usual.
            play ? levels.Start() : levels.Stop();
        });
        QObject::connect(&server, &TPokerServer::OnChangeBlindClient, &server, [this](int delta) {
            log << QStringLiteral("blind:%1").arg(delta);
            if (refuse())
                return;
            // At the first level a delta of -1 leaves the engine at level "1"; the routes answer
            // 200 either way.
            levels.SkipLevel(delta);
        });
        QObject::connect(&server, &TPokerServer::OnReBuyClient, &server, [this](int delta) { step(rebuy, delta); });
        QObject::connect(&server, &TPokerServer::OnAddOnClient, &server, [this](int delta) { step(addon, delta); });
        QObject::connect(&server, &TPokerServer::OnSeatOpenClient, &server, [this](int id) {
            log << QStringLiteral("out:%1").arg(id);
            if (refuse())
                return;
            // refuse() has already set Stored; report() then sets the model's real outcome. A
            // SaveFailed status becomes Failed, a successful knock-out Stored, and any other
            // status Refused.
            report([&] {
                const KnockOutResult r = knockOut(id);
                return r.status == KnockOutStatus::SaveFailed ? ClientResult::Failed
                    : r.ok()                                  ? ClientResult::Stored
                                                              : ClientResult::Refused;
            });
            // Counts are pushed even after a refused or failed change, because they are read again
            // from the database.
            pushData();
        });
        QObject::connect(&server, &TPokerServer::OnUndoClient, &server, [this] {
            log << QStringLiteral("undo");
            if (refuse())
                return;
            report([&] {
                const UndoResult r = undo();
                return r.status == UndoStatus::SaveFailed ? ClientResult::Failed
                    : r.ok()                               ? ClientResult::Stored
                                                           : ClientResult::Refused;
            });
            pushData();
        });
        QObject::connect(&server, &TPokerServer::OnNewPlayerClientMain, &server, [this](int id, int t, int s) {
            log << QStringLiteral("new:%1@%2,%3").arg(id).arg(t).arg(s);
            if (refuse())
                return;
            // Insertion tells only ok or not; a database exception is still turned into Failed by
            // report().
            report([&] { return enter(id, t, s).ok() ? ClientResult::Stored : ClientResult::Refused; });
            pushData();
        });
        QObject::connect(&server, &TPokerServer::OnShowDistribution, &server,
                         [this](bool visible) { log << QStringLiteral("show:") + QVariant(visible).toString(); });

        // Builds one handler for each single-table signal. The fold appends each argument as text,
        // so a signal carrying the one int 1 logs "single-blind:1". These handlers never look at
        // `locked` and always report Stored.
        auto record = [this](const QString& what) { return [this, what](auto... args) {
            QStringList parts{what};
            (parts << ... << QVariant(args).toString());
            log << parts.join(QLatin1Char(':'));
            m_server.SetClientResult(ClientResult::Stored);
        }; };
        QObject::connect(&server, &TPokerServer::OnChangePlayClientSingle, &server, record(QStringLiteral("single-play")));
        QObject::connect(&server, &TPokerServer::OnChangeBlindClientSingle, &server, record(QStringLiteral("single-blind")));
        QObject::connect(&server, &TPokerServer::OnReBuyClientSingle, &server, record(QStringLiteral("single-rebuy")));
        QObject::connect(&server, &TPokerServer::OnAddOnClientSingle, &server, record(QStringLiteral("single-addon")));
        QObject::connect(&server, &TPokerServer::OnSeatOpenClientSingle, &server, record(QStringLiteral("single-out")));
        QObject::connect(&server, &TPokerServer::OnUndoClientSingle, &server, record(QStringLiteral("single-undo")));
        QObject::connect(&server, &TPokerServer::OnNewPlayerClientSingle, &server, record(QStringLiteral("single-new")));

        // As the clock window's show does.
        pushLevel();
        // A stopped clock with the whole time of the current level left, as a freshly shown clock
        // window has.
        m_server.OnChangePlay(false, levels.RemainingMs());
        pushData();
    }

    void pushLevel() { m_server.OnChangeBlind(levels.ActLevel(), levels.NextLevel(), levels.RemainingMs()); }

    void pushData()
    {
        // `all` counts every entry of the game and `in` those still without a place. The fixture
        // gives 5 and 5; after two knock-outs 3 and 5.
        const int all = m_db.value(QStringLiteral("select count(*) from PlayersGame where ID_Game = ?"), {m_game}).toInt();
        const int in = m_db.value(QStringLiteral("select count(*) from PlayersGame where ID_Game = ? and Place is null"),
                                  {m_game}).toInt();
        m_server.OnChangeDataMain(in, all, rebuy, addon);
    }

    KnockOutResult knockOut(int id) { return players.PlayerSeatOpen(id); }
    UndoResult undo() { return players.PlayerUndo(-1, -1); }
    InsertResult enter(int id, int table, int seatNo) { return players.PlayerInsert(id, table, seatNo); }

    // As the clock window: refused while a dialog is open; else stored.
    bool refuse()
    {
        m_server.SetClientResult(locked ? ClientResult::Refused : ClientResult::Stored);
        return locked;
    }
    // Runs a change of the players model; a database error is a failed change.
    template <typename Fn>
    void report(Fn change)
    {
        // Failed is what remains if change() throws a DbError. Any other exception is not caught
        // and leaves the result unset.
        ClientResult r = ClientResult::Failed;
        try {
            r = change();
        } catch (const DbError&) {
            r = ClientResult::Failed;
        }
        m_server.SetClientResult(r);
    }
    // A counter steps as the clock's do: never below 0.
    void step(int& counter, int delta)
    {
        if (refuse())
            return;
        // With the counter at 0 and delta -1 the sum is -1, so the answer is Refused and neither
        // the counter nor the server's counts change. This overrides the Stored set by refuse().
        if (counter + delta < 0) {
            m_server.SetClientResult(ClientResult::Refused);
            return;
        }
        counter += delta;
        pushData();
    }

    Db& m_db;
    TPokerServer& m_server;
    int m_game;
    // Declared before `players`, and `players` after `m_db`, so the members are initialised in an
    // order where TPlayers gets a bound database.
    LevelClock levels;
    TPlayers players{m_db};
    int rebuy = 0;
    int addon = 0;
    bool locked = false; // a dialog of the clock is open
    // Commands in the order they arrived; tests compare it as a whole.
    QStringList log;
};
