/*
 * Keeps one game's seating as an in-memory grid of tables by seat rows, where seat 0 of each table
 * is the dealer seat, and mirrors every change into the Seats table. Public operations pair a
 * GridGuard, which snapshots grid, counts, seat limit and game id and puts them back unless kept,
 * with a Transaction left uncommitted on failure. Most of them reload the stored seating first,
 * decide on the grid, then write single cells through AddDB and DeleteDB or the whole grid through
 * SaveAllSeatsDB. Each change to Seats touches SeatingWatch.
 */
#include "seats.h"

#include "db.h"
#include "familyname.h"
#include "keyvaluelist.h"
#include "seatingwatch.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <chrono>

namespace {
// IncSeat stops once this many seat rows exist.
constexpr int kMaxSeatRows = 13;

// Shown for a closed table or its marked cell; a fixed text, not taken from the translation.
const QString kClosedText = QStringLiteral("Closed");

// The occupant of one stored cell by the reading rule: dealer first (-1 = closed),
// replaced by a player, replaced by a playing dealer.
SeatCell decodeRow(const QVariant& dealer, const QVariant& player, const QVariant& playDealer)
{
    SeatCell c;
    if (!dealer.isNull())
        c = SeatCell{dealer.toInt(), Dealer};
    if (!player.isNull())
        c = SeatCell{player.toInt(), Player};
    if (!playDealer.isNull())
        c = SeatCell{playDealer.toInt(), PlayDealer};
    // Any negative dealer id becomes -1, the closed mark: a row with ID_Dealer -5 alone reads as
    // (-1, Dealer), while ID_Dealer 7 with ID_Player 12 reads as player 12.
    if (c.kind == Dealer && c.id < 0)
        c.id = -1;
    return c;
}

// The display name of an occupant: forename, a blank and the shortened family
// name; the forename alone without a family name. The seating's callers ask
// for the whole name with a length below 1 (0), not only with -1.
QString shortened(const QString& preName, const QString& name, int nameLength)
{
    if (name.isEmpty())
        return preName;
    return preName + QLatin1Char(' ') + FamilyName::Shortened(name, nameLength < 1 ? -1 : nameLength);
}

// Steady-clock milliseconds cut to 32 bits; this is only the default seed for shuffles and can be
// replaced through setSeedSource for a repeatable draw.
std::uint32_t tickSeed()
{
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}
}

