#pragma once
// The list of the player-out dialog, without widgets: the entrants of one game
// with table, seat, names, finishing place (and bonus points for the bonus
// dialog), knock-outs by cell or by row and the undo of the last knock-out.
//
// After a knock-out the row keeps the table and seat the player had, although
// he no longer holds the seat: the undo seats him there again when it is free.
//   rows before: (2, 5, X, -)   knock out 2/5  -> (2, 5, X, 17)
//   Y moves into 2/5, undo      -> X sits elsewhere, his row shows where.
#include "core/players.h"

#include <QList>
#include <QString>
#include <QVariant>

class Db;

struct PlayerOutRow {
    int id = -1;
    int table = 0;  // 0 when he holds no seat
    int seat = -1;  // -1 when he holds no seat
    QString preName;
    QString name;
    int place = -1; // -1 while he is still in
    QVariant bonus; // PlayersGame.BonusPoints; null when none
    bool seated() const { return table > 0; }
};

class PlayerOutList {
public:
    enum Column { ColTable = 1, ColSeat, ColForename, ColName, ColPlace };

    PlayerOutList(Db& db, TPlayers& players) : m_db(db), m_players(players) {}

    // The entrants of a game: those still in first, by table and seat (unseated
    // before seated), then those out by ascending place (the last one out first).
    // A player is matched to his seat as a player or as a playing dealer. Throws DbError.
    static QList<PlayerOutRow> ReadRows(Db& db, int gameId);

    // Reads the rows of the players' game. Throws DbError; the rows of the game
    // read before stay then, those of another game are gone.
    void Load();
    const QList<PlayerOutRow>& rows() const { return m_rows; }

    // Knocks out the player or playing dealer at (table, seat) of the seating as
    // stored now. Returns the row changed; -1 when the cell is empty, a dealer, a
    // closed mark or outside the seating, when the player has no row or is out
    // already, or when the knock-out was refused or failed (lastResult says which).
    // None of the three throws: a database failure leaves the rows as they were.
    int KnockOutAt(int table, int seat);
    // Knocks out the player of a row that is still in; the row, or -1 as above.
    int KnockOutRow(int row);
    // Undoes the last knock-out: the row of that place gets its place emptied and
    // the table and seat where he sits now (his row's cell when it was free,
    // else a seat found automatically). The row changed, or -1 (lastUndo says why).
    int Undo();
    // The outcome of the last knock-out attempt: KnockedOut, or why not (SaveFailed
    // with the driver's text when storing failed); NotActive for a cell or row
    // that holds nobody to knock out.
    const KnockOutResult& lastResult() const { return m_last; }
    // The outcome of the last undo attempt (SaveFailed with the driver's text when
    // the database failed).
    const UndoResult& lastUndo() const { return m_lastUndo; }

    // Sorts by a column; table, seat and place sort as numbers, empty cells first.
    void SortBy(int column, bool ascending = true);

private:
    int knockOut(int row);

    Db& m_db;
    TPlayers& m_players;
    QList<PlayerOutRow> m_rows;
    int m_loadedGame = -1;
    KnockOutResult m_last;
    UndoResult m_lastUndo;
};
