/*
 * Keeps a game's entrants in PlayersGame and keeps the Ranking rows, the payments and the seat
 * grid (Seats) in step with them. Every statement filters by FID_Game, which SetID sets for this
 * object and for Seats. An entrant whose Place is NULL is still playing. A knocked-out entrant
 * gets the next open place, counting down from the number of entrants, and undo reopens the lowest
 * place given. The compound operations run inside a Transaction and a TSeats::GridGuard and call
 * commit and keep only at their end, so an exception part-way through leaves neither the rows nor
 * the grid kept.
 */
#include "players.h"

#include "db.h"
#include "sqlfield.h"

#include <QSqlRecord>

TPlayers::TPlayers(Db& db) : m_db(db), Seats(db) {}

TPlayers::~TPlayers() = default;

void TPlayers::SetID(int NewID)
{
    FID_Game = NewID;
    Seats.SetID(NewID);
}

// Counts every entrant, with or without a place.
int TPlayers::GetCountPlayers()
{
    return m_db.value(QStringLiteral("SELECT count(*) FROM PlayersGame WHERE ID_Game = ?"), {FID_Game}).toInt();
}

// Lowest place given so far; MIN over no non-NULL places is NULL, which gives -1.
int TPlayers::GetUndoPlaceNr()
{
    const QVariant v = m_db.value(QStringLiteral("SELECT MIN(Place) FROM PlayersGame WHERE ID_Game = ?"), {FID_Game});
    return v.isNull() ? -1 : v.toInt();
}

// Places are given from the bottom up. With none given, the next is the entrant count (8 entrants:
// place 8); otherwise it is one above the lowest given (5 gives 4). When place 1 is already given,
// or there are no entrants, the result is -1: nothing is open.
int TPlayers::GetOpenPlaceNr()
{
    const int u = GetUndoPlaceNr();
    if (u >= 0)
        return u > 1 ? u - 1 : -1;
    const int n = GetCountPlayers();
    return n < 1 ? -1 : n;
}

// If the player has more than one row, the earliest by Record_ID decides.
bool TPlayers::IsDealer(int aPlayerID)
{
    const QVariant v = m_db.value(
        QStringLiteral("SELECT Dealer FROM PlayersGame WHERE ID_Game = ? AND ID_Player = ? ORDER BY Record_ID LIMIT 1"),
        {FID_Game, aPlayerID});
    return SqlField::flag(v);
}

// Active means entered and still without a place; a player with no row in the game is not active.
bool TPlayers::PlayerActive(int idPlayer)
{
    const auto row = m_db.one(
        QStringLiteral("SELECT Place FROM PlayersGame WHERE ID_Game = ? AND ID_Player = ? ORDER BY Record_ID LIMIT 1"),
        {FID_Game, idPlayer});
    return row && row->isNull(0);
}

// Free means no PlayersGame row for this game at all, whether the entrant has a place or not.
bool TPlayers::PlayerFree(int aPlayerID)
{
    return !m_db.one(QStringLiteral("SELECT 1 FROM PlayersGame WHERE ID_Game = ? AND ID_Player = ? LIMIT 1"),
                     {FID_Game, aPlayerID});
}

KnockOutResult TPlayers::PlayerSeatOpen(int idPlayer)
{
    KnockOutResult result;
    try {
        TSeats::GridGuard guard(Seats);
        Transaction tx(m_db);
        const int p = GetOpenPlaceNr();
        // With no open place the default result is returned, and neither commit nor keep is
        // reached.
        if (p == -1)
            return result;
        if (!PlayerActive(idPlayer)) {
            result.status = KnockOutStatus::NotActive;
            return result;
        }
        m_db.exec(QStringLiteral("UPDATE PlayersGame SET Place = ? WHERE ID_Game = ? AND ID_Player = ?"),
                  {p, FID_Game, idPlayer});
        // appendRanking adds a Ranking row only when the entrants outnumber the ranking places,
        // and returns that row's place or -1.
        const int appended = appendRanking();
        // Out of the seating in whatever kind of cell he sits.
        Seats.Delete(idPlayer, Player, false);
        Seats.Delete(idPlayer, PlayDealer, false);
        QList<int> places{p};
        // Only the touched places get their ID_Place link refreshed: p, and the new ranking row's
        // place when it differs from p.
        if (appended > 0 && appended != p)
            places << appended;
        updateIDPlace(places);
        tx.commit();
        guard.keep();
        result.status = KnockOutStatus::KnockedOut;
        result.place = p;
    } catch (const DbError& e) {
        // Rolled back with the grid; the caller says what could not be stored.
        result = KnockOutResult{KnockOutStatus::SaveFailed, -1, e.text()};
    }
    return result;
}

