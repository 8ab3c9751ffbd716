// The four seating windows on a real database: player out, bonus points, the
// seat distribution display and table balancing.
#include "clock/frmbonusedit.h"
#include "clock/frmseatopen.h"
#include "clock/frmseatsdistrib.h"
#include "clock/frmtablebalance.h"
#include "clock/seatgrid.h"
#include "core/constants.h"
#include "core/db.h"
#include "core/inifile.h"
#include "core/players.h"
#include "support/dbfailure.h"
#include "support/msgdialogscript.h"
#include "support/seatingfixture.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

namespace {
// Tables are grid columns and seats are grid rows, so table 3 seat 0 is item(0, 2). Seat 0 is the
// row headed "Dealer:". An empty seat with no item comes back as an empty string, so it compares
// the same as a seat holding blank text.
QString cellText(SeatGrid* g, int table, int seat)
{
    QTableWidgetItem* item = g->item(seat, table - 1);
    return item ? item->text() : QString();
}

// Reads column c from top to bottom, one entry per row, using an empty string for a cell without
// an item. The result stays aligned with row indices, so indexOf gives a row and count(QString())
// counts blank cells.
QStringList column(QTableWidget* t, int c)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
}

// Returns the whole file, or an empty array when it cannot be opened. The settings test compares
// it byte for byte before and after a close.
QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

