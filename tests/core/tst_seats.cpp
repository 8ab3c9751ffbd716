/*
 * Tests TSeats, the seating grid of one game: tables are columns, row 0 of each is the dealer seat
 * and rows 1 to Seats() are the seat rows, each cell holding an id and a kind. Each test stores a
 * seating through GameFixture::storeCell, loads it with SetID, runs one operation and checks the
 * status it returns. Most tests also compare gridText of the grid in memory with reloaded, a fresh
 * TSeats read from the same database, so memory and stored rows must agree after every change.
 * Database failures are forced with failOn, and both f.dump() and the grid must then match their
 * state before the call. MsgDialogScript records dialog requests, which lets tests check that an
 * operation asked for none.
 */
#include "core/db.h"
#include "core/seats.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"

#include <QSet>
#include <QSqlRecord>
#include <QtTest>

// Registers SeatStatus with the meta-type system so it can be a QTest data column and a QFETCH
// type.
Q_DECLARE_METATYPE(SeatStatus)

namespace {
// Player ids per table (seat rows only), dealers per table, as the grid shows them.
QList<int> countsPerTable(const TSeats& s)
{
    // Counts only Player cells in rows 1 to Seats(); row 0 is skipped, so dealers and playing
    // dealers add nothing. A table with a playing dealer and 3 players counts 3.
    QList<int> counts;
    // Tables are numbered from 1 to Tables() inclusive; the result has one entry per table, in
    // order.
    for (int t = 1; t <= s.Tables(); ++t) {
        int n = 0;
        for (int r = 1; r <= s.Seats(); ++r)
            if (s.cellAt(t, r).kind == Player)
                ++n;
        counts << n;
    }
    return counts;
}

// Every player seated exactly once, in seat rows only.
void verifyEveryPlayerOnce(const TSeats& s, const QList<int>& players)
{
    // Both lists are sorted so seating order does not matter. Duplicates are kept, so a player
    // seated twice makes `seen` longer than `expected` and the compare fails.
    QList<int> seen;
    for (int t = 1; t <= s.Tables(); ++t) {
        // Row 0 is checked on its own: a Player kind there fails at once, while PlayDealer is
        // allowed there.
        QVERIFY2(s.cellAt(t, 0).kind != Player, "a player sits in a dealer seat");
        for (int r = 1; r <= s.Seats(); ++r)
            if (s.cellAt(t, r).kind == Player)
                seen << s.cellAt(t, r).id;
    }
    std::sort(seen.begin(), seen.end());
    QList<int> expected = players;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(seen, expected);
}

// The grid as it would be loaded from the database now.
QStringList gridText(const TSeats& s)
{
    // The first line holds tables, rows and limit, for example "3x10 max 10", so a reload that
    // differs only in Seats() or MaxSeats() still fails the compare.
    QStringList out{QStringLiteral("%1x%2 max %3").arg(s.Tables()).arg(s.Seats()).arg(s.MaxSeats())};
    for (int t = 1; t <= s.Tables(); ++t) {
        QStringList col;
        // Starts at row 0 so the dealer seat, and a closed table's mark, are part of the text.
        for (int r = 0; r <= s.Seats(); ++r) {
            const SeatCell c = s.cellAt(t, r);
            // An empty cell prints "."; any other cell prints the letter found by using its kind
            // as an index into the four-letter string, followed by its id.
            col << (c.isEmpty() ? QStringLiteral(".") : QStringLiteral("%1%2").arg("PMDb"[c.kind]).arg(c.id));
        }
        out << col.join(QLatin1Char(' '));
    }
    return out;
}

// Builds a second TSeats on the same database, so its grid comes only from the stored rows and not
// from any state held in memory by the TSeats under test.
QStringList reloaded(Db& db, int game)
{
    TSeats other(db);
    other.SetID(game);
    return gridText(other);
}
}

