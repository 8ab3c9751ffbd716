#pragma once
// The seating plan of one game: a grid of tables (columns 1..Tables) and seats
// (row 0 = the dealer seat, rows 1..Seats = player seats), mirrored to table
// Seats. Every change is written to the database at once, each operation in one
// transaction; a failed operation leaves the grid and the database as before.
#include "dmbrelvantix.h"

#include <QString>
#include <QList>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

class Db;

// One cell of the grid. A free cell is (-1, blank); a closed table's dealer
// cell is the closed mark (-1, Dealer).
struct SeatCell {
    int id = -1;
    TsoOptions kind = blank;
    bool isEmpty() const { return kind == blank; }
    bool isClosedMark() const { return kind == Dealer && id == -1; }
    bool operator==(const SeatCell&) const = default;
};

// Why a seating operation did or did not happen.
enum class SeatStatus {
    Ok,
    NoGame,          // no game set (id below 0)
    NoGrid,          // the game has no seating yet
    InvalidID,       // occupant id below 0
    NoSuchTable,     // table outside 1..Tables
    NoSuchSeat,      // seat outside the grid or above MaxSeats
    WrongSeatForKind,// a dealer outside seat 0, or a plain player at seat 0
    SeatTaken,       // the cell holds somebody (in memory or in table Seats)
    SeatEmpty,       // nobody to remove from that cell
    TableClosed,     // the table is closed
    TableNotEmpty,   // the table still holds somebody or is closed
    NoSeatFree,      // automatic seating found no cell
    NoSeatLimit,     // MaxSeats is 0: the seating cannot be drawn
    RowLimit,        // 13 seat rows exist already
    LastRowOccupied, // somebody sits in the last seat row
    NotEnoughSeats,  // the other tables cannot take a broken-up table's occupants
    NotFound,        // the occupant is not in the seating
    OccupantLeft,    // the cell no longer holds the occupant the caller saw there
    DealerFlagFailed,// storing the PlayersGame Dealer flag failed; the move was taken back
    AlreadySeated,   // the occupant holds a cell already (a player also as playing dealer)
    TableFullest,    // a new player is not offered the fullest tables while others have fewer
};

// Success spelled as for every result: ok(status).
constexpr bool ok(SeatStatus status)
{
    return status == SeatStatus::Ok;
}

// One cell of the seating by its table and seat number.
struct SeatPlace {
    int table = 0;
    int seat = 0;
    bool operator==(const SeatPlace&) const = default;
};

// One occupant moved by a table break-up, as the balancing window lists it.
struct SeatMove {
    int id = -1;
    TsoOptions fromKind = blank; // kind in the cell he left
    int fromTable = 0;
    int fromSeat = -1;
    TsoOptions toKind = blank;   // kind in the cell he got (blank when sent home)
    int toTable = 0;             // 0 and -1: a dealer sent home
    int toSeat = -1;
    bool sentHome() const { return toKind == blank; }
};

struct BreakUpResult {
    SeatStatus status = SeatStatus::Ok;
    QList<SeatMove> moves; // in the order they were made: dealer seat first, then seats 1..
    bool ok() const { return status == SeatStatus::Ok; }
};

class TSeats {
public:
    // Yields the seed of a mixing re-draw; by default the monotonic tick count.
    using SeedSource = std::function<std::uint32_t()>;

    explicit TSeats(Db& db);
    virtual ~TSeats();
    TSeats(const TSeats&) = delete;
    TSeats& operator=(const TSeats&) = delete;

    int ID() const { return FID_Game; }
    int Tables() const { return FCountTables; }
    // Number of player seat rows; -1 when there is no grid at all.
    int Seats() const { return FCountSeats; }
    int MaxSeats() const { return FMaxSeats; }
    // Sets the seat limit in memory; stored in Games by the next re-draw or row change.
    void setMaxSeats(int value) { FMaxSeats = value; }
    // Replaces where mixing re-draws take their seed (tests make them repeatable).
    void setSeedSource(SeedSource source);

    // Takes the game and loads its seating when NewID >= 0; keeps everything otherwise.
    // When the seating cannot be read (DbError) the game is taken all the same: with
    // the grid it had when it is the same game, else with no grid at all.
    void SetID(int NewID);
    // Rebuilds the grid from Games.MaxSeats and the game's Seats rows (one query);
    // re-draws without mixing when the stored rows exceed MaxSeats.
    void LoadDB();
    // True when a grid exists (at least the dealer row).
    bool FilledGrid() const { return FCountSeats >= 0; }
    // Empties the grid; the counters stay.
    void ClearList();
    // Adds one table column (and the dealer row when the grid has none); grid only.
    void AddTable();
    // Adds one seat row to all tables; grid only.
    void AddSeat();
    // Rewrites all Seats rows of the game from the grid and stores MaxSeats in Games.
    void SaveAllSeatsDB();

