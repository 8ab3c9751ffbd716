#pragma once
// Stands in for the main-event clock window on the GUI thread: it answers the
// web server's commands with the real level engine (LevelClock) and the real
// players model (TPlayers), and pushes the clock's state into the server as the clock
// window does. Single-table commands and the seating display are recorded.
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
        players.SetID(gameId);
        levels.SetTimerEnabled(clock == nullptr);
        levels.LoadBlinds(db, gameId);
        levels.Setblindlevel(0);
        QObject::connect(&levels, &LevelClock::levelChanged, &server, [this] { pushLevel(); });
        QObject::connect(&levels, &LevelClock::playChanged, &server,
                         [this](bool play) { m_server.OnChangePlay(play, levels.RemainingMs()); });
        QObject::connect(&levels, &LevelClock::timeChanged, &server,
                         [this] { m_server.OnChangeTime(levels.RemainingMs()); });

        QObject::connect(&server, &TPokerServer::OnChangePlayClient, &server, [this](bool play) {
            log << QStringLiteral("play:") + QVariant(play).toString();
            play ? levels.Start() : levels.Stop();
        });
        QObject::connect(&server, &TPokerServer::OnChangeBlindClient, &server, [this](int delta) {
            log << QStringLiteral("blind:%1").arg(delta);
            levels.SkipLevel(delta);
        });
        QObject::connect(&server, &TPokerServer::OnReBuyClient, &server, [this](int delta) {
            rebuy += delta;
            pushData();
        });
        QObject::connect(&server, &TPokerServer::OnAddOnClient, &server, [this](int delta) {
            addon += delta;
            pushData();
        });
        QObject::connect(&server, &TPokerServer::OnSeatOpenClient, &server, [this](int id) {
            log << QStringLiteral("out:%1").arg(id);
            knockOut(id);
            pushData();
        });
        QObject::connect(&server, &TPokerServer::OnUndoClient, &server, [this] {
            log << QStringLiteral("undo");
            undo();
            pushData();
        });
        QObject::connect(&server, &TPokerServer::OnNewPlayerClientMain, &server, [this](int id, int t, int s) {
            log << QStringLiteral("new:%1@%2,%3").arg(id).arg(t).arg(s);
            enter(id, t, s);
            pushData();
        });
        QObject::connect(&server, &TPokerServer::OnShowDistribution, &server,
                         [this](bool visible) { log << QStringLiteral("show:") + QVariant(visible).toString(); });

        auto record = [this](const QString& what) { return [this, what](auto... args) {
            QStringList parts{what};
            (parts << ... << QVariant(args).toString());
            log << parts.join(QLatin1Char(':'));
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
        m_server.OnChangePlay(false, levels.RemainingMs());
        pushData();
    }

    void pushLevel() { m_server.OnChangeBlind(levels.ActLevel(), levels.NextLevel(), levels.RemainingMs()); }

    void pushData()
    {
        const int all = m_db.value(QStringLiteral("select count(*) from PlayersGame where ID_Game = ?"), {m_game}).toInt();
        const int in = m_db.value(QStringLiteral("select count(*) from PlayersGame where ID_Game = ? and Place is null"),
                                  {m_game}).toInt();
        m_server.OnChangeDataMain(in, all, rebuy, addon);
    }

    void knockOut(int id) { players.PlayerSeatOpen(id); }
    void undo() { players.PlayerUndo(-1, -1); }
    void enter(int id, int table, int seatNo) { players.PlayerInsert(id, table, seatNo); }

    Db& m_db;
    TPokerServer& m_server;
    int m_game;
    LevelClock levels;
    TPlayers players{m_db};
    int rebuy = 0;
    int addon = 0;
    QStringList log;
};