// Every test builds its own GameFixture and seats it with patterns. As the tests' own comments
// show, D is a non-playing dealer, M a playing dealer at seat 0, P a player, '.' an empty seat and
// C a closed table. Where a test creates a MsgDialogScript, the texts and captions of the messages
// the windows raise are collected in order, and the test compares them.
class TestSeatWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- player out -------------------------------------------------------------

    void playerOutDialog()
    {
        GameFixture f(13, 60, 20);
        // Two tables, then ten "DP" tables make twelve. Players count as 2 + 2 (the playing dealer
        // plays) + 10 = 14, which is why the list has 14 rows.
        QStringList tables{"DPP", "MP."};
        for (int t = 3; t <= 12; ++t)
            tables << QStringLiteral("DP");
        seatTables(f, tables);
        MsgDialogScript answers;
        TfrmSeatOpen w;
        // An ID of zero is refused with a message, and the window keeps ID -1.
        w.SetID(0);
        QCOMPARE(answers.texts(), QStringList{"ID darf nicht Null sein!"});
        QCOMPARE(w.ID(), -1);
        w.SetID(f.game());
        QCOMPARE(w.edtTable->maximum(), 12); // the game's tables, beyond ten
        QCOMPARE(w.edtSeat->maximum(), 13);
        QCOMPARE(w.sgPlayersGame->rowCount(), 14);
        QVERIFY(w.sgPlayersGame->isColumnHidden(6));
        QCOMPARE(w.sgPlayersGame->horizontalHeaderItem(5)->text(), QStringLiteral("Platz"));

        // 2/0 knocks out the playing dealer; the row shows his place.
        w.edtTable->setValue(2);
        // Table 2 seat 0 is the playing dealer. As the first one out of 14 he gets place 14, and
        // the test finds his row by that place.
        w.edtSeat->setValue(0);
        w.bbnSeatOpenInput->click();
        const int row = column(w.sgPlayersGame, 5).indexOf(QStringLiteral("14"));
        QVERIFY(row >= 0);
        QCOMPARE(w.sgPlayersGame->item(row, 1)->text(), QStringLiteral("2"));
        QCOMPARE(w.sgPlayersGame->item(row, 2)->text(), QStringLiteral("0"));
        // A plain dealer: nothing, no message.
        w.edtTable->setValue(1);
        w.bbnSeatOpenInput->click();
        QCOMPARE(column(w.sgPlayersGame, 5).count(QString()), 13);
        // By selection; the same row twice is ignored.
        w.sgPlayersGame->setCurrentCell(0, 3);
        // Clicking a second time on the row that is already out must not hand out place 12. So one
        // click and two clicks both leave 12 blank rows, and row 0 holds place 13.
        w.bbnSeatOpenSelect->click();
        w.bbnSeatOpenSelect->click();
        QCOMPARE(column(w.sgPlayersGame, 5).count(QString()), 12);
        QCOMPARE(w.sgPlayersGame->item(0, 5)->text(), QStringLiteral("13"));
        // Undo brings back the last one out.
        w.bbnSeatUndo->click();
        // Undo clears row 0's place. The only message so far is the one from SetID(0).
        QCOMPARE(w.sgPlayersGame->item(0, 5)->text(), QString());
        QCOMPARE(answers.texts().size(), 1);
        // A place that cannot be stored: the message, the row unchanged.
        f.failOn("SET Place");
        // The place write is made to fail just for this click, then the failure is lifted before
        // checking. The row must still show no place.
        w.sgPlayersGame->setCurrentCell(0, 3);
        w.bbnSeatOpenSelect->click();
        f.noFailure();
        QCOMPARE(answers.texts().size(), 2);
        QVERIFY(answers.texts()[1].startsWith("Änderungen konnten nicht gespeichert werden: Platz"));
        QCOMPARE(w.sgPlayersGame->item(0, 5)->text(), QString());
        // Sorting by table sorts as numbers.
        w.sgPlayersGame->horizontalHeader()->sectionClicked(1);
        // The header is clicked twice. Only a descending numeric sort puts "12" first: an
        // ascending sort starts at 1, and a descending text sort would put "9" above "12".
        w.sgPlayersGame->horizontalHeader()->sectionClicked(1);
        QCOMPARE(w.sgPlayersGame->item(0, 1)->text(), QStringLiteral("12"));

        // Escape and the window's close end with OK.
        w.show();
        // Escape ends the dialog as Accepted, not Rejected.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(!w.isVisible());
        // Closing through the window frame also turns a Rejected result into Accepted.
        w.show();
        w.setResult(QDialog::Rejected);
        w.close();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // A knock-out by cell or by row, or an undo, that cannot be stored: the
    // message of the place, the list and the database as they were; the same
    // button works once the database does.
    void playerOutDialogWithAFailingDatabase_data()
    {
        // Three actions times seven failures gives 21 rows, named for example "by cell, locked
        // (PlayersGame)".
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("table");
        for (const char* action : {"by cell", "by row", "undo"}) {
            const auto row = [action](const char* failure, const char* table) {
                QTest::addRow("%s, %s (%s)", action, failure, table) << action << failure << table;
            };
            row("locked", "PlayersGame");
            row("read-only", "PlayersGame");
            row("trigger raises", "PlayersGame");
            row("commit fails", "PlayersGame");
            row("trigger raises", "Seats");
            row("table missing", "Seats");
            row("table damaged", "Seats");
        }
    }
    void playerOutDialogWithAFailingDatabase()
    {
        QFETCH(QString, action);
        QFETCH(QString, failure);
        QFETCH(QString, table);
        GameFixture f(10, 20, 5);
        seatTables(f, {"DPPP", "MPP."});
        MsgDialogScript answers;
        TfrmSeatOpen w;
        w.SetID(f.game());
        // Rows: 1/1, 1/2, 1/3, 2/0 (playing dealer), 2/1, 2/2; the first one goes out.
        w.sgPlayersGame->setCurrentCell(0, 3);
        // Rows in order are 1/1, 1/2, 1/3, 2/0, 2/1 and 2/2. With six players in, the first one
        // out gets place 6. That leaves a place for undo to take back.
        w.bbnSeatOpenSelect->click();
        QCOMPARE(w.sgPlayersGame->item(0, 5)->text(), QStringLiteral("6"));
        // Snapshots the visible list, columns 1 to 6, one joined string per column. It is compared
        // before and after a failed action.
        const auto rows = [&w] {
            QStringList out;
            for (int c = 1; c <= 6; ++c)
                out << column(w.sgPlayersGame, c).join(QLatin1Char(','));
            return out;
        };
        // By cell hits table 1 seat 2 (row 1). By row hits row 4, which is table 2 seat 1. Undo
        // takes back row 0's knock-out.
        const auto act = [&] {
            if (action == "by cell") {
                w.edtTable->setValue(1);
                w.edtSeat->setValue(2);
                w.bbnSeatOpenInput->click();
            } else if (action == "by row") {
                w.sgPlayersGame->setCurrentCell(4, 3);
                w.bbnSeatOpenSelect->click();
            } else {
                w.bbnSeatUndo->click();
            }
        };
        // Both snapshots are taken after the first knock-out, so the failed action must leave that
        // earlier change in place.
        const QStringList listBefore = rows();
        const QStringList before = f.dump();
        QVERIFY(answers.texts().isEmpty());
        {
            // The failure holds only inside this block. Within it there must be exactly one
            // message, the list must be unchanged and no transaction may stay open; a depth above
            // 0 would mean a half-done write still pending.
            DbFailure fail(f.db(), DbFailure::fromName(failure), table);
            act();
            QCOMPARE(answers.texts().size(), 1);
            QVERIFY2(answers.texts()[0].startsWith("Änderungen konnten nicht gespeichert werden: Platz\n"),
                     qPrintable(answers.texts()[0]));
            QCOMPARE(rows(), listBefore);
            QCOMPARE(f.db().transactionDepth(), 0);
        }
        // With the failure gone, the stored data must equal the snapshot. So nothing of the failed
        // action was kept.
        QCOMPARE(f.dump(), before);

        // The same action now succeeds without a message and changes both the list and the
        // database. This shows the failure left no state that blocks a retry.
        answers.clear();
        act();
        QVERIFY(answers.texts().isEmpty());
        QVERIFY(rows() != listBefore);
        QVERIFY(f.dump() != before);
    }

    // Opened on a game whose seating cannot be read, the dialog says so once and
    // shows what it could read; it belongs to that game, never to the one before.
    void playerOutDialogOnAnUnreadableSeating_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("Seats missing") << "table missing";
        QTest::newRow("Seats damaged") << "table damaged";
    }
    void playerOutDialogOnAnUnreadableSeating()
    {
        QFETCH(QString, failure);
        GameFixture f(10, 20, 5);
        seatTables(f, {"DPPP"});
        MsgDialogScript answers;
        TfrmSeatOpen w;
        // Player 10 is entered without a seat and then moved into game+1. That game has one listed
        // player, and the load that follows must replace it.
        enterUnseated(f, f.player(10));
        f.db().exec("UPDATE PlayersGame SET ID_Game = ? WHERE ID_Player = ?", {f.game() + 1, f.player(10)});
        w.SetID(f.game() + 1); // the other game first
        QCOMPARE(w.sgPlayersGame->rowCount(), 1);
        {
            // With Seats unreadable, loading the real game gives one message. The ID still moves
            // to this game, and the list is emptied rather than keeping game+1's row.
            DbFailure fail(f.db(), DbFailure::fromName(failure), QStringLiteral("Seats"));
            w.SetID(f.game());
            QCOMPARE(answers.texts(), QStringList{"Fehler beim Laden: Spieler"});
            QCOMPARE(w.ID(), f.game());
            QCOMPARE(w.list().rows().size(), 0);
            QCOMPARE(w.sgPlayersGame->rowCount(), 0);
            // Nothing to knock out by cell: no seating is known.
            w.edtTable->setValue(1);
            // Without a seating there is no player at 1/1. The click ends in the place message
            // instead of a knock-out.
            w.edtSeat->setValue(1);
            w.bbnSeatOpenInput->click();
            QCOMPARE(answers.texts().size(), 2);
            QVERIFY(answers.texts()[1].startsWith("Änderungen konnten nicht gespeichert werden: Platz"));
        }
        answers.clear();
        // Once Seats reads again, "DPPP" gives three rows. Table 1 seat 1 is still in the spin
        // boxes, so the click knocks out that player with place 3.
        w.Load();
        QCOMPARE(w.sgPlayersGame->rowCount(), 3);
        w.bbnSeatOpenInput->click();
        QVERIFY(answers.texts().isEmpty());
        QCOMPARE(column(w.sgPlayersGame, 5).count(QStringLiteral("3")), 1);
    }

    // ---- bonus points -----------------------------------------------------------

    void bonusDialog()
    {
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPP"});
        // Player 0 starts with 4 bonus points. The failed save later must leave this value
        // untouched.
        f.db().exec("UPDATE PlayersGame SET BonusPoints = 4 WHERE ID_Player = ?", {g.players[0]});
        MsgDialogScript answers;
        TfrmBonusEdit w;
        w.SetID(f.game());
        w.show();
        QCOMPARE(w.sgBonusPoints->rowCount(), 3);
        // After show, the cursor stands in the bonus column.
        QCOMPARE(w.sgBonusPoints->currentColumn(), TfrmBonusEdit::kBonusColumn);
        // Only the bonus column takes the cursor.
        w.sgBonusPoints->setCurrentCell(1, 3);
        // Asking for column 3 is redirected to the bonus column.
        QCOMPARE(w.sgBonusPoints->currentColumn(), TfrmBonusEdit::kBonusColumn);
        // Typing edits; Enter writes the cell and moves on; from the last row to the first.
        w.sgBonusPoints->setCurrentCell(2, TfrmBonusEdit::kBonusColumn);
        // Row 2 is the last of three rows. After Enter the cursor goes to row 0, and the next
        // Enter moves it to row 1.
        w.sgBonusPoints->editItem(w.sgBonusPoints->currentItem());
        auto* editor = w.sgBonusPoints->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "123456");
        QCOMPARE(editor->text(), QStringLiteral("1234")); // four digits at most
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(w.sgBonusPoints->item(2, TfrmBonusEdit::kBonusColumn)->text(), QStringLiteral("1234"));
        QCOMPARE(w.sgBonusPoints->currentRow(), 0);
        QVERIFY(w.isVisible()); // Enter never closes the dialog
        QTest::keyClick(w.sgBonusPoints, Qt::Key_Return);
        QCOMPARE(w.sgBonusPoints->currentRow(), 1);

        // Escape discards.
        QTest::keyClick(&w, Qt::Key_Escape);
        // 1234 was only typed into the grid. Escape rejects, and no row in the database holds it.
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(f.db().value("SELECT count(*) FROM PlayersGame WHERE BonusPoints = 1234").toInt() == 0);

        // A bad entry: the message, nothing stored, the dialog stays with the entries.
        w.SetID(f.game());
        // SetID loads the grid again from the database before the bad entries are typed.
        w.show();
        w.sgBonusPoints->item(0, TfrmBonusEdit::kBonusColumn)->setText(QString()); // NULL
        w.sgBonusPoints->item(1, TfrmBonusEdit::kBonusColumn)->setText("8");
        // "x" is not a number. The save must fail as a whole, so player 0 keeps 4 even though his
        // row, set to empty, comes first.
        w.sgBonusPoints->item(2, TfrmBonusEdit::kBonusColumn)->setText("x");
        w.bbnSave->click();
        QVERIFY(w.isVisible());
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY(answers.texts()[0].startsWith("Änderungen konnten nicht gespeichert werden: Bonus-Punkte"));
        QCOMPARE(w.sgBonusPoints->item(1, TfrmBonusEdit::kBonusColumn)->text(), QStringLiteral("8"));
        // The failed save stores nothing. Row 1's "8" stays in the grid, ready for the next try.
        QCOMPARE(f.db().value("SELECT BonusPoints FROM PlayersGame WHERE ID_Player = ?", {g.players[0]}).toInt(), 4);
        // Mended, OK stores: the emptied cell becomes NULL.
        w.sgBonusPoints->item(2, TfrmBonusEdit::kBonusColumn)->setText("2");
        // With every cell valid, the save closes the dialog as Accepted. Row 0's empty cell is
        // stored as NULL, and row 1 is stored as 8.
        w.bbnSave->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(f.db().value("SELECT BonusPoints FROM PlayersGame WHERE ID_Player = ?", {g.players[0]}).isNull());
        QCOMPARE(f.db().value("SELECT BonusPoints FROM PlayersGame WHERE ID_Player = ?", {g.players[1]}).toInt(), 8);
    }

    // ---- seat distribution ----------------------------------------------------------

    void distributionWithoutSeating()
    {
        GameFixture f(10);
        TfrmSeatsDistrib w;
        w.SetID(f.game());
        // With no seating there is nothing to show: not filled, the panel is disabled and there
        // are no columns. An ID of -1 gives the same.
        QVERIFY(!w.Filled());
        QVERIFY(!w.pnlSeats->isEnabled());
        QCOMPARE(w.sgDistribution->columnCount(), 0);
        w.SetID(-1);
        QVERIFY(!w.Filled());
    }

    void distributionRedrawsDropsAndDeletes()
    {
        GameFixture f(10);
        // The three tables hold 9 + 8 + 8 = 25 players.
        seatTables(f, {"DPPPPPPPPP", "DPPPPPPPP.", "DPPPPPPPP."});
        MsgDialogScript answers;
        TfrmSeatsDistrib w;
        // A single full-HD screen is used, so the window's layout does not depend on the monitors
        // of the test machine.
        w.Screens = [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; };
        w.SetID(f.game());
        QVERIFY(w.Filled());
        QVERIFY(w.pnlSeats->isEnabled());
        // Full names are chosen here, so seat 1/1 reads "P1 Player1". Elsewhere the cut form reads
        // "P1 Pla.".
        QVERIFY(w.rbnNameFull->isChecked());
        QCOMPARE(cellText(w.sgDistribution, 1, 1), QStringLiteral("P1 Player1"));
        QCOMPARE(w.sgDistribution->horizontalHeaderItem(2)->text(), QStringLiteral("Tisch 3"));
        QCOMPARE(w.sgDistribution->verticalHeaderItem(0)->text(), QStringLiteral("Dealer:"));

        // 10 -> 8 seats a table: four tables.
        w.edtMaxSeats->setValue(8);
        // Eight seats a table spreads the 25 players over four tables. The table number spin box
        // follows, with a maximum of 4.
        w.bbnChangeSeats->click();
        QCOMPARE(w.sgDistribution->columnCount(), 4);
        QCOMPARE(w.edtTableNr->maximum(), 4);

        // Drops: a player into table 4's empty dealer seat turns cream and flips his flag.
        SeatGrid* g = w.sgDistribution;
        const QString name = cellText(g, 1, 1);
        const int id = w.seats().cellAt(1, 1).id;
        // Drop points are (table, seat + 1): QPoint(1, 1) is table 1's dealer seat, and QPoint(4,
        // 1) is table 4 seat 0. A drop onto an occupied seat and a dealer dropped onto a player
        // seat are both refused.
        QVERIFY(!g->AcceptsDrop(QPoint(1, 2), QPoint(1, 3))); // onto somebody
        QVERIFY(!g->AcceptsDrop(QPoint(1, 1), QPoint(4, 2))); // a dealer onto a seat
        // Player 1/1 lands in table 4's empty dealer seat.
        QVERIFY(g->DropAt(QPoint(1, 2), QPoint(4, 1)));
        QCOMPARE(cellText(g, 4, 0), name);
        // item(0, 3) is row 0, column 3, that is table 4's dealer cell. The player there is marked
        // cream and now carries the Dealer flag in PlayersGame.
        QCOMPARE(g->item(0, 3)->background().color(), SeatGridLayout::kCream);
        QVERIFY(f.db().value("SELECT Dealer FROM PlayersGame WHERE ID_Player = ?", {id}).toBool());

        // Deleting an occupied table: the message, nothing changes.
        w.edtTableNr->setValue(2);
        // Table 2 still has players, so deleting it is refused with a message, and the grid keeps
        // four columns.
        w.bbnTableDelete->click();
        QCOMPARE(answers.texts(), QStringList{"Der Tisch Nr. 2 konnte nicht gelöscht werden!"});
        QCOMPARE(g->columnCount(), 4);
    }

    void distributionDeletesAnEmptyTable()
    {
        GameFixture f(10);
        // Table 2 is empty, and table 4 is closed.
        seatTables(f, {"DP", "..", "DP", "C."});
        MsgDialogScript answers;
        TfrmSeatsDistrib w;
        w.SetID(f.game());
        w.edtTableNr->setValue(2);
        // Deleting empty table 2 raises no message. The three tables left are numbered 1 to 3, so
        // the closed one moves to column 2, shows "Closed" and is maroon.
        w.bbnTableDelete->click();
        QVERIFY(answers.texts().isEmpty());
        QCOMPARE(w.sgDistribution->columnCount(), 3);
        QCOMPARE(cellText(w.sgDistribution, 3, 0), QStringLiteral("Closed"));
        QCOMPARE(w.sgDistribution->item(0, 2)->background().color(), SeatGridLayout::kMaroon);
        // A closed table takes no drop.
        QVERIFY(!w.sgDistribution->AcceptsDrop(QPoint(1, 2), QPoint(3, 2)));
    }

    // A player without a name still holds his seat: his table is not empty.
    void distributionKeepsTheTableOfANamelessPlayer_data()
    {
        // A name can be missing as empty strings or as NULL values. Both cases must keep the
        // player's table.
        QTest::addColumn<QVariant>("noName");
        QTest::newRow("empty texts") << QVariant(QString(""));
        QTest::newRow("no values") << QVariant();
    }
    void distributionKeepsTheTableOfANamelessPlayer()
    {
        QFETCH(QVariant, noName);
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPP", ".P"});
        // The last player sits alone at table 2 seat 1. His name is blanked, so his cell shows no
        // text.
        const int nameless = g.players.last();
        f.db().exec("UPDATE PlayersAll SET PreName = ?, Name = ? WHERE ID_Player = ?", {noName, noName, nameless});
        MsgDialogScript answers;
        TfrmSeatsDistrib w;
        w.SetID(f.game());
        QCOMPARE(cellText(w.sgDistribution, 2, 1), QString());
        w.edtTableNr->setValue(2);
        w.bbnTableDelete->click();
        // Even with blank text the seat is occupied. The delete is refused, and he keeps 2/1 both
        // in memory and in Seats.
        QCOMPARE(answers.texts(), QStringList{"Der Tisch Nr. 2 konnte nicht gelöscht werden!"});
        QCOMPARE(w.sgDistribution->columnCount(), 2);
        QCOMPARE(w.seats().cellAt(2, 1), (SeatCell{nameless, Player}));
        QCOMPARE(f.db().value("SELECT Table_Nr || '/' || Seat FROM Seats WHERE ID_Game = ? AND ID_Player = ?",
                              {f.game(), nameless})
                     .toString(),
                 QStringLiteral("2/1"));
    }

    // The display reads the seating again when it is shown again and when the
    // seating changes while it is shown. A read that fails is said once with its
    // reason, and the players never see the seating from before as the current one.
    void distributionSaysASeatingItCannotReadAgain_data()
    {
        QTest::addColumn<bool>("shownAgain");
        QTest::newRow("shown again") << true;
        QTest::newRow("following a change while shown") << false;
    }
    void distributionSaysASeatingItCannotReadAgain()
    {
        QFETCH(bool, shownAgain);
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPP", "DPP."});
        MsgDialogScript answers;
        TfrmSeatsDistrib w;
        // A fixed screen keeps the cut names and the layout the same on every machine.
        w.Screens = [] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; };
        w.SetID(f.game());
        w.show();
        QCOMPARE(cellText(w.sgDistribution, 1, 2), QStringLiteral("P2 Pla."));
        // In the shown-again case the window is hidden before the seating changes. It must read
        // again when it is shown.
        if (shownAgain)
            w.hide();
        TPlayers clock(f.db());
        clock.SetID(f.game());
        // Another seating object on the same database knocks out the player at 1/2. The window
        // learns of it only through the change notice.
        QVERIFY(clock.PlayerSeatOpen(g.players[1]).ok());
        // The notice is delivered while the window is hidden and the database still reads, so the
        // failing read happens only on show.
        if (shownAgain)
            QCoreApplication::processEvents(); // the change reaches the hidden window
        {
            // From here Seats reads as damaged. The read triggered by the show or by the change
            // now fails.
            DbFailure fail(f.db(), DbFailure::TableDamaged, QStringLiteral("Seats"));
            if (shownAgain)
                w.show();
            const QStringList said{"Fehler beim Laden: Sitz-Verteilung\ndatabase disk image is malformed"};
            // The read can follow through the event loop, so the test waits. The message carries
            // its reason on a second line, and the grid is emptied rather than left showing the
            // seating from before.
            QTRY_COMPARE(answers.texts(), said);
            QCOMPARE(w.sgDistribution->columnCount(), 0);
            QVERIFY(!w.Filled());
            QVERIFY(!w.pnlSeats->isEnabled());
            // Running more events must not repeat the message: it is said once per failed read.
            QCoreApplication::processEvents();
            QCOMPARE(answers.texts(), said);
        }
        // Readable again: the seating as it is now.
        answers.clear();
        w.hide();
        // Showing again reads the current seating. The knocked-out player's seat 1/2 is now blank.
        w.show();
        QVERIFY(answers.texts().isEmpty());
        QVERIFY(w.Filled());
        QCOMPARE(cellText(w.sgDistribution, 1, 2), QString());
    }

    void distributionSettingsAndMonitor()
    {
        GameFixture f(10);
        seatTables(f, {"DPPP", "DPP."});
        // The ini file lives in the application folder, so the keys written here persist after
        // this test ends.
        const QString ini = pnApp + fnIniFile;
        {
            IniFile file(ini);
            file.WriteInteger("Dialog Distribution", "Monitor", 2);
            file.WriteInteger("Dialog Distribution", "Width", 3000);
            // The window reads and writes its height under this exact key name, which the
            // seven-key check below also uses.
            file.WriteInteger("Dialog Distribution", "Heigth", 900);
            file.WriteInteger("Dialog Distribution", "Font-Size", 30);
            file.WriteBool("Dialog Distribution", "ShowShortName", true);
            QVERIFY(file.UpdateFile());
        }
        TfrmSeatsDistrib w;
        // There is one 1280 x 1024 screen, while the ini asks for monitor 2 and a width of 3000.
        w.Screens = [] { return QList<QRect>{QRect(0, 0, 1280, 1024)}; };
        w.SetID(f.game());
        w.show();
        // Monitor 2 does not exist, so the number falls back to 0, and the width is kept within
        // the one screen.
        QCOMPARE(w.FMonitorNr, 0); // monitor 2 on a machine with one
        QVERIFY(w.width() <= 1280);
        QCOMPARE(w.edtFontSize->value(), 30);
        QVERIFY(w.rbnNameCut->isChecked());
        QCOMPARE(cellText(w.sgDistribution, 1, 1), QStringLiteral("P1 Pla."));
        // Row height follows the font size: going from 30 to 12 points must make the rows lower.
        const int tall = w.sgDistribution->rowHeight(1);
        w.edtFontSize->setValue(12);
        QVERIFY(w.sgDistribution->rowHeight(1) < tall);
        // There is one button per screen, labelled with its number and size.
        QCOMPARE(w.grpMonitorButtons->buttons().size(), 1);
        QCOMPARE(w.grpMonitorButtons->buttons()[0]->text(), QStringLiteral("Bildschirm 1 (1280 x 1024)"));

        // The window's close writes nothing; OK writes the seven keys.
        const QByteArray before = fileText(ini);
        // Closing through the window frame writes nothing, so the file is byte-identical. Showing
        // again reads 30 points back from it.
        w.close();
        QCOMPARE(fileText(ini), before);
        w.show();
        QCOMPARE(w.edtFontSize->value(), 30); // read again: the close stored nothing
        w.edtFontSize->setValue(12);
        w.bbnOK->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // OK stores the chosen font size and the fallback monitor 0. It writes all seven keys, and
        // the width stays within the 1280 screen.
        const IniFile after(ini);
        QCOMPARE(after.ReadInteger("Dialog Distribution", "Font-Size", 0), 12);
        QCOMPARE(after.ReadInteger("Dialog Distribution", "Monitor", -1), 0);
        for (const char* key : {"Monitor", "Font-Size", "Width", "Heigth", "Left", "Top", "ShowShortName"})
            QVERIFY2(after.ValueExists("Dialog Distribution", key), key);
        QVERIFY(after.ReadInteger("Dialog Distribution", "Width", 0) <= 1280);
    }

    void distributionShowsTheLastRowBesideAScrollBar_data()
    {
        QTest::addColumn<int>("fontSize");
        // In one case the grid is first given enough room and then squeezed by showing the side
        // panel again. In the other the window is simply made narrow.
        QTest::addColumn<bool>("bySidePanel"); // the room is taken by the side panel shown again, not by resizing
        QTest::newRow("12 pt, window narrowed") << 12 << false;
        QTest::newRow("30 pt, window narrowed") << 30 << false;
        QTest::newRow("12 pt, side panel shown again") << 12 << true;
        QTest::newRow("20 pt, side panel shown again") << 20 << true;
        QTest::newRow("30 pt, side panel shown again") << 30 << true;
    }
    void distributionShowsTheLastRowBesideAScrollBar()
    {
        QFETCH(int, fontSize);
        QFETCH(bool, bySidePanel);
        GameFixture f(10, 90, 10);
        // Nine tables of ten seats give ten grid rows, seat 0 to seat 9.
        seatTables(f, QStringList(9, QStringLiteral("DPPPPPPPPP")));
        TfrmSeatsDistrib w;
        w.Screens = [] { return QList<QRect>{QRect(0, 0, 2400, 1600)}; };
        w.SetID(f.game());
        w.show();
        w.edtFontSize->setValue(fontSize);
        SeatGrid* g = w.sgDistribution;
        const QSize content = g->contentSize();
        // The window is made 120 pixels taller than the cells need, so every row fits together
        // with a horizontal bar.
        const int height = std::max(w.minimumHeight(), content.height() + 120); // room for every row and a bar
        if (bySidePanel) {
            // With the side panel hidden, the window is made 100 pixels wider than the cells, so
            // no horizontal bar shows. Showing the panel again then takes that room back.
            w.miShowMenuClick(); // hidden: the grid fits the window's width
            w.resize(content.width() + 100, height);
            QTRY_VERIFY(w.pnlDistribution->width() >= content.width());
            QTRY_VERIFY(!g->horizontalScrollBar()->isVisible());
            w.miShowMenuClick(); // shown again: too narrow for the nine tables
            QVERIFY(w.pnlSeats->isVisible());
        } else {
            // The side panel plus half the cells' width is too narrow for nine tables, so a
            // horizontal bar must appear.
            w.resize(std::max(w.minimumWidth(), w.pnlSeats->width() + content.width() / 2), height);
        }
        QTRY_VERIFY(g->horizontalScrollBar()->isVisible());
        QCoreApplication::processEvents();
        // The last row lies whole above the scroll bar, without scrolling.
        const QRect last = g->visualRect(g->model()->index(g->rowCount() - 1, 0));
        const QString where = QStringLiteral("last row %1..%2, viewport %3 high, grid %4 in %5")
                                  .arg(last.top())
                                  .arg(last.bottom())
                                  .arg(g->viewport()->height())
                                  .arg(g->height())
                                  .arg(w.pnlDistribution->height());
        QVERIFY2(last.height() > 0 && last.bottom() < g->viewport()->height(), qPrintable(where));
        QVERIFY2(!g->verticalScrollBar()->isVisible(), qPrintable(where));
    }

    void displayFollowsTheSeating()
    {
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPPP", "DPP."});
        TfrmSeatsDistrib w;
        w.SetID(f.game());
        w.show();
        QCOMPARE(cellText(w.sgDistribution, 1, 2), QStringLiteral("P2 Pla."));
        // A knock-out and a new player at the clock, a move in another window.
        TPlayers clock(f.db());
        clock.SetID(f.game());
        // The change comes from another object, so the window updates through events, and QTRY
        // waits for that.
        QVERIFY(clock.PlayerSeatOpen(g.players[1]).ok());
        QTRY_COMPARE(cellText(w.sgDistribution, 1, 2), QString());
        // Table 2 seat 3 was empty. The new player shows there in the cut form.
        QVERIFY(clock.PlayerInsert(f.player(30), 2, 3).ok());
        QTRY_COMPARE(cellText(w.sgDistribution, 2, 3), QStringLiteral("P30 Pla."));
    }

    // ---- table balancing --------------------------------------------------------------

    void balancingBreaksUpAndUndoes()
    {
        GameFixture f(10);
        seatTables(f, {"DPPPPPPPP..", "DPPPPPPP...", "DPPPPP....."});
        MsgDialogScript answers;
        TfrmTableBalance w;
        // The screen width is fixed, so the window width is only the table formula: 3 * 125 + 380
        // = 755.
        w.ScreenWidth = [] { return 1920; };
        w.SetID(f.game());
        w.show();
        QCOMPARE(w.width(), 3 * 125 + 380);
        const QStringList before = f.dump();
        w.edtTableNr->setValue(3);
        // Closing table 3 spreads its players over tables 1 and 2 without a message. The move list
        // is framed by "Start Close" and "End Close" rows.
        w.bbnTableClose->click();
        QVERIFY(answers.texts().isEmpty());
        QCOMPARE(w.seats().countOccupants(1), 10);
        QCOMPARE(w.seats().countOccupants(2), 10);
        QCOMPARE(cellText(w.sgDistribution, 3, 0), QStringLiteral("Closed"));
        const QStringList names = column(w.sgMoves, 0);
        QCOMPARE(names.first(), QStringLiteral("Start Close"));
        QCOMPARE(names.last(), QStringLiteral("End Close"));
        QCOMPARE(names.size(), 8);
        QCOMPARE(column(w.sgMoves, 1)[1], QStringLiteral("Feier"));
        QCOMPARE(column(w.sgMoves, 2)[1], QStringLiteral("abend"));
        QCOMPARE(column(w.sgMoves, 1)[2], QStringLiteral("2")); // the smaller table first

        // A single move, then undo one by one.
        QVERIFY(w.sgDistribution->DropAt(QPoint(1, 2), QPoint(2, 2)) == false); // taken
        // One undo empties the move list and brings the stored data back to the state before the
        // close.
        w.bbnUndo->click();
        QCOMPARE(w.sgMoves->rowCount(), 0);
        QCOMPARE(f.dump(), before);
        QVERIFY(answers.texts().isEmpty());
        // Reopening starts with an empty list.
        w.edtTableNr->setValue(3);
        w.bbnTableClose->click();
        QVERIFY(w.sgMoves->rowCount() > 0);
        // Escape accepts. The next show starts with an empty move list, even though moves were
        // listed before.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        w.show();
        QCOMPARE(w.sgMoves->rowCount(), 0);
    }

    void balancingRefusals()
    {
        GameFixture f(10);
        // Table 3 holds six players; the others have five free seats between them.
        seatTables(f, {"DPPPPPPPP", "DPPPPPPP.", "DPPPPPP.."});
        MsgDialogScript answers;
        TfrmTableBalance w;
        w.SetID(f.game());
        const QStringList stored = f.dump();
        w.edtTableNr->setValue(3);
        // The refusal comes as a message with the caption "Tisch auflösen". Nothing is stored, and
        // no moves are listed.
        w.bbnTableClose->click();
        QCOMPARE(answers.texts(),
                 QStringList{"Es sind nicht ausreichend freie Plätze an den verbleibenden Tischen frei, um den Tisch Nr. 3 aufzulösen!"});
        QCOMPARE(answers.requests()[0].caption, QStringLiteral("Tisch auflösen"));
        QCOMPARE(f.dump(), stored);
        QCOMPARE(w.sgMoves->rowCount(), 0);

        // Row changes that are refused say nothing and change nothing.
        answers.clear();
        w.bbnDecRow->click(); // seat 8 is taken at table 1
        QCOMPARE(f.dump(), stored);
        QVERIFY(answers.texts().isEmpty());
        // After the increase the seat count still reads 9.
        w.bbnIncRow->click();
        QCOMPARE(w.seats().Seats(), 9);
    }

    void balancingPlayingDealer_data()
    {
        QTest::addColumn<QString>("third");
        QTest::addColumn<int>("kind");
        // The third table either has a free dealer seat or already has a dealer. This decides
        // whether table 2's playing dealer stays a playing dealer or becomes a plain player.
        QTest::newRow("a free dealer seat elsewhere") << "...." << int(PlayDealer);
        QTest::newRow("no free dealer seat") << "D..." << int(Player);
    }
    void balancingPlayingDealer()
    {
        QFETCH(QString, third);
        QFETCH(int, kind);
        GameFixture f(10);
        const SeatedGame g = seatTables(f, {"DPP", "MPP", third});
        // Player index 2 is the playing dealer at table 2 seat 0, the table being closed.
        const int dealerPlayer = g.players[2];
        TfrmTableBalance w;
        w.SetID(f.game());
        w.edtTableNr->setValue(2);
        w.bbnTableClose->click();
        TSeats now(f.db());
        now.SetID(f.game());
        int table = 0, seat = -1;
        // GetPlacing finds where he now sits, looked up with the kind this row expects. His Dealer
        // flag must match that kind.
        now.GetPlacing(dealerPlayer, TsoOptions(kind), table, seat);
        QVERIFY(table > 0);
        QCOMPARE(f.db().value("SELECT Dealer FROM PlayersGame WHERE ID_Player = ?", {dealerPlayer}).toBool(),
                 kind == int(PlayDealer));
        // Undo gives him his seat and his flag back.
        w.bbnUndo->click();
        now.LoadDB();
        // After undo he is back at 2/0 as a playing dealer with the Dealer flag set.
        QCOMPARE(now.cellAt(2, 0), (SeatCell{dealerPlayer, PlayDealer}));
        QVERIFY(f.db().value("SELECT Dealer FROM PlayersGame WHERE ID_Player = ?", {dealerPlayer}).toBool());
    }

    void balancingWindowStaysOnTheScreen()
    {
        GameFixture f(10, 200, 100);
        QStringList tables;
        for (int t = 0; t < 100; ++t)
            tables << QStringLiteral("DP");
        // One hundred two-seat tables would need 100 * 125 + 380 = 12880 pixels. The width is held
        // at the 1920-pixel screen.
        seatTables(f, tables);
        TfrmTableBalance w;
        w.ScreenWidth = [] { return 1920; };
        w.SetID(f.game());
        QCOMPARE(w.width(), 1920);
    }
};

QTEST_MAIN(TestSeatWindows)
#include "tst_seatwindows.moc"
