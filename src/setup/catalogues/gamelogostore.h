#pragma once
// The logo of a game (table LogosGame): one row per game, its ID_Logo NULL
// when the game has no logo. Statements bind their values; a save is one
// transaction. Database errors reach the caller as DbError.
#include <QString>

class Db;

struct GameLogo {
    int id = -1; // ID_Logo, -1 for none
    QString name;
};

class GameLogoStore {
public:
    static GameLogo Load(Db& db, int gameId);
    // logoId > 0: the game's row gets it (a row is added when the game has
    // none). logoId <= 0: an existing row gets NULL; without a row nothing is
    // written. A game never gets a second row.
    static void Save(Db& db, int gameId, int logoId);
};
