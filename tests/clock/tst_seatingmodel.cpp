// The rules behind the seating windows, without widgets: the player-out list,
// bonus points, the balancing log, the grid's texts and sizes, the display's
// settings, and what TSeats does for a drop, a redraw and an undo when the
// seating was changed elsewhere meanwhile.
#include "clock/balancelog.h"
#include "clock/bonuspoints.h"
#include "clock/distributionsettings.h"
#include "clock/playeroutlist.h"
#include "clock/seatgridlayout.h"
#include "core/db.h"
#include "core/inifile.h"
#include "core/players.h"
#include "core/seatingwatch.h"
#include "core/seats.h"
#include "support/msgdialogscript.h"
#include "support/seatingfixture.h"

#include <QSignalSpy>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

// Registers SeatStatus with the meta-type system, so it can be a QTest data column and be read
// back with QFETCH in dropRules and deleteTable.
Q_DECLARE_METATYPE(SeatStatus)

namespace {
// The stored seating as text, one entry per table: "D3 P1 . M7".
QStringList cells(Db& db, int game)
{
    // Reads through a new TSeats of its own, so the text shows what is stored and not what some
    // window's grid holds. Row 0 is the dealer seat and rows 1 to Seats() are the players. An
    // occupant is shown as a letter, picked from "PMD" by the cell's kind, followed by the id.
    TSeats s(db);
    s.SetID(game);
    QStringList out;
    for (int t = 1; t <= s.Tables(); ++t) {
        QStringList col;
        for (int r = 0; r <= s.Seats(); ++r) {
            const SeatCell c = s.cellAt(t, r);
            col << (c.isEmpty() ? QStringLiteral(".")
                                : c.isClosedMark() ? QStringLiteral("C") : QStringLiteral("%1%2").arg("PMD"[c.kind]).arg(c.id));
        }
        out << col.join(QLatin1Char(' '));
    }
    return out;
}

// Occupants and the players' Dealer flags: what an undo must give back.
QStringList snapshot(Db& db, int game)
{
    // One "id:dealer:place" entry per player, ordered by id, is added after the cells. Two
    // snapshots are equal only if the seating, the Dealer flags and the places all match.
    QStringList out = cells(db, game);
    for (const QSqlRecord& r : db.rows(QStringLiteral("SELECT ID_Player, Dealer, Place FROM PlayersGame WHERE ID_Game = ? "
                                                      "ORDER BY ID_Player"),
                                       {game}))
        out << QStringLiteral("%1:%2:%3").arg(r.value(0).toInt()).arg(r.value(1).toBool()).arg(r.value(2).toString());
    return out;
}

int placeOf(Db& db, int game, int player)
{
    const QVariant v = db.value(QStringLiteral("SELECT Place FROM PlayersGame WHERE ID_Game = ? AND ID_Player = ?"),
                                {game, player});
    // A NULL Place, meaning the player is still in, gives -1.
    return v.isNull() ? -1 : v.toInt();
}

// Every player still in sits in exactly one cell, nobody out sits anywhere,
// every dealer at most once.
void verifySeatedOnce(Db& db, int game)
{
    // Counts how often each id occurs in a player or playing-dealer cell, and separately in a
    // dealer cell. Dealer cells whose id is not positive are not counted.
    TSeats s(db);
    s.SetID(game);
    QHash<int, int> seen;
    QHash<int, int> dealers;
    for (int t = 1; t <= s.Tables(); ++t)
        for (int r = 0; r <= s.Seats(); ++r) {
            const SeatCell c = s.cellAt(t, r);
            if (c.kind == Player || c.kind == PlayDealer)
                ++seen[c.id];
            else if (c.kind == Dealer && c.id > 0)
                ++dealers[c.id];
        }
    for (const QSqlRecord& r : db.rows(QStringLiteral("SELECT ID_Player, Place FROM PlayersGame WHERE ID_Game = ?"), {game})) {
        const int id = r.value(0).toInt();
        // A NULL Place means the player is still in and must sit exactly once. A set Place means
        // he is out and must not sit anywhere.
        const int expected = r.isNull(1) ? 1 : 0;
        QVERIFY2(seen.value(id) == expected,
                 qPrintable(QStringLiteral("player %1 (place %2) sits %3 times").arg(id).arg(r.value(1).toString()).arg(seen.value(id))));
    }
    for (auto it = dealers.cbegin(); it != dealers.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("dealer %1 sits twice").arg(it.key())));
}
}

class TestSeatingModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- player-out list ----------------------------------------------------

    void knockOutByTableAndSeat_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("seat");
        QTest::addColumn<bool>("knocksOut");
        // Table 1: dealer, players at 1 and 2. Table 2: playing dealer, player at 1.
        // Table 3: closed. Player at 1/2 is out already.
        QTest::newRow("a player") << 1 << 1 << true;
        // The playing dealer in seat 0 is also a player, so he can be knocked out, unlike the
        // plain dealer in the next row.
        QTest::newRow("2/0: the playing dealer") << 2 << 0 << true;
        QTest::newRow("a plain dealer") << 1 << 0 << false;
        QTest::newRow("a closed table") << 3 << 0 << false;
        QTest::newRow("an empty seat") << 2 << 2 << false;
        QTest::newRow("outside the seating") << 9 << 1 << false;
        // The cell 1/2 belongs to a player who is knocked out before this call, so it no longer
        // holds anybody who can go out.
        QTest::newRow("already out") << 1 << 2 << false;
    }
    void knockOutByTableAndSeat()
    {
        QFETCH(int, table);
        QFETCH(int, seat);
        QFETCH(bool, knocksOut);
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPP", "MP.", "C.."});
        // Records the message-dialog requests instead of showing them; the check after the
        // knock-out expects that none was asked for, whether or not the knock-out happened.
        MsgDialogScript quiet;
        TPlayers players(f.db());
        players.SetID(f.game());
        PlayerOutList list(f.db(), players);
        list.Load();
        // The player at 1/2 goes out first (through his row), keeping his cell in the list.
        const int out = std::find_if(list.rows().cbegin(), list.rows().cend(),
                                     [&](const PlayerOutRow& r) { return r.id == g.players[1]; }) - list.rows().cbegin();
        QVERIFY(list.KnockOutRow(out) >= 0);
        const QStringList before = f.dump();

        // Returns the index of the row that was knocked out, or a negative value when the cell
        // holds nobody who can go out.
        const int row = list.KnockOutAt(table, seat);
        QCOMPARE(row >= 0, knocksOut);
        QVERIFY(quiet.requests().isEmpty());
        if (!knocksOut) {
            QCOMPARE(f.dump(), before);
            return;
        }
        QCOMPARE(list.rows()[row].place, 3); // four entrants, one out already
        // The place must also be stored in PlayersGame, not only in the list row.
        QCOMPARE(placeOf(f.db(), f.game(), list.rows()[row].id), 3);
        // The row keeps the cell he had; the seating no longer holds him.
        QCOMPARE(list.rows()[row].table, table);
        QCOMPARE(list.rows()[row].seat, seat);
        QVERIFY(TSeats(f.db()).cellAt(table, seat).isEmpty());
    }

    // The list was loaded before the two moves, so KnockOutAt must read the seating as stored at
    // the moment of the call. After the moves, g.players[3] sits at 1/3 and goes out with place 5
    // of 5 entrants, while g.players[2], who was there when the list loaded, stays in.
    void knockOutReadsTheSeatingAsStoredNow()
    {
        // Opened while A sat at 1/3; balancing then moved B there and A away.
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPP", "DPP."});
        TPlayers players(f.db());
        players.SetID(f.game());
        PlayerOutList list(f.db(), players);
        list.Load();
        TSeats balancing(f.db());
        balancing.SetID(f.game());
        QCOMPARE(balancing.MoveOccupant(1, 3, 2, 3, true), SeatStatus::Ok);
        QCOMPARE(balancing.MoveOccupant(2, 1, 1, 3, true), SeatStatus::Ok);
        const int row = list.KnockOutAt(1, 3);
        QVERIFY(row >= 0);
        QCOMPARE(list.rows()[row].id, g.players[3]);
        QCOMPARE(placeOf(f.db(), f.game(), g.players[3]), 5);
        QCOMPARE(placeOf(f.db(), f.game(), g.players[2]), -1);
    }

    // The undo must not take the cell back from Y. It seats X somewhere else and updates his row
    // to show the new cell.
    void undoSeatsElsewhereWhenHisSeatWasTaken()
    {
        // X out at 2/5, Y moved into 2/5, undo: Y stays, X's row shows where X sits now.
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPPPP", "DPPPPP"});
        const int x = g.players[9];
        const int y = g.players[0];
        TPlayers players(f.db());
        players.SetID(f.game());
        PlayerOutList list(f.db(), players);
        list.Load();
        const int row = list.KnockOutAt(2, 5);
        QCOMPARE(list.rows()[row].id, x);
        TSeats balancing(f.db());
        balancing.SetID(f.game());
        QCOMPARE(balancing.MoveOccupant(1, 1, 2, 5, true), SeatStatus::Ok);

        // Undo returns the index of the row it restored, and that row's place goes back to -1.
        QCOMPARE(list.Undo(), row);
        QCOMPARE(list.rows()[row].place, -1);
        TSeats now(f.db());
        now.SetID(f.game());
        QCOMPARE(now.cellAt(2, 5), (SeatCell{y, Player}));
        QVERIFY(!(list.rows()[row].table == 2 && list.rows()[row].seat == 5));
        QCOMPARE(now.cellAt(list.rows()[row].table, list.rows()[row].seat), (SeatCell{x, Player}));
        verifySeatedOnce(f.db(), f.game());
        // Nothing left to undo.
        QCOMPARE(list.Undo(), -1);
    }

    // Undo takes back the knock-outs in reverse order: the player out second, from 1/2, comes back
    // first.
    void undoTakesBackTheLastFirst()
    {
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPP"});
        TPlayers players(f.db());
        players.SetID(f.game());
        PlayerOutList list(f.db(), players);
        list.Load();
        QVERIFY(list.KnockOutAt(1, 1) >= 0);
        QVERIFY(list.KnockOutAt(1, 2) >= 0);
        QCOMPARE(list.rows()[list.Undo()].id, g.players[1]);
        QCOMPARE(TSeats(f.db()).cellAt(1, 2), SeatCell{});
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.cellAt(1, 2), (SeatCell{g.players[1], Player}));
        // A new opening: the list shows him without a seat; the undo seats him automatically.
        list.Load();
        const int row = list.Undo();
        QCOMPARE(list.rows()[row].id, g.players[0]);
        QVERIFY(list.rows()[row].seated());
        s.LoadDB();
        QCOMPARE(s.cellAt(list.rows()[row].table, list.rows()[row].seat), (SeatCell{g.players[0], Player}));
    }

    void listOrderAndSorting()
    {
        GameFixture f(12, 40, 20);
        // Eleven tables, so that table 10 and 11 come after 9 when sorted as numbers.
        QStringList tables;
        for (int t = 1; t <= 11; ++t)
            tables << QStringLiteral("D.P");
        const SeatedGame g = seatTables(f, tables);
        enterUnseated(f, f.player(30));
        TPlayers players(f.db());
        players.SetID(f.game());
        PlayerOutList list(f.db(), players);
        // Before Load the list has no rows, so a knock-out at any cell is refused.
        QVERIFY(list.KnockOutAt(0, 0) < 0);
        list.Load();
        QVERIFY(list.KnockOutAt(3, 2) >= 0); // place 12
        QVERIFY(list.KnockOutAt(10, 2) >= 0); // place 11
        list.Load();
        QList<int> ids;
        for (const PlayerOutRow& r : list.rows())
            ids << r.id;
        // Rows come by place ascending, with players still in (no place) first. Within them the
        // order is by table and seat, so the unseated entrant, who has no table, leads. The two
        // players out follow: place 11, then place 12, the first of 12 entrants to go out.
        QList<int> expected{f.player(30)};
        for (int t = 1; t <= 11; ++t)
            if (t != 3 && t != 10)
                expected << g.players[t - 1];
        expected << g.players[9] << g.players[2];
        QCOMPARE(ids, expected);

        // Tables sort as numbers, descending. After the reload the player out from table 10 has no
        // table, so 11 is followed by 9.
        list.SortBy(PlayerOutList::ColTable, false);
        QCOMPARE(list.rows()[0].table, 11);
        QCOMPARE(list.rows()[1].table, 9);
        // Rows without a place come first, so the two players out are the last rows.
        list.SortBy(PlayerOutList::ColPlace);
        QCOMPARE(list.rows().last().place, 12);
        QCOMPARE(list.rows()[list.rows().size() - 2].place, 11);
    }

    // ReadRows must give the same rows, in the same order, as this join. The join matches a player
    // either as ID_Player or as ID_PlayingDealer of a seat. A missing place or seat becomes -1 and
    // a missing table 0.
    void listGivesTheRowsOfTheJoinOnEitherSeatColumn()
    {
        GameFixture f(10);
        seatTables(f, {"MPP.", "DP.P", "C..."});
        enterUnseated(f, f.player(20));
        TPlayers players(f.db());
        players.SetID(f.game());
        PlayerOutList list(f.db(), players);
        list.Load();
        QVERIFY(list.KnockOutAt(2, 3) >= 0);
        const QList<QSqlRecord> reference = f.db().rows(
            "select pg.id_player, pg.Place, s.Seat, s.Table_Nr, pa.PreName, pa.Name from PlayersGame as pg "
            "left join seats as s on (pg.ID_Game = s.ID_Game) and ((pg.ID_Player = s.ID_Player) or "
            "(pg.ID_Player = s.ID_PlayingDealer)) join PlayersAll as pa on pg.ID_Player = pa.ID_Player "
            "WHERE pg.ID_Game = ? order by Place ASC, Table_Nr, Seat",
            {f.game()});
        const QList<PlayerOutRow> rows = PlayerOutList::ReadRows(f.db(), f.game());
        QCOMPARE(rows.size(), reference.size());
        for (int i = 0; i < rows.size(); ++i) {
            const QSqlRecord& r = reference[i];
            QCOMPARE(rows[i].id, r.value(0).toInt());
            QCOMPARE(rows[i].place, r.isNull(1) ? -1 : r.value(1).toInt());
            QCOMPARE(rows[i].seat, r.isNull(2) ? -1 : r.value(2).toInt());
            QCOMPARE(rows[i].table, r.isNull(3) ? 0 : r.value(3).toInt());
            QCOMPARE(rows[i].name, r.value(5).toString());
        }
    }

    // ---- bonus points ----------------------------------------------------------

    void bonusEntries_data()
    {
        // Empty or blank text clears the bonus to NULL. Only whole numbers from 0 up to four
        // digits are accepted; a rejected entry fails the whole save.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("empty is NULL") << "" << true << QVariant();
        QTest::newRow("blanks are NULL") << "  " << true << QVariant();
        QTest::newRow("a number") << "12" << true << QVariant(12);
        QTest::newRow("four digits") << "9999" << true << QVariant(9999);
        QTest::newRow("five digits") << "12345" << false << QVariant();
        QTest::newRow("negative") << "-3" << false << QVariant();
        QTest::newRow("decimal") << "1,5" << false << QVariant();
        QTest::newRow("text") << "x" << false << QVariant();
    }
    void bonusEntries()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QVariant, stored);
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPP"});
        // Every player starts with 7, so a row the save did not write still shows 7 afterwards.
        f.db().exec("UPDATE PlayersGame SET BonusPoints = 7");
        // The row under test is the second entry, so a rejection must report row 1.
        const BonusSaveResult r = BonusPoints::Save(f.db(), f.game(), {{g.players[0], "5"}, {g.players[1], text}});
        QCOMPARE(r.ok(), valid);
        const auto bonus = [&](int id) {
            return f.db().value("SELECT BonusPoints FROM PlayersGame WHERE ID_Player = ?", {id});
        };
        if (!valid) {
            QCOMPARE(r.status, BonusSaveResult::NotNumber);
            QCOMPARE(r.row, 1);
            QCOMPARE(bonus(g.players[0]).toInt(), 7); // the good row before it is not written either
            return;
        }
        QCOMPARE(bonus(g.players[0]).toInt(), 5);
        QCOMPARE(bonus(g.players[1]).isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(bonus(g.players[1]).toInt(), stored.toInt());
    }

    void bonusDatabaseFailureWritesNothing()
    {
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPP"});
        const QStringList before = f.dump();
        // Makes statements containing "SET BonusPoints" fail, so that a failure in the middle of
        // the save can be checked.
        f.failOn("SET BonusPoints", 3);
        const BonusSaveResult r =
            BonusPoints::Save(f.db(), f.game(), {{g.players[0], "1"}, {g.players[1], "2"}, {g.players[2], "3"}});
        // Failures are switched off again before the checks, so the queries below can run.
        f.noFailure();
        QCOMPARE(r.status, BonusSaveResult::DbFailed);
        // No player had bonus points before, so a count of zero shows that even the rows written
        // before the failure were taken back.
        QCOMPARE(f.db().value("SELECT count(*) FROM PlayersGame WHERE BonusPoints IS NOT NULL").toInt(), 0);
        QCOMPARE(f.dump(), before);
    }

    // ---- balancing log -----------------------------------------------------------

    void balanceLogListsAndTakesBackBreakUps()
    {
        // Table 3 has a dealer and five players. Breaking it up adds a start row, six move rows
        // and an end row after the single move: 1 + 1 + 6 + 1 rows.
        GameFixture f(10);
        // Table 3 has a dealer who finds no free dealer seat: sent home.
        const SeatedGame g = seatTables(f, {"DPPPPPPPP..", "DPPPPPPP...", "DPPPPP....."});
        TSeats s(f.db());
        s.SetID(f.game());
        const QStringList start = snapshot(f.db(), f.game());
        BalanceLog log;
        SeatMove single;
        QCOMPARE(s.MoveOccupant(1, 1, 2, 9, true, &single), SeatStatus::Ok);
        log.AddMove(single, QStringLiteral("P1 P."));
        const QStringList afterMove = snapshot(f.db(), f.game());
        const BreakUpResult r = s.BreakUpTable(3);
        QVERIFY(r.ok());
        QStringList names;
        for (const SeatMove& m : r.moves)
            names << s.GetNameOf(m.id, m.sentHome() ? m.fromKind : m.toKind, 3);
        log.AddBreakUp(3, r.moves, names);

        const QList<BalanceRow> rows = log.Rows();
        QCOMPARE(rows.size(), 1 + 1 + 6 + 1);
        // A move row holds the name, then the target table and seat.
        QCOMPARE(rows[0], (BalanceRow{"P1 P.", "2", "9"}));
        QCOMPARE(rows[1], (BalanceRow{"Start Close", "3", ""}));
        QCOMPARE(rows[2], (BalanceRow{"D3 Dea.", "Feier", "abend"}));
        QCOMPARE(rows[3].name, QStringLiteral("P16 Pla."));
        QCOMPARE(rows.last(), (BalanceRow{"End Close", "3", ""}));
        // The broken-up table is left with its closed mark in the dealer seat.
        QCOMPARE(cells(f.db(), f.game())[2].left(1), QStringLiteral("C"));

        // The whole break-up is one undo step: a single UndoLast brings back the state after the
        // single move and leaves one row in the log.
        QCOMPARE(log.UndoLast(s), SeatStatus::Ok);
        QCOMPARE(snapshot(f.db(), f.game()), afterMove);
        QCOMPARE(log.Rows().size(), 1);
        QCOMPARE(log.UndoLast(s), SeatStatus::Ok);
        QCOMPARE(snapshot(f.db(), f.game()), start);
        QVERIFY(log.IsEmpty());
        Q_UNUSED(g);
    }

    void undoThatCannotRestoreChangesNothing()
    {
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPP.", "DP.."});
        TSeats s(f.db());
        s.SetID(f.game());
        BalanceLog log;
        SeatMove m;
        QCOMPARE(s.MoveOccupant(1, 1, 2, 2, true, &m), SeatStatus::Ok);
        log.AddMove(m, QStringLiteral("x"));
        // Another window seats somebody in the cell the undo needs.
        TSeats other(f.db());
        other.SetID(f.game());
        // The player from 1/2 now sits in 1/1, the cell the undo would move m.id back into, so the
        // undo is refused and the entry stays in the log.
        QCOMPARE(other.MoveOccupant(1, 2, 1, 1, true), SeatStatus::Ok);
        const QStringList before = f.dump();
        QCOMPARE(log.UndoLast(s), SeatStatus::SeatTaken);
        QCOMPARE(f.dump(), before);
        QCOMPARE(log.Rows().size(), 1);
        // A player knocked out meanwhile is not seated again by an undo.
        TPlayers players(f.db());
        players.SetID(f.game());
        // m.id, who was moved to 2/2, is knocked out. The cell 1/1 is then freed, so the only
        // reason left for the undo to fail is that its occupant has left.
        QVERIFY(players.PlayerSeatOpen(m.id).ok());
        QCOMPARE(other.MoveOccupant(1, 1, 1, 2, true), SeatStatus::Ok);
        const QStringList out = f.dump();
        QCOMPARE(log.UndoLast(s), SeatStatus::OccupantLeft);
        QCOMPARE(f.dump(), out);
        Q_UNUSED(g);
    }

    // ---- grid texts and sizes --------------------------------------------------------

    void gridTextsAndColours()
    {
        // The grid has one column per table plus a label column, and one row per seat from 0 plus
        // a header row. So cell (r + 1, t) shows seat r of table t: three tables give 4 columns,
        // and seats 0 to 2 give 4 rows.
        GameFixture f(10);
        seatTables(f, {"MPP", "D.P", "C.."});
        TSeats s(f.db());
        s.SetID(f.game());
        SeatGridLayout full, cut;
        full.Build(s, 0);
        // A limit of 3 shortens the name part to three letters and a point, as in "P2 Pla.", while
        // 0 leaves it whole.
        cut.Build(s, 3);
        QCOMPARE(full.columnCount(), 4);
        QCOMPARE(full.rowCount(), 4);
        QCOMPARE(full.text(0, 0), QString());
        QCOMPARE(full.text(0, 2), QStringLiteral("Tisch 2"));
        QCOMPARE(full.text(1, 0), QStringLiteral("Dealer:"));
        QCOMPARE(full.text(3, 0), QStringLiteral("Platz 2"));
        QCOMPARE(full.text(2, 1), QStringLiteral("P2 Player2"));
        QCOMPARE(cut.text(2, 1), QStringLiteral("P2 Pla."));
        QCOMPARE(full.text(1, 2), QStringLiteral("D1 Dealer1"));
        QCOMPARE(full.text(1, 3), QStringLiteral("Closed"));
        QCOMPARE(full.text(2, 2), QString());
        QCOMPARE(full.alignment(1, 0), SeatGridLayout::Align::Right);
        QCOMPARE(full.alignment(2, 0), SeatGridLayout::Align::Center);
        QCOMPARE(full.paint(1, 1), SeatGridLayout::Paint::PlayingDealer);
        QCOMPARE(full.paint(1, 2), SeatGridLayout::Paint::Plain);
        QCOMPARE(full.paint(1, 3), SeatGridLayout::Paint::Closed);
        QCOMPARE(SeatGridLayout::kCream.name(), QStringLiteral("#fffbf0"));
        QCOMPARE(SeatGridLayout::kMaroon.name(), QStringLiteral("#800000"));
        // Only cells holding an occupant can be dragged; closed cells, empty cells and the header
        // row cannot.
        QVERIFY(full.draggable(2, 1));
        QVERIFY(!full.draggable(1, 3));
        QVERIFY(!full.draggable(2, 2));
        QVERIFY(!full.draggable(0, 1));
        // Every cell's text is what GetNameToPos gives for it.
        for (int t = 1; t <= s.Tables(); ++t)
            for (int r = 0; r <= s.Seats(); ++r)
                QCOMPARE(cut.text(r + 1, t), s.GetNameToPos(t, r, 3));

        SeatGridLayout empty;
        TSeats none(f.db());
        // With no game set the grid keeps only the header row, the dealer row and the label
        // column.
        empty.Build(none, 3);
        QCOMPARE(empty.rowCount(), 2);
        QCOMPARE(empty.columnCount(), 1);
    }

    void gridSizes()
    {
        GameFixture f(10);
        seatTables(f, {"DPP", "D.P"});
        TSeats s(f.db());
        s.SetID(f.game());
        SeatGridLayout l;
        l.Build(s, 0);
        // One pixel per character: the widest text of each column + 30.
        const QList<int> widths = l.columnWidths([](const QString& t) { return int(t.size()); });
        QCOMPARE(widths, (QList<int>{int(QStringLiteral("Dealer:").size()) + 30, int(QStringLiteral("D1 Dealer1").size()) + 30,
                                     int(QStringLiteral("D2 Dealer2").size()) + 30}));
        // The three cases fit point size × dpi / 72 + 20 pixels: 12 × 96 / 72 = 16, plus 20 = 36.
        QCOMPARE(SeatGridLayout::rowHeight(96, 12), 36);
        QCOMPARE(SeatGridLayout::rowHeight(96, 30), 60);
        QCOMPARE(SeatGridLayout::rowHeight(72, 11), 31);
        // The width is 125 pixels for each table after the first plus 380, that is 3 × 125 + 380 =
        // 755 for four tables. It is capped at the screen width, so 101 tables give 1920 instead
        // of 100 × 125 + 380.
        QCOMPARE(SeatGridLayout::balanceWindowWidth(4, 1920), 3 * 125 + 380);
        QCOMPARE(SeatGridLayout::balanceWindowWidth(101, 1920), 1920); // not 12,880 pixels
    }

    // ---- display settings ----------------------------------------------------------------

    void distributionSettings()
    {
        QTemporaryDir dir;
        IniFile ini(dir.filePath("b.ini"));
        // The height is stored under the key "Heigth", and Read takes it from that key.
        ini.WriteInteger("Dialog Distribution", "Monitor", 2);
        ini.WriteInteger("Dialog Distribution", "Heigth", 700);
        DistributionSettings current;
        current.monitor = 0;
        current.fontSize = 14;
        current.geometry = QRect(10, 20, 800, 600);
        // Keys missing from the file keep the values of current. Only the height, 700, replaces
        // 600.
        DistributionSettings s = DistributionSettings::Read(ini, current, 1);
        // The stored monitor 2 does not exist when only one monitor is passed in, so current's
        // monitor is kept. With three monitors, 2 is read as stored.
        QCOMPARE(s.monitor, 0); // monitor 2 on a machine with one
        QCOMPARE(s.fontSize, 14);
        QCOMPARE(s.geometry, QRect(10, 20, 800, 700));
        QVERIFY(s.showShortName);
        QCOMPARE(DistributionSettings::Read(ini, current, 3).monitor, 2);

        s.showShortName = false;
        s.Write(ini);
        // Write puts every setting in the section under these keys, in this order. The height
        // stays under "Heigth", and no "Height" key is created.
        QCOMPARE(ini.Keys("Dialog Distribution"),
                 (QStringList{"Monitor", "Heigth", "Font-Size", "Width", "Left", "Top", "ShowShortName"}));
        QVERIFY(!ini.ValueExists("Dialog Distribution", "Height"));

        // A window that fits is centred on the screen: 1920 + (1280 − 800) / 2 = 2160 and (1024 −
        // 600) / 2 = 212. One larger than the screen takes the whole screen.
        QCOMPARE(DistributionSettings::Place(QSize(800, 600), QRect(1920, 0, 1280, 1024)), QRect(2160, 212, 800, 600));
        QCOMPARE(DistributionSettings::Place(QSize(1600, 1200), QRect(0, 0, 1280, 1024)), QRect(0, 0, 1280, 1024));
    }

    // ---- TSeats for the windows ---------------------------------------------------------

    void dropRules_data()
    {
        QTest::addColumn<int>("fromTable");
        QTest::addColumn<int>("fromSeat");
        QTest::addColumn<int>("toTable");
        QTest::addColumn<int>("toSeat");
        QTest::addColumn<SeatStatus>("expected");
        // "DPP.", "MP..", "....", "C..." with MaxSeats 5.
        QTest::newRow("player to a free seat") << 1 << 1 << 3 << 2 << SeatStatus::Ok;
        QTest::newRow("player to a free dealer seat") << 1 << 1 << 3 << 0 << SeatStatus::Ok;
        QTest::newRow("playing dealer to a seat") << 2 << 0 << 2 << 2 << SeatStatus::Ok;
        QTest::newRow("dealer to a free dealer seat") << 1 << 0 << 3 << 0 << SeatStatus::Ok;
        // A plain dealer may only move to a dealer seat, seat 0.
        QTest::newRow("dealer to a seat") << 1 << 0 << 3 << 1 << SeatStatus::WrongSeatForKind;
        QTest::newRow("onto somebody") << 1 << 1 << 1 << 2 << SeatStatus::SeatTaken;
        QTest::newRow("onto himself") << 1 << 1 << 1 << 1 << SeatStatus::SeatTaken;
        QTest::newRow("onto a dealer") << 1 << 1 << 1 << 0 << SeatStatus::SeatTaken;
        QTest::newRow("closed table") << 1 << 1 << 4 << 1 << SeatStatus::TableClosed;
        QTest::newRow("above MaxSeats") << 1 << 1 << 3 << 6 << SeatStatus::NoSuchSeat;
        QTest::newRow("from nobody") << 3 << 1 << 3 << 2 << SeatStatus::SeatEmpty;
        // Seat 0 of a closed table holds only the closed mark, which counts as nobody to move.
        QTest::newRow("the closed mark") << 4 << 0 << 3 << 0 << SeatStatus::SeatEmpty;
        QTest::newRow("no such table") << 1 << 1 << 5 << 1 << SeatStatus::NoSuchTable;
    }
    void dropRules()
    {
        QFETCH(int, fromTable);
        QFETCH(int, fromSeat);
        QFETCH(int, toTable);
        QFETCH(int, toSeat);
        QFETCH(SeatStatus, expected);
        GameFixture f(5);
        seatTables(f, {"DPP.", "MP..", "....", "C..."});
        TSeats s(f.db());
        s.SetID(f.game());
        // CanMove must give the same status that MoveOccupant will return, and must write nothing.
        // A refused move must not write anything either.
        const QStringList before = f.dump();
        QCOMPARE(s.CanMove(fromTable, fromSeat, toTable, toSeat, true), expected);
        QCOMPARE(f.dump(), before); // the check writes nothing
        QCOMPARE(s.MoveOccupant(fromTable, fromSeat, toTable, toSeat, true), expected);
        if (expected != SeatStatus::Ok)
            QCOMPARE(f.dump(), before);
    }

    void dropOfSomebodyWhoLeftChangesNothing()
    {
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPP.", "DP.."});
        // This window loads the seating before the knock-out and the move made elsewhere, so its
        // grid is stale when it tries its own move.
        TSeats window(f.db());
        window.SetID(f.game());
        // Knocked out after the window loaded; somebody else now sits in his cell.
        TPlayers other(f.db());
        other.SetID(f.game());
        QVERIFY(other.PlayerSeatOpen(g.players[0]).ok());
        TSeats elsewhere(f.db());
        elsewhere.SetID(f.game());
        QCOMPARE(elsewhere.MoveOccupant(2, 1, 1, 1, true), SeatStatus::Ok);
        const QStringList before = f.dump();
        // The window still thinks g.players[0] sits at 1/1, but he was knocked out and
        // g.players[2] now sits there, so the move is refused. The window reloads its grid from
        // storage.
        QCOMPARE(window.MoveOccupant(1, 1, 1, 3, true), SeatStatus::OccupantLeft);
        QCOMPARE(f.dump(), before);
        // The grid is the stored one now.
        QCOMPARE(window.cellAt(1, 1), (SeatCell{g.players[2], Player}));
        // A target taken meanwhile: refused, nothing written.
        TSeats stale(f.db());
        stale.SetID(f.game());
        QCOMPARE(elsewhere.MoveOccupant(1, 2, 2, 2, true), SeatStatus::Ok);
        // The stale grid still shows 2/2 as free, but MoveOccupant checks the stored seating and
        // refuses the move.
        QCOMPARE(stale.CanMove(1, 1, 2, 2, true), SeatStatus::Ok); // as the stale grid sees it
        const QStringList before2 = f.dump();
        QCOMPARE(stale.MoveOccupant(1, 1, 2, 2, true), SeatStatus::SeatTaken);
        QCOMPARE(f.dump(), before2);
    }

    void failedDealerFlagTakesTheMoveBack()
    {
        GameFixture f(10);
        seatTables(f, {"DPP", "MP."});
        TSeats s(f.db());
        s.SetID(f.game());
        const QStringList before = f.dump();
        // Moving the playing dealer off seat 0 also updates his Dealer flag in PlayersGame. When
        // that update fails, the seat move is undone in storage and in the grid in memory.
        f.failOn("UPDATE PlayersGame SET Dealer");
        QCOMPARE(s.MoveOccupant(2, 0, 2, 2, true), SeatStatus::DealerFlagFailed);
        f.noFailure();
        QCOMPARE(f.dump(), before);
        QCOMPARE(s.cellAt(2, 0).kind, PlayDealer);
        QVERIFY(s.cellAt(2, 2).isEmpty());
    }

    void redrawWithFewerSeatsPerTable()
    {
        // 25 players and 3 dealers at 10 seats; 8 seats per table: 4 tables, 7/6/6/6.
        GameFixture f(10);
        seatTables(f, {"DPPPPPPPPP", "DPPPPPPPP.", "DPPPPPPPP."});
        TSeats s(f.db());
        s.SetID(f.game());
        s.setMaxSeats(8);
        QCOMPARE(s.ReOrganize(false, false), SeatStatus::Ok);
        QCOMPARE(s.Tables(), 4);
        QList<int> counts;
        for (int t = 1; t <= 4; ++t)
            counts << s.countOccupants(t);
        QCOMPARE(counts, (QList<int>{7, 6, 6, 6}));
        // The new seat count is also stored as the game's MaxSeats.
        QCOMPARE(f.db().value("SELECT MaxSeats FROM Games WHERE ID_Game = ?", {f.game()}).toInt(), 8);
        verifySeatedOnce(f.db(), f.game());
    }

    // The window loads before a player is knocked out and a new one enters, so both kinds of
    // redraw must start from the stored seating. The knocked-out player must not come back, and
    // the newcomer must get a seat.
    void redrawAndMixReloadFirst()
    {
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPPP", "DPPP."});
        TSeats window(f.db());
        window.SetID(f.game());
        // Meanwhile: one knocked out, one new player seated.
        TPlayers clock(f.db());
        clock.SetID(f.game());
        QVERIFY(clock.PlayerSeatOpen(g.players[1]).ok());
        QVERIFY(clock.PlayerInsert(f.player(30), -1, -1).ok());
        QCOMPARE(window.ReOrganize(true, true), SeatStatus::Ok);
        verifySeatedOnce(f.db(), f.game());
        QCOMPARE(window.ReOrganize(false, false), SeatStatus::Ok);
        verifySeatedOnce(f.db(), f.game());
    }

    // Only an empty, open table can be deleted. A table with just a dealer, or with the closed
    // mark, counts as not empty. The tables after a deleted one move down a number, so the closed
    // table 4 becomes table 3.
    void deleteTable_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<int>("table");
        QTest::addColumn<SeatStatus>("expected");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("occupied") << QStringList{"DP", "D."} << 1 << SeatStatus::TableNotEmpty << QStringList{};
        QTest::newRow("only a dealer") << QStringList{"DP", "D."} << 2 << SeatStatus::TableNotEmpty << QStringList{};
        QTest::newRow("closed") << QStringList{"DP", "C."} << 2 << SeatStatus::TableNotEmpty << QStringList{};
        QTest::newRow("empty table 2 of 4, table 4 closed")
            << QStringList{"DP", "..", "DP", "C."} << 2 << SeatStatus::Ok << QStringList{"D1 P1", "D2 P2", "C ."};
        QTest::newRow("no such table") << QStringList{"DP"} << 2 << SeatStatus::NoSuchTable << QStringList{};
    }
    void deleteTable()
    {
        QFETCH(QStringList, tables);
        QFETCH(int, table);
        QFETCH(SeatStatus, expected);
        QFETCH(QStringList, after);
        GameFixture f(10);
        seatTables(f, tables);
        TSeats s(f.db());
        s.SetID(f.game());
        const QStringList before = f.dump();
        QCOMPARE(s.DeleteTable(table), expected);
        if (expected != SeatStatus::Ok) {
            QCOMPARE(f.dump(), before);
            return;
        }
        QCOMPARE(cells(f.db(), f.game()), after);
    }

    void seatRowsRefuseSilently()
    {
        // Thirteen players fill seat rows 1 to 13. Adding a row hits the limit, and removing one
        // would drop an occupied row. Both are refused without writing.
        GameFixture f(13);
        seatTables(f, {"DPPPPPPPPPPPPP"}); // 13 seat rows, the last occupied
        TSeats s(f.db());
        s.SetID(f.game());
        const QStringList before = f.dump();
        QCOMPARE(s.IncSeat(), SeatStatus::RowLimit);
        QCOMPARE(s.DecSeat(), SeatStatus::LastRowOccupied);
        QCOMPARE(f.dump(), before);
    }

    void allNamesInOneQuery()
    {
        GameFixture f(10);
        seatTables(f, {"MPP.", "DP.P", "C..."});
        // The stored id 9999 has no entry in the master list, so the single query must also
        // produce the same text as the lookup for each cell.
        f.storeCell(2, 2, 9999); // an id missing from the master list
        TSeats s(f.db());
        s.SetID(f.game());
        int statements = 0;
        // Counts every statement sent to the database, so the check can require that GetAllNames
        // reads all names with exactly one query.
        f.db().beforeExec = [&](const QString&) { ++statements; };
        const auto names = s.GetAllNames(3);
        f.noFailure();
        QCOMPARE(statements, 1);
        for (int t = 1; t <= s.Tables(); ++t)
            for (int r = 0; r <= s.Seats(); ++r)
                QCOMPARE(names[t][r], s.GetNameToPos(t, r, 3));
    }

    void seatingWatchReportsOncePerGameAfterTheOperation()
    {
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPP.", "DP.."});
        // Delivers the change notices still queued from earlier tests, so the spy sees only those
        // of this test.
        QCoreApplication::processEvents(); // what earlier tests left queued
        QSignalSpy spy(&SeatingWatch::instance(), &SeatingWatch::changed);
        TPlayers players(f.db());
        players.SetID(f.game());
        QVERIFY(players.PlayerSeatOpen(g.players[0]).ok());
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.MoveOccupant(1, 2, 2, 2, true), SeatStatus::Ok);
        // The notice is queued, not sent directly. The knock-out and the move on the same game are
        // delivered as one signal once the event loop runs, and QTRY_COMPARE runs that loop while
        // it waits.
        QCOMPARE(spy.count(), 0); // not while the caller is still at work
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), f.game());
    }

    // ---- a night of balancing ---------------------------------------------------------

    void randomDragsKnockOutsAndNewPlayers()
    {
        // 100 tables with a dealer, 10 players and 2 free seats each; 100 more
        // players in the master list.
        GameFixture f(12, 1100, 100);
        // An SQLite setting that stops syncing to disk after each write, which keeps the 500 steps
        // fast; the database only has to live for this test.
        f.db().exec("PRAGMA synchronous = OFF");
        QStringList tables;
        for (int t = 0; t < 100; ++t)
            tables << QStringLiteral("DPPPPPPPPPP..");
        SeatedGame g = seatTables(f, tables);
        TSeats window(f.db());
        window.SetID(f.game());
        TPlayers clock(f.db());
        clock.SetID(f.game());
        // A fixed seed gives the same sequence of steps on every run, so the step reported when a
        // check fails can be replayed.
        std::mt19937 random(20261213);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        int moved = 0;
        for (int step = 0; step < 500; ++step) {
            // One step in ten knocks out a random player, one in ten enters a new player while the
            // master list lasts, and the rest are drags.
            const int what = pick(10);
            if (what == 0) {
                // The player picked may already be out, so only a failure to save counts as an
                // error; other refusals are allowed.
                QVERIFY(clock.PlayerSeatOpen(g.players[pick(g.players.size())]).status != KnockOutStatus::SaveFailed);
            } else if (what == 1 && g.nextPlayer <= 1100) {
                const int id = f.player(g.nextPlayer++);
                QVERIFY(clock.PlayerInsert(id, -1, -1).ok());
                g.players << id;
            } else {
                // A drag on the window's grid as it was last shown, stale or not.
                const int fromTable = pick(window.Tables()) + 1, fromSeat = pick(window.Seats() + 1);
                const int toTable = pick(window.Tables()) + 1, toSeat = pick(window.Seats() + 1);
                if (window.MoveOccupant(fromTable, fromSeat, toTable, toSeat, true) == SeatStatus::Ok)
                    ++moved;
            }
            verifySeatedOnce(f.db(), f.game());
            // A failed check inside verifySeatedOnce only leaves the helper, so the loop stops
            // here and reports the step.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after step %1").arg(step)));
        }
        // More than 20 successful moves make sure the run actually exercised drags, not only
        // refusals.
        QVERIFY(moved > 20);
    }

    void undoGivesBackEverySnapshot()
    {
        GameFixture f(10, 300, 40);
        QStringList tables;
        for (int t = 0; t < 20; ++t)
            tables << (t % 4 == 0 ? QStringLiteral("MPPPPPPP...") : QStringLiteral("DPPPPPPPP.."));
        seatTables(f, tables);
        TSeats s(f.db());
        s.SetID(f.game());
        BalanceLog log;
        QList<QStringList> snapshots{snapshot(f.db(), f.game())};
        std::mt19937 random(7);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        for (int step = 0; step < 40; ++step) {
            // Steps 5, 15, 25 and 35 break up a random table. A break-up that fails is skipped,
            // and neither the log nor the snapshots record it.
            if (step % 10 == 5) {
                const int table = pick(s.Tables()) + 1;
                const BreakUpResult r = s.BreakUpTable(table);
                if (!r.ok())
                    continue;
                log.AddBreakUp(table, r.moves, QStringList());
            } else {
                // Somebody onto a free cell of an open table.
                int ft, fs, tt, ts;
                // Picks a random cell that holds an occupant and is not a closed mark.
                do {
                    ft = pick(s.Tables()) + 1;
                    fs = pick(s.Seats() + 1);
                } while (s.cellAt(ft, fs).isEmpty() || s.cellAt(ft, fs).isClosedMark());
                do {
                    tt = pick(s.Tables()) + 1;
                    // A plain dealer can only move to a dealer seat, so he is only offered seat 0.
                    ts = s.cellAt(ft, fs).kind == Dealer ? 0 : pick(s.Seats() + 1);
                } while (s.CanMove(ft, fs, tt, ts, true) != SeatStatus::Ok && pick(50) != 0);
                SeatMove m;
                if (s.MoveOccupant(ft, fs, tt, ts, true, &m) != SeatStatus::Ok)
                    continue;
                log.AddMove(m, QString());
            }
            snapshots << snapshot(f.db(), f.game());
        }
        QVERIFY(snapshots.size() > 15);
        // The last snapshot is the current state, so after each undo the snapshot before it must
        // match. When the log is empty, exactly the starting snapshot must have been reached.
        snapshots.removeLast();
        while (!log.IsEmpty()) {
            QCOMPARE(log.UndoLast(s), SeatStatus::Ok);
            QCOMPARE(snapshot(f.db(), f.game()), snapshots.takeLast());
        }
        QVERIFY(snapshots.isEmpty());
    }
};

// Runs the tests with a QCoreApplication and no GUI. Its event loop is still there for the queued
// change notices.
QTEST_GUILESS_MAIN(TestSeatingModel)
#include "tst_seatingmodel.moc"