    // Puts one occupant into one empty cell and stores it; refuses a cell that is
    // taken in memory or in table Seats.
    SeatStatus AddPosition(int NewID, TsoOptions soKind, int table, int seat);
    // Empties one occupied cell (a closed mark reopens the table) and clears it in Seats;
    // NotFound when the stored seating did not hold him there (the cell is empty now).
    SeatStatus DeletePosition(int table, int seat);
    // Reloads, then seats the occupant automatically (players fill tables in order,
    // dealers take the first free dealer seat; a new row or table when needed).
    // Nobody is seated twice: AlreadySeated when he holds a cell (a player id as
    // player or playing dealer, a dealer id as dealer).
    SeatStatus Add(int NewID, TsoOptions soKind);
    // Turns a seated player into a playing dealer (toPlayingDealer) or back: reloads,
    // frees his cell of the old role (an unseated player is just seated), seats him
    // automatically in the new role and sets PlayersGame.Dealer, all in one
    // transaction; on any refusal nothing changes.
    SeatStatus SwitchPlayingDealer(int playerID, bool toPlayingDealer);
    // Seats without reloading, preferring FixTable and avoiding ClearTable; may seat nobody.
    SeatStatus AddClear(int NewID, TsoOptions soKind, int FixTable, int ClearTable);
    // Removes the occupant of that kind from every cell of the game (Seats and grid);
    // reloads the grid first unless `reload` is false (then only his cells change).
    SeatStatus Delete(int NewID, TsoOptions soKind, bool reload = true);
    // Stores one occupant at a cell in Seats; SeatTaken when the stored cell holds somebody,
    // who is then given in `stored` (when not null).
    SeatStatus AddDB(int NewID, TsoOptions soKind, int Table, int Seat, SeatCell* stored = nullptr);
    // Clears one occupant at a cell in Seats; NotFound (nothing written) when no stored
    // row of that cell holds him.
    SeatStatus DeleteDB(int NewID, TsoOptions soKind, int table, int seat);

    // The cells a new player may be given, as the grid stands: every open table except
    // the fullest ones (unless all open tables are equally full), seats 0 (the dealer
    // seat) to MaxSeats that hold nobody, rows not yet drawn included; tables and
    // seats ascending.
    QList<SeatPlace> FreeSeatsForNewPlayer() const;
    // Whether a new player may be given that cell (Ok), else why not.
    SeatStatus NewPlayerSeatStatus(int table, int seat) const;

    // The occupant of a cell; (-1, blank) outside the grid.
    void GetIDToPos(int table, int seat, int& NewID, TsoOptions& soKind) const;
    SeatCell cellAt(int table, int seat) const;
    // Display name of a cell: "Closed" for a closed mark, "" for nobody; surname cut to
    // nameLength characters plus "." when nameLength >= 1.
    QString GetNameToPos(int table, int seat, int nameLength);
    // The names of every cell (names[table][seat], column 0 empty), the same texts as
    // GetNameToPos gives cell by cell, read in one query.
    std::vector<std::vector<QString>> GetAllNames(int nameLength);
    // An occupant's display name as GetNameToPos shows it ("" when unknown).
    QString GetNameOf(int id, TsoOptions kind, int nameLength);
    // First cell holding that occupant; table 0 and seat -1 when none.
    void GetPlacing(int NewID, TsoOptions soKind, int& table, int& seat) const;
    // "Closed" for a closed table, else the number of seated players plus a playing dealer.
    QString GetCountPlayers(int aTable) const;
    // Number of seated players plus a playing dealer at the table (0 outside the grid).
    int countOccupants(int table) const;
    // True when the table's dealer cell is the closed mark.
    bool TableClosed(int table) const;
    // First open table other than clearTable with an empty dealer seat; 0 when none.
    int OpenDealerSeat(int clearTable) const;