// Maps an occupant kind to its Seats column, and blank to the empty text, which AddDB, DeleteDB
// and Delete take as nothing to do or an invalid id. The result is spliced into SQL with arg, so
// only these three fixed names ever reach a statement.
QString seatColumn(TsoOptions kind)
{
    switch (kind) {
    case Player:
        return QStringLiteral("ID_Player");
    case PlayDealer:
        return QStringLiteral("ID_PlayingDealer");
    case Dealer:
        return QStringLiteral("ID_Dealer");
    case blank:
        break;
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Construction, loading, storing

TSeats::TSeats(Db& db) : m_db(db), m_seedSource(tickSeed) {}

TSeats::~TSeats() = default;

void TSeats::setSeedSource(SeedSource source)
{
    // A null source falls back to the clock seed, so m_seedSource is never empty when reOrganize
    // calls it.
    m_seedSource = source ? std::move(source) : SeedSource(tickSeed);
}

// Negative ids are ignored and leave the current game in place. If loading fails for a different
// game, the grid is emptied to no tables and row -1 before rethrowing. For the same game the
// previous grid stays, because LoadDB's own guard has already put it back.
void TSeats::SetID(int NewID)
{
    if (NewID < 0)
        return;
    const bool otherGame = NewID != FID_Game;
    FID_Game = NewID;
    try {
        LoadDB();
    } catch (...) {
        // The game is taken all the same: nothing is ever done under one game's
        // id with another game's grid. Its seating stays unknown (no grid) until
        // a reload works; every operation that seats somebody reloads first.
        if (otherGame) {
            ClearList();
            resizeGrid(0, -1);
        }
        throw;
    }
}

// Reads the grid and, when the stored rows exceed a positive seat limit, redistributes the seating
// without shuffling and saves it, all in one transaction. The guard returns the grid to its state
// before the call if the redistribution throws.
void TSeats::LoadDB()
{
    GridGuard guard(*this);
    loadGrid();
    // A lowered seat limit: deal the stored seating into the allowed rows.
    if (FCountSeats > FMaxSeats && FMaxSeats >= 1) {
        Transaction tx(m_db);
        reOrganize(false, false);
        tx.commit();
    }
    guard.keep();
}

// Rebuilds the grid from the game's stored rows; it has no transaction or guard of its own. A game
// missing from Games, or with MaxSeats NULL, gets limit 0. The grid takes the size of the highest
// table and seat numbers found, so gaps between stored cells become empty cells.
void TSeats::loadGrid()
{
    ClearList();
    const QVariant maxSeats = m_db.value(QStringLiteral("SELECT MaxSeats FROM Games WHERE ID_Game = ?"), {FID_Game});
    const int newMaxSeats = maxSeats.isNull() ? 0 : maxSeats.toInt();

    // Ordered by Record_ID so that, of several rows for one cell, the oldest decides below, the
    // same row AddDB and DeleteDB pick.
    const QList<QSqlRecord> rows = m_db.rows(
        QStringLiteral("SELECT Table_Nr, Seat, ID_Dealer, ID_Player, ID_PlayingDealer FROM Seats WHERE ID_Game = ? "
                       "ORDER BY Record_ID"),
        {FID_Game});
    // The highest stored table and seat numbers; at the least 0 tables and seat row -1.
    int tables = 0;
    int seats = -1;
    for (const QSqlRecord& r : rows) {
        if (!r.isNull(0))
            tables = std::max(tables, r.value(0).toInt());
        if (!r.isNull(1))
            seats = std::max(seats, r.value(1).toInt());
    }
    // Tables stored without any seat number still get their dealer row: a single row with Table_Nr
    // 3 and Seat NULL gives three tables and row 0.
    if (tables >= 1 && seats < 0)
        seats = 0;

    // The limit is assigned only once both queries have returned.
    FMaxSeats = newMaxSeats;
    resizeGrid(tables, seats);
    if (tables >= 1) {
        // The first stored row of a cell decides it.
        std::vector<std::vector<bool>> seen(tables + 1, std::vector<bool>(seats + 1, false));
        for (const QSqlRecord& r : rows) {
            if (r.isNull(0) || r.isNull(1))
                continue;
            const int t = r.value(0).toInt();
            const int s = r.value(1).toInt();
            // Rows with a table below 1 or a negative seat are skipped, and seen drops every later
            // duplicate of a cell.
            if (t < 1 || t > tables || s < 0 || s > seats || seen[t][s])
                continue;
            seen[t][s] = true;
            cell(t, s) = decodeRow(r.value(2), r.value(3), r.value(4));
        }
    }
}

// Replaces the whole grid with empty cells: tables + 1 columns, column 0 unused, each with seats +
// 1 cells; seats -1 gives empty columns. For example (2, 6) gives three columns of seven cells.
void TSeats::resizeGrid(int tables, int seats)
{
    FCountTables = tables;
    FCountSeats = seats;
    sgSeats.assign(tables + 1, std::vector<SeatCell>(std::max(0, seats + 1)));
}

// Drops the columns but leaves FCountTables and FCountSeats unchanged, so callers resize
// afterwards; inGrid's size checks keep lookups in bounds meanwhile.
void TSeats::ClearList()
{
    sgSeats.clear();
}

// Appends one table column sized to the current rows. A grid without rows first gets row 0, and an
// empty vector first gets the unused column 0. From no columns and row -1, this gives row 0 and
// then columns 0 and 1 of one cell each.
void TSeats::AddTable()
{
    if (FCountSeats < 0)
        AddSeat();
    if (sgSeats.empty())
        sgSeats.emplace_back(std::max(0, FCountSeats + 1)); // column 0 holds nothing
    sgSeats.emplace_back(std::max(0, FCountSeats + 1));
    ++FCountTables;
}

// Grows every column, column 0 included, by one empty cell at the bottom.
void TSeats::AddSeat()
{
    ++FCountSeats;
    for (auto& column : sgSeats)
        column.resize(FCountSeats + 1);
}

// Example: with 2 tables and rows 0..6 (rows = 7), player 12 at table 2 seat 3 is array index 7 +
// 3 = 10, holding 13 * 4 plus the kind's number. The INSERT gives Table_Nr 10 / 7 + 1 = 2, Seat 10
// % 7 = 3, and value / 4 - 1 = 12 in the column chosen by value % 4, which assumes every kind
// number is below 4.
void TSeats::SaveAllSeatsDB()
{
    // Without a table or a row nothing is inserted, and the delete alone leaves the game with no
    // seat rows.
    const bool grid = FCountTables >= 1 && FCountSeats >= 0;
    const int tables = grid ? FCountTables : 0;
    const int rows = grid ? FCountSeats + 1 : 0; // cells per table, the dealer seat included

    // All cells travel as one bound JSON array, table by table and seat by seat, so
    // that the array index gives the cell. A cell is null when free, else
    // (id + 1) * 4 + kind, which keeps the closed mark (-1, Dealer) non-negative.
    // Binding thousands of single values costs far more than SQLite reading the array.
    QByteArray json;
    json.reserve(qsizetype(tables) * rows * 8 + 2);
    json += '[';
    for (int t = 1; t <= tables; ++t) {
        for (int s = 0; s < rows; ++s) {
            const SeatCell& c = cell(t, s);
            if (json.size() > 1)
                json += ',';
            if (c.isEmpty())
                json += "null";
            else
                json += QByteArray::number((qint64(c.id) + 1) * 4 + int(c.kind));
        }
    }
    json += ']';

    Transaction tx(m_db);
    // Deleting all the game's rows first also removes duplicates and cells outside the grid;
    // afterwards there is exactly one row per grid cell, empty cells included with all three ids
    // NULL.
    m_db.exec(QStringLiteral("DELETE FROM Seats WHERE ID_Game = ?"), {FID_Game});
    if (tables > 0) {
        m_db.exec(QStringLiteral("INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Player, ID_PlayingDealer, ID_Dealer) "
                                 "SELECT ?, key / ? + 1, key % ?, "
                                 "CASE WHEN value % 4 = 0 THEN value / 4 - 1 END, "
                                 "CASE WHEN value % 4 = 1 THEN value / 4 - 1 END, "
                                 "CASE WHEN value % 4 = 2 THEN value / 4 - 1 END "
                                 "FROM json_each(?) ORDER BY key"),
                  {FID_Game, rows, rows, QString::fromLatin1(json)});
    }
    // The seat limit is stored with the seating, so a limit changed in memory, as IncSeat does, is
    // saved together with it.
    m_db.exec(QStringLiteral("UPDATE Games SET MaxSeats = ? WHERE ID_Game = ?"), {FMaxSeats, FID_Game});
    SeatingWatch::touch(FID_Game);
    tx.commit();
}

// ---------------------------------------------------------------------------
// Cells

bool TSeats::inGrid(int table, int seat) const
{
    // Checks both the counters and the vector sizes, since they can disagree after ClearList or a
    // failed load.
    return table >= 1 && table <= FCountTables && seat >= 0 && seat <= FCountSeats
           && table < int(sgSeats.size()) && seat < int(sgSeats[table].size());
}

SeatCell TSeats::cellAt(int table, int seat) const
{
    // A position outside the grid reads as an empty cell instead of indexing out of range.
    return inGrid(table, seat) ? cell(table, seat) : SeatCell{};
}

void TSeats::GetIDToPos(int table, int seat, int& NewID, TsoOptions& soKind) const
{
    const SeatCell c = cellAt(table, seat);
    NewID = c.id;
    soKind = c.kind;
}

// Writes one occupant into a cell's stored row and refuses when the oldest row of that cell
// already holds any of the three ids; through stored it then reports what it found. When the cell
// has no row, one is inserted, so a cell beyond the stored rows can be written. A blank kind does
// nothing and returns Ok.
SeatStatus TSeats::AddDB(int NewID, TsoOptions soKind, int Table, int Seat, SeatCell* stored)
{
    const QString column = seatColumn(soKind);
    if (column.isEmpty())
        return SeatStatus::Ok;
    Transaction tx(m_db);
    const auto row = m_db.one(
        QStringLiteral("SELECT Record_ID, ID_Dealer, ID_Player, ID_PlayingDealer FROM Seats WHERE ID_Game = ? AND "
                       "Table_Nr = ? AND Seat = ? ORDER BY Record_ID LIMIT 1"),
        {FID_Game, Table, Seat});
    if (row) {
        // A row whose three ids are all NULL is an empty cell left by SaveAllSeatsDB or DeleteDB,
        // and it is reused instead of adding a second row.
        if (!row->isNull(1) || !row->isNull(2) || !row->isNull(3)) {
            if (stored)
                *stored = decodeRow(row->value(1), row->value(2), row->value(3));
            return SeatStatus::SeatTaken;
        }
        m_db.exec(QStringLiteral("UPDATE Seats SET %1 = ? WHERE Record_ID = ?").arg(column),
                  {NewID, row->value(0)});
    } else {
        m_db.exec(QStringLiteral("INSERT INTO Seats (ID_Game, %1, Table_Nr, Seat) VALUES (?, ?, ?, ?)").arg(column),
                  {FID_Game, NewID, Table, Seat});
    }
    SeatingWatch::touch(FID_Game);
    tx.commit();
    return SeatStatus::Ok;
}

// Clears only the kind's column of the oldest matching row, so the row remains as an empty cell
// for reuse. When the occupant is not stored at that cell, it returns NotFound after a commit that
// writes nothing.
SeatStatus TSeats::DeleteDB(int NewID, TsoOptions soKind, int table, int seat)
{
    const QString column = seatColumn(soKind);
    if (column.isEmpty())
        return SeatStatus::Ok;
    Transaction tx(m_db);
    const QVariant recordID = m_db.value(
        QStringLiteral("SELECT Record_ID FROM Seats WHERE ID_Game = ? AND %1 = ? AND Table_Nr = ? AND Seat = ? "
                       "ORDER BY Record_ID LIMIT 1")
            .arg(column),
        {FID_Game, NewID, table, seat});
    if (!recordID.isValid()) {
        tx.commit();
        return SeatStatus::NotFound;
    }
    m_db.exec(QStringLiteral("UPDATE Seats SET %1 = NULL WHERE Record_ID = ?").arg(column), {recordID});
    SeatingWatch::touch(FID_Game);
    tx.commit();
    return SeatStatus::Ok;
}

// Checks the request against the in-memory grid, then writes through AddDB; the grid changes only
// after that write succeeded. Players may take seats 1 to FMaxSeats, while dealers and playing
// dealers may take seat 0 only. Example: with limit 8 and rows 0..6, a player for seat 8 is
// written and the grid grows by two rows.
SeatStatus TSeats::AddPosition(int NewID, TsoOptions soKind, int table, int seat)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    if (NewID < 0 || soKind == blank)
        return SeatStatus::InvalidID;
    if (table < 1 || table > FCountTables)
        return SeatStatus::NoSuchTable;
    if (soKind == Player) {
        // A plain player never sits in the dealer seat: he would not be found when
        // he is knocked out. The seat windows make him a playing dealer instead.
        if (seat < 1)
            return SeatStatus::WrongSeatForKind;
        if (seat > FMaxSeats)
            return SeatStatus::NoSuchSeat;
    } else if (seat != 0) {
        return SeatStatus::WrongSeatForKind;
    }
    // Only a seat within the current rows can be checked here; a seat beyond them is checked by
    // AddDB against the stored rows.
    if (seat <= FCountSeats && !cell(table, seat).isEmpty())
        return SeatStatus::SeatTaken;

    GridGuard guard(*this);
    Transaction tx(m_db);
    SeatCell occupant;
    const SeatStatus stored = AddDB(NewID, soKind, table, seat, &occupant);
    if (!ok(stored)) {
        // Somebody else took the cell meanwhile: show what is stored there.
        if (inGrid(table, seat))
            cell(table, seat) = occupant;
        // Committed and kept although refused, so the grid keeps showing the occupant AddDB found.
        tx.commit();
        guard.keep();
        return stored;
    }
    while (seat > FCountSeats)
        AddSeat();
    cell(table, seat) = SeatCell{NewID, soKind};
    tx.commit();
    guard.keep();
    return SeatStatus::Ok;
}

// Clears the cell in memory first, then in the database. NotFound from DeleteDB still leaves the
// cell empty in memory, and the transaction commits.
SeatStatus TSeats::DeletePosition(int table, int seat)
{
    if (table < 1 || table > FCountTables)
        return SeatStatus::NoSuchTable;
    if (seat < 0 || seat > FCountSeats)
        return SeatStatus::NoSuchSeat;
    const SeatCell c = cell(table, seat);
    if (c.isEmpty())
        return SeatStatus::SeatEmpty;
    GridGuard guard(*this);
    Transaction tx(m_db);
    cell(table, seat) = SeatCell{};
    const SeatStatus stored = DeleteDB(c.id, c.kind, table, seat);
    tx.commit();
    guard.keep();
    return stored;
}

// Reloads, refuses an occupant who already holds a matching cell, then lets addPlayer or addDealer
// choose the place. On a refusal the inner guard drops the tables and rows those helpers added in
// memory, while the outer guard keeps the reloaded grid. The transaction commits either way,
// keeping whatever LoadDB stored.
SeatStatus TSeats::Add(int NewID, TsoOptions soKind)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    if (NewID < 0 || soKind == blank)
        return SeatStatus::InvalidID;
    GridGuard guard(*this);
    Transaction tx(m_db);
    LoadDB();
    if (holdsCell(NewID, soKind)) {
        tx.commit();
        guard.keep();
        return SeatStatus::AlreadySeated;
    }
    SeatStatus st;
    {
        // A refusal drops the grid-only rows or tables of the attempt.
        GridGuard attempt(*this);
        st = soKind == Player ? addPlayer(NewID) : addDealer(NewID, soKind);
        if (ok(st))
            attempt.keep();
    }
    tx.commit();
    guard.keep();
    return st;
}