class TestSeats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Before SetID both ID and Seats report -1. A game with no stored rows loads with 0 tables,
    // and the first Add opens table 1 with a single seat row.
    void newGameHasNoGridAndFirstPlayerOpensTableOne()
    {
        GameFixture f;
        TSeats s(f.db());
        QCOMPARE(s.ID(), -1);
        QCOMPARE(s.Seats(), -1);
        s.SetID(f.game());
        QVERIFY(!s.FilledGrid());
        QCOMPARE(s.Tables(), 0);
        QCOMPARE(s.Add(f.player(1), Player), SeatStatus::Ok);
        QCOMPARE(s.Tables(), 1);
        QCOMPARE(s.Seats(), 1);
        QCOMPARE(s.cellAt(1, 1), (SeatCell{f.player(1), Player}));
        // Exactly one row is stored: the player's seat; table 1's empty dealer seat gets no row of
        // its own.
        QCOMPARE(f.db().value("SELECT count(*) FROM Seats WHERE ID_Game = ?", {f.game()}).toInt(), 1);
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
    }

    // Each data row fills tables 1 to `tables`, rows 0 to `rows`, seating players in order in rows
    // 1 and up until `seated` are placed. For "gap at table 2": 15 players over 10 rows fill table
    // 1 with players 1 to 10 and table 2 rows 1 to 5, so the first free seat is 2:6.
    void automaticSeating_data()
    {
        QTest::addColumn<int>("seated");    // players seated before, filling tables in order
        QTest::addColumn<int>("rows");      // seat rows stored for table 1
        QTest::addColumn<int>("tables");    // tables stored
        QTest::addColumn<int>("expTable");
        QTest::addColumn<int>("expSeat");
        // 10 players fill all 10 rows of table 1; the limit is also 10, so no 11th row can be
        // added and a second table opens at seat 1.
        QTest::newRow("table 1 full opens table 2") << 10 << 10 << 1 << 2 << 1;
        // All 9 rows are taken but the limit of 10 leaves room, so a row is added rather than a
        // new table opened.
        QTest::newRow("9 rows get a 10th row") << 9 << 9 << 1 << 1 << 10;
        QTest::newRow("gap at table 2 is filled") << 15 << 10 << 2 << 2 << 6;
    }
    void automaticSeating()
    {
        QFETCH(int, seated);
        QFETCH(int, rows);
        QFETCH(int, tables);
        QFETCH(int, expTable);
        QFETCH(int, expSeat);
        // The fixture's argument is the game's seat limit, here 10.
        GameFixture f(10);
        int n = 0;
        for (int t = 1; t <= tables; ++t)
            for (int r = 0; r <= rows; ++r)
                f.storeCell(t, r, r >= 1 && n < seated ? QVariant(f.player(++n)) : QVariant());
        TSeats s(f.db());
        s.SetID(f.game());
        // Player 30 lies beyond any seated range used here (at most 15), so he is not seated yet.
        QCOMPARE(s.Add(f.player(30), Player), SeatStatus::Ok);
        // Starting values that no data row expects, so a GetPlacing that sets neither fails the
        // compares.
        int t = 0, r = -1;
        s.GetPlacing(f.player(30), Player, t, r);
        QCOMPARE(t, expTable);
        QCOMPARE(r, expSeat);
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
    }

    // Table 1's dealer seat is taken and table 2's is free, so the dealer goes to 2:0. The playing
    // dealer then finds no free dealer seat and opens table 3, sitting in row 0 with row 1 left
    // empty.
    void dealersTakeFirstFreeDealerSeatOrANewTable()
    {
        GameFixture f(10);
        // The fourth argument stores a playing dealer and the fifth a dealer; -1 in the fifth
        // marks the table closed, as deletePositionAndClosedMark shows.
        f.storeCell(1, 0, {}, {}, f.dealer(1));
        f.storeCell(1, 1, f.player(1));
        f.storeCell(2, 0, {});
        f.storeCell(2, 1, f.player(2));
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.Add(f.dealer(2), Dealer), SeatStatus::Ok);
        QCOMPARE(s.cellAt(2, 0), (SeatCell{f.dealer(2), Dealer}));
        QCOMPARE(s.Add(f.player(3), PlayDealer), SeatStatus::Ok);
        QCOMPARE(s.Tables(), 3);
        QCOMPARE(s.cellAt(3, 0), (SeatCell{f.player(3), PlayDealer}));
        QCOMPARE(s.cellAt(3, 1), SeatCell{});
        // The count is text, and the playing dealer in row 0 counts as one player although every
        // seat row of table 3 is empty.
        QCOMPARE(s.GetCountPlayers(3), QStringLiteral("1"));
        // With all three dealer seats filled, OpenDealerSeat(0) answers 0.
        QCOMPARE(s.OpenDealerSeat(0), 0);
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
    }

    // Every data row is a refusal on the same grid: limit 8, two tables with rows 0 to 4, player 1
    // at 1:1, and player 2 put at 2:2 by a second TSeats after the one under test has loaded.
    void addPositionRefusals_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("seat");
        QTest::addColumn<SeatStatus>("expected");
        // Id 20 is not seated; seat 9 is one past the limit of 8.
        QTest::newRow("player above MaxSeats") << 20 << int(Player) << 1 << 9 << SeatStatus::NoSuchSeat;
        QTest::newRow("dealer at a player seat") << 3 << int(Dealer) << 1 << 2 << SeatStatus::WrongSeatForKind;
        QTest::newRow("player into the dealer seat") << 20 << int(Player) << 2 << 0 << SeatStatus::WrongSeatForKind;
        QTest::newRow("occupied cell") << 20 << int(Player) << 1 << 1 << SeatStatus::SeatTaken;
        // Seat 1:3 is free, so only the negative id can cause the refusal.
        QTest::newRow("negative id") << -5 << int(Player) << 1 << 3 << SeatStatus::InvalidID;
        // Only two tables exist, and AddPosition does not open a new one for table 3.
        QTest::newRow("beyond the last table") << 20 << int(Player) << 3 << 1 << SeatStatus::NoSuchTable;
        // The loaded grid still shows 2:2 as empty; only the stored row tells that it is taken.
        QTest::newRow("taken meanwhile by another window") << 20 << int(Player) << 2 << 2 << SeatStatus::SeatTaken;
    }
    void addPositionRefusals()
    {
        QFETCH(int, id);
        QFETCH(int, kind);
        QFETCH(int, table);
        QFETCH(int, seat);
        QFETCH(SeatStatus, expected);
        GameFixture f(8);
        for (int t = 1; t <= 2; ++t)
            for (int r = 0; r <= 4; ++r)
                f.storeCell(t, r, t == 1 && r == 1 ? QVariant(f.player(1)) : QVariant());
        TSeats s(f.db());
        s.SetID(f.game());
        // Another holder of the same game seats a player at (2, 2) after s has loaded.
        TSeats other(f.db());
        other.SetID(f.game());
        QCOMPARE(other.AddPosition(f.player(2), Player, 2, 2), SeatStatus::Ok);
        // The snapshot is taken after the other holder's write, so the compare after the refusal
        // checks only what `s` does.
        const QStringList before = f.dump();
        const int rowsBefore = s.Seats();

        QCOMPARE(s.AddPosition(id, TsoOptions(kind), table, seat), expected);
        QCOMPARE(f.dump(), before);
        // A refused call adds no rows, even when the requested seat lies past the current rows.
        QCOMPARE(s.Seats(), rowsBefore);
        QCOMPARE(f.db().value("SELECT ID_Player FROM Seats WHERE ID_Game = ? AND Table_Nr = 2 AND Seat = 2",
                              {f.game()}).toInt(), f.player(2));
        // A cell the database refused shows its stored occupant from then on.
        if (table == 2 && seat == 2)
            QCOMPARE(s.cellAt(2, 2), (SeatCell{f.player(2), Player}));
    }

    // Seat 7 lies past the single stored row but within the limit of 10; the grid grows to 7 rows
    // so that the seat exists, and the reload agrees.
    void playerBeyondTheRowsAddsRows()
    {
        GameFixture f(10);
        f.storeCell(1, 0, {});
        f.storeCell(1, 1, f.player(1));
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.AddPosition(f.player(2), Player, 1, 7), SeatStatus::Ok);
        QCOMPARE(s.Seats(), 7);
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
    }

    void deletePositionAndClosedMark()
    {
        GameFixture f(10);
        MsgDialogScript dialogs;
        // -1 in the dealer argument marks table 1 closed.
        f.storeCell(1, 0, {}, {}, -1);
        f.storeCell(1, 1, f.player(1));
        f.storeCell(1, 2, {});
        TSeats s(f.db());
        s.SetID(f.game());
        QVERIFY(s.TableClosed(1));
        // Both the name at the dealer seat and the player count of a closed table read "Closed".
        QCOMPARE(s.GetNameToPos(1, 0, 0), QStringLiteral("Closed"));
        QCOMPARE(s.GetCountPlayers(1), QStringLiteral("Closed"));
        // Row 2 is stored but empty, so there is nothing to delete.
        QCOMPARE(s.DeletePosition(1, 2), SeatStatus::SeatEmpty);
        // Deleting row 0 of a closed table removes the closed mark, which reopens the table.
        QCOMPARE(s.DeletePosition(1, 0), SeatStatus::Ok);
        QVERIFY(!s.TableClosed(1));
        QCOMPARE(s.DeletePosition(1, 1), SeatStatus::Ok);
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
        QVERIFY(dialogs.requests().isEmpty());
    }

    // The stored player is cleared behind the back of the loaded grid. DeletePosition still
    // empties the grid cell but reports NotFound, and DeleteDB for the same cell finds no stored
    // occupant either.
    void storedRowMissingIsReportedNotShown()
    {
        GameFixture f(10);
        MsgDialogScript dialogs;
        f.storeCell(1, 0, {});
        f.storeCell(1, 1, f.player(1));
        TSeats s(f.db());
        s.SetID(f.game());
        // Somebody else emptied the stored cell meanwhile: the grid's cell is
        // emptied all the same and the caller learns that nothing was stored.
        f.db().exec(QStringLiteral("UPDATE Seats SET ID_Player = NULL WHERE ID_Game = ?"), {f.game()});
        QCOMPARE(s.DeletePosition(1, 1), SeatStatus::NotFound);
        QVERIFY(s.cellAt(1, 1).isEmpty());
        QCOMPARE(s.DeleteDB(f.player(1), Player, 1, 1), SeatStatus::NotFound);
        QVERIFY(dialogs.requests().isEmpty());
    }

    // Example "fullest table left out": with limit 4, table 1 with 3 players is not offered. Table
    // 2 offers its dealer seat, its free row 3 and row 4 up to the limit; table 3 offers its
    // dealer seat and rows 2 to 4, which do not exist yet. In "one table" the only table is
    // offered although it is also the fullest.
    void seatsForANewPlayer_data()
    {
        // Cells: per table the seat rows' occupants ('P' player, '.' free), "C" first for a closed table.
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<int>("maxSeats");
        QTest::addColumn<QString>("offered");
        QTest::newRow("fullest table left out, free rows up to the limit")
            << QStringList{"PPP", "PP.", "P"} << 4 << "2:0 2:3 2:4 3:0 3:2 3:3 3:4";
        QTest::newRow("all open tables equally full: all offered")
            << QStringList{"PP", "PP"} << 3 << "1:0 1:3 2:0 2:3";
        // Table 1's 3 players are not counted, so table 3 with 2 players is the fullest and is
        // left out.
        QTest::newRow("closed table never offered and not counted")
            << QStringList{"CPPP", "P.", "PP"} << 3 << "2:0 2:2 2:3";
        QTest::newRow("one table") << QStringList{"P.P"} << 3 << "1:0 1:2";
    }
    void seatsForANewPlayer()
    {
        QFETCH(QStringList, tables);
        QFETCH(int, maxSeats);
        QFETCH(QString, offered);
        GameFixture f(maxSeats);
        int next = 1;
        for (int t = 0; t < tables.size(); ++t) {
            QString cells = tables.at(t);
            // A leading 'C' is stripped from the cells and turned into -1 in the dealer argument,
            // which closes the table.
            const bool closed = cells.startsWith(QLatin1Char('C'));
            if (closed)
                cells.remove(0, 1);
            // Row 0 is stored for every table, empty unless the table is closed.
            f.storeCell(t + 1, 0, {}, {}, closed ? QVariant(-1) : QVariant());
            for (int r = 0; r < cells.size(); ++r)
                f.storeCell(t + 1, r + 1, cells.at(r) == QLatin1Char('P') ? QVariant(f.player(next++)) : QVariant());
        }
        TSeats s(f.db());
        s.SetID(f.game());
        QStringList got;
        for (const SeatPlace& p : s.FreeSeatsForNewPlayer())
            got << QStringLiteral("%1:%2").arg(p.table).arg(p.seat);
        QCOMPARE(got.join(QLatin1Char(' ')), offered);
        // The single-cell question agrees with the list, and says why a cell is refused.
        for (int t = 0; t <= s.Tables() + 1; ++t)
            for (int r = -1; r <= maxSeats + 1; ++r)
                QCOMPARE(s.NewPlayerSeatStatus(t, r) == SeatStatus::Ok,
                         got.contains(QStringLiteral("%1:%2").arg(t).arg(r)));
        QCOMPARE(s.NewPlayerSeatStatus(s.Tables() + 1, 1), SeatStatus::NoSuchTable);
        QCOMPARE(s.NewPlayerSeatStatus(1, maxSeats + 1), SeatStatus::NoSuchSeat);
    }

    void loadingReadsTheSeatingInOneQuery()
    {
        GameFixture f(10);
        // Setup runs in one transaction, storing 4 tables of 11 rows.
        Transaction setup(f.db());
        for (int t = 1; t <= 4; ++t)
            for (int r = 0; r <= 10; ++r)
                f.storeCell(t, r, r >= 1 ? QVariant(f.player((t - 1) * 10 + r)) : QVariant());
        setup.commit();
        QStringList statements;
        // beforeExec records every statement run from here on, so only the statements issued by
        // SetID are counted.
        f.db().beforeExec = [&statements](const QString& sql) { statements << sql; };
        TSeats s(f.db());
        s.SetID(f.game());
        f.noFailure();
        QCOMPARE(s.Tables(), 4);
        QCOMPARE(statements.filter("FROM Seats").size(), 1);
        // SetID runs exactly two statements: the seat limit, and a single SELECT for the whole
        // seating rather than one per table or row.
        QCOMPARE(statements.size(), 2); // the seat limit and the seating
        // Runs SQLite's EXPLAIN QUERY PLAN on the load query; column 3 of the first plan row is
        // the detail text, which must name an index on the game id.
        const QString plan = f.db()
                                 .rows("EXPLAIN QUERY PLAN SELECT Table_Nr, Seat, ID_Dealer, ID_Player, ID_PlayingDealer "
                                       "FROM Seats WHERE ID_Game = ? ORDER BY Record_ID",
                                       {f.game()})
                                 .value(0)
                                 .value(3)
                                 .toString();
        QVERIFY2(plan.contains("USING INDEX"), qPrintable(plan));
    }

    // A negative id is ignored: the loaded game id and grid stay as they were.
    void setIdBelowZeroKeepsTheGrid()
    {
        GameFixture f(10);
        f.storeCell(1, 1, f.player(1));
        TSeats s(f.db());
        s.SetID(f.game());
        const QStringList before = gridText(s);
        s.SetID(-1);
        QCOMPARE(s.ID(), f.game());
        QCOMPARE(gridText(s), before);
    }

    // `length` cuts the surname; 0 keeps it whole, and a cut surname ends with ".". Characters are
    // counted, not UTF-8 bytes (ü takes two), so "Müller" is 6 long and a cut to 6 leaves it whole
    // and without a dot.
    void displayNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("six characters, one umlaut, cut to 6") << QStringLiteral("Müller") << 6 << QStringLiteral("Anna Müller");
        QTest::newRow("cut to 3") << QStringLiteral("Müller") << 3 << QStringLiteral("Anna Mül.");
        QTest::newRow("full") << QStringLiteral("Müller") << 0 << QStringLiteral("Anna Müller");
        QTest::newRow("no surname") << QString() << 3 << QStringLiteral("Anna");
    }
    void displayNames()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QFETCH(QString, expected);
        GameFixture f(10);
        // Only player 1's names are set; player 2 keeps the name the fixture gave him.
        f.db().exec("UPDATE PlayersAll SET PreName = 'Anna', Name = ? WHERE ID_Player = ?", {name, f.player(1)});
        f.storeCell(1, 1, f.player(1));
        f.storeCell(1, 2, f.player(2));
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.GetNameToPos(1, 1, length), expected);
        // An occupant removed from the master list shows nothing.
        f.db().exec("DELETE FROM PlayersAll WHERE ID_Player = ?", {f.player(2)});
        QCOMPARE(s.GetNameToPos(1, 2, length), QString());
    }

    // In every row the expected counts fit one table per dealer or as many tables as the players
    // need at the new limit, whichever is more, with table sizes differing by at most one. 25
    // players at 8 seats need 4 tables (3×8 = 24) and get 7, 6, 6, 6; 9 players with 5 dealers get
    // 5 tables, 2, 2, 2, 2, 1.
    void redrawCounts_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("dealers");
        QTest::addColumn<int>("maxSeats");
        QTest::addColumn<bool>("mix");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("25 players, 3 dealers, 8 seats") << 25 << 3 << 8 << false << QList<int>{7, 6, 6, 6};
        QTest::newRow("25 players, 3 dealers, 8 seats, mixed") << 25 << 3 << 8 << true << QList<int>{7, 6, 6, 6};
        QTest::newRow("9 players, 5 dealers, 10 seats") << 9 << 5 << 10 << false << QList<int>{2, 2, 2, 2, 1};
        QTest::newRow("9 players, 5 dealers, 10 seats, mixed") << 9 << 5 << 10 << true << QList<int>{2, 2, 2, 2, 1};
        QTest::newRow("40 players, no dealer, 10 seats") << 40 << 0 << 10 << true << QList<int>{10, 10, 10, 10};
        QTest::newRow("nobody") << 0 << 0 << 10 << false << QList<int>{};
    }
    void redrawCounts()
    {
        QFETCH(int, players);
        QFETCH(int, dealers);
        QFETCH(int, maxSeats);
        QFETCH(bool, mix);
        QFETCH(QList<int>, counts);
        GameFixture f(10);
        // The old seating: 10 rows, players in order, dealers on the first tables, the last
        // table closed when it has no dealer (its players are dealt like all others).
        QList<int> ids;
        // (players + 9) / 10 rounds up to full tables of 10, at least 3: 25 players give 3 old
        // tables, 40 give 4.
        const int oldTables = std::max(3, (players + 9) / 10);
        int n = 0;
        for (int t = 1; t <= oldTables; ++t) {
            // With 40 players and no dealer, table 4 holds players 31 to 40 behind a closed mark;
            // the redraw has to deal them like the rest.
            if (t <= dealers)
                f.storeCell(t, 0, {}, {}, f.dealer(t));
            else if (t == oldTables && t > dealers)
                f.storeCell(t, 0, {}, {}, -1);
            else
                f.storeCell(t, 0, {});
            for (int r = 1; r <= 10; ++r)
                f.storeCell(t, r, n < players ? QVariant(f.player(++n)) : QVariant());
        }
        for (int i = 1; i <= players; ++i)
            ids << f.player(i);
        // Dealers beyond the old tables get their own table with an empty row 1: with 9 players
        // and 5 dealers, tables 4 and 5 hold only a dealer.
        for (int d = oldTables + 1; d <= dealers; ++d) {
            f.storeCell(d, 0, {}, {}, f.dealer(d));
            f.storeCell(d, 1, {});
        }
        TSeats s(f.db());
        s.SetID(f.game());
        // A fixed seed makes the mixed draws repeatable.
        s.setSeedSource([] { return 42u; });
        s.setMaxSeats(maxSeats);
        QCOMPARE(s.ReOrganize(mix, mix), SeatStatus::Ok);

        QCOMPARE(countsPerTable(s), counts);
        verifyEveryPlayerOnce(s, ids);
        QSet<int> dealerIds;
        for (int t = 1; t <= s.Tables(); ++t) {
            // After the redraw no table is closed, not even the old closed last table.
            QVERIFY(!s.TableClosed(t));
            if (s.cellAt(t, 0).kind == Dealer)
                dealerIds << s.cellAt(t, 0).id;
        }
        QCOMPARE(dealerIds.size(), dealers);
        if (!counts.isEmpty())
            QCOMPARE(s.Seats(), maxSeats);
        // Without mixing, player 1 stays first at 1:1.
        if (!mix && players > 0)
            QCOMPARE(s.cellAt(1, 1).id, f.player(1)); // without mixing the old order stays
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
        QCOMPARE(f.db().value("SELECT MaxSeats FROM Games WHERE ID_Game = ?", {f.game()}).toInt(), maxSeats);
        if (players == 0)
            QCOMPARE(f.db().value("SELECT count(*) FROM Seats WHERE ID_Game = ?", {f.game()}).toInt(), 0);
    }

    void mixedRedrawIsRepeatableWithTheSameSeed()
    {
        auto draw = [](std::uint32_t seed) {
            GameFixture f(10);
            // Fills 3 full tables of 10 rows: player 11 goes to (10 / 10 + 1, 10 % 10 + 1) = 2:1.
            for (int i = 1; i <= 30; ++i)
                f.storeCell((i - 1) / 10 + 1, (i - 1) % 10 + 1, f.player(i));
            TSeats s(f.db());
            s.SetID(f.game());
            s.setSeedSource([seed] { return seed; });
            // A refusal yields an empty list, which the `!first.isEmpty()` check catches.
            if (s.ReOrganize(true, true) != SeatStatus::Ok)
                return QStringList();
            return gridText(s);
        };
        const QStringList first = draw(7);
        QVERIFY(!first.isEmpty());
        QCOMPARE(draw(7), first);
        // A different seed must give a different grid; draws with seeds 7 and 8 use separate
        // fixtures.
        QVERIFY(draw(8) != first);
    }

    // 10 rows are stored against a limit of 6, so loading itself redraws: 6 rows, the 10 players
    // dealt 5 and 5 over 2 tables, and the result is stored.
    void loadingRowsAboveTheLimitRedraws()
    {
        GameFixture f(6);
        for (int i = 1; i <= 10; ++i)
            f.storeCell(1, i, f.player(i));
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.Seats(), 6);
        QCOMPARE(countsPerTable(s), (QList<int>{5, 5}));
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
    }

    void noSeatLimitIsAClearRefusal()
    {
        // -1 gives the game no seat limit; MaxSeats() then reports 0 while the 3 stored rows still
        // load.
        GameFixture f(-1);
        for (int i = 1; i <= 3; ++i)
            f.storeCell(1, i, f.player(i));
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.MaxSeats(), 0);
        QCOMPARE(s.Seats(), 3);
        const QStringList before = f.dump();
        QCOMPARE(s.ReOrganize(false, false), SeatStatus::NoSeatLimit);
        QCOMPARE(s.ReOrganize(true, true), SeatStatus::NoSeatLimit);
        QCOMPARE(s.Add(f.player(9), Player), SeatStatus::NoSeatLimit);
        // Row 4 lies past the 3 rows and no limit allows growth, so AddPosition answers
        // NoSuchSeat, not NoSeatLimit.
        QCOMPARE(s.AddPosition(f.player(9), Player, 1, 4), SeatStatus::NoSuchSeat);
        QCOMPARE(f.dump(), before);
        QCOMPARE(s.Seats(), 3);
        QCOMPARE(s.Tables(), 1);
    }

    void seatRows()
    {
        // Two tables with rows 0 to 12 and limit 12; only 2:12, the last row, is occupied.
        GameFixture f(12);
        for (int t = 1; t <= 2; ++t)
            for (int r = 0; r <= 12; ++r)
                f.storeCell(t, r, t == 2 && r == 12 ? QVariant(f.player(1)) : QVariant());
        TSeats s(f.db());
        s.SetID(f.game());
        // The last row holds player 1, so the row count cannot shrink.
        QCOMPARE(s.DecSeat(), SeatStatus::LastRowOccupied);
        // Adding a row past the limit also raises MaxSeats to 13.
        QCOMPARE(s.IncSeat(), SeatStatus::Ok);
        QCOMPARE(s.Seats(), 13);
        QCOMPARE(s.MaxSeats(), 13);
        // A second row past 13 is refused with RowLimit.
        QCOMPARE(s.IncSeat(), SeatStatus::RowLimit);
        QCOMPARE(s.DecSeat(), SeatStatus::Ok);
        // Removing the row again leaves MaxSeats at 13.
        QCOMPARE(s.MaxSeats(), 13);
        // The header line with the limit is left out; only the table columns must agree.
        QCOMPARE(reloaded(f.db(), f.game()).mid(1), gridText(s).mid(1));

        GameFixture g(10);
        g.storeCell(1, 0, {});
        g.storeCell(1, 1, {});
        TSeats one(g.db());
        one.SetID(g.game());
        // One table with one empty row: removing it leaves 0 rows, and a further DecSeat answers
        // NoSuchSeat.
        QCOMPARE(one.DecSeat(), SeatStatus::Ok);
        QCOMPARE(one.Seats(), 0);
        QCOMPARE(one.DecSeat(), SeatStatus::NoSuchSeat);
    }

    void deleteTableKeepsAClosedTableClosed()
    {
        GameFixture f(10);
        // Table 1 occupied, table 2 empty, table 3 occupied, table 4 closed.
        for (int t = 1; t <= 4; ++t)
            for (int r = 0; r <= 3; ++r) {
                if (r == 0 && t == 4)
                    f.storeCell(t, r, {}, {}, -1);
                else if (r == 0 && t == 3)
                    f.storeCell(t, r, {}, {}, f.dealer(3));
                else
                    f.storeCell(t, r, (t == 1 || t == 3) && r >= 1 ? QVariant(f.player(t * 10 + r)) : QVariant());
            }
        TSeats s(f.db());
        s.SetID(f.game());
        // The closed mark in row 0 makes table 4 count as not empty.
        QCOMPARE(s.DeleteTable(4), SeatStatus::TableNotEmpty); // closed
        QCOMPARE(s.DeleteTable(3), SeatStatus::TableNotEmpty);
        QCOMPARE(s.DeleteTable(5), SeatStatus::NoSuchTable);
        // The empty table 2 is removed and later tables move down by one: old table 3 becomes 2
        // with its dealer and player 31, and old closed table 4 becomes 3 and stays closed.
        QCOMPARE(s.DeleteTable(2), SeatStatus::Ok);
        QCOMPARE(s.Tables(), 3);
        QCOMPARE(s.cellAt(2, 0), (SeatCell{f.dealer(3), Dealer}));
        QCOMPARE(s.cellAt(2, 1), (SeatCell{f.player(31), Player}));
        QVERIFY(s.TableClosed(3));
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
        // After renumbering no stored row keeps Table_Nr 4.
        QCOMPARE(f.db().value("SELECT count(*) FROM Seats WHERE ID_Game = ? AND Table_Nr = 4", {f.game()}).toInt(), 0);
    }

    // A dealer alone in row 0, with no player in any seat row, is enough to refuse deleting the
    // table.
    void deleteTableWithADealerOnlyIsRefused()
    {
        GameFixture f(10);
        f.storeCell(1, 0, {}, {}, f.dealer(1));
        f.storeCell(1, 1, {});
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.DeleteTable(1), SeatStatus::TableNotEmpty);
        QCOMPARE(s.Tables(), 1);
    }

    void smallestTable()
    {
        GameFixture f(3);
        // Table 1: 2 players; table 2: closed; table 3: playing dealer + 3 players (full);
        // table 4: 3 players (full); table 5: playing dealer + 2 players (room for one).
        auto fill = [&](int t, int dealerCode, int players, int& next) {
            if (dealerCode == 1)
                f.storeCell(t, 0, {}, f.player(next++));
            else if (dealerCode == -1)
                f.storeCell(t, 0, {}, {}, -1);
            else
                f.storeCell(t, 0, {});
            for (int r = 1; r <= 3; ++r)
                f.storeCell(t, r, r <= players ? QVariant(f.player(next++)) : QVariant());
        };
        int next = 1;
        fill(1, 0, 2, next);
        fill(2, -1, 0, next);
        fill(3, 1, 3, next);
        fill(4, 0, 3, next);
        fill(5, 1, 2, next);
        TSeats s(f.db());
        s.SetID(f.game());
        // The results match the argument being a table passed over: 0 skips none and table 1 with
        // 2 players is the smallest; with 5 skipped table 1 wins again.
        QCOMPARE(s.GetSmallestTable(0), 1);
        // Tables 4 and 5 both count 3: 5 can still take a player.
        QCOMPARE(s.GetSmallestTable(1), 5);
        QCOMPARE(s.GetSmallestTable(5), 1);

        GameFixture g(10);
        g.storeCell(1, 0, {}, {}, -1);
        g.storeCell(2, 0, {});
        TSeats only(g.db());
        only.SetID(g.game());
        // Table 1 is closed and table 2 is passed over, so no table is left and -1 is returned.
        QCOMPARE(only.GetSmallestTable(2), -1);
    }

    void seatingWithoutReloadAvoidsTheClearedTable()
    {
        GameFixture f(3);
        // Table 1 closed, tables 2 and 3 full in their 2 rows; a third row is allowed.
        int next = 1;
        for (int t = 1; t <= 3; ++t) {
            f.storeCell(t, 0, {}, {}, t == 1 ? QVariant(-1) : QVariant());
            for (int r = 1; r <= 2; ++r)
                f.storeCell(t, r, t == 1 ? QVariant() : QVariant(f.player(next++)));
        }
        TSeats s(f.db());
        s.SetID(f.game());
        QCOMPARE(s.GetRandomSeat(2), -1); // a full table has no random seat
        // The closed table 1 is refused with TableClosed.
        QCOMPARE(s.AddClear(f.player(20), Player, 1, 0), SeatStatus::TableClosed);
        QCOMPARE(s.AddClear(f.player(20), Player, 2, 2), SeatStatus::NoSeatFree);
        // With 0 first, the fourth argument names a table passed over: skipping table 2 seats
        // player 20 at 3:3, which adds row 3 to the grid.
        QCOMPARE(s.AddClear(f.player(20), Player, 0, 2), SeatStatus::Ok);
        int t = 0, r = -1;
        s.GetPlacing(f.player(20), Player, t, r);
        QCOMPARE(t, 3);
        QCOMPARE(r, 3);
        // Rows are full now at the limit: nobody more is seated, and nothing is added.
        QCOMPARE(s.AddClear(f.player(21), Player, 3, 0), SeatStatus::NoSeatFree);
        // Skipping table 3 now seats player 21 in table 2's new row 3.
        QCOMPARE(s.AddClear(f.player(21), Player, 0, 3), SeatStatus::Ok);
        QCOMPARE(s.cellAt(2, 3), (SeatCell{f.player(21), Player}));
        // Every row is full at the limit of 3, so nothing is seated and no fourth row is added.
        QCOMPARE(s.AddClear(f.player(22), Player, 0, 0), SeatStatus::NoSeatFree);
        QCOMPARE(s.Seats(), 3);
        // Passing over table 2, the dealer takes the only free dealer seat left, 3:0.
        QCOMPARE(s.AddClear(f.dealer(1), Dealer, 0, 2), SeatStatus::Ok);
        QCOMPARE(s.cellAt(3, 0), (SeatCell{f.dealer(1), Dealer}));
        // A table whose dealer seat holds somebody is not closed over him.
        QCOMPARE(s.CloseTable(3), SeatStatus::SeatTaken);
        QCOMPARE(s.CloseTable(2), SeatStatus::Ok);
        // Closing table 2 a second time is answered Ok again; it holds players in its seat rows
        // and is still closed.
        QCOMPARE(s.CloseTable(2), SeatStatus::Ok);
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
    }

    void moves_data()
    {
        QTest::addColumn<int>("fromTable");
        QTest::addColumn<int>("fromSeat");
        QTest::addColumn<int>("toTable");
        QTest::addColumn<int>("toSeat");
        QTest::addColumn<bool>("openOnly");
        QTest::addColumn<SeatStatus>("expected");
        // newKind is the kind the occupant has after the move, and -1 on refused rows, where it is
        // not read. Entering a dealer seat makes a player a playing dealer and leaving it makes
        // him a player again, while a dealer may only move between dealer seats.
        QTest::addColumn<int>("newKind");
        // Table 1: dealer, players at 1 and 2. Table 2: playing dealer, player at 1.
        // Table 3: empty dealer seat, player at 1. Table 4: closed. MaxSeats 5, 3 rows.
        QTest::newRow("player to a free seat") << 1 << 1 << 3 << 2 << true << SeatStatus::Ok << int(Player);
        QTest::newRow("player into a free dealer seat") << 1 << 1 << 3 << 0 << true << SeatStatus::Ok << int(PlayDealer);
        QTest::newRow("playing dealer to a seat") << 2 << 0 << 1 << 3 << true << SeatStatus::Ok << int(Player);
        QTest::newRow("playing dealer to a free dealer seat") << 2 << 0 << 3 << 0 << true << SeatStatus::Ok << int(PlayDealer);
        QTest::newRow("dealer to a seat") << 1 << 0 << 3 << 2 << true << SeatStatus::WrongSeatForKind << -1;
        QTest::newRow("dealer to a free dealer seat") << 1 << 0 << 3 << 0 << true << SeatStatus::Ok << int(Dealer);
        QTest::newRow("onto somebody") << 1 << 1 << 1 << 2 << true << SeatStatus::SeatTaken << -1;
        QTest::newRow("above MaxSeats") << 1 << 1 << 3 << 6 << true << SeatStatus::NoSuchSeat << -1;
        QTest::newRow("new row up to MaxSeats") << 1 << 1 << 3 << 5 << true << SeatStatus::Ok << int(Player);
        QTest::newRow("closed table, balancing") << 1 << 1 << 4 << 1 << true << SeatStatus::TableClosed << -1;
        QTest::newRow("closed table, distribution") << 1 << 1 << 4 << 1 << false << SeatStatus::Ok << int(Player);
        QTest::newRow("from an empty seat") << 3 << 3 << 3 << 2 << true << SeatStatus::SeatEmpty << -1;
        // The closed mark at 4:0 is not an occupant, so there is nothing to move.
        QTest::newRow("the closed mark") << 4 << 0 << 3 << 0 << false << SeatStatus::SeatEmpty << -1;
    }
    void moves()
    {
        QFETCH(int, fromTable);
        QFETCH(int, fromSeat);
        QFETCH(int, toTable);
        QFETCH(int, toSeat);
        QFETCH(bool, openOnly);
        QFETCH(SeatStatus, expected);
        QFETCH(int, newKind);
        GameFixture f(5);
        f.storeCell(1, 0, {}, {}, f.dealer(1));
        f.storeCell(1, 1, f.player(1));
        f.storeCell(1, 2, f.player(2));
        f.storeCell(2, 0, {}, f.player(3));
        f.storeCell(2, 1, f.player(4));
        f.storeCell(3, 0, {});
        f.storeCell(3, 1, f.player(5));
        f.storeCell(4, 0, {}, {}, -1);
        // Storing 4:3 gives the grid its 3 rows.
        f.storeCell(4, 3, {});
        // Only player 3, the playing dealer at 2:0, has the Dealer flag set in PlayersGame.
        for (int p = 1; p <= 5; ++p)
            f.db().exec("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer) VALUES (?, ?, ?)",
                        {f.game(), f.player(p), p == 3});
        TSeats s(f.db());
        s.SetID(f.game());
        const QStringList before = f.dump();
        // Copied before the move, since the origin cell is emptied by it.
        const SeatCell moved = s.cellAt(fromTable, fromSeat);
        SeatMove move;
        QCOMPARE(s.MoveOccupant(fromTable, fromSeat, toTable, toSeat, openOnly, &move), expected);
        // Memory and database must agree even after a refusal.
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
        if (expected != SeatStatus::Ok) {
            QCOMPARE(f.dump(), before);
            return;
        }
        QCOMPARE(s.cellAt(toTable, toSeat), (SeatCell{moved.id, TsoOptions(newKind)}));
        QVERIFY(s.cellAt(fromTable, fromSeat).isEmpty());
        // The Dealer flag follows the new kind: set for a playing dealer, cleared otherwise.
        // Dealers have no PlayersGame row in this test, so their moves are not checked here.
        if (newKind != int(Dealer))
            QCOMPARE(f.db().value("SELECT Dealer FROM PlayersGame WHERE ID_Player = ?", {moved.id}).toBool(),
                     newKind == int(PlayDealer));
        // The move is taken back whole, the Dealer flag included.
        QCOMPARE(s.UndoMoves({move}), SeatStatus::Ok);
        // Dump lines starting with "T|" are left out; all other lines must match the state before
        // the move.
        const auto occupants = [](QStringList rows) {
            return rows.filter(QRegularExpression(QStringLiteral("^(?!T\\|)")));
        };
        QCOMPARE(occupants(f.dump()), occupants(before));
    }

    void breakUpSpreadsPlayersAndClosesTheTable()
    {
        GameFixture f(10);
        int next = 1;
        // Tables hold 8, 7 and 5 players, each with a dealer, limit 10: the 5 players of table 3
        // fit exactly into the 2 + 3 free seats of tables 1 and 2.
        const int counts[] = {8, 7, 5};
        for (int t = 1; t <= 3; ++t) {
            f.storeCell(t, 0, {}, {}, f.dealer(t));
            for (int r = 1; r <= 10; ++r)
                f.storeCell(t, r, r <= counts[t - 1] ? QVariant(f.player(next++)) : QVariant());
        }
        TSeats s(f.db());
        s.SetID(f.game());
        const QStringList before = f.dump();
        const QStringList gridBefore = gridText(s);

        const BreakUpResult r = s.BreakUpTable(3);
        QVERIFY(r.ok());
        QCOMPARE(countsPerTable(s), (QList<int>{10, 10, 0}));
        QVERIFY(s.TableClosed(3));
        // The dealer has no free dealer seat elsewhere: he is sent home.
        QCOMPARE(r.moves.size(), 6);
        QVERIFY(r.moves[0].sentHome());
        QCOMPARE(r.moves[0].id, f.dealer(3));
        // The first player goes to the smaller table 2.
        QCOMPARE(r.moves[1].toTable, 2);
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));

        // Undo is given the moves and the table broken up, and here restores the full dump, closed
        // mark included.
        QCOMPARE(s.UndoMoves(r.moves, 3), SeatStatus::Ok);
        QCOMPARE(gridText(s), gridBefore);
        QCOMPARE(f.dump(), before);
    }

    void breakUpWithoutRoomChangesNothing()
    {
        GameFixture f(10);
        MsgDialogScript dialogs;
        int next = 1;
        // Tables of 9 and 9 under a limit of 10 leave 2 free seats for table 3's 3 players, so the
        // break-up is refused before anything is written.
        const int counts[] = {9, 9, 3};
        for (int t = 1; t <= 3; ++t) {
            f.storeCell(t, 0, {});
            for (int r = 1; r <= 10; ++r)
                f.storeCell(t, r, r <= counts[t - 1] ? QVariant(f.player(next++)) : QVariant());
        }
        TSeats s(f.db());
        s.SetID(f.game());
        const QStringList before = f.dump();
        const QStringList gridBefore = gridText(s);
        const BreakUpResult r = s.BreakUpTable(3);
        QCOMPARE(r.status, SeatStatus::NotEnoughSeats);
        QVERIFY(r.moves.isEmpty());
        QCOMPARE(f.dump(), before);
        QCOMPARE(gridText(s), gridBefore);
        QVERIFY(dialogs.requests().isEmpty());
        // Only three tables exist.
        QCOMPARE(s.BreakUpTable(4).status, SeatStatus::NoSuchTable);
    }

    void breakUpMovesPlayingDealers()
    {
        GameFixture f(10);
        // Table 1 playing dealer, table 2 empty dealer seat, table 3 playing dealer.
        f.storeCell(1, 0, {}, f.player(1));
        f.storeCell(1, 1, f.player(2));
        f.storeCell(2, 0, {});
        f.storeCell(2, 1, f.player(3));
        f.storeCell(3, 0, {}, f.player(4));
        f.storeCell(3, 1, f.player(5));
        for (int p : {1, 2, 3, 4, 5})
            f.db().exec("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer) VALUES (?, ?, ?)",
                        {f.game(), f.player(p), p == 1 || p == 4});
        TSeats s(f.db());
        s.SetID(f.game());
        // Table 3's playing dealer takes the free dealer seat of table 2.
        BreakUpResult r = s.BreakUpTable(3);
        QVERIFY(r.ok());
        QCOMPARE(s.cellAt(2, 0), (SeatCell{f.player(4), PlayDealer}));
        // Now nobody has a free dealer seat: table 1's playing dealer becomes a player.
        const QStringList beforeSecond = f.dump();
        // Table 2 now has a playing dealer and table 3 is closed, so table 1's playing dealer
        // becomes a player at table 2 and his Dealer flag is cleared.
        r = s.BreakUpTable(1);
        QVERIFY(r.ok());
        QCOMPARE(r.moves[0].fromKind, PlayDealer);
        QCOMPARE(r.moves[0].toKind, Player);
        QCOMPARE(r.moves[0].toTable, 2);
        QCOMPARE(f.db().value("SELECT Dealer FROM PlayersGame WHERE ID_Player = ?", {f.player(1)}).toInt(), 0);
        QCOMPARE(reloaded(f.db(), f.game()), gridText(s));
        // Undo gives him his dealer seat and his flag back.
        QCOMPARE(s.UndoMoves(r.moves, 1), SeatStatus::Ok);
        // Seat rows added for the moved players stay (empty); every occupant is back.
        auto occupants = [](QStringList rows) {
            return rows.filter(QRegularExpression(QStringLiteral("^(?!T\\|)")));
        };
        QCOMPARE(occupants(f.dump()), occupants(beforeSecond));
    }

    // Each row names an operation, a piece of SQL and which occurrence of a statement containing
    // it fails. In "break-up: third player" the third statement with "SET ID_Player = ?" fails
    // after two players have already been moved.
    void failedOperationLeavesTheDatabaseAsBefore_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failingStatement");
        QTest::addColumn<int>("occurrence");
        QTest::newRow("redraw: after deleting the old rows") << "redraw" << "INSERT INTO Seats" << 1;
        QTest::newRow("redraw: seat limit") << "redraw" << "UPDATE Games" << 1;
        QTest::newRow("delete table: renumbering") << "deleteTable" << "Table_Nr = Table_Nr - 1" << 1;
        QTest::newRow("break-up: third player") << "breakUp" << "SET ID_Player = ?" << 3;
        QTest::newRow("break-up: closing") << "breakUp" << "SET ID_Dealer" << 1;
        QTest::newRow("add seat row") << "incSeat" << "UPDATE Games" << 1;
        QTest::newRow("undo break-up") << "undoMoves" << "SET ID_Player = ?" << 3;
    }
    void failedOperationLeavesTheDatabaseAsBefore()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failingStatement);
        QFETCH(int, occurrence);
        GameFixture f(10, 250);
        MsgDialogScript dialogs;
        // 30 tables of 8 players each, table 2 empty.
        int next = 1;
        Transaction setup(f.db());
        for (int t = 1; t <= 30; ++t) {
            f.storeCell(t, 0, {});
            for (int r = 1; r <= 10; ++r)
                f.storeCell(t, r, t != 2 && r <= 8 ? QVariant(f.player(next++)) : QVariant());
        }
        setup.commit();
        TSeats s(f.db());
        s.SetID(f.game());
        BreakUpResult earlier;
        // The undo case first breaks up table 5 with no failure set, so the snapshot below already
        // includes that break-up.
        if (operation == "undoMoves") {
            earlier = s.BreakUpTable(5);
            QVERIFY(earlier.ok());
        }
        const QStringList before = f.dump();
        const QStringList gridBefore = gridText(s);
        // The failure is set after the snapshot, so only statements of the operation under test
        // are counted.
        f.failOn(failingStatement, occurrence);
        bool threw = false;
        try {
            // Status results are ignored; the forced failure must surface as a DbError.
            if (operation == "redraw")
                s.ReOrganize(true, true);
            else if (operation == "deleteTable")
                s.DeleteTable(2);
            else if (operation == "breakUp")
                s.BreakUpTable(4);
            else if (operation == "incSeat")
                s.IncSeat();
            else if (operation == "undoMoves")
                s.UndoMoves(earlier.moves, 5);
        } catch (const DbError&) {
            threw = true;
        }
        f.noFailure();
        // Confirms that the chosen statement was reached, so a passing row really tested a
        // rollback.
        QVERIFY(f.failed());
        QVERIFY(threw);
        QCOMPARE(f.dump(), before);
        QCOMPARE(gridText(s), gridBefore);
        // No transaction may be left open after the exception.
        QCOMPARE(f.db().transactionDepth(), 0);
    }
};

// QTEST_MAIN, unlike the GUI-less main of other tests, gives these tests a full application
// object.
QTEST_MAIN(TestSeats)
#include "tst_seats.moc"
