/*
 * Drives TPlayers, which enters players into a game, knocks them out into ranking places, undoes
 * knock-outs and deletes entrants, and checks the rows it leaves in PlayersGame, Ranking, Payment,
 * Seats and Mails. Each test builds a fresh GameFixture database and binds the model to the game
 * with SetID before acting; the model also owns a seating grid reached through seats(). Several
 * tests use a second TSeats on the same database to change seats behind the model's loaded grid.
 * The failure tests break one statement or one table, then require the database dump, the
 * transaction depth and the grid to be unchanged, with no message box shown.
 */
#include "core/db.h"
#include "core/players.h"
#include "support/dbfailure.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/seatingfixture.h"

#include <QSqlRecord>
#include <QtTest>

namespace {
// Returns the stored place of a player in the fixture game, or -1 when Place is NULL, which is how
// the tests tell an active player from one knocked out.
int placeOf(GameFixture& f, int player)
{
    const QVariant v = f.db().value("SELECT Place FROM PlayersGame WHERE ID_Game = ? AND ID_Player = ?",
                                    {f.game(), player});
    return v.isNull() ? -1 : v.toInt();
}

// Stored seats of a player in the game (any kind of cell).
int seatRowsOf(GameFixture& f, int player)
{
    // Counts both columns because a playing dealer is stored in ID_PlayingDealer, not ID_Player; a
    // knocked-out player of either kind must give 0.
    return f.db()
        .value("SELECT count(*) FROM Seats WHERE ID_Game = ? AND (ID_Player = ? OR ID_PlayingDealer = ?)",
               {f.game(), player, player})
        .toInt();
}

// Every entrant's ID_Place points at the Ranking row of his place (or is NULL without one).
void verifyPlaceLinks(GameFixture& f)
{
    // IS NOT compares with NULL as a value, so an entrant without a place passes only if ID_Place
    // is NULL as well, and a place without a Ranking row passes only the same way.
    const auto bad = f.db().value(
        "SELECT count(*) FROM PlayersGame pg WHERE ID_Game = ? AND ID_Place IS NOT (SELECT r.Record_ID FROM Ranking r "
        "WHERE r.ID_Game = pg.ID_Game AND r.Place = pg.Place)",
        {f.game()});
    QCOMPARE(bad.toInt(), 0);
}

// Enters players 1..n through the model (seated automatically).
void enter(TPlayers& p, GameFixture& f, int n)
{
    // All entries share one transaction; players are entered in order, so player i gets seat i at
    // table 1.
    Transaction tx(f.db());
    for (int i = 1; i <= n; ++i)
        QVERIFY(p.PlayerInsert(f.player(i), -1, -1).ok());
    tx.commit();
}
}