// A dealer counts as seated only in a Dealer cell, and a player or playing dealer only in a Player
// or PlayDealer cell, so one player cannot be seated in both roles at once. Empty cells are
// skipped before the kind test.
bool TSeats::holdsCell(int NewID, TsoOptions soKind) const
{
    for (int t = 1; t <= FCountTables; ++t)
        for (int s = 0; s <= FCountSeats; ++s) {
            const SeatCell& c = cell(t, s);
            if (c.id != NewID || c.isEmpty())
                continue;
            if (soKind == Dealer ? c.kind == Dealer : c.kind != Dealer)
                return true;
        }
    return false;
}

// Clears the player's old cell in memory and in the database, seats him again in the new role
// through addPlayer or addDealer, and sets PlayersGame.Dealer to match. If he is not seated in the
// old role but already holds the new one, AlreadySeated returns with nothing committed. If he
// holds neither role, he is simply seated in the new one.
SeatStatus TSeats::SwitchPlayingDealer(int playerID, bool toPlayingDealer)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    if (playerID < 0)
        return SeatStatus::InvalidID;
    const TsoOptions from = toPlayingDealer ? Player : PlayDealer;
    const TsoOptions to = toPlayingDealer ? PlayDealer : Player;
    GridGuard guard(*this);
    Transaction tx(m_db);
    LoadDB();
    int table = 0, seat = -1;
    GetPlacing(playerID, from, table, seat);
    if (table >= 1) {
        cell(table, seat) = SeatCell{};
        DeleteDB(playerID, from, table, seat);
    } else if (holdsCell(playerID, to)) {
        return SeatStatus::AlreadySeated;
    }
    SeatStatus st;
    {
        GridGuard attempt(*this);
        st = to == Player ? addPlayer(playerID) : addDealer(playerID, to);
        if (ok(st))
            attempt.keep();
    }
    if (!ok(st))
        return st; // rolled back; the guard restores the grid
    setPlayingDealerFlag(playerID, toPlayingDealer);
    tx.commit();
    guard.keep();
    return SeatStatus::Ok;
}

