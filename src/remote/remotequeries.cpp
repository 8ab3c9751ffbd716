/*
 * Runs the database reads behind the remote control through m_db and copies each row into the
 * plain structs declared in remotequeries.h, keeping no state beyond the Db reference. entrants
 * and candidates build their SQL text in pieces and bind parameters in placeholder order.
 * freeSeats and seatOffered build a TSeats for the game on every call and ask it. entered,
 * inMasterList and anyOut answer yes or no with a single-row or a count query.
 */
#include "remotequeries.h"

#include "core/sqlfield.h"
#include "core/db.h"
#include "core/seats.h"

#include <QSqlRecord>

namespace {
using SqlField::text;

// The left join keeps entrants without a seat row, whose Seat and Table_Nr then come back null. A
// seat row matches when the entrant sits there either as player or as playing dealer. The trailing
// space lets a WHERE clause be appended directly.
const QString kEntrantsSelect = QStringLiteral(
    "select   pg.id_game, pg.id_player, pg.Place,   s.Seat, s.Table_Nr,   pa.PreName, pa.Name "
    "from   PlayersGame as pg left join   seats as s on   (pg.ID_Game = s.ID_Game) and "
    "((pg.ID_Player = s.ID_Player) or    (pg.ID_Player = s.ID_PlayingDealer)) join   PlayersAll as pa on "
    "pg.ID_Player = pa.ID_Player ");
}

QList<RemoteEntrant> RemoteQueries::entrants(int gameId, bool stillIn)
{
    // Both forms bind gameId as their only parameter; the stillIn form filters on a null Place, so
    // no row it returns has a place.
    const QString sql = stillIn
        ? kEntrantsSelect + QStringLiteral("WHERE   (pg.ID_Game= ?) AND   (pg.Place is null) order by   Table_Nr, Seat")
        : kEntrantsSelect + QStringLiteral("WHERE   pg.ID_Game= ? order by   Place ASC, Table_Nr, Seat");
    QList<RemoteEntrant> result;
    for (const QSqlRecord& r : m_db.rows(sql, {gameId})) {
        RemoteEntrant e;
        e.id = r.value(QStringLiteral("ID_Player")).toInt();
        e.table = text(r, "Table_Nr");
        e.seat = text(r, "Seat");
        e.prename = text(r, "PreName");
        e.name = text(r, "Name");
        // With stillIn the filter already proved Place null, so it is left empty rather than read.
        e.place = stillIn ? QString() : text(r, "Place");
        result.append(e);
    }
    return result;
}

QList<RemoteCandidate> RemoteQueries::candidates(int gameId, const QString* search)
{
    // Parameters must be appended in the order of the ? placeholders: the two search patterns
    // first, then gameId, whose placeholder is always last.
    QString sql = QStringLiteral("select   * from   PlayersAll where   ");
    DbParams params;
    if (search) {
        sql += QStringLiteral("  (PreName like ? or Name like ?) and ");
        // Wrapping in % makes it a substring match: search "ann" gives "%ann%", which matches a
        // forename such as "Johanna".
        const QString pattern = QLatin1Char('%') + *search + QLatin1Char('%');
        params << pattern << pattern;
    }
    sql += QStringLiteral("  not ID_Player in (select   ID_Player from   PlayersGame where   ID_Game = ?) "
                          "order by   PreName ASC, Name");
    params << gameId;
    QList<RemoteCandidate> result;
    for (const QSqlRecord& r : m_db.rows(sql, params)) {
        RemoteCandidate c;
        c.id = r.value(QStringLiteral("ID_Player")).toInt();
        c.prename = text(r, "PreName");
        c.name = text(r, "Name");
        c.email = text(r, "Email");
        result.append(c);
    }
    return result;
}

QList<RemoteSeat> RemoteQueries::freeSeats(int gameId)
{
    // The seating plan decides; it is loaded fresh for every list.
    TSeats SeatsDistrib(m_db);
    // SetID picks the game whose plan is read and comes before the seat query.
    SeatsDistrib.SetID(gameId);
    QList<RemoteSeat> result;
    for (const SeatPlace& p : SeatsDistrib.FreeSeatsForNewPlayer())
        result.append({p.table, p.seat});
    return result;
}

bool RemoteQueries::seatOffered(int gameId, int table, int seat)
{
    TSeats SeatsDistrib(m_db);
    SeatsDistrib.SetID(gameId);
    // True only when ok() accepts the status the plan gives for that table and seat.
    return ok(SeatsDistrib.NewPlayerSeatStatus(table, seat));
}

bool RemoteQueries::entered(int gameId, int playerId, QString* place)
{
    const auto row = m_db.one(QStringLiteral("select   Place from   PlayersGame where   ID_Game = ? and ID_Player = ?"),
                              {gameId, playerId});
    // No row means not entered; place is then left untouched.
    if (!row)
        return false;
    if (place)
        *place = row->value(0).isNull() ? QString() : row->value(0).toString();
    return true;
}

bool RemoteQueries::inMasterList(int playerId)
{
    // Existence check only: true when some master-list row has this id.
    return m_db.one(QStringLiteral("select   ID_Player from   PlayersAll where   ID_Player = ?"), {playerId}).has_value();
}

bool RemoteQueries::anyOut(int gameId)
{
    // Counts the game's entrants that already have a place; any count above 0 gives true.
    return m_db.value(QStringLiteral("select count(*) from PlayersGame where ID_Game = ? and Place is not null"),
                      {gameId})
               .toInt()
        > 0;
}