class TestPlayers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new model has ID -1 until SetID binds it to a game.
    void firstPlayerGetsRankingPaymentAndSeat()
    {
        GameFixture f;
        TPlayers p(f.db());
        QCOMPARE(p.ID(), -1);
        p.SetID(f.game());
        const InsertResult r = p.PlayerInsert(f.player(1), -1, -1);
        QVERIFY(r.ok());
        QVERIFY(r.seated);
        QCOMPARE(r.table, 1);
        QCOMPARE(r.seat, 1);
        QCOMPARE(p.GetCountPlayers(), 1);
        QCOMPARE(p.GetCountPlaces(), 1);
        // The first entrant is no dealer, has no place yet and is linked to his own Payment row,
        // which the next compare finds by game and player.
        const auto row = f.db().one("SELECT Dealer, Place, ID_Payment FROM PlayersGame WHERE ID_Game = ?", {f.game()});
        QVERIFY(row);
        QCOMPARE(row->value(0).toInt(), 0);
        QVERIFY(row->isNull(1));
        QCOMPARE(row->value(2).toInt(),
                 f.db().value("SELECT Record_ID FROM Payment WHERE ID_Game = ? AND ID_Player = ?",
                              {f.game(), f.player(1)}).toInt());
        QCOMPARE(f.db().value("SELECT ID_Player FROM Seats WHERE ID_Game = ? AND Table_Nr = 1 AND Seat = 1",
                              {f.game()}).toInt(), f.player(1));
        // PlayerFree is true only for a player not yet entered; PlayerActive is true for an
        // entrant without a place.
        QVERIFY(!p.PlayerFree(f.player(1)));
        QVERIFY(p.PlayerActive(f.player(1)));
        QVERIFY(p.PlayerFree(f.player(2)));
    }

    // With ten entrants, places are given from the bottom: the i-th knock-out gets place 11 - i,
    // so player 1 gets 10 and player 10 gets 1.
    void knockOutsCountFromTheBottom()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        // With no entrants there is no place to give.
        QCOMPARE(p.PlayerSeatOpen(f.player(1)).status, KnockOutStatus::NoPlaceLeft); // nobody entered
        enter(p, f, 10);
        QCOMPARE(p.GetOpenPlaceNr(), 10);
        for (int i = 1; i <= 10; ++i) {
            const KnockOutResult r = p.PlayerSeatOpen(f.player(i));
            QVERIFY(r.ok());
            QCOMPARE(r.place, 11 - i);
            QCOMPARE(placeOf(f, f.player(i)), 11 - i);
            QCOMPARE(seatRowsOf(f, f.player(i)), 0); // a knocked-out player is never seated
            QVERIFY(!p.PlayerActive(f.player(i)));
        }
        // Once all places are given there is no open place, and the next undo would take back
        // place 1, the last given.
        QCOMPARE(p.GetOpenPlaceNr(), -1);
        QCOMPARE(p.GetUndoPlaceNr(), 1);
        QCOMPARE(p.GetCountPlaces(), 10);
        verifyPlaceLinks(f);
        const QStringList before = f.dump();
        QCOMPARE(p.PlayerSeatOpen(f.player(1)).status, KnockOutStatus::NoPlaceLeft);
        // A refused knock-out must leave the database unchanged, checked against the full dump.
        QCOMPARE(f.dump(), before);
    }

    // Both a player already out and one never entered are refused as NotActive, with nothing
    // written.
    void knockOutRefusals()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 5);
        QVERIFY(p.PlayerSeatOpen(f.player(2)).ok());
        const QStringList before = f.dump();
        QCOMPARE(p.PlayerSeatOpen(f.player(2)).status, KnockOutStatus::NotActive); // already out
        QCOMPARE(p.PlayerSeatOpen(f.player(30)).status, KnockOutStatus::NotActive); // not entered
        QCOMPARE(f.dump(), before);
    }

    void knockOutOfAPlayingDealerFreesTheDealerSeat()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 3);
        // Requesting cell 0 of table 1, the dealer seat, enters the player as a playing dealer.
        QVERIFY(p.PlayerInsert(f.player(4), 1, 0).ok()); // the dealer seat makes him a playing dealer
        QVERIFY(p.IsDealer(f.player(4)));
        int id = 0;
        TsoOptions kind = blank;
        // SetID again before reading the grid, so it is reloaded from the database.
        p.SetID(f.game());
        p.GetIDToPos(1, 0, id, kind);
        QCOMPARE(id, f.player(4));
        QCOMPARE(kind, PlayDealer);
        QVERIFY(p.PlayerSeatOpen(f.player(4)).ok());
        QCOMPARE(seatRowsOf(f, f.player(4)), 0);
        p.GetIDToPos(1, 0, id, kind);
        // The knock-out empties the dealer cell, so it reads as blank again.
        QCOMPARE(kind, blank);
    }

    void undoBringsBackTheLastOneOut()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        QCOMPARE(p.PlayerUndo(-1, -1).status, UndoStatus::NothingToUndo);
        enter(p, f, 10);
        int table = 0, seat = 0;
        // table and seat are overwritten on each pass and end up holding the cell of player 7, the
        // last one out. The places given are 10 to player 3, 9 to player 5 and 8 to player 7.
        for (int i : {3, 5, 7}) {
            p.seats().GetPlacing(f.player(i), Player, table, seat);
            QVERIFY(p.PlayerSeatOpen(f.player(i)).ok());
        }
        // Player 7 was seated at (1, 7); he comes back there with his place cleared.
        UndoResult r = p.PlayerUndo(table, seat);
        QVERIFY(r.ok());
        QCOMPARE(r.playerID, f.player(7));
        QVERIFY(r.requestedCell);
        QCOMPARE(r.table, table);
        QCOMPARE(r.seat, seat);
        QCOMPARE(placeOf(f, f.player(7)), -1);
        QVERIFY(f.db().value("SELECT ID_Place FROM PlayersGame WHERE ID_Player = ?", {f.player(7)}).isNull());
        // Player 5 keeps place 9 until his own undo.
        QCOMPARE(placeOf(f, f.player(5)), 9);
        // The next undo brings back player 5, automatically seated.
        r = p.PlayerUndo(-1, -1);
        QCOMPARE(r.playerID, f.player(5));
        QCOMPARE(seatRowsOf(f, f.player(5)), 1);
        // After players 7 and 5 are back, only player 3 with place 10 is still out.
        QCOMPARE(p.GetUndoPlaceNr(), 10);
        verifyPlaceLinks(f);
    }

    // Players 1 to 4 keep seats 1 to 4; after player 5 is out, a second TSeats puts player 6 into
    // his freed cell.
    void undoIntoACellTakenMeanwhileSeatsElsewhere()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 5);
        QVERIFY(p.PlayerSeatOpen(f.player(5)).ok()); // he sat at (1, 5)
        // Another window seats player 6 into the free cell; p's grid does not know.
        TSeats other(f.db());
        other.SetID(f.game());
        QCOMPARE(other.AddPosition(f.player(6), Player, 1, 5), SeatStatus::Ok);
        // The model's loaded grid still shows 1/5 free, but undo must not overwrite the stored
        // seat. It falls back to the next free cell, 1/6, and reports that the requested cell was
        // not used.
        const UndoResult r = p.PlayerUndo(1, 5);
        QVERIFY(r.ok());
        QVERIFY(!r.requestedCell);
        QCOMPARE(r.table, 1);
        QCOMPARE(r.seat, 6);
        QCOMPARE(f.db().value("SELECT ID_Player FROM Seats WHERE ID_Game = ? AND Table_Nr = 1 AND Seat = 5",
                              {f.game()}).toInt(), f.player(6));
    }

    // Player 3 enters on the dealer seat of table 1 and is knocked out at once.
    void undoOfAPlayingDealer()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 2);
        QVERIFY(p.PlayerInsert(f.player(3), 1, 0).ok());
        QVERIFY(p.PlayerSeatOpen(f.player(3)).ok());
        // The free dealer seat of table 1 takes him again.
        UndoResult r = p.PlayerUndo(-1, -1);
        QCOMPARE(r.table, 1);
        QCOMPARE(r.seat, 0);
        // Without a free dealer seat he opens a new table.
        QVERIFY(p.PlayerSeatOpen(f.player(3)).ok());
        TSeats other(f.db());
        other.SetID(f.game());
        // Another window fills the dealer seat of table 1, so undo finds no free dealer seat and
        // opens table 2 at seat 0.
        QCOMPARE(other.Add(f.dealer(1), Dealer), SeatStatus::Ok);
        r = p.PlayerUndo(-1, -1);
        QCOMPARE(r.table, 2);
        QCOMPARE(r.seat, 0);
        QCOMPARE(seatRowsOf(f, f.player(3)), 1);
    }

    // Entrants 1 to 3 hold seats 1 to 3 in the model's grid; seat 4 is filled only in the
    // database.
    void insertRefusalsWriteNothing()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 3);
        // A cell taken by another window after p loaded counts as taken.
        TSeats other(f.db());
        other.SetID(f.game());
        QCOMPARE(other.AddPosition(f.player(9), Player, 1, 4), SeatStatus::Ok);
        const QStringList before = f.dump();
        QCOMPARE(p.PlayerInsert(f.player(2), -1, -1).status, InsertStatus::AlreadyEntrant);
        // Cell 1/2 is taken in the model's own grid, while 1/4 is taken only in the database; both
        // must be refused.
        QCOMPARE(p.PlayerInsert(f.player(5), 1, 2).status, InsertStatus::SeatTaken);
        QCOMPARE(p.PlayerInsert(f.player(5), 1, 4).status, InsertStatus::SeatTaken);
        QCOMPARE(f.dump(), before);

        TPlayers none(f.db());
        // A model that was never bound to a game refuses with NoGame.
        QCOMPARE(none.PlayerInsert(f.player(5), -1, -1).status, InsertStatus::NoGame);
        QCOMPARE(f.dump(), before);
    }

    void insertIntoACellBeyondTheTablesLeavesHimUnseated()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 2);
        // Table 5 does not exist, so the player is entered and stays active but gets no seat row.
        const InsertResult r = p.PlayerInsert(f.player(3), 5, 1);
        QVERIFY(r.ok());
        QVERIFY(!r.seated);
        QCOMPARE(seatRowsOf(f, f.player(3)), 0);
        QVERIFY(p.PlayerActive(f.player(3)));
    }

    // Places depend on the number of entrants. With 10 entrants, player 1 gets 10 and player 2
    // gets 9; an eleventh entrant shifts them to 11 and 10, and the next open place becomes 9.
    void placesMoveWhenEntrantsChange()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 10);
        QVERIFY(p.PlayerSeatOpen(f.player(1)).ok());
        QVERIFY(p.PlayerSeatOpen(f.player(2)).ok());
        QVERIFY(p.PlayerInsert(f.player(11), -1, -1).ok());
        QCOMPARE(placeOf(f, f.player(1)), 11);
        QCOMPARE(placeOf(f, f.player(2)), 10);
        QCOMPARE(p.GetOpenPlaceNr(), 9);
        verifyPlaceLinks(f);

        // 11 entrants, places 11, 10, 9 given; removing the one with 10 leaves 10 and 9.
        QVERIFY(p.PlayerSeatOpen(f.player(3)).ok());
        // Player 3 took place 9. Deleting player 2 (place 10) leaves 10 entrants, so player 1
        // moves from 11 to 10 and player 3 keeps 9.
        QCOMPARE(p.PlayerDelete(f.player(2)), RemoveStatus::Removed);
        QCOMPARE(p.GetCountPlayers(), 10);
        QCOMPARE(placeOf(f, f.player(1)), 10);
        QCOMPARE(placeOf(f, f.player(3)), 9);
        QCOMPARE(p.GetCountPlaces(), 10);
        verifyPlaceLinks(f);
    }

    void deleteResetsTheSelectedMailAndFreesTheSeat()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 3);
        // Mails a and b belong to player 2, and only a is selected; c belongs to player 3.
        const QString mail = "INSERT INTO Mails (ID_Mail_Server, ID_Game, ID_Player, Selected, Rejected, Replied) "
                             "VALUES (?, ?, ?, ?, 0, 1)";
        f.db().exec(mail, {"a", f.game(), f.player(2), 1});
        f.db().exec(mail, {"b", f.game(), f.player(2), 0});
        f.db().exec(mail, {"c", f.game(), f.player(3), 1});
        QCOMPARE(p.PlayerDelete(f.player(2)), RemoveStatus::Removed);
        QCOMPARE(p.PlayerDelete(f.player(2)), RemoveStatus::NotEntrant);
        QCOMPARE(seatRowsOf(f, f.player(2)), 0);
        QCOMPARE(f.db().value("SELECT count(*) FROM Payment WHERE ID_Player = ?", {f.player(2)}).toInt(), 0);
        QStringList mails;
        for (const QSqlRecord& r : f.db().rows("SELECT ID_Mail_Server, ID_Player, Selected, Rejected, Replied FROM Mails "
                                                "ORDER BY ID_Mail"))
            mails << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(r.value(0).toString(), r.isNull(1) ? "-" : r.value(1).toString(), r.value(2).toString(),
                              r.value(3).toString(), r.value(4).toString());
        // Only the selected mail of the deleted player changes: its player link becomes NULL, it
        // is marked rejected and its replied flag is cleared. His unselected mail b and player 3's
        // mail c stay as they were.
        QCOMPARE(mails, (QStringList{"a - 0 1 0", QStringLiteral("b %1 0 0 1").arg(f.player(2)),
                                     QStringLiteral("c %1 1 0 1").arg(f.player(3))}));
        // Two entrants remain, so the ranking is trimmed to two places.
        QCOMPARE(p.GetCountPlaces(), 2);
    }

    void rankingKeepsPlacesWithPoints()
    {
        GameFixture f;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 5);
        // Giving place 4 points keeps its Ranking row when the entrants later drop to three.
        f.db().exec("UPDATE Ranking SET Points = 7 WHERE ID_Game = ? AND Place = 4", {f.game()});
        QCOMPARE(p.PlayerDelete(f.player(5)), RemoveStatus::Removed);
        QCOMPARE(p.PlayerDelete(f.player(4)), RemoveStatus::Removed);
        QCOMPARE(p.GetCountPlayers(), 3);
        QCOMPARE(p.GetCountPlaces(), 4); // place 4 carries points
        // The points page saving 2 places clears the rest and trims to the entrants.
        p.UpdateRanking(2);
        QCOMPARE(p.GetCountPlaces(), 3);
        QCOMPARE(f.db().value("SELECT count(*) FROM Ranking WHERE ID_Game = ? AND Points IS NOT NULL", {f.game()}).toInt(), 0);
    }

    void failedOperationLeavesTheDatabaseAsBefore_data()
    {
        // Each row names the operation and a piece of SQL text; failOn makes the statement
        // containing that text fail.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failingStatement");
        QTest::addColumn<bool>("reported"); // a failure the model reports itself instead of throwing
        QTest::newRow("knock-out: storing the place") << "knockOut" << "UPDATE PlayersGame SET Place = ?" << true;
        QTest::newRow("knock-out: ranking check") << "knockOut" << "Count(Place) FROM Ranking" << true;
        QTest::newRow("knock-out: seat") << "knockOut" << "UPDATE Seats SET ID_Player = NULL" << true;
        QTest::newRow("knock-out: place link") << "knockOut" << "SET ID_Place" << true;
        QTest::newRow("knock-out: commit") << "knockOut" << "COMMIT" << true;
        QTest::newRow("undo: place") << "undo" << "SET Place = NULL" << true;
        QTest::newRow("undo: seat") << "undo" << "UPDATE Seats SET ID_Player = ?" << true;
        QTest::newRow("undo: commit") << "undo" << "COMMIT" << true;
        QTest::newRow("enter: payment") << "insert" << "INSERT INTO Payment" << false;
        QTest::newRow("enter: seat") << "insert" << "UPDATE Seats SET ID_Player = ?" << false;
        QTest::newRow("enter: places") << "insert" << "ROW_NUMBER" << false;
        QTest::newRow("remove: mails") << "delete" << "UPDATE Mails" << false;
        QTest::newRow("remove: places") << "delete" << "ROW_NUMBER" << false;
    }
    // The setup knocks out players 4 and 10, who get places 10 and 9, then reloads the grid with
    // SetID. Both the dump and cell 1/1 of the grid are recorded before the failure is armed.
    void failedOperationLeavesTheDatabaseAsBefore()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failingStatement);
        QFETCH(bool, reported);
        GameFixture f;
        MsgDialogScript dialogs;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 10);
        QVERIFY(p.PlayerSeatOpen(f.player(4)).ok());
        QVERIFY(p.PlayerSeatOpen(f.player(10)).ok());
        p.SetID(f.game());
        const QStringList before = f.dump();
        int id = 0;
        TsoOptions kind = blank;
        p.GetIDToPos(1, 1, id, kind);

        f.failOn(failingStatement);
        bool threw = false;
        KnockOutResult knockOut;
        UndoResult undo;
        try {
            if (operation == "knockOut")
                knockOut = p.PlayerSeatOpen(f.player(1));
            else if (operation == "undo")
                undo = p.PlayerUndo(1, 10);
            else if (operation == "insert")
                p.PlayerInsert(f.player(20), -1, -1);
            else if (operation == "delete")
                p.PlayerDelete(f.player(1));
        } catch (const DbError&) {
            threw = true;
        }
        f.noFailure();
        // The armed statement must actually have run; otherwise the row would pass without testing
        // anything.
        QVERIFY(f.failed());
        QCOMPARE(threw, !reported);
        QCOMPARE(f.dump(), before);
        // No transaction may be left open after the failure, thrown or reported.
        QCOMPARE(f.db().transactionDepth(), 0);
        // The owned grid is as before as well.
        int idAfter = 0;
        TsoOptions kindAfter = blank;
        p.GetIDToPos(1, 1, idAfter, kindAfter);
        QCOMPARE(idAfter, id);
        QCOMPARE(kindAfter, kind);
        // The model opens no message box; a failed knock-out comes back as its status
        // with the driver's text, for the window or the remote to put into words.
        QVERIFY(dialogs.texts().isEmpty());
        if (reported && operation == "knockOut") {
            QCOMPARE(knockOut.status, KnockOutStatus::SaveFailed);
            QVERIFY(!knockOut.error.isEmpty());
            // A reported failure carries the driver's text and no place.
            QCOMPARE(knockOut.place, -1);
        }
        if (reported && operation == "undo") {
            QCOMPARE(undo.status, UndoStatus::SaveFailed);
            QVERIFY(!undo.error.isEmpty());
            QCOMPARE(undo.playerID, -1);
        }
        // The operation works once the database does.
        QVERIFY(p.PlayerSeatOpen(f.player(1)).ok());
    }

    // The database failing for real under a knock-out or an undo: the model
    // says so with the driver's words, throws nothing, and stores nothing of
    // the operation; the next one works once the database does.
    void knockOutAndUndoMeetAFailingDatabase_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("table");
        // Every failure and table pair is run for both operations, giving 16 rows.
        for (const char* op : {"knock-out", "undo"}) {
            const auto row = [op](const char* failure, const char* table) {
                QTest::addRow("%s, %s (%s)", op, failure, table) << op << failure << table;
            };
            row("locked", "PlayersGame");
            row("read-only", "PlayersGame");
            row("trigger raises", "PlayersGame");
            row("trigger raises", "Seats");
            row("commit fails", "PlayersGame");
            row("commit fails", "Seats");
            row("table missing", "Seats");
            row("table damaged", "Seats");
        }
    }
    // Player 4 is out with place 10 before the database is broken.
    void knockOutAndUndoMeetAFailingDatabase()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failure);
        QFETCH(QString, table);
        GameFixture f;
        MsgDialogScript dialogs;
        TPlayers p(f.db());
        p.SetID(f.game());
        enter(p, f, 10);
        QVERIFY(p.PlayerSeatOpen(f.player(4)).ok());
        const QStringList before = f.dump();
        int id = 0;
        TsoOptions kind = blank;
        p.GetIDToPos(1, 1, id, kind);

        // DbFailure breaks the named table in the chosen way until release is called.
        DbFailure fail(f.db(), DbFailure::fromName(failure), table);
        QString error;
        if (operation == "knock-out") {
            const KnockOutResult r = p.PlayerSeatOpen(f.player(1));
            QCOMPARE(r.status, KnockOutStatus::SaveFailed);
            QCOMPARE(r.place, -1);
            error = r.error;
        } else {
            const UndoResult r = p.PlayerUndo(1, 1);
            QCOMPARE(r.status, UndoStatus::SaveFailed);
            QCOMPARE(r.playerID, -1);
            error = r.error;
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(f.db().transactionDepth(), 0);
        // The dump is taken after release, with the table working again.
        fail.release();
        QCOMPARE(f.dump(), before);
        int idAfter = 0;
        TsoOptions kindAfter = blank;
        p.GetIDToPos(1, 1, idAfter, kindAfter);
        QCOMPARE(idAfter, id);
        QCOMPARE(kindAfter, kind);
        QVERIFY(dialogs.texts().isEmpty());
        if (operation == "knock-out") {
            // The retried knock-out of player 1 gets place 9, just as if the failed attempt had
            // never happened.
            QCOMPARE(p.PlayerSeatOpen(f.player(1)).place, 9);
        } else {
            QVERIFY(p.PlayerUndo(1, 1).ok());
            // The retried undo brings back player 4, the only one out, so his place is NULL again.
            QCOMPARE(placeOf(f, f.player(4)), -1);
        }
    }

    // A seating that cannot be read: SetID says so and takes the game all the
    // same, with no seating; nothing is ever seated into the game shown before.
    void seatingThatCannotBeReadBindsTheGameWithoutSeating_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("Seats missing") << "table missing";
        QTest::newRow("Seats damaged") << "table damaged";
    }
    void seatingThatCannotBeReadBindsTheGameWithoutSeating()
    {
        QFETCH(QString, failure);
        GameFixture f;
        // seatTables seats the fixture game and also creates the game numbered one above it, which
        // the code uses as the other game.
        const SeatedGame g = seatTables(f, {"DPP", "DP."});
        const int other = f.game() + 1; // one player at 1/1
        TPlayers p(f.db());
        p.SetID(f.game());
        // players[1] is knocked out in the fixture game, so an undo is pending there.
        QVERIFY(p.PlayerSeatOpen(g.players[1]).ok());
        // Binding the other game loads its one table.
        p.SetID(other);
        QCOMPARE(p.seats().Tables(), 1);
        const QString otherSeats = f.db().value("SELECT group_concat(Table_Nr || '/' || Seat || ':' || "
                                                "IFNULL(ID_Player, '-')) FROM Seats WHERE ID_Game = ?", {other}).toString();

        {
            DbFailure fail(f.db(), DbFailure::fromName(failure), QStringLiteral("Seats"));
            // SetID throws, but the model is still bound to the new game, with an unfilled grid
            // and no tables, so nothing can be seated into the game loaded before.
            QVERIFY_THROWS_EXCEPTION(DbError, p.SetID(f.game()));
            QCOMPARE(p.ID(), f.game());
            QCOMPARE(p.seats().ID(), f.game());
            QVERIFY(!p.seats().FilledGrid());
            QCOMPARE(p.seats().Tables(), 0);
            // Knocking out without the seating is a failure like any other.
            QCOMPARE(p.PlayerSeatOpen(g.players[0]).status, KnockOutStatus::SaveFailed);
        }
        // The seating can be read again: the undo seats him in his own game.
        const UndoResult r = p.PlayerUndo(-1, -1);
        QVERIFY(r.ok());
        QCOMPARE(r.playerID, g.players[1]);
        QCOMPARE(f.db().value("SELECT count(*) FROM Seats WHERE ID_Game = ? AND ID_Player = ?",
                              {f.game(), g.players[1]}).toInt(), 1);
        // The undo must leave the other game's seats exactly as they were before.
        QCOMPARE(f.db().value("SELECT group_concat(Table_Nr || '/' || Seat || ':' || IFNULL(ID_Player, '-')) "
                              "FROM Seats WHERE ID_Game = ?", {other}).toString(), otherSeats);
    }
};

// Builds a test main that runs the slots in the order they are declared.
QTEST_MAIN(TestPlayers)
#include "tst_players.moc"
