/*
 * Keeps the rows of one game's entrants in memory and changes them in step with TPlayers: ReadRows
 * queries the database, Load fills the list for the players' current game, and knock-outs and undo
 * ask TPlayers first and then copy its outcome into the matching row without reloading. lastResult
 * and lastUndo hold why the last attempt returned -1.
 */
#include "playeroutlist.h"

#include "core/db.h"

#include <QSqlRecord>
#include <algorithm>

QList<PlayerOutRow> PlayerOutList::ReadRows(Db& db, int gameId)
{
    // Two left joins on indexed columns in place of one join on an OR of both.
    const QList<QSqlRecord> records = db.rows(
        QStringLiteral("SELECT pg.ID_Player, pg.Place, pg.BonusPoints, "
                       "IFNULL(sp.Table_Nr, sd.Table_Nr) AS Table_Nr, IFNULL(sp.Seat, sd.Seat) AS Seat, "
                       "pa.PreName, pa.Name "
                       "FROM PlayersGame AS pg "
                       "LEFT JOIN Seats AS sp ON sp.ID_Game = pg.ID_Game AND sp.ID_Player = pg.ID_Player "
                       "LEFT JOIN Seats AS sd ON sd.ID_Game = pg.ID_Game AND sd.ID_PlayingDealer = pg.ID_Player "
                       "JOIN PlayersAll AS pa ON pa.ID_Player = pg.ID_Player "
                       "WHERE pg.ID_Game = ? "
                       "ORDER BY pg.Place ASC, Table_Nr, Seat"),
        {gameId});
    QList<PlayerOutRow> rows;
    rows.reserve(records.size());
    for (const QSqlRecord& r : records) {
        PlayerOutRow row;
        row.id = r.value(0).toInt();
        // A NULL Place means the player is still in, stored as -1.
        row.place = r.isNull(1) ? -1 : r.value(1).toInt();
        row.bonus = r.isNull(2) ? QVariant() : r.value(2);
        // Table and seat are taken only when both are known; otherwise the row keeps 0 and -1,
        // which seated() reads as unseated.
        if (!r.isNull(3) && !r.isNull(4)) {
            row.table = r.value(3).toInt();
            row.seat = r.value(4).toInt();
        }
        row.preName = r.value(5).toString();
        row.name = r.value(6).toString();
        rows.append(row);
    }
    return rows;
}

void PlayerOutList::Load()
{
    // Rows of another game never stay, also when this game's cannot be read.
    if (m_players.ID() != m_loadedGame)
        m_rows.clear();
    m_loadedGame = m_players.ID();
    // If ReadRows throws, m_rows stays as cleared or kept above while m_loadedGame already names
    // this game.
    m_rows = ReadRows(m_db, m_loadedGame);
}

int PlayerOutList::KnockOutAt(int table, int seat)
{
    // Reset first, so a -1 for an empty or unsuitable cell reports NotActive rather than an
    // earlier outcome.
    m_last = KnockOutResult{};
    m_last.status = KnockOutStatus::NotActive;
    // The seating as stored now: moves made in the balancing window count.
    TSeats& seats = m_players.seats();
    try {
        // A database failure becomes SaveFailed with the driver's text, and no row is touched.
        seats.LoadDB();
    } catch (const DbError& e) {
        m_last = KnockOutResult{KnockOutStatus::SaveFailed, -1, e.text()};
        return -1;
    }
    const SeatCell c = seats.cellAt(table, seat);
    // Only a player or playing dealer can be knocked out; a negative id means the cell holds
    // nobody.
    if (c.id < 0 || (c.kind != Player && c.kind != PlayDealer))
        return -1;
    int row = -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == c.id)
            row = i; // the last such row
    return row < 0 ? -1 : knockOut(row);
}

int PlayerOutList::KnockOutRow(int row)
{
    m_last = KnockOutResult{};
    m_last.status = KnockOutStatus::NotActive;
    if (row < 0 || row >= m_rows.size())
        return -1;
    return knockOut(row);
}

int PlayerOutList::knockOut(int row)
{
    // A row that already has a place is out; nothing is sent to TPlayers and lastResult stays
    // NotActive.
    if (m_rows[row].place >= 0)
        return -1;
    // TPlayers decides and stores the knock-out; only when it reports ok does the row take the
    // place it assigned, such as 17.
    m_last = m_players.PlayerSeatOpen(m_rows[row].id);
    if (!m_last.ok())
        return -1;
    m_rows[row].place = m_last.place;
    return row;
}

int PlayerOutList::Undo()
{
    m_lastUndo = UndoResult{};
    int place = -1;
    try {
        // Gives the place of the last knock-out, negative when there is none to undo.
        place = m_players.GetUndoPlaceNr();
    } catch (const DbError& e) {
        m_lastUndo.status = UndoStatus::SaveFailed;
        m_lastUndo.error = e.text();
        return -1;
    }
    if (place < 0)
        return -1;
    int row = -1;
    // Stops at the first row holding that place.
    for (int i = 0; i < m_rows.size() && row < 0; ++i)
        if (m_rows[i].place == place)
            row = i;
    if (row < 0)
        return -1;
    PlayerOutRow& r = m_rows[row];
    // The player is offered the cell his row still keeps; (-1, -1) leaves the choice of seat to
    // TPlayers.
    const UndoResult u = r.seated() ? m_players.PlayerUndo(r.table, r.seat) : m_players.PlayerUndo(-1, -1);
    m_lastUndo = u;
    if (!u.ok())
        return -1;
    r.place = -1;
    r.table = u.table;
    // A table of 0 or less from the undo means no seat, so the seat is set to -1 to match
    // seated().
    r.seat = u.table > 0 ? u.seat : -1;
    return row;
}

void PlayerOutList::SortBy(int column, bool ascending)
{
    // Each key pairs a number with lowercase text, so one comparison serves every column; unseated
    // rows and players still in get -1 and come first ascending, e.g. tables -1, 1, 2 and places
    // -1, 3, 5; an unknown column gives equal keys.
    auto key = [column](const PlayerOutRow& r) -> std::pair<int, QString> {
        switch (column) {
        case ColTable:
            return {r.seated() ? r.table : -1, QString()};
        case ColSeat:
            return {r.seated() ? r.seat : -1, QString()};
        case ColPlace:
            return {r.place, QString()};
        case ColForename:
            return {0, r.preName.toLower()};
        case ColName:
            return {0, r.name.toLower()};
        default:
            return {0, QString()};
        }
    };
    // stable_sort keeps the earlier order among equal keys, so rows sorted by table stay in table
    // order within one name; descending just swaps the arguments.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const PlayerOutRow& a, const PlayerOutRow& b) {
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
}