// Places a player on the grid as it is in memory. When FilledGrid reports false or there is no
// table, he goes to table 1 seat 1, and a first table with row 1 is made when needed. Example:
// limit 6 and two open tables full in rows 1 to 6 give NoSeatFree below, and since 6 is not below
// 6 he takes table 3 seat 1.
SeatStatus TSeats::addPlayer(int NewID)
{
    if (FMaxSeats < 1)
        return SeatStatus::NoSeatLimit;
    if (!FilledGrid() || FCountTables < 1) {
        if (FCountTables < 1) {
            AddTable();
            if (FCountSeats < 1)
                AddSeat();
        }
        return AddPosition(NewID, Player, 1, 1);
    }
    // A free seat at any open table, else a new row while the limit allows one.
    const SeatStatus st = addClearPlayer(NewID, 0, 0);
    // NoSeatFree while the rows are still below the limit means addClearPlayer found no open table
    // to grow, and that status is returned rather than making a table.
    if (st != SeatStatus::NoSeatFree || FCountSeats < FMaxSeats)
        return st;
    // Every row is there and full: a new table.
    AddTable();
    return AddPosition(NewID, Player, FCountTables, 1);
}

// Takes the first open table whose dealer seat is empty; when there is none, a new table is added
// for him.
SeatStatus TSeats::addDealer(int NewID, TsoOptions soKind)
{
    for (int t = 1; t <= FCountTables; ++t)
        if (!TableClosed(t) && cell(t, 0).isEmpty())
            return AddPosition(NewID, soKind, t, 0);
    AddTable();
    return AddPosition(NewID, soKind, FCountTables, 0);
}

// Works on the grid in memory without reloading. ClearTable is left out of the search. The
// transaction commits even on a refusal, while the grid is kept only on success.
SeatStatus TSeats::AddClear(int NewID, TsoOptions soKind, int FixTable, int ClearTable)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    if (NewID < 0 || soKind == blank)
        return SeatStatus::InvalidID;
    if (!FilledGrid() || FCountTables < 1)
        return SeatStatus::NoGrid;
    GridGuard guard(*this);
    Transaction tx(m_db);
    const SeatStatus st =
        soKind == Player ? addClearPlayer(NewID, FixTable, ClearTable) : addClearDealer(NewID, soKind, ClearTable);
    tx.commit();
    if (ok(st))
        guard.keep();
    return st;
}

// A FixTable above 0 is the only table searched and ClearTable is always skipped, so equal values
// find nothing. Free seats are sought table by table and then seat by seat, so the first free seat
// of the lowest table wins. Failing that, and while the rows are below the limit, one row is added
// to every table and the player takes the new row at FixTable or at the first open table other
// than ClearTable.
SeatStatus TSeats::addClearPlayer(int NewID, int FixTable, int ClearTable)
{
    if (FixTable > 0) {
        if (FixTable > FCountTables)
            return SeatStatus::NoSuchTable;
        if (FixTable == ClearTable)
            return SeatStatus::NoSeatFree;
        if (TableClosed(FixTable))
            return SeatStatus::TableClosed;
    }
    // Seats in rows past the limit are never offered: with rows 0..8 and the limit lowered to 6,
    // seats 7 and 8 are skipped.
    const int limit = std::min(FCountSeats, FMaxSeats);
    if (FixTable > 0) {
        for (int s = 1; s <= limit; ++s)
            if (cell(FixTable, s).isEmpty())
                return AddPosition(NewID, Player, FixTable, s);
    } else {
        for (int t = 1; t <= FCountTables; ++t) {
            if (t == ClearTable || TableClosed(t))
                continue;
            for (int s = 1; s <= limit; ++s)
                if (cell(t, s).isEmpty())
                    return AddPosition(NewID, Player, t, s);
        }
    }
    if (FCountSeats >= FMaxSeats)
        return SeatStatus::NoSeatFree;
    int target = FixTable > 0 ? FixTable : -1;
    for (int t = 1; t <= FCountTables && target < 0; ++t)
        if (t != ClearTable && !TableClosed(t))
            target = t;
    if (target < 0)
        return SeatStatus::NoSeatFree;
    AddSeat();
    return AddPosition(NewID, Player, target, FCountSeats);
}

// Unlike addDealer, this never adds a table; when no open dealer seat exists outside ClearTable,
// the result is NoSeatFree.
SeatStatus TSeats::addClearDealer(int NewID, TsoOptions soKind, int ClearTable)
{
    for (int t = 1; t <= FCountTables; ++t)
        if (t != ClearTable && !TableClosed(t) && cell(t, 0).isEmpty())
            return AddPosition(NewID, soKind, t, 0);
    return SeatStatus::NoSeatFree;
}

// Clears the occupant from every stored row of that column in one statement and from every
// matching grid cell, so a duplicated seating disappears too. changes() counts the rows that
// UPDATE touched and decides whether listeners are told. The result is Ok when either place held
// him and NotFound only when neither did. With reload false it works on a grid the caller has
// already loaded, as UndoMoves does.
SeatStatus TSeats::Delete(int NewID, TsoOptions soKind, bool reload)
{
    const QString column = seatColumn(soKind);
    if (NewID < 0 || column.isEmpty())
        return SeatStatus::InvalidID;
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    GridGuard guard(*this);
    Transaction tx(m_db);
    if (reload)
        LoadDB();
    // Every stored cell of that occupant is cleared, so nobody stays seated twice.
    m_db.exec(QStringLiteral("UPDATE Seats SET %1 = NULL WHERE ID_Game = ? AND %1 = ?").arg(column), {FID_Game, NewID});
    const int changed = m_db.value(QStringLiteral("SELECT changes()")).toInt();
    if (changed > 0)
        SeatingWatch::touch(FID_Game);
    int cleared = 0;
    const SeatCell wanted{NewID, soKind};
    for (int t = 1; t <= FCountTables; ++t)
        for (int s = 0; s <= FCountSeats; ++s)
            if (cell(t, s) == wanted) {
                cell(t, s) = SeatCell{};
                ++cleared;
            }
    tx.commit();
    guard.keep();
    return changed > 0 || cleared > 0 ? SeatStatus::Ok : SeatStatus::NotFound;
}

// ---------------------------------------------------------------------------
// Lookups

QString TSeats::GetNameToPos(int table, int seat, int nameLength)
{
    // Ids of 0 and below get no lookup: the closed mark shows the closed text and every other such
    // cell the empty text.
    const SeatCell c = cellAt(table, seat);
    if (c.id <= 0)
        return c.isClosedMark() ? kClosedText : QString();
    return GetNameOf(c.id, c.kind, nameLength);
}

// A dealer's name comes from DealersAll, a player's or a playing dealer's from PlayersAll; an
// unknown id gives the empty text.
QString TSeats::GetNameOf(int id, TsoOptions kind, int nameLength)
{
    if (id <= 0 || kind == blank)
        return QString();
    std::optional<QSqlRecord> row;
    if (kind == Dealer)
        row = m_db.one(QStringLiteral("SELECT PreName, Name FROM DealersAll WHERE ID_Dealer = ?"), {id});
    else
        row = m_db.one(QStringLiteral("SELECT PreName, Name FROM PlayersAll WHERE ID_Player = ?"), {id});
    if (!row)
        return QString();
    return shortened(row->value(0).toString(), row->value(1).toString(), nameLength);
}

