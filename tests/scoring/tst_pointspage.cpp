/*
 * Drives the points page TfrePoints against a test database. SetID loads a game's places into a
 * PointsGrid model. The grid is changed through setRows, setData or key presses, and ExitSheet
 * saves it to the Ranking table, linking knocked-out players to the row of their place. Other
 * tests cover Enter-key moves, the total turning red above 100, the multi-table preset, copying a
 * structure from another game through the frmPointsMgmt picker, and the preset hints.
 * MsgDialogScript catches message boxes so tests can read their texts and script their answers.
 */
#include "core/db.h"
#include "core/players.h"
#include "scoring/frepoints.h"
#include "scoring/frmpointsmgmt.h"
#include "scoring/pointsgrid.h"
#include "setup/games/fregames.h"
#include "support/copypickerdriver.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/msgdialogscript.h"
#include "rankingrows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

namespace {
// Each string is "place:points:share" and needs both colons. An empty part gives an empty cell, so
// "1::50" has no points.
QList<PointsRow> rows(const QStringList& cells)
{
    QList<PointsRow> out;
    for (const QString& c : cells) {
        const QStringList p = c.split(QLatin1Char(':'));
        out.append({p[0], p[1], p[2]});
    }
    return out;
}

// Joins the places with blanks, e.g. "1 2", for one-line comparisons.
QString gridPlaces(const PointsGrid& grid)
{
    QStringList out;
    for (const PointsRow& r : grid.rows())
        out << r.place;
    return out.join(QLatin1Char(' '));
}
}

class TestPointsPage : public QObject {
    Q_OBJECT
private:
    // A game with six entrants, the first two knocked out (places 6 and 5).
    void enterSix(GameFixture& f)
    {
        // Seats six players, then knocks out players 1 and 2; the first one out takes the last
        // place, 6, and the next takes 5.
        TPlayers players(f.db());
        players.SetID(f.game());
        for (int i = 1; i <= 6; ++i)
            QVERIFY(players.PlayerInsert(f.player(i), -1, -1).ok());
        QCOMPARE(players.PlayerSeatOpen(f.player(1)).place, 6);
        QCOMPARE(players.PlayerSeatOpen(f.player(2)).place, 5);
    }

private Q_SLOTS:
    void roundTripLinksThePlayersOut()
    {
        GameFixture f;
        enterSix(f);
        TfrePoints page;
        page.SetID(f.game());
        QCOMPARE(page.Model()->count(), 6); // one empty row per entrant
        QCOMPARE(page.CountPlayers(), 6);
        page.Model()->setRows(rows({QStringLiteral("1:100:50,00"), QStringLiteral("2:60:30,00"), QStringLiteral("3:40:20,00")}));
        QVERIFY(page.ExitSheet());
        // After saving there is a Ranking row for every place up to the six entrants. Places 4 to
        // 6 have NULL points and share, shown as "-".
        QCOMPARE(ranking(f.db(), f.game()), QStringLiteral("1:100:50,00 2:60:30,00 3:40:20,00 4:-:- 5:-:- 6:-:-"));
        // Each player out points at the row of his place.
        for (int i : {1, 2}) {
            const QVariant linked = f.db().value(
                QStringLiteral("SELECT r.Place FROM PlayersGame AS pg JOIN Ranking AS r ON pg.ID_Place = r.Record_ID "
                               "WHERE pg.ID_Game = ? AND pg.ID_Player = ?"),
                {f.game(), f.player(i)});
            // Player 1 went out first and is linked to place 6 (7 - 1); player 2 is linked to
            // place 5.
            QCOMPARE(linked.toInt(), 7 - i);
        }
        page.SetID(f.game());
        QCOMPARE(page.Model()->count(), 6);
        // After reloading, the shares 50 + 30 + 20 are shown as the total 100,00, with two
        // decimals.
        QCOMPARE(page.Model()->TotalText(), QStringLiteral("100,00"));
    }

