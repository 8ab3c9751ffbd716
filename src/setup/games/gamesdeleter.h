#pragma once
// Deletes tournaments with their rows in the per-game tables, in one
// transaction over bound ids: PlayersGame, DealersGame, Seats, Blinds, Ranking,
// ChipsGame, LogosGame, Payment, then Games. Mails and MailTexte keep the
// deleted games' rows (a deleted tournament leaves its mails in place);
// series, master lists, catalogues, sounds, settings and the preset blind
// levels are not touched. Any failure rolls everything back (DbError).
#include <QList>

class Db;

class GamesDeleter {
public:
    static void DeleteGames(Db& db, const QList<int>& ids);
    // Whether table Games holds a tournament with this id (false for id < 1).
    static bool GameExists(Db& db, int id);
};