UndoResult TPlayers::PlayerUndo(int aTable, int aSeat)
{
    UndoResult result;
    try {
        TSeats::GridGuard guard(Seats);
        Transaction tx(m_db);
        const int u = GetUndoPlaceNr();
        // A lowest place of 0 or below, including -1 for none given, means there is nothing to
        // undo.
        if (u <= 0)
            return result;
        const auto row = m_db.one(QStringLiteral("SELECT Record_ID, ID_Player, Dealer FROM PlayersGame WHERE "
                                                 "ID_Game = ? AND Place = ? ORDER BY Record_ID LIMIT 1"),
                                  {FID_Game, u});
        if (!row)
            return result;
        const int id = row->value(1).toInt();
        // The Dealer flag decides whether he goes back into a player cell or a playing-dealer
        // cell.
        const TsoOptions kind = SqlField::flag(row->value(2)) ? PlayDealer : Player;
        m_db.exec(QStringLiteral("UPDATE PlayersGame SET Place = NULL, ID_Place = NULL WHERE Record_ID = ?"),
                  {row->value(0)});

        // Seat him by the seating as stored now, never over somebody else.
        if (FID_Game >= 0) {
            Seats.LoadDB();
            // The requested cell is tried first. Otherwise a player is tried with AddClear from
            // table 0, seat 0, and a dealer at seat 0 of the table OpenDealerSeat returns. If that
            // fails, Add places him.
            if (aTable >= 0 && aSeat >= 0 && ok(Seats.AddPosition(id, kind, aTable, aSeat))) {
                result.requestedCell = true;
            } else if (kind == Player) {
                if (!ok(Seats.AddClear(id, Player, 0, 0)))
                    Seats.Add(id, Player);
            } else {
                const int t = Seats.OpenDealerSeat(0);
                if (t <= 0 || !ok(Seats.AddPosition(id, PlayDealer, t, 0)))
                    Seats.Add(id, PlayDealer);
            }
            // The cell he ended in is read back into the result, whichever branch seated him.
            Seats.GetPlacing(id, kind, result.table, result.seat);
        }
        tx.commit();
        guard.keep();
        result.status = UndoStatus::Undone;
        result.playerID = id;
    } catch (const DbError& e) {
        // Rolled back with the grid: he is still out.
        result = UndoResult{};
        result.status = UndoStatus::SaveFailed;
        result.error = e.text();
    }
    return result;
}

