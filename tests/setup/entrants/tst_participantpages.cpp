// The master-list editor, the participant picker and the game's pages of
// entered players, dealers and table layout, driven as the director does.
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/inifile.h"
#include "core/players.h"
#include "core/seats.h"
#include "core/stringsdragobject.h"
#include "setup/entrants/dealersgamemodel.h"
#include "setup/entrants/fredealersgame.h"
#include "setup/participants/freparticipant.h"
#include "setup/entrants/freplayersgame.h"
#include "setup/participants/freselectparticipant.h"
#include "setup/entrants/fretablelayoutgame.h"
#include "setup/gamesettings/frmgamesettings.h"
#include "setup/participants/frmplayersall.h"
#include "setup/entrants/layoutlistmodel.h"
#include "setup/entrants/playersgamemodel.h"
#include "support/dbfailure.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/writefailures.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

// Every slot gets a new GameFixture. As the counts below show, its master lists hold six players
// and four dealers, with player 1 seated in another game.
class TestParticipantPages : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<GameFixture> m_fx;
    // Points into the fixture's database and is valid only until cleanup resets the fixture.
    Db* m_db = nullptr;

    // Runs the query and reads its first value as an int, so COUNT(*) queries compare directly.
    int count(const QString& sql, const QVariantList& params = {}) { return m_db->value(sql, params).toInt(); }
    int entrants() { return count(QStringLiteral("SELECT COUNT(*) FROM PlayersGame WHERE ID_Game = ?"), {m_fx->game()}); }
    static QList<int> listed(const ParticipantFrameBase& f) { return f.ListedIds(); }
    // Dealer ids in the page model's row order, which is compared with the order in which they
    // were entered.
    static QList<int> dealerIds(const TfreDealersGame& page)
    {
        QList<int> ids;
        for (const DealerRow& r : page.Model()->rows())
            ids << r.dealerId;
        return ids;
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<GameFixture>(10, 6, 4);
        m_db = &m_fx->db();
        // Removing the INI file makes each page start from its default options, as the settings
        // round trip expects.
        QFile::remove(pnApp + fnIniFile);
    }
    void cleanup() { m_fx.reset(); }

    // ---- master list -------------------------------------------------------

    void masterListQuestionsAndSelection()
    {
        // The script answers No to each question unless an answer was queued for the next one.
        MsgDialogScript answers(mrNo);
        TfreParticipant frame;
        frame.Configure(ParticipantKind::Players);
        frame.FrameShow();
        QCOMPARE(frame.RowCount(), 6);
        QVERIFY(!frame.bbnDelete->isEnabled());

        // Insert from the search fields: only Yes inserts.
        frame.SetSearchText(0, QStringLiteral("Neu"));
        QVERIFY(frame.bbnNewParticipant->isEnabled());
        frame.bbnNewParticipantClick();
        QCOMPARE(answers.requests().last().caption, QStringLiteral("Neuen Spieler erstellen"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PlayersAll")), 6);
        answers.queue(mrYes);
        frame.bbnNewParticipantClick();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PlayersAll")), 7);
        // The new row is selected after the insert; its Name stays NULL, so the text in search
        // column 0 did not go into Name.
        const int added = frame.SelectedIds().value(0);
        QVERIFY(added > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM PlayersAll WHERE ID_Player = ? AND Name IS NULL"), {added}));

        // Edit: closing the question is No and keeps the stored data.
        frame.bbnEditClick();
        QVERIFY(frame.EditModus());
        frame.SetSearchText(1, QStringLiteral("Neumann"));
        QCOMPARE(frame.RowCount(), 7); // no search while editing
        answers.queue(mrCancel);
        frame.bbnNewParticipantClick();
        QVERIFY(!frame.EditModus());
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM PlayersAll WHERE ID_Player = ? AND Name IS NULL"), {added}));
        frame.bbnEditClick();
        frame.SetSearchText(1, QStringLiteral("Neumann"));
        answers.queue(mrYes);
        frame.bbnNewParticipantClick();
        QCOMPARE(m_db->value(QStringLiteral("SELECT Name FROM PlayersAll WHERE ID_Player = ?"), {added}).toString(),
                 QStringLiteral("Neumann"));

        // Delete questions: plural with the number, singular for one.
        frame.ClearSearchTexts();
        frame.RefreshDB();
        QCOMPARE(frame.RowCount(), 7);
        frame.SelectRows({2, 3});
        // Clearing drops any queued answer, so both delete questions below are answered No and the
        // rows stay.
        answers.clear();
        frame.bbnDeleteClick();
        QCOMPARE(answers.requests().last().text,
                 QStringLiteral("Sollen die 2 selektierten Spieler wirklich in ALLEN Turnieren gelöscht werden?"));
        QCOMPARE(frame.RowCount(), 7);
        frame.SelectRows({3});
        frame.bbnDeleteClick();
        QCOMPARE(answers.requests().last().text, QStringLiteral("Soll der Spieler wirklich in ALLEN Turnieren gelöscht werden?"));
        // After deleting the focused row, the next one is selected; after the last, nothing.
        const int next = frame.IdAt(4);
        answers.queue(mrYes);
        frame.bbnDeleteClick();
        QCOMPARE(frame.RowCount(), 6);
        QCOMPARE(frame.SelectedIds(), QList<int>{next});
        frame.SelectRows({frame.RowCount() - 1});
        answers.queue(mrYes);
        frame.bbnDeleteClick();
        QVERIFY(frame.SelectedIds().isEmpty());
        QVERIFY(!frame.bbnDelete->isEnabled());

        // A used participant (player 1 sits in the other game) cannot be deleted.
        frame.SelectRows({frame.ListedIds().indexOf(m_fx->player(1))});
        answers.clear();
        frame.bbnDeleteClick();
        // Only the refusal is shown; no confirmation question comes before it.
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().caption, QStringLiteral("Löschen nicht erlaubt"));
        QVERIFY(frame.ListedIds().contains(m_fx->player(1)));
    }

    void masterListTypingInACellEnablesSichern_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("forename") << 0 << QStringLiteral("Maxi");
        QTest::newRow("name") << 1 << QStringLiteral("Neumann");
        QTest::newRow("e-mail") << 2 << QStringLiteral("neu@example.com");
    }
    // The frame is shown and driven with real mouse and key events. After typing into a cell
    // editor of the edit grid, still open and not confirmed by Enter, Sichern must already be
    // enabled and must store the typed text.
    void masterListTypingInACellEnablesSichern()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        MsgDialogScript answers(mrNo);
        TfreParticipant frame;
        frame.Configure(ParticipantKind::Players);
        frame.resize(800, 600);
        frame.show();
        // Mouse and key events go only to an active window.
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.FrameShow();
        // A click into row 0 selects the first participant, whose id is the one edited.
        const QRect first = frame.vtParticipant->visualRect(frame.vtParticipant->model()->index(0, 1));
        QTest::mouseClick(frame.vtParticipant->viewport(), Qt::LeftButton, {}, first.center());
        const int edited = frame.SelectedIds().value(0);
        QVERIFY(edited > 0);
        QTest::mouseClick(frame.bbnEdit, Qt::LeftButton);
        QVERIFY(frame.EditModus());
        QCOMPARE(frame.bbnNewParticipant->text(), QStringLiteral("Sichern"));
        QVERIFY(!frame.bbnNewParticipant->isEnabled());

        // The director double-clicks into the cell and types; no Enter.
        QTableWidget* grid = frame.sgSearchParam;
        const QRect cell = grid->visualItemRect(grid->item(0, column));
        // A double click as the window system delivers it: press, release, double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QLineEdit* editor = nullptr;
        // The editor appears only after the double click has been processed, so its lookup is
        // retried until it is visible.
        QTRY_VERIFY((editor = grid->viewport()->findChild<QLineEdit*>()) && editor->isVisible());
        // Selecting everything makes the typed text replace what the cell held.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QVERIFY(frame.bbnNewParticipant->isEnabled());

        // "Sichern" stores what was typed.
        answers.queue(mrYes);
        QTest::mouseClick(frame.bbnNewParticipant, Qt::LeftButton);
        QCOMPARE(answers.requests().size(), 1);
        QVERIFY(answers.requests().first().text.contains(typed));
        const auto row = m_db->one(QStringLiteral("SELECT PreName, Name, Email FROM PlayersAll WHERE ID_Player = ?"), {edited});
        QVERIFY(row);
        // The SELECT lists PreName, Name and Email in the grid's column order, so the same column
        // index reads back the field that was typed into.
        QCOMPARE(row->value(column).toString(), typed);
    }

    void masterListHeaderKeepsSearchTexts()
    {
        MsgDialogScript answers(mrNo);
        TfreParticipant frame;
        frame.Configure(ParticipantKind::Dealers);
        frame.FrameShow();
        frame.SetSearchText(1, QStringLiteral("Dealer1"));
        QCOMPARE(frame.RowCount(), 1);
        // A click on column 0 sorts by forename descending, putting dealer 4 first; column 2 sorts
        // by email ascending.
        frame.HeaderClick(0);
        QCOMPARE(frame.RowCount(), 4); // the reload drops the search ...
        QCOMPARE(frame.SearchText(1), QStringLiteral("Dealer1")); // ... the text stays
        QCOMPARE(frame.Order(), ParticipantList::Order::PreNameDesc);
        QCOMPARE(frame.IdAt(0), m_fx->dealer(4));
        frame.HeaderClick(2);
        QCOMPARE(frame.Order(), ParticipantList::Order::EmailAsc);
    }

    void windowCloseRunsTheOkPath()
    {
        // The row inserted with only an Email is gone after the window closes with Yes answered,
        // so closing takes the same path as OK.
        MsgDialogScript answers(mrYes);
        m_db->exec(QStringLiteral("INSERT INTO PlayersAll (Email) VALUES ('only@mail.de')"));
        TfrmPlayersAll window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Frame()->RowCount(), 7);
        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PlayersAll")), 6);
    }

    // ---- picker ------------------------------------------------------------

    void pickerFilterSelectDragInsert()
    {
        MsgDialogScript answers(mrYes);
        TfreSelectParticipant picker;
        picker.Configure(ParticipantKind::Players);
        // The filter is a comma list of ids to leave out: with players 3 and 5 filtered, the list
        // holds 1, 2, 4 and 6.
        picker.SetFilter(QStringLiteral("%1,%2").arg(m_fx->player(3)).arg(m_fx->player(5)));
        picker.RefreshDB();
        QCOMPARE(picker.ListedIds(), (QList<int>{m_fx->player(1), m_fx->player(2), m_fx->player(4), m_fx->player(6)}));
        picker.SetSearchText(0, QStringLiteral("P"));
        QCOMPARE(picker.RowCount(), 4); // the filter holds in a search too

        // Select and drag give the display order, whatever order the rows were chosen in.
        QSignalSpy button(&picker, &TfreSelectParticipant::OnSelectButton);
        // Rows 3, 0 and 2 are players 6, 1 and 4; the signal, the drag ids and the view's own mime
        // data all give them as 1, 4, 6.
        picker.SelectRows({3, 0, 2});
        picker.bbnSelectClick();
        const QStringList expected{QString::number(m_fx->player(1)), QString::number(m_fx->player(4)),
                                   QString::number(m_fx->player(6))};
        // Argument 1 of the signal carries the ids.
        QCOMPARE(button.first().at(1).toStringList(), expected);
        QCOMPARE(picker.DragIds(), expected);
        auto* data = picker.vtParticipant->model()->mimeData(picker.vtParticipant->selectionModel()->selectedIndexes());
        QCOMPARE(TStringsDragObject::ItemsOf(data), expected);
        // The model's mimeData returns a new object that the caller owns.
        delete data;

        // Double click on the last row: its id; nothing to select after the host's reload.
        QSignalSpy one(&picker, &TfreSelectParticipant::OnSelectId);
        picker.SelectRows({3});
        picker.ParticipantSelect();
        QCOMPARE(one.first().at(1).toInt(), m_fx->player(6));
        // The chosen id joins the filter as a host would add it, and the list is reloaded.
        picker.SetFilter(picker.Filter() + QStringLiteral(",%1").arg(m_fx->player(6)));
        picker.RefreshDB();
        QVERIFY(picker.SelectedIds().isEmpty());
        QVERIFY(!picker.bbnSelect->isEnabled());

        // Insert adds to the master list only.
        picker.SetSearchText(0, QStringLiteral("Zoe"));
        picker.bbnNewParticipantClick();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PlayersAll WHERE PreName = 'Zoe'")), 1);
        QCOMPARE(entrants(), 0);
        QCOMPARE(picker.SelectedIds().size(), 1);
    }

    // ---- players page ------------------------------------------------------

    void playersPageEntersPaysAndRemoves()
    {
        MsgDialogScript answers(mrNo);
        TfrePlayersGame page;
        // The three coin values become the coin column titles, so column cCoin1 + 1 is headed by
        // the second one, 25.
        page.SetCoinValues(QStringLiteral("5"), QStringLiteral("25"), QStringLiteral("100"));
        page.SetID(m_fx->game());
        QCOMPARE(page.Model()->rowCount(), 0);
        QCOMPARE(page.sgTotal->item(0, 1)->text(), QString());
        QCOMPARE(page.freSelectPlayer->RowCount(), 6);
        QCOMPARE(page.Model()->headerData(PlayersGameModel::cCoin1 + 1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("25"));

        // A drop of two, then the same player again: one row each.
        QVERIFY(page.InsertPlayers({m_fx->player(2), m_fx->player(1)}));
        QVERIFY(page.InsertPlayers({m_fx->player(2)}));
        QCOMPARE(entrants(), 2);
        QCOMPARE(page.Model()->rowCount(), 2);
        QCOMPARE(page.freSelectPlayer->RowCount(), 4);
        QVERIFY(!page.AcceptsDrop({QString::number(m_fx->player(1))}));
        QVERIFY(page.AcceptsDrop({QString::number(m_fx->player(3))}));

        // Payments: "12,5" stored as 12.5 and shown "12,50"; empty is NULL; totals.
        auto* model = page.Model();
        const int row1 = model->rowOf(m_fx->player(1));
        model->setData(model->index(row1, PlayersGameModel::cCash), QStringLiteral("12,5"), Qt::EditRole);
        model->setData(model->index(row1, PlayersGameModel::cCoin1), QStringLiteral("3"), Qt::EditRole);
        // The totals row sums each column: cash in column 1, the coin count in column 2.
        QCOMPARE(page.sgTotal->item(0, 1)->text(), QStringLiteral("12,50"));
        QCOMPARE(page.sgTotal->item(0, 2)->text(), QStringLiteral("3"));
        QVERIFY(page.ExitSheet());
        QCOMPARE(m_db->value(QStringLiteral("SELECT BuyIn FROM Payment WHERE ID_Game = ? AND ID_Player = ?"),
                             {m_fx->game(), m_fx->player(1)})
                     .toDouble(),
                 12.5);
        QVERIFY(m_db->one(QStringLiteral("SELECT BuyIn FROM Payment WHERE ID_Game = ? AND ID_Player = ?"),
                          {m_fx->game(), m_fx->player(2)})
                    ->isNull(0));
        page.SetID(m_fx->game());
        QCOMPARE(model->index(model->rowOf(m_fx->player(1)), PlayersGameModel::cCash).data().toString(),
                 QStringLiteral("12,50"));

        // Bar sort: ascending puts the empty buy-in first; again descending.
        page.HeaderClick(PlayersGameModel::cCash);
        QCOMPARE(model->idAt(0), m_fx->player(2));
        page.HeaderClick(PlayersGameModel::cCash);
        QCOMPARE(model->idAt(0), m_fx->player(1));

        // The removal question names the player; No keeps him, Yes removes him.
        page.DeletePlayer(0);
        QCOMPARE(answers.requests().last().text,
                 QStringLiteral("Soll der Spieler Player1 P1 wirklich aus der Liste der Teilnehmer gelöscht werden?"));
        QCOMPARE(entrants(), 2);
        answers.queue(mrYes);
        page.DeletePlayer(0);
        QCOMPARE(entrants(), 1);
        QCOMPARE(page.freSelectPlayer->RowCount(), 5);
    }

    // With the BuyIn update failing, InsertPlayers fails as a whole. It gives one message, enters
    // nobody and keeps the typed 40,00 in the grid. ExitSheet fails the same way and succeeds once
    // failures are switched off.
    void playersPageFailingSaveKeepsTheGrid()
    {
        MsgDialogScript answers(mrOK);
        TfrePlayersGame page;
        page.SetID(m_fx->game());
        QVERIFY(page.InsertPlayers({m_fx->player(1)}));
        auto* model = page.Model();
        model->setData(model->index(0, PlayersGameModel::cCash), QStringLiteral("40,00"), Qt::EditRole);
        m_fx->failOn(QStringLiteral("UPDATE Payment SET BuyIn"));
        answers.clear();
        QVERIFY(!page.InsertPlayers({m_fx->player(2)}));
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(entrants(), 1); // nobody entered
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, PlayersGameModel::cCash).data().toString(), QStringLiteral("40,00"));
        m_fx->failOn(QStringLiteral("UPDATE Payment SET BuyIn"));
        QVERIFY(!page.ExitSheet()); // a host can stay open
        m_fx->noFailure();
        QVERIFY(page.ExitSheet());
    }

    // The two name options are flipped on one page and written to the INI file on leaving; a
    // second page reads them back.
    void playersPageSettingsRoundTrip()
    {
        MsgDialogScript answers(mrOK);
        {
            TfrePlayersGame page;
            page.SetID(m_fx->game());
            QVERIFY(page.ShowFullName());
            QVERIFY(!page.ForenameFirst());
            QCOMPARE(page.popMiName->text(), QStringLiteral("Gekürzter Name"));
            QVERIFY(page.InsertPlayers({m_fx->player(1)}));
            page.popMiNameClick();
            page.popMiSequenceClick();
            // Forename first puts P1 in the first column. The short form cuts the surname Player1
            // to three letters and a dot, since no INI file sets a length.
            QCOMPARE(page.Model()->index(0, PlayersGameModel::cFirst).data().toString(), QStringLiteral("P1"));
            QCOMPARE(page.Model()->index(0, PlayersGameModel::cSecond).data().toString(), QStringLiteral("Pla."));
            QCOMPARE(page.Model()->headerData(PlayersGameModel::cFirst, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QStringLiteral("Vorname"));
            QVERIFY(page.ExitSheet());
        }
        // The option keys are read as the page writes them, including the spelling Forname.
        IniFile ini(pnApp + fnIniFile);
        QCOMPARE(ini.ReadBool(QStringLiteral("Playerlist"), QStringLiteral("Long Name"), true), false);
        QCOMPARE(ini.ReadBool(QStringLiteral("Playerlist"), QStringLiteral("Forname first"), false), true);
        TfrePlayersGame again;
        again.SetID(m_fx->game());
        QVERIFY(!again.ShowFullName());
        QVERIFY(again.ForenameFirst());
        QCOMPARE(again.popMiName->text(), QStringLiteral("Ganzer Name"));
        // Printing waits for the report dialog.
        QVERIFY(!again.ShowPlayersList);
        QList<int> printed;
        again.ShowPlayersList = [&printed](int game, bool preview) { printed << game << preview; };
        again.PrintPlayers(true);
        QCOMPARE(printed, (QList<int>{m_fx->game(), 1}));
    }

    // ---- a write that fails changes nothing ---------------------------------

    // Entering players or dealers: the whole choice is stored with its seats or
    // nothing is, the list and the picker stay as they were, and a message
    // tells why.
    void failedEntryChangesNothing_data()
    {
        QTest::addColumn<bool>("dealers");
        QTest::addColumn<bool>("emptySeatRow"); // table 3 has a stored row with nobody in it
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("players, database locked") << false << false << "lock" << "database is locked";
        // The %1 in a trigger is filled with the second chosen id, so the first of the two is
        // written before the database refuses.
        QTest::newRow("players, second one refused by the database")
            << false << false
            << "CREATE TRIGGER refuse BEFORE INSERT ON PlayersGame WHEN NEW.ID_Player = %1 "
               "BEGIN SELECT RAISE(ABORT, 'kein Eintrag'); END"
            << "kein Eintrag";
        QTest::newRow("dealers, database locked") << true << false << "lock" << "database is locked";
        QTest::newRow("dealers, second seat refused by the database")
            << true << false
            << "CREATE TRIGGER refuse BEFORE INSERT ON Seats WHEN NEW.ID_Dealer = %1 "
               "BEGIN SELECT RAISE(ABORT, 'kein Sitz'); END"
            << "kein Sitz";
        // Table 3 holds a stored row with no one in it, so the dealer's seat is written there by
        // UPDATE, and the trigger fires on UPDATE.
        QTest::newRow("dealers, second seat refused on a stored empty row")
            << true << true
            << "CREATE TRIGGER refuse BEFORE UPDATE ON Seats WHEN NEW.ID_Dealer = %1 "
               "BEGIN SELECT RAISE(ABORT, 'kein Sitz'); END"
            << "kein Sitz";
    }
    void failedEntryChangesNothing()
    {
        QFETCH(bool, dealers);
        QFETCH(bool, emptySeatRow);
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        MsgDialogScript answers(mrOK);
        const QStringList tables{QStringLiteral("PlayersGame"), QStringLiteral("Payment"), QStringLiteral("Ranking"),
                                 QStringLiteral("Seats"), QStringLiteral("DealersGame")};
        TfrePlayersGame playersPage;
        TfreDealersGame dealersPage;
        // One entered already; then two chosen together, the second of whom fails.
        const QList<int> chosen = dealers ? QList<int>{m_fx->dealer(2), m_fx->dealer(3)}
                                          : QList<int>{m_fx->player(2), m_fx->player(3)};
        // A snapshot of what the page shows: the listed ids in order, then the picker's filter and
        // row count.
        const auto listed = [&] {
            QStringList out;
            if (dealers) {
                for (int id : dealerIds(dealersPage))
                    out << QString::number(id);
                out << dealersPage.freSelectDealers->Filter() << QString::number(dealersPage.freSelectDealers->RowCount());
            } else {
                for (int row = 0; row < playersPage.Model()->rowCount(); ++row)
                    out << QString::number(playersPage.Model()->idAt(row));
                out << playersPage.freSelectPlayer->Filter() << QString::number(playersPage.freSelectPlayer->RowCount());
            }
            return out;
        };
        if (emptySeatRow)
            m_fx->storeCell(3, 0, QVariant(), QVariant(), QVariant());
        if (dealers) {
            dealersPage.SetID(m_fx->game());
            dealersPage.InsertDealers({m_fx->dealer(1)});
        } else {
            playersPage.SetID(m_fx->game());
            QVERIFY(playersPage.InsertPlayers({m_fx->player(1)}));
        }
        // The five tables are dumped before the failing insert and must match after it.
        const QStringList before = dumpTables(*m_db, tables);
        const QStringList shownBefore = listed();
        answers.clear();

        {
            // The lock lives only in this block, so it is released before the retry below.
            std::unique_ptr<DatabaseLock> lock;
            if (failure == QLatin1String("lock")) {
                lock = std::make_unique<DatabaseLock>(m_db->fileName());
                QVERIFY(lock->isHeld());
            } else {
                // The trigger refuses the second id of the choice.
                m_db->exec(failure.arg(chosen.at(1)));
            }
            if (dealers)
                dealersPage.InsertDealers(chosen);
            else
                QVERIFY(!playersPage.InsertPlayers(chosen));
        }
        // Dropping the trigger lets the retry succeed; IF EXISTS covers the lock rows, which
        // create no trigger.
        m_db->exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));

        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().type, mtError);
        QVERIFY2(answers.requests().first().text.contains(reason), qPrintable(answers.requests().first().text));
        // No transaction may be left open after the failure.
        QCOMPARE(m_db->transactionDepth(), 0);
        QCOMPARE(dumpTables(*m_db, tables), before);
        QCOMPARE(listed(), shownBefore);

        // The same choice once the database takes it.
        if (dealers) {
            dealersPage.InsertDealers(chosen);
            QCOMPARE(dealerIds(dealersPage), (QList<int>{m_fx->dealer(1), m_fx->dealer(2), m_fx->dealer(3)}));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Seats WHERE ID_Game = ? AND ID_Dealer IS NOT NULL"),
                           {m_fx->game()}),
                     3);
        } else {
            QVERIFY(playersPage.InsertPlayers(chosen));
            QCOMPARE(entrants(), 3);
        }
        // The retry adds no message to the one from the failure.
        QCOMPARE(answers.requests().size(), 1);
    }

    // The list options of the players page and the table layout page live in
    // the INI file: when it cannot be written the page says so, keeps them and
    // cannot be left as saved; the file stays as it was.
    void listOptionsNeedAWritableIni_data()
    {
        QTest::addColumn<bool>("tableLayout");
        QTest::newRow("players page") << false;
        QTest::newRow("table layout page") << true;
    }
    void listOptionsNeedAWritableIni()
    {
        QFETCH(bool, tableLayout);
        MsgDialogScript answers(mrOK);
        const QString ini = pnApp + fnIniFile;
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // ShortLength=4 makes the short surname "Play."; Long Name=1 in both sections starts
            // both pages with full names.
            f.write("[Name]\nShortLength=4\n\n[Playerlist]\nLong Name=1\n\n[Playing Dealers]\nLong Name=1\n");
        }
        const QString section = tableLayout ? QStringLiteral("Playing Dealers") : QStringLiteral("Playerlist");
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        // Player 1 is entered directly, so both pages load him.
        QVERIFY(players.PlayerInsert(m_fx->player(1), -1, -1).ok());
        TfrePlayersGame playersPage;
        TfreTableLayoutGame layoutPage;
        // True when player 1's surname is shortened on the page being checked: "Play., P1" in the
        // layout list, "Play." in the players grid.
        const auto shortNamesShown = [&] {
            return tableLayout ? layoutPage.PlayersModel()->entries().first().text == QStringLiteral("Play., P1")
                               : playersPage.Model()->index(0, PlayersGameModel::cFirst).data().toString()
                                     == QStringLiteral("Play.");
        };
        if (tableLayout) {
            layoutPage.SetID(m_fx->game());
            layoutPage.SetShowFullName(false);
        } else {
            playersPage.SetID(m_fx->game());
            playersPage.popMiNameClick();
        }
        QVERIFY(shortNamesShown());
        const QString iniBefore = fileContent(ini);
        const QStringList tables{QStringLiteral("PlayersGame"), QStringLiteral("Payment"), QStringLiteral("Seats")};
        const QStringList dbBefore = dumpTables(*m_db, tables);
        answers.clear();

        bool left = true;
        {
            // The folder is read-only only inside this block.
            ReadOnlyFolder readOnly(pnApp);
            QVERIFY(readOnly.isReadOnly());
            left = tableLayout ? layoutPage.ExitSheet() : playersPage.ExitSheet();
        }
        QVERIFY(!left);
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().type, mtError);
        QVERIFY2(answers.requests().first().text.startsWith(
                     QStringLiteral("Änderungen konnten nicht gespeichert werden: %1\n").arg(fnIniFile)),
                 qPrintable(answers.requests().first().text));
        QCOMPARE(fileContent(ini), iniBefore);
        QCOMPARE(dumpTables(*m_db, tables), dbBefore);
        QVERIFY(shortNamesShown());

        // Writable again: left as saved, the option is in the file.
        QVERIFY(tableLayout ? layoutPage.ExitSheet() : playersPage.ExitSheet());
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(IniFile(ini).ReadBool(section, QStringLiteral("Long Name"), true), false);
        // ShortLength, written by hand, survives the page's rewrite of the file.
        QCOMPARE(IniFile(ini).ReadInteger(QStringLiteral("Name"), QStringLiteral("ShortLength"), 0), 4);
    }

    // ---- dealers page ------------------------------------------------------

    void dealersPageDropDuplicateRemove()
    {
        MsgDialogScript answers(mrOK);
        TfreDealersGame page;
        page.SetID(m_fx->game());
        // Three dealers are entered in the order 3, 1, 2 and keep that order, each seated at table
        // 1 or higher on seat 0. One of the four dealers stays in the picker.
        const QList<int> three{m_fx->dealer(3), m_fx->dealer(1), m_fx->dealer(2)};
        QStringList dragged;
        for (int id : three)
            dragged << QString::number(id);
        QVERIFY(page.AcceptsDrop(dragged));
        page.InsertDealers(three);
        QCOMPARE(dealerIds(page), three);
        TSeats seats(*m_db);
        seats.SetID(m_fx->game());
        for (int id : three) {
            int table = 0, seat = -1;
            seats.GetPlacing(id, Dealer, table, seat);
            QVERIFY(table >= 1);
            QCOMPARE(seat, 0);
        }
        QCOMPARE(page.freSelectDealers->RowCount(), 1);

        // The same dealer again: the duplicate message, nothing else.
        answers.clear();
        // The drop check refuses him before any insert is tried.
        QVERIFY(!page.AcceptsDrop({QString::number(m_fx->dealer(1))}));
        page.InsertDealers({m_fx->dealer(1)});
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().first().caption, QStringLiteral("Doppelte Erfassung"));
        QCOMPARE(answers.requests().first().text, QStringLiteral("Der Dealer D1 Dea. wurde bereits eingefügt!"));
        QCOMPARE(dealerIds(page), three);

        // Salaries are saved on leaving; a removal frees the seat and drops the salary only.
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        QVERIFY(players.PlayerInsert(m_fx->player(1), -1, -1).ok());
        m_db->exec(QStringLiteral("UPDATE Payment SET BuyIn = 15 WHERE ID_Player = ?"), {m_fx->player(1)});
        auto* model = page.Model();
        model->setData(model->index(0, DealersGameModel::cSalary), QStringLiteral("50,00"), Qt::EditRole);
        model->setData(model->index(1, DealersGameModel::cSalary), QStringLiteral("30,00"), Qt::EditRole);
        // The salaries 50,00 and 30,00 add up to 8000, so Total counts in hundredths.
        QCOMPARE(page.Total(), 8000);
        QVERIFY(page.ExitSheet());
        // Leaving also empties the model, so SetID must reload it.
        QCOMPARE(model->rowCount(), 0);
        page.SetID(m_fx->game());
        QCOMPARE(dealerIds(page), three);
        // Row 0 is dealer 3; removing him returns him to the picker, whose filter then holds the
        // two dealers still entered.
        page.DeleteRow(0);
        QCOMPARE(page.freSelectDealers->Filter(), QStringLiteral("%1,%2").arg(m_fx->dealer(1)).arg(m_fx->dealer(2)));
        QVERIFY(page.ExitSheet());
        seats.SetID(m_fx->game());
        int table = 0, seat = -1;
        // GetPlacing reports table 0 for dealer 3, where seated dealers got 1 or higher.
        seats.GetPlacing(m_fx->dealer(3), Dealer, table, seat);
        QCOMPARE(table, 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Payment WHERE ID_Dealer = ?"), {m_fx->dealer(3)}), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DealersGame WHERE ID_Game = ?"), {m_fx->game()}), 2);
        QCOMPARE(m_db->value(QStringLiteral("SELECT BuyIn FROM Payment WHERE ID_Player = ?"), {m_fx->player(1)}).toDouble(),
                 15.0);
    }

    // The game's dealers over many pages of their table, one of them damaged
    // while the program runs: the page says so with the reason and lists none,
    // never the dealers read before the damage as if they were all.
    void dealersPageSaysAListItCouldNotReadWhole()
    {
        MsgDialogScript answers(mrOK);
        // A second game gives the filler rows a game other than this one.
        const int other = TestGame(QStringLiteral("Vorjahr")).add(*m_db);
        const QList<int> entered{m_fx->dealer(1), m_fx->dealer(2), m_fx->dealer(3)};
        {
            // Rows of another game around this game's first, middle and last.
            Transaction tx(*m_db);
            for (int i = 0; i < 3000; ++i) {
                // For i = 1500, indexOf gives 1, so the row gets this game and entered[1]. Every i
                // not in the list gives -1, and its row goes to dealer 4 in the other game.
                const int at = QList<int>{0, 1500, 2999}.indexOf(i);
                m_db->exec(QStringLiteral("INSERT INTO DealersGame (ID_Game, ID_Dealer) VALUES (?, ?)"),
                           {at >= 0 ? m_fx->game() : other, at >= 0 ? entered[at] : m_fx->dealer(4)});
            }
            // The 3000 inserts become visible together at commit.
            tx.commit();
        }
        TfreDealersGame page;
        page.SetID(m_fx->game());
        QCOMPARE(dealerIds(page), entered);
        QVERIFY(answers.texts().isEmpty());
        {
            // While the table's pages are damaged, loading shows the error and an empty list. Once
            // the failure object is gone, a reload lists all three without a message.
            DbFailure damaged(*m_db, DbFailure::PageDamaged, QStringLiteral("DealersGame"));
            page.SetID(m_fx->game());
            QCOMPARE(answers.texts(), QStringList{QStringLiteral("Fehler beim Laden: database disk image is malformed")});
            QCOMPARE(dealerIds(page), QList<int>{});
        }
        answers.clear();
        page.SetID(m_fx->game());
        QCOMPARE(dealerIds(page), entered);
        QVERIFY(answers.texts().isEmpty());
    }

    // ---- table layout page -------------------------------------------------

    void tableLayoutMovesOnlyWhatTheDirectorChose_data()
    {
        QTest::addColumn<bool>("toPlayingDealer");
        QTest::newRow("--> leaves no player chosen") << true;
        QTest::newRow("<-- leaves no playing dealer chosen") << false;
    }
    // Runs in both directions: the data row swaps the source list, the target list and the button.
    void tableLayoutMovesOnlyWhatTheDirectorChose()
    {
        QFETCH(bool, toPlayingDealer);
        MsgDialogScript answers(mrOK);
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(players.PlayerInsert(m_fx->player(i), -1, -1).ok());
        TfreTableLayoutGame page;
        page.SetID(m_fx->game());
        // "<--" needs two playing dealers to show it.
        if (!toPlayingDealer) {
            page.MovePlayer(m_fx->player(1));
            page.MovePlayer(m_fx->player(2));
        }
        page.resize(900, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QListView* source = toPlayingDealer ? page.sgPlayers : page.sgPlayingDealers;
        QListView* target = toPlayingDealer ? page.sgPlayingDealers : page.sgPlayers;
        QPushButton* button = toPlayingDealer ? page.btnDealer : page.btnPlayer;
        // Clicks the centre of a row, so the selection goes through the view as it would for the
        // director.
        const auto click = [](QListView* view, int row) {
            const QRect r = view->visualRect(view->model()->index(row, 0));
            QVERIFY(r.isValid());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        };
        // Reads the ids behind a list view through its LayoutListModel, in display order.
        const auto ids = [](QListView* view) { return static_cast<LayoutListModel*>(view->model())->ids(); };

        // The director chooses X and presses the button: X moves.
        const int x = ids(source).first();
        click(source, 0);
        QCOMPARE(source->selectionModel()->selectedIndexes().size(), 1);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!ids(source).contains(x));
        QCOMPARE(ids(target).first(), x);
        // Nothing is chosen in the list he left ...
        QVERIFY(!source->currentIndex().isValid());
        QVERIFY(!source->selectionModel()->hasSelection());

        // ... so choosing X in the other list and pressing the same button
        // again moves nobody.
        const QList<int> sourceBefore = ids(source);
        const QList<int> targetBefore = ids(target);
        click(target, 0);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(ids(source), sourceBefore);
        QCOMPARE(ids(target), targetBefore);
        // Either way, exactly one playing dealer remains seated: either one moved over, or two
        // moved over and one moved back.
        QCOMPARE(players.IsDealer(sourceBefore.first()), !toPlayingDealer);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Seats WHERE ID_Game = ? AND ID_PlayingDealer IS NOT NULL"),
                       {m_fx->game()}),
                 1);
    }

    void tableLayoutSwitchAndBack()
    {
        MsgDialogScript answers(mrOK);
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        // Player 1 is renamed Max Muster so the name formats can be read.
        m_db->exec(QStringLiteral("UPDATE PlayersAll SET PreName = 'Max', Name = 'Muster' WHERE ID_Player = ?"),
                   {m_fx->player(1)});
        for (int i = 1; i <= 4; ++i)
            QVERIFY(players.PlayerInsert(m_fx->player(i), -1, -1).ok());
        TfreTableLayoutGame page;
        page.SetID(m_fx->game());
        QVERIFY(!page.bbnShowSeats->isEnabled()); // no hook yet
        QCOMPARE(page.PlayersModel()->rowCount(), 4);

        // "-->" acts on the current row of the players list.
        page.sgPlayers->setCurrentIndex(page.PlayersModel()->index(page.PlayersModel()->ids().indexOf(m_fx->player(1))));
        // btnDealerClick moves player 1 to the playing dealers and seats him on seat 0; back as a
        // player he gets a seat of 1 or higher.
        page.btnDealerClick();
        QCOMPARE(page.PlayingDealersModel()->ids(), QList<int>{m_fx->player(1)});
        QVERIFY(players.IsDealer(m_fx->player(1)));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Seats WHERE ID_Game = ? AND ID_PlayingDealer = ? AND Seat = 0"),
                       {m_fx->game(), m_fx->player(1)}),
                 1);
        // "<--" with no current row in the playing dealers does nothing ...
        page.btnPlayerClick();
        QCOMPARE(page.PlayingDealersModel()->rowCount(), 1);
        // ... and brings him back when he is chosen there.
        page.sgPlayingDealers->setCurrentIndex(page.PlayingDealersModel()->index(0));
        page.btnPlayerClick();
        QVERIFY(page.PlayingDealersModel()->ids().isEmpty());
        QCOMPARE(page.PlayersModel()->ids().first(), m_fx->player(1));
        QVERIFY(!players.IsDealer(m_fx->player(1)));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Seats WHERE ID_Game = ? AND ID_Player = ? AND Seat >= 1"),
                       {m_fx->game(), m_fx->player(1)}),
                 1);

        // Names: shortened surname first, or forename first.
        page.MovePlayer(m_fx->player(1));
        page.SetShowFullName(false);
        // Muster cut to three letters gives Mus., shown surname first.
        QCOMPARE(page.PlayingDealersModel()->entries().first().text, QStringLiteral("Mus., Max"));
        page.SetForenameFirst(true);
        QCOMPARE(page.PlayingDealersModel()->entries().first().text, QStringLiteral("Max Mus."));

        // A knocked-out playing dealer is listed nowhere.
        QVERIFY(players.PlayerSeatOpen(m_fx->player(1)).ok());
        page.Load();
        QVERIFY(page.PlayingDealersModel()->ids().isEmpty());
        QVERIFY(!page.PlayersModel()->ids().contains(m_fx->player(1)));
        // Leaving writes the forename-first option under Playing Dealers.
        QVERIFY(page.ExitSheet());
        IniFile ini(pnApp + fnIniFile);
        QCOMPARE(ini.ReadBool(QStringLiteral("Playing Dealers"), QStringLiteral("Forname first"), false), true);

        // "Anzeige" needs the hook and a seating.
        QList<int> shown;
        page.ShowSeats = [&shown](int game) { shown << game; };
        page.SetID(m_fx->game());
        QVERIFY(page.bbnShowSeats->isEnabled());
        page.bbnShowSeatsClick();
        QCOMPARE(shown, QList<int>{m_fx->game()});
        // Game E has no entrants, so there is no seating to show.
        const int empty = TestGame("E").maxSeats(10).add(*m_db);
        page.SetID(empty);
        QVERIFY(!page.bbnShowSeats->isEnabled());
    }

    // ---- the settings window -----------------------------------------------

    void settingsWindowPages()
    {
        MsgDialogScript answers(mrOK);
        IniFile ini(pnApp + fnIniFile);
        // Coin1 is set in the INI file before the window opens, and its text becomes the coin
        // column title on the players page.
        ini.WriteString(QStringLiteral("Coins"), QStringLiteral("Coin1"), QStringLiteral("7er"));
        ini.UpdateFile();
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        TfrmGameSettings window;
        // The settings pages sit at tabs 2, 3 and 4 for players, dealers and table layout.
        QCOMPARE(window.PageIndex(SettingsPage::Players), 2);
        QCOMPARE(window.PageIndex(SettingsPage::Dealers), 3);
        QCOMPARE(window.PageIndex(SettingsPage::TableLayout), 4);
        QCOMPARE(window.pclSettings->tabText(2), QStringLiteral("Spieler"));
        QCOMPARE(window.pclSettings->tabText(4), QStringLiteral("Sitz-Verteilung"));
        window.SetSingleTable(false);
        window.ShowGame(m_fx->game());
        window.SelectPage(window.PageIndex(SettingsPage::Players));
        QCOMPARE(window.PlayersSheet->Id(), m_fx->game());
        QCOMPARE(window.TableLayoutSheet->Id(), m_fx->game()); // loaded on every entry
        QCOMPARE(window.PlayersSheet->Model()->headerData(PlayersGameModel::cCoin1, Qt::Horizontal, Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("7er"));
        // The player entered on the players page already shows in the table layout sheet when the
        // dealers page is entered, and still shows when the table layout page is entered.
        QVERIFY(window.PlayersSheet->InsertPlayers({m_fx->player(2)}));
        window.SelectPage(window.PageIndex(SettingsPage::Dealers));
        QCOMPARE(window.TableLayoutSheet->PlayersModel()->ids(), QList<int>{m_fx->player(2)});
        window.SelectPage(window.PageIndex(SettingsPage::TableLayout));
        QCOMPARE(window.TableLayoutSheet->PlayersModel()->ids(), QList<int>{m_fx->player(2)});
        window.bbnCloseClick();
    }
};

QTEST_MAIN(TestParticipantPages)
#include "tst_participantpages.moc"