// Gathers the occupied cells' ids into two JSON arrays, one for dealers and one for everyone else,
// reads both master lists in one query, and returns a matrix of names shaped like sgSeats. An id
// listed once per cell is harmless, because the IN test returns each master row once.
std::vector<std::vector<QString>> TSeats::GetAllNames(int nameLength)
{
    std::vector<std::vector<QString>> names(sgSeats.size());
    QByteArray players = "[", dealers = "[";
    for (int t = 1; t <= FCountTables && t < int(sgSeats.size()); ++t) {
        names[t].resize(sgSeats[t].size());
        for (const SeatCell& c : sgSeats[t]) {
            if (c.id <= 0)
                continue;
            QByteArray& list = c.kind == Dealer ? dealers : players;
            if (list.size() > 1)
                list += ',';
            list += QByteArray::number(c.id);
        }
    }
    players += ']';
    dealers += ']';
    // Both master lists in one statement; the ids travel as two bound JSON arrays.
    QHash<qint64, QString> found; // id * 2 + (1 for a dealer)
    const QList<QSqlRecord> rows = m_db.rows(
        QStringLiteral("SELECT 0, ID_Player, PreName, Name FROM PlayersAll WHERE ID_Player IN (SELECT value FROM json_each(?)) "
                       "UNION ALL "
                       "SELECT 1, ID_Dealer, PreName, Name FROM DealersAll WHERE ID_Dealer IN (SELECT value FROM json_each(?))"),
        {QString::fromLatin1(players), QString::fromLatin1(dealers)});
    for (const QSqlRecord& r : rows) {
        // Player 5 has key 10 and dealer 5 has key 11, so the same id in both lists keeps both
        // names apart; only the first row per key is used.
        const qint64 key = r.value(1).toLongLong() * 2 + r.value(0).toInt();
        if (!found.contains(key))
            found.insert(key, shortened(r.value(2).toString(), r.value(3).toString(), nameLength));
    }
    for (int t = 1; t <= FCountTables && t < int(sgSeats.size()); ++t)
        for (int s = 0; s < int(sgSeats[t].size()); ++s) {
            const SeatCell& c = sgSeats[t][s];
            if (c.id <= 0)
                names[t][s] = c.isClosedMark() ? kClosedText : QString();
            else
                names[t][s] = found.value(qint64(c.id) * 2 + (c.kind == Dealer ? 1 : 0));
        }
    return names;
}

// Gives table 0 and seat -1 when nothing matches or the kind is blank; otherwise the first match
// in table order, then seat order.
void TSeats::GetPlacing(int NewID, TsoOptions soKind, int& table, int& seat) const
{
    table = 0;
    seat = -1;
    if (soKind == blank)
        return;
    const SeatCell wanted{NewID, soKind};
    for (int t = 1; t <= FCountTables; ++t)
        for (int s = 0; s <= FCountSeats; ++s)
            if (cell(t, s) == wanted) {
                table = t;
                seat = s;
                return;
            }
}

// Scans seats 0 to FMaxSeats of every table rather than only the current rows, so a seat in a row
// not yet added is offered too; an empty seat 0 counts as a candidate.
QList<SeatPlace> TSeats::FreeSeatsForNewPlayer() const
{
    QList<SeatPlace> result;
    const int fullest = fullestOpenTableCount();
    for (int t = 1; t <= FCountTables; ++t)
        for (int s = 0; s <= FMaxSeats; ++s)
            if (ok(newPlayerSeatStatus(t, s, fullest)))
                result.append({t, s});
    return result;
}

SeatStatus TSeats::NewPlayerSeatStatus(int table, int seat) const
{
    return newPlayerSeatStatus(table, seat, fullestOpenTableCount());
}

// Example: open tables with 5, 6 and 6 occupants give 6; with 6, 6 and 6 the result is -1; with no
// open table it is also -1.
int TSeats::fullestOpenTableCount() const
{
    // The occupants of the fullest open tables; -1 when every open table holds as many.
    int fullest = -1;
    int first = -1;
    bool allEqual = true;
    for (int t = 1; t <= FCountTables; ++t) {
        if (TableClosed(t))
            continue;
        const int n = countOccupants(t);
        fullest = std::max(fullest, n);
        if (first < 0)
            first = n;
        else if (n != first)
            allEqual = false;
    }
    return allEqual ? -1 : fullest;
}

SeatStatus TSeats::newPlayerSeatStatus(int table, int seat, int fullest) const
{
    // The checks run in order, so the first rule that fails decides the status; with tables at 5,
    // 6 and 6 occupants only the first table offers seats.
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    if (table < 1 || table > FCountTables)
        return SeatStatus::NoSuchTable;
    if (seat < 0 || seat > FMaxSeats)
        return SeatStatus::NoSuchSeat;
    if (TableClosed(table))
        return SeatStatus::TableClosed;
    if (!cellAt(table, seat).isEmpty())
        return SeatStatus::SeatTaken;
    // The fullest open tables are left out unless every open table is equally full.
    if (fullest >= 0 && countOccupants(table) == fullest)
        return SeatStatus::TableFullest;
    return SeatStatus::Ok;
}

// Counts the filled player rows, including rows beyond the limit, plus a playing dealer in seat 0;
// a plain dealer and the closed mark do not count.
int TSeats::countOccupants(int table) const
{
    if (!inGrid(table, 0))
        return 0;
    int n = cell(table, 0).kind == PlayDealer ? 1 : 0;
    for (int s = 1; s <= FCountSeats; ++s)
        if (!cell(table, s).isEmpty())
            ++n;
    return n;
}

QString TSeats::GetCountPlayers(int aTable) const
{
    // A closed table shows the closed text instead of a number.
    if (TableClosed(aTable))
        return kClosedText;
    return QString::number(countOccupants(aTable));
}

bool TSeats::TableClosed(int table) const
{
    // A table outside the grid is never reported as closed.
    return inGrid(table, 0) && cell(table, 0).isClosedMark();
}

int TSeats::OpenDealerSeat(int clearTable) const
{
    // Returns the lowest table other than clearTable with an empty dealer seat, or 0 when there is
    // none; a closed table holds the mark in seat 0, so it never qualifies.
    for (int t = 1; t <= FCountTables; ++t)
        if (t != clearTable && inGrid(t, 0) && cell(t, 0).isEmpty())
            return t;
    return 0;
}

// ---------------------------------------------------------------------------
// Drawing and table operations

int TSeats::random(int k)
{
    // A uniform draw from 0 to k - 1. k must be at least 1, which both callers ensure: reOrganize
    // draws only while items remain and GetRandomSeat only with rows present.
    return std::uniform_int_distribution<int>(0, k - 1)(m_random);
}

// Loads the stored seating but keeps the seat limit set in memory, so a limit the caller changed
// and has not yet saved governs the new distribution; SaveAllSeatsDB then stores it.
SeatStatus TSeats::ReOrganize(bool MixPlayer, bool MixDealer)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    if (FMaxSeats < 1)
        return SeatStatus::NoSeatLimit;
    GridGuard guard(*this);
    Transaction tx(m_db);
    // The seating as stored now, with the seat limit as set here.
    const int maxSeats = FMaxSeats;
    loadGrid();
    FMaxSeats = maxSeats;
    const SeatStatus st = reOrganize(MixPlayer, MixDealer);
    tx.commit();
    guard.keep();
    return st;
}

