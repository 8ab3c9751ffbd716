#pragma once
// Stands in for the main-event clock window on the GUI thread: it answers the
// web server's commands with the real level engine (LevelClock) and simple
// seating writes, and pushes the clock's state into the server as the clock
// window does. Single-table commands and the seating display are recorded.
#include "clock/levelclock.h"
#include "core/db.h"
#include "remote/pokerserver.h"
#include "remote/remotequeries.h"

#include <QSqlRecord>
#include <QStringList>

class RemoteClockStandIn {
public:
    RemoteClockStandIn(Db& db, TPokerServer& server, int gameId, MonotonicClock* clock = nullptr)
        : m_db(db), m_server(server), m_game(gameId), levels(clock)
    {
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

    void knockOut(int id)
    {
        const int in = m_db.value(QStringLiteral("select count(*) from PlayersGame where ID_Game = ? and Place is null"),
                                  {m_game}).toInt();
        Transaction t(m_db);
        m_db.exec(QStringLiteral("update PlayersGame set Place = ? where ID_Game = ? and ID_Player = ? and Place is null"),
                  {in, m_game, id});
        m_db.exec(QStringLiteral("update Seats set ID_Player = NULL where ID_Game = ? and ID_Player = ?"), {m_game, id});
        t.commit();
    }

    void undo()
    {
        const QVariant id = m_db.value(QStringLiteral("select ID_Player from PlayersGame where ID_Game = ? and Place is "
                                                      "not null order by Place limit 1"),
                                       {m_game});
        if (!id.isValid())
            return;
        m_db.exec(QStringLiteral("update PlayersGame set Place = NULL where ID_Game = ? and ID_Player = ?"), {m_game, id});
        seat(id.toInt(), -1, -1);
    }

    void enter(int id, int table, int seatNo)
    {
        m_db.exec(QStringLiteral("insert into PlayersGame (ID_Game, ID_Player) values (?, ?)"), {m_game, id});
        seat(id, table, seatNo);
    }

    void seat(int id, int table, int seatNo)
    {
        if (table < 1) {
            for (const RemoteSeat& s : RemoteQueries(m_db).freeSeats(m_game))
                if (s.seat > 0) {
                    table = s.table;
                    seatNo = s.seat;
                    break;
                }
        }
        if (table < 1)
            return;
        const auto row = m_db.one(QStringLiteral("select Record_ID from Seats where ID_Game = ? and Table_Nr = ? and "
                                                 "Seat = ? and ID_Player is null and ID_Dealer is null and "
                                                 "ID_PlayingDealer is null"),
                                  {m_game, table, seatNo});
        if (row)
            m_db.exec(QStringLiteral("update Seats set ID_Player = ? where Record_ID = ?"), {id, row->value(0)});
        else
            m_db.exec(QStringLiteral("insert into Seats (ID_Game, ID_Player, Table_Nr, Seat) values (?, ?, ?, ?)"),
                      {m_game, id, table, seatNo});
    }

    Db& m_db;
    TPokerServer& m_server;
    int m_game;
    LevelClock levels;
    int rebuy = 0;
    int addon = 0;
    QStringList log;
};
