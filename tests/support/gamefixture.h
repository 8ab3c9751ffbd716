#pragma once
// How tests create a game: TestGame writes one row of Games with its blind
// levels and entrants and returns the new id. GameFixture is a fresh database
// with one such game and a master list of players and dealers, for tests of
// the game and seating model; plus a text dump of the game's rows to show that
// a failed operation left the database as it was.
#include "support/testprogramfolder.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

class Db;

// A game set up by chained calls and written by add(). Columns of Games left
// unset stay NULL, as in a row the program has not filled yet.
//   const int id = TestGame("Freitag").date("2024-11-30").set("BuyIn", 5000)
//                      .level({.small = 100, .big = 200}).pause().level({.small = 200, .big = 400})
//                      .seated(anna, 1, 1).add(db);
// gives levels "1" (Nr 1), "Pause" (Nr 2) and "2" (Nr 3), and Anna entered and
// seated at table 1, seat 1.
class TestGame {
public:
    // One row of Blinds; Nr follows the order of level() and pause() calls.
    struct Level {
        QVariant small;
        QVariant big;
        QVariant ante = QStringLiteral("-");
        bool rebuy = false;
        bool addOn = false;
        QString time = QStringLiteral("00:20:00");
    };

    explicit TestGame(const QString& name = QStringLiteral("Test"));

    TestGame& date(const QString& isoDate);    // Datum, "yyyy-MM-dd"
    TestGame& series(const QVariant& filterId); // Filter; a null QVariant for none
    TestGame& maxSeats(const QVariant& seats);
    // Any other column of Games (prices, counters, options, or ID_Game itself).
    TestGame& set(const QString& column, const QVariant& value);
    TestGame& set(const QVariantMap& columns);

    // A level named by its number among the levels so far ("1", "2", ...).
    TestGame& level(const Level& blinds);
    // A break: Level "Pause", no blinds, no re-buy or add-on.
    TestGame& pause(const QString& time = QStringLiteral("00:20:00"));

    // A player of the master list entered in the game (not as a dealer).
    TestGame& entrant(int player);
    // Entered and seated at `table`, `seat`.
    TestGame& seated(int player, int table, int seat);

    // Writes the game, its levels and entrants; returns the game's id.
    int add(Db& db) const;

private:
    struct Entrant {
        int player;
        int table;
        int seat;
    };
    QStringList m_columns;
    QVariantList m_values;
    struct Row {
        QString name;
        Level blinds;
    };
    QList<Row> m_levels;
    int m_numbered = 0; // levels so far, breaks not counted
    QList<Entrant> m_entrants;
};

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