// Takes dealers from seat 0 in table order and players row by row across the tables; closed marks
// are left out, so closed tables are not carried into the new grid.
SeatStatus TSeats::reOrganize(bool MixPlayer, bool MixDealer)
{
    if (FMaxSeats < 1)
        return SeatStatus::NoSeatLimit;
    std::vector<SeatCell> dealers;
    std::vector<SeatCell> players;
    for (int t = 1; t <= FCountTables; ++t) {
        const SeatCell& c = cell(t, 0);
        if (!c.isEmpty() && !c.isClosedMark())
            dealers.push_back(c);
    }
    for (int s = 1; s <= FCountSeats; ++s)
        for (int t = 1; t <= FCountTables; ++t)
            if (!cell(t, s).isEmpty())
                players.push_back(cell(t, s));

    const int nPlayers = int(players.size());
    // There are enough tables for every dealer and for all players at the limit. Whenever a table
    // exists the rows equal the limit, since players per table cannot exceed it. Example: 20
    // players, 2 dealers and limit 6 give tables max(2, 4) = 4 and rows max(5, 6) = 6, and dealing
    // row by row puts five players at each table.
    const int tables = std::max<int>(int(dealers.size()), (nPlayers + FMaxSeats - 1) / FMaxSeats);
    const int rows = tables > 0 ? std::max((nPlayers + tables - 1) / tables, FMaxSeats) : 0;
    ClearList();
    if (tables > 0)
        resizeGrid(tables, rows);
    else
        resizeGrid(0, -1);

    // Seeded from m_seedSource only when something is shuffled, so a fixed source repeats the same
    // draw.
    if (MixPlayer || MixDealer)
        m_random.seed(m_seedSource());

    // Dealers, first to the first tables.
    std::size_t nextDealer = 0;
    for (int t = 1; t <= tables && nextDealer < dealers.size(); ++t) {
        // Each step swaps a randomly chosen remaining dealer into the next position, which draws
        // without repeats.
        if (MixDealer) {
            const int k = int(dealers.size() - nextDealer);
            const std::size_t pick = nextDealer + std::size_t(random(k));
            std::swap(dealers[nextDealer], dealers[pick]);
        }
        cell(t, 0) = dealers[nextDealer++];
    }
    // Players, row by row over the tables, so table counts differ by one at most.
    std::size_t nextPlayer = 0;
    for (int s = 1; s <= rows && nextPlayer < players.size(); ++s) {
        for (int t = 1; t <= tables && nextPlayer < players.size(); ++t) {
            int seat = s;
            if (MixPlayer) {
                const int k = int(players.size() - nextPlayer);
                const std::size_t pick = nextPlayer + std::size_t(random(k));
                std::swap(players[nextPlayer], players[pick]);
                // When mixing, the player takes a random empty seat of that table instead of row
                // s. Each pass still gives every table one player, so a table always has an empty
                // seat to draw.
                seat = GetRandomSeat(t);
            }
            cell(t, seat) = players[nextPlayer++];
        }
    }
    // The new grid replaces every stored row of the game.
    SaveAllSeatsDB();
    return SeatStatus::Ok;
}

int TSeats::GetRandomSeat(int table)
{
    // Returns -1 for a bad table, a grid without player rows, or a full table. Otherwise it draws
    // seats 1 to FCountSeats until an empty one comes up, which the count above guarantees will
    // happen.
    if (table < 1 || table > FCountTables || FCountSeats < 1)
        return -1;
    int empty = 0;
    for (int s = 1; s <= FCountSeats; ++s)
        if (cell(table, s).isEmpty())
            ++empty;
    if (empty == 0)
        return -1;
    for (;;) {
        const int s = random(FCountSeats) + 1;
        if (cell(table, s).isEmpty())
            return s;
    }
}

// Runs operation on freshly loaded seating under one guard and transaction, and commits and keeps
// whatever the operation returns; only an exception undoes it.
SeatStatus TSeats::onStoredSeating(const std::function<SeatStatus()>& operation)
{
    GridGuard guard(*this);
    Transaction tx(m_db);
    LoadDB();
    // A refusal wrote nothing but what loading wrote; the grid stays the stored one.
    const SeatStatus st = operation();
    tx.commit();
    guard.keep();
    return st;
}

// Adds one row to every table, up to seat row 13. The limit follows when the rows pass it: rows
// 0..6 with limit 6 become rows 0..7 with limit 7.
SeatStatus TSeats::IncSeat()
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    return onStoredSeating([this] {
        if (!FilledGrid() || FCountTables < 1)
            return SeatStatus::NoGrid;
        if (FCountSeats >= kMaxSeatRows)
            return SeatStatus::RowLimit;
        AddSeat();
        if (FCountSeats > FMaxSeats)
            ++FMaxSeats;
        SaveAllSeatsDB();
        return SeatStatus::Ok;
    });
}

// Removes the last row only when no table uses it, and leaves the seat limit unchanged, so the
// limit may afterwards exceed the rows.
SeatStatus TSeats::DecSeat()
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    return onStoredSeating([this] {
        if (!FilledGrid() || FCountTables < 1)
            return SeatStatus::NoGrid;
        if (FCountSeats <= 0)
            return SeatStatus::NoSuchSeat;
        for (int t = 1; t <= FCountTables; ++t)
            if (!cell(t, FCountSeats).isEmpty())
                return SeatStatus::LastRowOccupied;
        for (auto& column : sgSeats)
            column.resize(FCountSeats);
        --FCountSeats;
        SaveAllSeatsDB();
        return SeatStatus::Ok;
    });
}

// Works on the grid in memory without reloading. It writes the closed mark (-1, Dealer) into seat
// 0 through AddDB, which refuses when that stored row is taken. An already closed table returns Ok
// without a write.
SeatStatus TSeats::CloseTable(int table)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    if (table < 1 || table > FCountTables)
        return SeatStatus::NoSuchTable;
    if (TableClosed(table))
        return SeatStatus::Ok;
    // A dealer still in the dealer seat would be overwritten by the mark.
    if (!cell(table, 0).isEmpty())
        return SeatStatus::SeatTaken;
    GridGuard guard(*this);
    Transaction tx(m_db);
    const SeatStatus st = AddDB(-1, Dealer, table, 0);
    if (ok(st))
        cell(table, 0) = SeatCell{-1, Dealer};
    tx.commit();
    guard.keep();
    return st;
}