InsertResult TPlayers::PlayerInsert(int aPlayerID, int aTable, int aSeat)
{
    InsertResult result;
    // With no game (ID 0 or below), nothing is inserted and the default result is returned.
    if (FID_Game <= 0)
        return result;
    TSeats::GridGuard guard(Seats);
    Transaction tx(m_db);
    if (!PlayerFree(aPlayerID)) {
        result.status = InsertStatus::AlreadyEntrant;
        return result;
    }
    const bool cellGiven = aTable >= 0 && aSeat >= 0;
    Seats.LoadDB();
    // A taken requested cell ends the insert before any row is written; the commit here only
    // closes the transaction.
    if (cellGiven && !Seats.cellAt(aTable, aSeat).isEmpty()) {
        tx.commit();
        guard.keep();
        result.status = InsertStatus::SeatTaken;
        return result;
    }
    // The dealer seat makes him a playing dealer, as a move into it does in the seat windows.
    const bool dealerSeat = cellGiven && aSeat == 0;
    m_db.exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer, Place) VALUES (?, ?, ?, NULL)"),
              {FID_Game, aPlayerID, dealerSeat});
    // Order matters. The new row already raises the entrant count, so appendRanking and
    // UpdateRanking size the ranking with him included, and AppendPayment needs his row to link
    // the payment to.
    appendRanking();
    UpdateRanking(-1);
    AppendPayment(aPlayerID);

    SeatStatus st;
    if (cellGiven) {
        st = Seats.AddPosition(aPlayerID, dealerSeat ? PlayDealer : Player, aTable, aSeat);
        // When the dealer seat could not be given, his Dealer flag is cleared and he stays an
        // entrant without a cell.
        if (!ok(st) && dealerSeat)
            m_db.exec(QStringLiteral("UPDATE PlayersGame SET Dealer = 0 WHERE ID_Game = ? AND ID_Player = ?"),
                      {FID_Game, aPlayerID});
    } else {
        st = Seats.Add(aPlayerID, Player);
    }
    // seated tells the caller whether he got a cell; he is inserted either way.
    if (ok(st)) {
        result.seated = true;
        Seats.GetPlacing(aPlayerID, dealerSeat ? PlayDealer : Player, result.table, result.seat);
    }
    // The entrant count changed, so the given places are renumbered to end at it.
    UpdatePlaces();
    tx.commit();
    guard.keep();
    result.status = InsertStatus::Inserted;
    return result;
}

RemoveStatus TPlayers::PlayerDelete(int aPlayerID)
{
    TSeats::GridGuard guard(Seats);
    Transaction tx(m_db);
    if (PlayerFree(aPlayerID))
        return RemoveStatus::NotEntrant;
    if (FID_Game >= 0) {
        Seats.Delete(aPlayerID, Player, true);
        Seats.Delete(aPlayerID, PlayDealer, false);
    }
    // The payment rows go with the entrant row, so no payment stays behind for a player who is no
    // longer entered.
    m_db.exec(QStringLiteral("DELETE FROM PlayersGame WHERE ID_Game = ? AND ID_Player = ?"), {FID_Game, aPlayerID});
    m_db.exec(QStringLiteral("DELETE FROM Payment WHERE ID_Game = ? AND ID_Player = ?"), {FID_Game, aPlayerID});
    // The registration mail that made him an entrant becomes a rejected, open mail.
    m_db.exec(QStringLiteral("UPDATE Mails SET ID_Player = NULL, Selected = 0, Rejected = 1, Replied = 0 "
                             "WHERE ID_Game = ? AND ID_Player = ? AND Selected = 1"),
              {FID_Game, aPlayerID});
    // With one entrant fewer, surplus empty ranking rows are dropped, and the given places shift
    // down to end at the new count.
    UpdateRanking(-1);
    UpdatePlaces();
    tx.commit();
    guard.keep();
    return RemoveStatus::Removed;
}

// Runs appendRanking in a transaction of its own; inside the compound operations the private
// appendRanking runs within their transaction instead.
void TPlayers::AppendRanking()
{
    Transaction tx(m_db);
    appendRanking();
    tx.commit();
}

int TPlayers::appendRanking()
{
    const auto row = m_db.one(QStringLiteral("SELECT Max(Place), Count(Place) FROM Ranking WHERE ID_Game = ?"),
                              {FID_Game});
    // An empty ranking counts as 0 places, since Max over no rows is NULL.
    const bool none = !row || row->isNull(0);
    const int maxPlace = none ? 0 : row->value(0).toInt();
    const int countPlace = none ? 0 : row->value(1).toInt();
    // At most one row is added per call: with 8 entrants and places 1 to 7, place 8 is inserted
    // and returned; with 8 places already there, the result is -1.
    if (GetCountPlayers() <= countPlace)
        return -1;
    m_db.exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points, WinPercent) VALUES (?, ?, NULL, NULL)"),
              {FID_Game, maxPlace + 1});
    return maxPlace + 1;
}

int TPlayers::GetCountPlaces()
{
    return m_db.value(QStringLiteral("SELECT Count(Place) FROM Ranking WHERE ID_Game = ?"), {FID_Game}).toInt();
}

