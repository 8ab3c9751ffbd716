#pragma once
// The players of one game: entering (with payment row, ranking rows and a seat),
// knock-outs with finishing places counted from the bottom, undo of the last
// knock-out, removal. Each operation is one transaction: it happens whole or not
// at all. Instances keep nothing but the game id; every call reads the database.
#include "seats.h"

#include <QString>

class Db;

enum class KnockOutStatus {
    KnockedOut,  // place holds the finishing place given
    NoPlaceLeft, // nobody entered, or place 1 is given already
    NotActive,   // not an entrant, or already out
    SaveFailed,  // the database failed (locked, read-only, a statement or the commit);
                 // nothing changed (error holds the driver's text)
};

struct KnockOutResult {
    KnockOutStatus status = KnockOutStatus::NoPlaceLeft;
    int place = -1;
    QString error;
    bool ok() const { return status == KnockOutStatus::KnockedOut; }
};

enum class UndoStatus {
    Undone,        // the player is back in; table/seat is where he sits (0/-1: unseated)
    NothingToUndo, // no place is given
    SaveFailed,    // the database failed; nothing changed (error holds the driver's text)
};

struct UndoResult {
    UndoStatus status = UndoStatus::NothingToUndo;
    int playerID = -1;
    int table = 0;
    int seat = -1;
    bool requestedCell = false; // he got the cell the caller asked for
    QString error;
    bool ok() const { return status == UndoStatus::Undone; }
};

enum class InsertStatus {
    Inserted,       // entered; seated tells whether he also got a seat
    AlreadyEntrant, // nothing written
    SeatTaken,      // the given cell holds somebody (after reloading); nothing written
    NoGame,         // no game set
};

struct InsertResult {
    InsertStatus status = InsertStatus::NoGame;
    bool seated = false;
    int table = 0;
    int seat = -1;
    bool ok() const { return status == InsertStatus::Inserted; }
};

enum class RemoveStatus {
    Removed,
    NotEntrant,
};

class TPlayers {
public:
    explicit TPlayers(Db& db);
    virtual ~TPlayers();
    TPlayers(const TPlayers&) = delete;
    TPlayers& operator=(const TPlayers&) = delete;

    int ID() const { return FID_Game; }
    // Takes the game (any value) and loads its seating when NewID >= 0. When the
    // seating cannot be read, the game is taken all the same (with no seating, which
    // every operation reads again before it seats anybody) and DbError is thrown.
    void SetID(int NewID);

    // Entrants of the game, knocked-out players included.
    int GetCountPlayers();
    // The place of the last knock-out (the smallest given); -1 when none.
    int GetUndoPlaceNr();
    // The place the next knock-out receives; -1 when none is left.
    int GetOpenPlaceNr();
    // The entrant's playing-dealer flag; false when he is no entrant.
    bool IsDealer(int aPlayerID);
    // True when the player is an entrant and still in.
    bool PlayerActive(int idPlayer);
    // True when the player is not an entrant of the game.
    bool PlayerFree(int aPlayerID);

    // Knocks the player out with the next place and takes him out of the seating.
    // Never throws: any database failure is SaveFailed with nothing changed. Shows
    // nothing: the caller turns a SaveFailed into words (rsErrorSaving with rsPlace).
    KnockOutResult PlayerSeatOpen(int idPlayer);
    // Brings back the player with the smallest place and seats him again, at
    // (aTable, aSeat) when both are >= 0 and the cell is free, else automatically.
    // Never throws, as PlayerSeatOpen.
    UndoResult PlayerUndo(int aTable, int aSeat);
    // Enters a player with payment row, ranking row and a seat: at (aTable, aSeat)
    // when both are >= 0 (seat 0 makes him a playing dealer), else automatically.
    InsertResult PlayerInsert(int aPlayerID, int aTable, int aSeat);
    // Removes an entrant with his seat, payment row and selected registration mail.
    RemoveStatus PlayerDelete(int aPlayerID);

    // Appends one Ranking row when the game has more entrants than Ranking rows.
    void AppendRanking();
    // Number of Ranking rows of the game that carry a place.
    int GetCountPlaces();
    // Brings Ranking in line with the entrants: aCountPlacesGrid < 0 after entering or
    // removing, else the number of places the points page saved.
    void UpdateRanking(int aCountPlacesGrid);
    // Closes the gaps in the given places, counting from the bottom; then UpdateIDPlace.
    void UpdatePlaces();
    // Links every entrant's ID_Place to the Ranking row of his place.
    void UpdateIDPlace();
    // Appends the entrant's Payment row and sets his ID_Payment.
    void AppendPayment(int aPlayerID);
    // The occupant of one cell of the owned seating.
    void GetIDToPos(int table, int seat, int& NewID, TsoOptions& soKind) const;

    // The owned seating plan of the same game.
    TSeats& seats() { return Seats; }

private:
    void updateIDPlace(const QList<int>& places);
    int appendRanking(); // the place appended, -1 when none

    Db& m_db;
    int FID_Game = -1;
    TSeats Seats;
};