SeatStatus TSeats::DeleteTable(int table)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    // Renumbering in the database and erasing the column in memory keep both numbered alike:
    // deleting table 2 of 4 turns tables 3 and 4 into 2 and 3.
    return onStoredSeating([this, table] {
        if (table < 1 || table > FCountTables)
            return SeatStatus::NoSuchTable;
        // Empty means no cell holds anybody, whatever his name (a player of the
        // master list may have none); the closed mark counts as held.
        for (int s = 0; s <= FCountSeats; ++s)
            if (!cell(table, s).isEmpty())
                return SeatStatus::TableNotEmpty;
        // The later tables move one number down with everything in them, closed marks included.
        m_db.exec(QStringLiteral("DELETE FROM Seats WHERE ID_Game = ? AND Table_Nr = ?"), {FID_Game, table});
        m_db.exec(QStringLiteral("UPDATE Seats SET Table_Nr = Table_Nr - 1 WHERE ID_Game = ? AND Table_Nr > ?"),
                  {FID_Game, table});
        SeatingWatch::touch(FID_Game);
        sgSeats.erase(sgSeats.begin() + table);
        --FCountTables;
        // Deleting the last table returns the grid to the no-grid state of row -1.
        if (FCountTables == 0)
            resizeGrid(0, -1);
        return SeatStatus::Ok;
    });
}

// Counts the free seats within the limit plus the rows that can still be added below it. Example:
// limit 8, rows 0..6 and two of seats 1 to 6 empty give 2 + (8 - 6) = 4. Whether the table is
// closed is not checked here.
int TSeats::freeSeatsFor(int table) const
{
    if (!inGrid(table, 0))
        return 0;
    int free = 0;
    const int limit = std::min(FCountSeats, FMaxSeats);
    for (int s = 1; s <= limit; ++s)
        if (cell(table, s).isEmpty())
            ++free;
    // Rows that can still be added up to the seat limit.
    if (FMaxSeats > FCountSeats)
        free += FMaxSeats - FCountSeats;
    return free;
}

bool TSeats::canTakePlayer(int table) const
{
    return freeSeatsFor(table) > 0;
}

// Considers the open tables other than ClearTable. After SortList it walks the tables tied with
// the first entry's count and returns the first that can take a player. When none of those can, it
// returns GetMinKey's choice, and -1 when no such table is left.
int TSeats::GetSmallestTable(int ClearTable) const
{
    TKeyValueList list;
    for (int t = 1; t <= FCountTables; ++t)
        if (t != ClearTable && !TableClosed(t))
            AddPair(list, t, countOccupants(t));
    SortList(list, true);
    if (list.empty())
        return -1;
    for (const TKEYVALUE& pair : list) {
        if (pair.Value != list.front().Value)
            break;
        if (canTakePlayer(pair.Key))
            return pair.Key;
    }
    return GetMinKey(list);
}

void TSeats::setPlayingDealerFlag(int playerID, bool value)
{
    // Writes only PlayersGame.Dealer and does not touch SeatingWatch; every caller runs it inside
    // its own transaction.
    m_db.exec(QStringLiteral("UPDATE PlayersGame SET Dealer = ? WHERE ID_Game = ? AND ID_Player = ?"),
              {value, FID_Game, playerID});
}

namespace {
// Thrown inside BreakUpTable to leave the moves with a status; it is caught there and never leaves
// that function.
struct BreakUpAbort {
    SeatStatus status;
};
}

// Empties one open table and then closes it. Its dealer seat goes to another open dealer seat; a
// playing dealer with no such seat becomes a player, and a plain dealer with none is sent home.
// Each player goes to the least occupied table that can take him. The free seats are counted
// before anything moves, and any later failure rolls the whole break-up back and returns no moves.
BreakUpResult TSeats::BreakUpTable(int table)
{
    BreakUpResult result;
    if (FID_Game < 0) {
        result.status = SeatStatus::NoGame;
        return result;
    }
    GridGuard guard(*this);
    Transaction tx(m_db);
    LoadDB();
    // A refusal before any move commits, keeping what LoadDB stored, and reports its status with
    // no moves.
    auto refuse = [&](SeatStatus status) {
        tx.commit();
        guard.keep();
        result.status = status;
        return result;
    };
    if (!FilledGrid() || FCountTables < 1)
        return refuse(SeatStatus::NoGrid);
    if (table < 1 || table > FCountTables)
        return refuse(SeatStatus::NoSuchTable);
    if (TableClosed(table))
        return refuse(SeatStatus::TableClosed);
    const int dealerTarget = OpenDealerSeat(table);
    const SeatCell dealerCell = cell(table, 0);

    int toPlace = 0;
    for (int s = 1; s <= FCountSeats; ++s)
        if (!cell(table, s).isEmpty())
            ++toPlace;
    // A playing dealer with no open dealer seat elsewhere needs a player seat too; a plain dealer
    // never does.
    if (dealerCell.kind == PlayDealer && dealerTarget == 0)
        ++toPlace;
    int free = 0;
    for (int t = 1; t <= FCountTables; ++t)
        if (t != table && !TableClosed(t))
            free += freeSeatsFor(t);
    // Example: 5 occupants to place and two other open tables with 2 and 4 free seats give 5 <= 6,
    // so the break-up goes on.
    if (toPlace > free)
        return refuse(SeatStatus::NotEnoughSeats);

    // Seats id at the smallest other table through addClearPlayer, which may add a row for him,
    // then reads back where he landed.
    auto seatAsPlayer = [&](int id) -> SeatMove {
        const int target = GetSmallestTable(table);
        if (target < 1 || !ok(addClearPlayer(id, target, table)))
            throw BreakUpAbort{SeatStatus::NoSeatFree};
        SeatMove m;
        m.id = id;
        m.toKind = Player;
        GetPlacing(id, Player, m.toTable, m.toSeat);
        return m;
    };

    try {
        // The dealer seat.
        if (dealerCell.kind == PlayDealer || dealerCell.kind == Dealer) {
            if (!ok(DeletePosition(table, 0)))
                throw BreakUpAbort{SeatStatus::NotFound};
            SeatMove m;
            if (dealerTarget > 0) {
                if (!ok(AddPosition(dealerCell.id, dealerCell.kind, dealerTarget, 0)))
                    throw BreakUpAbort{SeatStatus::SeatTaken};
                m.id = dealerCell.id;
                m.toKind = dealerCell.kind;
                m.toTable = dealerTarget;
                m.toSeat = 0;
            } else if (dealerCell.kind == PlayDealer) {
                m = seatAsPlayer(dealerCell.id);
                // A playing dealer who ends up as a plain player loses the PlayersGame dealer
                // flag.
                setPlayingDealerFlag(dealerCell.id, false);
            } else {
                m.id = dealerCell.id; // sent home
            }
            m.fromKind = dealerCell.kind;
            m.fromTable = table;
            m.fromSeat = 0;
            result.moves.append(m);
        }
        // The players, each to the table with the fewest occupants at that moment.
        for (int s = 1; s <= FCountSeats; ++s) {
            const SeatCell c = cell(table, s);
            if (c.isEmpty())
                continue;
            if (!ok(DeletePosition(table, s)))
                throw BreakUpAbort{SeatStatus::NotFound};
            SeatMove m = seatAsPlayer(c.id);
            m.fromKind = c.kind;
            m.fromTable = table;
            m.fromSeat = s;
            result.moves.append(m);
        }
        // Closing comes last because CloseTable refuses a taken dealer seat, and that seat is
        // empty only after the moves above.
        const SeatStatus closed = CloseTable(table);
        if (!ok(closed))
            throw BreakUpAbort{closed};
    } catch (const BreakUpAbort& abort) {
        // Rolled back by the transaction, the grid by the guard.
        result.status = abort.status;
        result.moves.clear();
        return result;
    }
    tx.commit();
    guard.keep();
    return result;
}