void TPlayers::UpdateRanking(int aCountPlacesGrid)
{
    Transaction tx(m_db);
    const int n = GetCountPlayers();
    const QString deleteAbove =
        QStringLiteral("DELETE FROM Ranking WHERE ID_Game = ? AND Place > ? AND Place > ?");
    // A negative argument only shrinks the ranking. Rows above both the entrant count and the
    // highest place holding points or a win percentage are deleted: with 6 entrants and results up
    // to place 7, rows 8 and up go.
    if (aCountPlacesGrid < 0) {
        const QVariant m = m_db.value(QStringLiteral("SELECT Max(Place) FROM Ranking WHERE ID_Game = ? AND "
                                                     "(Points IS NOT NULL OR WinPercent IS NOT NULL)"),
                                      {FID_Game});
        m_db.exec(deleteAbove, {FID_Game, n, m.isNull() ? 0 : m.toInt()});
    } else {
        // Otherwise the results above aCountPlacesGrid are cleared, the rows from c + 1 up to the
        // entrant count are added, and the rows above both aCountPlacesGrid and the count are
        // deleted.
        const int c = GetCountPlaces();
        m_db.exec(QStringLiteral("UPDATE Ranking SET Points = NULL, WinPercent = NULL WHERE ID_Game = ? AND Place > ?"),
                  {FID_Game, aCountPlacesGrid});
        for (int place = c + 1; place <= n; ++place)
            m_db.exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points, WinPercent) VALUES (?, ?, NULL, NULL)"),
                      {FID_Game, place});
        m_db.exec(deleteAbove, {FID_Game, aCountPlacesGrid, n});
    }
    tx.commit();
}

void TPlayers::UpdatePlaces()
{
    Transaction tx(m_db);
    // For example, 7 entrants holding places 9 and 8 end up with places 7 and 6.
    const int n = GetCountPlayers();
    // The given places become n, n-1, ... in their old order (highest place first).
    m_db.exec(QStringLiteral("WITH r AS (SELECT Record_ID, ROW_NUMBER() OVER (ORDER BY Place DESC) AS row_num "
                             "FROM PlayersGame WHERE ID_Game = ? AND Place IS NOT NULL) "
                             "UPDATE PlayersGame SET Place = ? - (SELECT row_num - 1 FROM r WHERE r.Record_ID = "
                             "PlayersGame.Record_ID) WHERE Record_ID IN (SELECT Record_ID FROM r)"),
              {FID_Game, n});
    // The ID_Place links then follow the new place numbers.
    UpdateIDPlace();
    tx.commit();
}

namespace {
// Links the entrants of a game to the first Ranking row of their place.
const QString kLinkIDPlace =
    QStringLiteral("UPDATE PlayersGame SET ID_Place = (SELECT r.Record_ID FROM Ranking AS r WHERE "
                   "r.ID_Game = PlayersGame.ID_Game AND r.Place = PlayersGame.Place ORDER BY r.Record_ID "
                   "LIMIT 1) WHERE ID_Game = ?");
}

void TPlayers::UpdateIDPlace()
{
    m_db.exec(kLinkIDPlace, {FID_Game});
}

// Relinks only the listed places, using the same statement restricted to one Place each.
void TPlayers::updateIDPlace(const QList<int>& places)
{
    for (int place : places)
        m_db.exec(kLinkIDPlace + QStringLiteral(" AND Place = ?"), {FID_Game, place});
}

// The new Payment row's ID is stored on each PlayersGame row of this player in the game.
void TPlayers::AppendPayment(int aPlayerID)
{
    Transaction tx(m_db);
    const qint64 id = m_db.insert(QStringLiteral("INSERT INTO Payment (ID_Game, ID_Player) VALUES (?, ?)"),
                                  {FID_Game, aPlayerID});
    m_db.exec(QStringLiteral("UPDATE PlayersGame SET ID_Payment = ? WHERE ID_Game = ? AND ID_Player = ?"),
              {id, FID_Game, aPlayerID});
    tx.commit();
}

void TPlayers::GetIDToPos(int table, int seat, int& NewID, TsoOptions& soKind) const
{
    Seats.GetIDToPos(table, seat, NewID, soKind);
}
