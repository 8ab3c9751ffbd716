#pragma once
// The database reads the remote-control answers need, returned as plain rows.
// They run on the GUI thread (inside the server's hand-over), which alone uses
// the database; the server thread turns the rows into JSON or HTML.
#include <QList>
#include <QString>

class Db;

// An entrant of a game with his seat and place ("" for none).
struct RemoteEntrant {
    int id = 0;
    QString table;
    QString seat;
    QString prename;
    QString name;
    QString place;
};

// A master-list player not entered in the game.
struct RemoteCandidate {
    int id = 0;
    QString prename;
    QString name;
    QString email;
};

struct RemoteSeat {
    int table = 0;
    int seat = 0;
    bool operator==(const RemoteSeat&) const = default;
};

class RemoteQueries {
public:
    explicit RemoteQueries(Db& db) : m_db(db) {}

    // Every entrant, players still in first (by table and seat), then the
    // knocked-out ones by place. stillIn: only those without a place.
    QList<RemoteEntrant> entrants(int gameId, bool stillIn = false);

    // Master-list players not entered in the game, by forename then name. With
    // search (not null), only those whose forename or name contains it (SQL
    // LIKE, any ASCII letter case; "%" and "_" are LIKE's wildcards).
    QList<RemoteCandidate> candidates(int gameId, const QString* search = nullptr);

    // The seats offered to a new player, as the game's seating plan gives them
    // (TSeats::FreeSeatsForNewPlayer), and whether one cell is among them.
    QList<RemoteSeat> freeSeats(int gameId);
    bool seatOffered(int gameId, int table, int seat);

    // Whether the player is entered in the game; place is set to his place
    // ("" while he is still in).
    bool entered(int gameId, int playerId, QString* place = nullptr);
    bool inMasterList(int playerId);
    // Whether somebody of the game is out (has a place): an undo has work.
    bool anyOut(int gameId);

private:
    Db& m_db;
};
