#pragma once
// A fresh database with one game and a master list of players and dealers, for
// tests of the game and seating model; plus a text dump of the game's rows to
// show that a failed operation left the database as it was.
#include "support/testprogramfolder.h"

#include <QStringList>

class Db;

class GameFixture {
public:
    // A game with the given seat limit (a NULL limit when maxSeats < 0),
    // `players` entries in PlayersAll and `dealers` in DealersAll.
    explicit GameFixture(int maxSeats = 10, int players = 40, int dealers = 10);
    ~GameFixture();

    Db& db();
    int game() const { return m_game; }
    // Player ids 1..n and dealer ids 1..n of the master lists, in insertion order.
    int player(int i) const { return m_players.at(i - 1); }
    int dealer(int i) const { return m_dealers.at(i - 1); }

    // A Seats row written directly (tests set up a stored seating this way).
    void storeCell(int table, int seat, const QVariant& player, const QVariant& playDealer = {},
                   const QVariant& dealer = {});
    // Every row of the tables the model writes, in a stable text form.
    QStringList dump();
    // Makes the n-th statement whose text contains `pattern` throw DbError (1 = first).
    void failOn(const QString& pattern, int n = 1);
    void noFailure();
    bool failed() const { return m_failed; }

private:
    TestProgramFolder m_folder;
    int m_game = -1;
    QList<int> m_players;
    QList<int> m_dealers;
    bool m_failed = false;
};