    void cuttingTenPlacesToThreeDeletesPlacesBeyondTheField()
    {
        GameFixture f;
        enterSix(f);
        TfrePoints page;
        page.SetID(f.game());
        QStringList ten;
        for (int p = 1; p <= 10; ++p)
            ten << QStringLiteral("%1:%2:").arg(p).arg(110 - 10 * p);
        page.Model()->setRows(rows(ten));
        QVERIFY(page.ExitSheet());
        // All ten places are stored even though only six players entered.
        QCOMPARE(f.db().value(QStringLiteral("SELECT COUNT(*) FROM Ranking WHERE ID_Game = ?"), {f.game()}).toInt(), 10);
        page.SetID(f.game());
        page.Model()->setRows(page.Model()->rows().mid(0, 3));
        QVERIFY(page.ExitSheet());
        // After the cut to three places, places 7 to 10 are deleted. Places 4 to 6 stay because
        // entrants hold them, but their points from the earlier save (70, 60, 50) are cleared.
        QCOMPARE(ranking(f.db(), f.game()), QStringLiteral("1:100:- 2:90:- 3:80:- 4:-:- 5:-:- 6:-:-"));
    }

    void aFailingStatementChangesNothing()
    {
        GameFixture f;
        enterSix(f);
        MsgDialogScript dialogs;
        TfrePoints page;
        page.SetID(f.game());
        page.Model()->setRows(rows({QStringLiteral("1:100:60,00"), QStringLiteral("2:50:40,00")}));
        const QStringList before = f.dump();
        // Makes the statement that starts "UPDATE PlayersGame SET Place" fail. The dump comparison
        // below then shows that none of the save's other changes remain.
        f.failOn(QStringLiteral("UPDATE PlayersGame SET Place"));
        QVERIFY(!page.ExitSheet());
        QVERIFY(f.failed());
        f.noFailure();
        QCOMPARE(f.dump(), before);
        QCOMPARE(dialogs.requests().size(), 1);
        // One German message reports the failure and names the points as the part not saved.
        QVERIFY(dialogs.texts()[0].startsWith(QStringLiteral("Änderungen konnten nicht gespeichert werden: Punkte")));
        QCOMPARE(page.Model()->count(), 2); // the grid keeps what was typed
        // Once the failure is switched off, the same grid saves without retyping.
        QVERIFY(page.ExitSheet());
        // Only the first 27 characters are compared: the two typed places and the start of place
        // 3.
        QCOMPARE(ranking(f.db(), f.game()).left(27), QStringLiteral("1:100:60,00 2:50:40,00 3:-:"));
    }