    // Draws the whole seating anew (in order, or mixed) and stores it. The seating is
    // reloaded first inside the same transaction (the seat limit stays as set here),
    // so knocked-out players never come back and new ones are never dropped.
    SeatStatus ReOrganize(bool MixPlayer, bool MixDealer);
    // A random empty seat (1..Seats) of the table; -1 when the table has none.
    int GetRandomSeat(int table);
    // IncSeat, DecSeat and DeleteTable reload the seating inside their transaction
    // before they decide; a refusal leaves the grid as stored.
    // Adds one seat row at all tables unless 13 rows exist; stores the grid.
    SeatStatus IncSeat();
    // Removes the last seat row when it is empty at every table; stores the grid.
    SeatStatus DecSeat();
    // Marks the table closed; refused while its dealer seat holds somebody.
    SeatStatus CloseTable(int table);
    // Deletes an empty, open table and moves the later tables one number down
    // (a closed later table stays closed).
    SeatStatus DeleteTable(int table);
    // The open table other than ClearTable with the fewest occupants, among equals one
    // that can still take a player; -1 when there is none.
    int GetSmallestTable(int ClearTable) const;
    // Spreads the table's occupants over the other open tables and closes it; refused
    // with nothing changed when the other tables have too few free seats.
    BreakUpResult BreakUpTable(int table);
    // Whether MoveOccupant would move the occupant of (fromTable, fromSeat) to
    // (toTable, toSeat), decided on the grid as it stands; writes nothing. The seat
    // windows ask it while a drag hovers over a cell.
    SeatStatus CanMove(int fromTable, int fromSeat, int toTable, int toSeat, bool openTablesOnly) const;
    // Moves an occupant to an empty cell, as a drop in the seat windows does: a player
    // or playing dealer may go to any seat up to MaxSeats (seat 0 makes him a playing
    // dealer, a seat row a player, with his Dealer flag following), a dealer only to
    // seat 0; openTablesOnly refuses a closed target table. Fills `move` when given.
    // The seating is reloaded first, inside the move's transaction: when the source
    // cell no longer holds whom the grid showed there (OccupantLeft) or the rules
    // refuse the target now, nothing is written and the grid is the stored one.
    // The cell change and the Dealer flag are one transaction (DealerFlagFailed).
    SeatStatus MoveOccupant(int fromTable, int fromSeat, int toTable, int toSeat, bool openTablesOnly,
                            SeatMove* move = nullptr);
    // Takes back moves (newest last): every occupant returns to the cell he left with his
    // old kind and Dealer flag, a dealer sent home included; reopens `reopenTable` (> 0)
    // first, the table a break-up closed.
    // Reloads first; refused with nothing changed when a cell to restore is taken
    // (SeatTaken) or an occupant is no longer seated (OccupantLeft, knocked out).
    SeatStatus UndoMoves(const QList<SeatMove>& moves, int reopenTable = 0);

    // Restores the grid as it was at construction unless keep() was called; used
    // around operations that may fail half-way (the database rolls back with them).
    class GridGuard {
    public:
        explicit GridGuard(TSeats& seats);
        ~GridGuard();
        GridGuard(const GridGuard&) = delete;
        GridGuard& operator=(const GridGuard&) = delete;
        void keep() { m_keep = true; }

    private:
        TSeats& m_seats;
        std::vector<std::vector<SeatCell>> m_grid;
        int m_tables, m_seats_, m_maxSeats, m_game;
        bool m_keep = false;
    };

private:
    void loadGrid();
    void resizeGrid(int tables, int seats);
    SeatCell& cell(int table, int seat) { return sgSeats[table][seat]; }
    const SeatCell& cell(int table, int seat) const { return sgSeats[table][seat]; }
    bool inGrid(int table, int seat) const;
    bool canTakePlayer(int table) const;
    bool holdsCell(int NewID, TsoOptions soKind) const;
    int freeSeatsFor(int table) const;
    // Occupants of the fullest open tables, -1 when all open tables hold as many.
    int fullestOpenTableCount() const;
    SeatStatus newPlayerSeatStatus(int table, int seat, int fullest) const;
    SeatStatus addPlayer(int NewID);
    SeatStatus addDealer(int NewID, TsoOptions soKind);
    SeatStatus addClearPlayer(int NewID, int FixTable, int ClearTable);
    SeatStatus addClearDealer(int NewID, TsoOptions soKind, int ClearTable);
    SeatStatus reOrganize(bool MixPlayer, bool MixDealer);
    // Reloads, runs the operation and keeps what it did, refusal or not, in one
    // transaction; an exception rolls everything back and restores the grid.
    SeatStatus onStoredSeating(const std::function<SeatStatus()>& operation);
    void setPlayingDealerFlag(int playerID, bool value);
    int random(int k);

    Db& m_db;
    int FID_Game = -1;
    int FCountTables = 0;
    int FCountSeats = -1;
    int FMaxSeats = 10;
    // sgSeats[table][seat]; column 0 holds nothing.
    std::vector<std::vector<SeatCell>> sgSeats;
    SeedSource m_seedSource;
    std::mt19937 m_random;
};

// Column of table Seats that holds an occupant of that kind ("" for blank).
QString seatColumn(TsoOptions kind);