// Checks a move on the grid in memory. A plain dealer may go only to seat 0, while a player or
// playing dealer may go to any seat up to the limit, seat 0 included. The target must be empty
// when it lies within the rows. With openTablesOnly false, a closed table's player seats are
// allowed.
SeatStatus TSeats::CanMove(int fromTable, int fromSeat, int toTable, int toSeat, bool openTablesOnly) const
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    if (fromTable < 1 || fromTable > FCountTables || toTable < 1 || toTable > FCountTables)
        return SeatStatus::NoSuchTable;
    if (fromSeat < 0 || fromSeat > FCountSeats || toSeat < 0)
        return SeatStatus::NoSuchSeat;
    const SeatCell from = cell(fromTable, fromSeat);
    if (from.isEmpty() || from.isClosedMark())
        return SeatStatus::SeatEmpty;
    if (openTablesOnly && TableClosed(toTable))
        return SeatStatus::TableClosed;
    if (from.kind == Dealer) {
        if (toSeat != 0)
            return SeatStatus::WrongSeatForKind;
    } else if (toSeat > FMaxSeats) {
        return SeatStatus::NoSuchSeat;
    }
    if (toSeat <= FCountSeats && !cell(toTable, toSeat).isEmpty())
        return SeatStatus::SeatTaken;
    return SeatStatus::Ok;
}

// When the source cell is empty or closed, CanMove's reason is returned without reloading.
// Otherwise the seating is reloaded, and the move is refused with OccupantLeft if the cell no
// longer holds the same occupant. The target kind follows the target seat: a player moved to seat
// 0 becomes a playing dealer and a playing dealer moved to seat 1 or beyond becomes a player, with
// the PlayersGame flag updated to match.
SeatStatus TSeats::MoveOccupant(int fromTable, int fromSeat, int toTable, int toSeat, bool openTablesOnly,
                                SeatMove* move)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    const SeatCell from = cellAt(fromTable, fromSeat);
    if (from.isEmpty() || from.isClosedMark())
        return CanMove(fromTable, fromSeat, toTable, toSeat, openTablesOnly);
    SeatMove done;
    const SeatStatus result = onStoredSeating([&] {
        if (cellAt(fromTable, fromSeat) != from)
            return SeatStatus::OccupantLeft;
        const SeatStatus allowed = CanMove(fromTable, fromSeat, toTable, toSeat, openTablesOnly);
        if (!ok(allowed))
            return allowed;
        const TsoOptions toKind = from.kind == Dealer ? Dealer : (toSeat == 0 ? PlayDealer : Player);
        // On failure `step` rolls back and `attempt` restores the reloaded grid.
        GridGuard attempt(*this);
        Transaction step(m_db);
        SeatStatus st = AddPosition(from.id, toKind, toTable, toSeat);
        if (ok(st)) {
            cell(fromTable, fromSeat) = SeatCell{};
            DeleteDB(from.id, from.kind, fromTable, fromSeat);
            if (toKind != from.kind) {
                try {
                    setPlayingDealerFlag(from.id, toKind == PlayDealer);
                } catch (const DbError&) {
                    // A failed flag write becomes DealerFlagFailed, so step and attempt undo the
                    // whole move instead of the error escaping.
                    st = SeatStatus::DealerFlagFailed;
                }
            }
        }
        if (ok(st)) {
            step.commit();
            attempt.keep();
            // Filled only on success, and copied to move only then.
            done = SeatMove{from.id, from.kind, fromTable, fromSeat, toKind, toTable, toSeat};
        }
        return st;
    });
    if (ok(result) && move)
        *move = done;
    return result;
}

// Takes moves back in reverse order on the reloaded seating. It reopens reopenTable by clearing
// its closed mark, removes each occupant from the cell the move gave him or from wherever he is
// now, and puts him back in his old cell and kind. Every failure returns before the commit, so the
// undo never stops halfway.
SeatStatus TSeats::UndoMoves(const QList<SeatMove>& moves, int reopenTable)
{
    if (FID_Game < 0)
        return SeatStatus::NoGame;
    GridGuard guard(*this);
    Transaction tx(m_db);
    LoadDB();
    if (reopenTable > 0) {
        if (reopenTable > FCountTables)
            return SeatStatus::NoSuchTable;
        if (TableClosed(reopenTable) && !ok(DeletePosition(reopenTable, 0)))
            return SeatStatus::NotFound;
    }
    for (auto it = moves.crbegin(); it != moves.crend(); ++it) {
        const SeatMove& m = *it;
        // A move that sent a dealer home has no target cell to clear, only the return to the old
        // seat.
        if (!m.sentHome()) {
            if (cellAt(m.toTable, m.toSeat) == SeatCell{m.id, m.toKind})
                DeletePosition(m.toTable, m.toSeat);
            else if (!ok(Delete(m.id, m.toKind, false)))
                return SeatStatus::OccupantLeft; // knocked out meanwhile: nobody to take back
        }
        const SeatStatus st = AddPosition(m.id, m.fromKind, m.fromTable, m.fromSeat);
        if (!ok(st))
            return st; // the transaction rolls back, the guard restores the grid
        // The flag is restored only when the kind changed between player and playing dealer; moves
        // of a plain dealer, and moves with no target kind, leave it alone.
        if (m.fromKind != m.toKind && m.fromKind != Dealer && m.toKind != blank)
            setPlayingDealerFlag(m.id, m.fromKind == PlayDealer);
    }
    tx.commit();
    guard.keep();
    return SeatStatus::Ok;
}

// ---------------------------------------------------------------------------

TSeats::GridGuard::GridGuard(TSeats& seats)
    : m_seats(seats), m_grid(seats.sgSeats), m_tables(seats.FCountTables), m_seats_(seats.FCountSeats),
      m_maxSeats(seats.FMaxSeats), m_game(seats.FID_Game)
{
}

// Unless keep() was called, moves the snapshot back over the grid, the counts, the seat limit and
// the game id. Callers call keep() as their last step on success, so an exception or an early
// return restores everything.
TSeats::GridGuard::~GridGuard()
{
    if (m_keep)
        return;
    m_seats.sgSeats = std::move(m_grid);
    m_seats.FCountTables = m_tables;
    m_seats.FCountSeats = m_seats_;
    m_seats.FMaxSeats = m_maxSeats;
    m_seats.FID_Game = m_game;
}