    void invalidIdKeepsTheGame()
    {
        GameFixture f;
        MsgDialogScript dialogs;
        TfrePoints page;
        page.SetID(f.game());
        page.Model()->AppendRow();
        // An ID of 0 is refused with a message; the page keeps its game and the unsaved row.
        page.SetID(0);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("ID darf nicht Null sein!")});
        QCOMPARE(page.Id(), f.game());
        QCOMPARE(page.Model()->count(), 1);
    }

    void enterRules()
    {
        GameFixture f;
        TfrePoints page;
        page.SetID(f.game());
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Inserting into an empty grid gives place 1.
        page.bbnInsertRowClick(); // an empty grid: place 1
        QCOMPARE(gridPlaces(*page.Model()), QStringLiteral("1"));
        page.MoveAfterEnter(0, PointsGrid::colPoints); // points -> share of the same row
        QCOMPARE(page.sgRanking->currentIndex(), page.Model()->index(0, PointsGrid::colShare));
        // Typing a share and Enter in the last row appends the next place.
        page.sgRanking->edit(page.sgRanking->currentIndex());
        auto* editor = page.sgRanking->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("12,5"));
        // Enter in the share cell of the last row commits "12,5" and appends place 2, with the
        // cursor on its points cell. The total is shown with two decimals, as "12,50".
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(gridPlaces(*page.Model()), QStringLiteral("1 2"));
        QCOMPARE(page.Model()->rows()[0].share, QStringLiteral("12,5"));
        QCOMPARE(page.sgRanking->currentIndex(), page.Model()->index(1, PointsGrid::colPoints));
        QCOMPARE(page.sgTotal->horizontalHeaderItem(1)->text(), QStringLiteral("12,50"));
        // Enter in a share cell above the last row moves down without appending.
        page.MoveAfterEnter(0, PointsGrid::colShare);
        QCOMPARE(page.Model()->count(), 2);
        QCOMPARE(page.sgRanking->currentIndex(), page.Model()->index(1, PointsGrid::colPoints));
    }

    void totalTurnsRed()
    {
        GameFixture f;
        TfrePoints page;
        page.SetID(f.game());
        page.Model()->setRows(rows({QStringLiteral("1::50"), QStringLiteral("2::30"), QStringLiteral("3::20")}));
        // The total sits in header item 1 of sgTotal. It is grey at exactly 100,00, turns red at
        // 100,01, and is empty when the grid has no rows.
        QTableWidgetItem* total = page.sgTotal->horizontalHeaderItem(1);
        QCOMPARE(total->text(), QStringLiteral("100,00"));
        QCOMPARE(total->background().color(), QColor(192, 192, 192));
        page.Model()->setData(page.Model()->index(2, PointsGrid::colShare), QStringLiteral("20,01"), Qt::EditRole);
        QCOMPARE(total->text(), QStringLiteral("100,01"));
        QCOMPARE(total->background().color(), QColor(Qt::red));
        page.Model()->setRows({});
        QCOMPARE(total->text(), QString());
    }

    void multiTableNeedsMoreThan200Entries()
    {
        GameFixture f(10, 0, 0);
        Db& db = f.db();
        const qint64 player = db.insert(QStringLiteral("INSERT INTO PlayersAll (Name) VALUES ('X')"));
        // These 190 entries plus ReBuyCount 11 make CountPlayers 201, above 200, which enables
        // bbnMTT.
        for (int i = 0; i < 190; ++i)
            db.exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player) VALUES (?, ?)"), {f.game(), player});
        db.exec(QStringLiteral("UPDATE Games SET ReBuyCount = 11 WHERE ID_Game = ?"), {f.game()});
        MsgDialogScript dialogs;
        TfrePoints page;
        page.SetID(f.game());
        QCOMPARE(page.CountPlayers(), 201);
        QVERIFY(page.bbnMTT->isEnabled());
        // The preset fills 20 places whose shares add up to 100,00.
        page.bbnMTTClick();
        QCOMPARE(page.Model()->count(), 20);
        QCOMPARE(page.Model()->TotalText(), QStringLiteral("100,00"));
        db.exec(QStringLiteral("UPDATE Games SET ReBuyCount = NULL WHERE ID_Game = ?"), {f.game()});
        page.SetID(f.game()); // drops the unsaved preset
        QCOMPARE(page.CountPlayers(), 190);
        QVERIFY(!page.bbnMTT->isEnabled());
        // The click is called directly even though the button is disabled. With 190 players it
        // only shows a "Hinweis" message naming the count and leaves the grid empty.
        page.bbnMTTClick();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Hinweis"));
        QVERIFY(dialogs.texts()[0].contains(QStringLiteral("\n190 Spieler")));
        QCOMPARE(page.Model()->count(), 0);
    }

    void copyFromAnotherGame()
    {
        GameFixture f;
        enterSix(f);
        // The game ID next to the fixture's, given a one-place structure written straight into
        // Ranking.
        const int other = f.game() + 1;
        f.db().exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points, WinPercent) VALUES (?, 1, 25, '100,00')"),
                    {other});
        // Every message box is answered No unless another answer is queued.
        MsgDialogScript dialogs(mrNo);
        TfrePoints page;
        page.SetID(f.game());
        // CopyFrom stores the copied structure without ExitSheet. Places 2 to 6 are added as empty
        // rows for the six entrants.
        page.CopyFrom(other);
        QCOMPARE(page.CountPlayers(), 6); // still the page's own game
        QCOMPARE(ranking(f.db(), f.game()), QStringLiteral("1:25:100,00 2:-:- 3:-:- 4:-:- 5:-:- 6:-:-"));
        // A chosen game without a structure: only Yes empties the structure.
        page.CopyFrom(-1);
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].buttons, (QList<TMsgDlgBtn>{mbYes, mbNo}));
        // Answering No keeps both the grid row and the stored place 1.
        QCOMPARE(page.Model()->count(), 1);
        QCOMPARE(ranking(f.db(), f.game()).left(11), QStringLiteral("1:25:100,00"));
        dialogs.queue(mrYes);
        // Answering Yes empties the grid and clears the stored points; the empty places for the
        // entrants remain.
        page.CopyFrom(-1);
        QCOMPARE(page.Model()->count(), 0);
        QCOMPARE(ranking(f.db(), f.game()), QStringLiteral("1:-:- 2:-:- 3:-:- 4:-:- 5:-:- 6:-:-"));
    }

    void pickerLeavesOutThePagesGameAndReportsAStructure()
    {
        GameFixture f;
        const int other = f.game() + 1;
        f.db().exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points) VALUES (?, 1, 25)"), {other});
        TfrePoints page;
        // The picker form is checked to exist once the page has been built.
        QVERIFY(frmPointsMgmt);
        frmPointsMgmt->SetID(f.game());
        frmPointsMgmt->show();
        // GetID is -1 until a game is chosen.
        QCOMPARE(frmPointsMgmt->GetID(), -1); // no choice yet
        QList<int> listed;
        for (int r = 0; r < frmPointsMgmt->freGamesSelect->RowCount(); ++r)
            listed << frmPointsMgmt->freGamesSelect->GameIdAt(r);
        // The list leaves out the page's own game and includes the game that has a structure.
        QVERIFY(!listed.contains(f.game()));
        QVERIFY(listed.contains(other));
        frmPointsMgmt->OnChangeID(other);
        QCOMPARE(frmPointsMgmt->GetID(), other);
        frmPointsMgmt->hide();
    }

    void copyPickerChoosesNothingUntilAGameIsFocused_data()
    {
        // Each row pairs whether a game is focused with whether the choice is made by Enter or by
        // the Auswahl button.
        QTest::addColumn<bool>("focusAGame");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter at once") << false << true;
        QTest::newRow("Auswahl at once") << false << false;
        QTest::newRow("a focused game, then Enter") << true << true;
        QTest::newRow("a focused game, then Auswahl") << true << false;
    }
    void copyPickerChoosesNothingUntilAGameIsFocused()
    {
        QFETCH(bool, focusAGame);
        QFETCH(bool, byEnter);
        GameFixture f;
        const int other = f.game() + 1;
        f.db().exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points, WinPercent) VALUES (?, 1, 25, '100,00')"),
                    {other});
        f.db().exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points, WinPercent) VALUES (?, 1, 40, '60,00'), "
                                   "(?, 2, 20, '40,00')"),
                    {f.game(), f.game()});
        MsgDialogScript dialogs(mrYes);
        TfrePoints page;
        page.SetID(f.game());
        const QString own = ranking(f.db(), f.game());
        QCOMPARE(own, QStringLiteral("1:40:60,00 2:20:40,00"));

        CopyPickerChoice choice;
        // The driver handles the next picker that opens and checks that its first listed game is
        // the other one; clicking bbnLoad opens it.
        driveNextCopyPicker(&page, focusAGame, byEnter, choice,
                            [other](TfrmCopyPicker* picker) { QCOMPARE(picker->freGamesSelect->GameIdAt(0), other); });
        page.bbnLoad->click();

        // The select action starts disabled, and no "no structure" question is asked.
        QVERIFY(!choice.selectEnabledAtOpening);
        QVERIFY(dialogs.requests().isEmpty()); // never "the chosen game has no structure"
        // Without a focused game the picker stays open after the choice, and the page's own
        // structure is left as it was.
        QCOMPARE(choice.openAfterTheChoice, !focusAGame);
        QCOMPARE(ranking(f.db(), f.game()), focusAGame ? QStringLiteral("1:25:100,00") : own);
    }

    void presetHintExplainsTheButton()
    {
        GameFixture f;
        TfrePoints page;
        page.ShowPresetHint(page.bbnTWZ);
        // The hint lists places and points separated by tabs.
        QVERIFY(page.mmoHint->toPlainText().contains(QStringLiteral("\t1\t33\t10\t9")));
        page.ShowPresetHint(page.bbnVHC);
        const QString vhc = page.mmoHint->toPlainText();
        // The VHC hint shows places in two side-by-side columns, with "-" where a column has no
        // points for that row.
        QVERIFY(vhc.contains(QStringLiteral("5 Tische, max. 50 Spieler:\n\tPlatz\tPkt.\tPlatz\tPkt.\n\t1\t120\t11\t20\n")));
        QVERIFY(vhc.contains(QStringLiteral("\t10\t20\t20\t-\n")));
        QVERIFY(vhc.contains(QStringLiteral("\t10\t30\t20\t15")));
        page.ShowPresetHint(page.bbnMTT);
        // The MTT hint gives shares as percentages, such as "18,75 %".
        QVERIFY(page.mmoHint->toPlainText().contains(QStringLiteral("18,75 %")));
    }
};

QTEST_MAIN(TestPointsPage)
#include "tst_pointspage.moc"
