// Games management: deleting tournaments with all their rows and nothing
// else, the questions, which open sets survive, and the search.
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "setup/games/fregames.h"
#include "setup/games/frmgamesmgmt.h"
#include "setup/games/gamesdeleter.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

namespace {
// The nine tables that hold rows keyed by ID_Game, Games itself included. Mails and MailTexte also
// carry ID_Game but are left out of this list, which is how the tests check that deleting a game
// leaves them alone.
const QStringList kPerGameTables = {"PlayersGame", "DealersGame", "Seats",   "Blinds", "Ranking",
                                    "ChipsGame",   "LogosGame",   "Payment", "Games"};
}

// Each test gets a fresh program folder whose database init fills with three games and one row per
// game in every per-game table, so dumps taken before and after an action can be compared row for
// row.
class TestGamesMgmt : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    // Points into the database owned by m_folder. cleanup clears it before the folder is
    // destroyed, so no later code reaches a database that is already gone.
    Db* m_db = nullptr;
    // Ids in insertion order: index 0 is the oldest game and index 2 the newest. That is why a
    // newest-first list reads 2, 1, 0.
    QList<int> m_games;

    // Every game gets the same buy-in. An empty QVariant as series stores a game that belongs to
    // no series.
    int addGame(const QString& name, const QString& date, const QVariant& series)
    {
        return TestGame(name).date(date).series(series).set("BuyIn", 5000).add(*m_db);
    }
    // Rows in every table for each game, plus rows that belong to no game.
    void fillEveryTable()
    {
        // The first and third game share this series and the second has none, which the series
        // search cases rely on.
        const int series = int(m_db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES ('Liga')")));
        m_games = {addGame("Erstes", "2023-05-12", series), addGame("Zweites", "2023-06-02", QVariant()),
                   addGame("Drittes", "2024-01-20", series)};
        // One player, dealer, chip and logo are shared by all games. So the master lists and
        // catalogues keep exactly one row each, whatever games are deleted.
        const int player = int(m_db->insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name) VALUES ('Anna', 'Berg')")));
        const int dealer = int(m_db->insert(QStringLiteral("INSERT INTO DealersAll (PreName, Name) VALUES ('Dora', 'Klee')")));
        const int chip = int(m_db->insert(QStringLiteral("INSERT INTO Chips (ChipValue) VALUES (100)")));
        const int logo = int(m_db->insert(QStringLiteral("INSERT INTO Logos (LogoName) VALUES ('Club')")));
        for (int g : m_games) {
            m_db->exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player, Dealer) VALUES (?, ?, 0)"), {g, player});
            m_db->exec(QStringLiteral("INSERT INTO DealersGame (ID_Game, ID_Dealer) VALUES (?, ?)"), {g, dealer});
            m_db->exec(QStringLiteral("INSERT INTO Seats (ID_Game, ID_Player, Seat, Table_Nr) VALUES (?, ?, 1, 1)"), {g, player});
            m_db->exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time) VALUES (?, 1, '1', '00:20:00')"), {g});
            m_db->exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points) VALUES (?, 1, 10)"), {g});
            m_db->exec(QStringLiteral("INSERT INTO ChipsGame (ID_Chip, ID_Game, ShowChip) VALUES (?, ?, 1)"), {chip, g});
            m_db->exec(QStringLiteral("INSERT INTO LogosGame (ID_Logo, ID_Game) VALUES (?, ?)"), {logo, g});
            m_db->exec(QStringLiteral("INSERT INTO Payment (ID_Game, ID_Player, BuyIn) VALUES (?, ?, 10.0)"), {g, player});
            // Mail rows are written for each game too. Their tables are outside kPerGameTables, so
            // the expected dump after a delete still contains them.
            m_db->exec(QStringLiteral("INSERT INTO Mails (ID_Mail_Server, ID_Game, Name) VALUES ('m1', ?, 'Berg')"), {g});
            m_db->exec(QStringLiteral("INSERT INTO MailTexte (ID_Game, Mail_Layout, Subject) VALUES (?, 0, 'Hallo')"), {g});
        }
    }
    // Flattens a row to "Table|v1|v2|...". Null cells are written as NULL rather than through
    // toString, so the dump keeps track of which cells are null.
    static QString rowText(const QString& table, const QSqlRecord& r)
    {
        QStringList cells{table};
        for (int i = 0; i < r.count(); ++i)
            cells << (r.isNull(i) ? QStringLiteral("NULL") : r.value(i).toString());
        return cells.join(QLatin1Char('|'));
    }
    // Every row of every table as "Table|v1|v2|...".
    QStringList dump()
    {
        QStringList out;
        // sqlite_sequence is SQLite's own table of AUTOINCREMENT counters, not data of the
        // program, so it is left out of the comparison.
        for (const auto& t : m_db->rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name"))) {
            const QString table = t.value(0).toString();
            for (const QSqlRecord& r : m_db->rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
                out << rowText(table, r);
        }
        // Sorting makes the comparison independent of the order in which SQLite returns rows.
        out.sort();
        return out;
    }
    // The rows of `games` in the per-game tables.
    QStringList rowsOf(const QList<int>& games)
    {
        QStringList out;
        for (const QString& table : kPerGameTables)
            for (int g : games)
                for (const QSqlRecord& r : m_db->rows(QStringLiteral("SELECT * FROM %1 WHERE ID_Game = ?").arg(table), {g}))
                    out << rowText(table, r);
        out.sort();
        return out;
    }
    static QList<int> listed(TfrmGamesMgmt& w)
    {
        QList<int> ids;
        for (int r = 0; r < w.freGames->RowCount(); ++r)
            ids << w.freGames->GameIdAt(r);
        return ids;
    }
    // Clears the selection and then selects whole rows by game id. The result is therefore the
    // same whatever order the list is sorted in.
    static void select(TfrmGamesMgmt& w, const QList<int>& ids)
    {
        auto* sel = w.freGames->vtGames->selectionModel();
        sel->clearSelection();
        for (int r = 0; r < w.freGames->RowCount(); ++r)
            if (ids.contains(w.freGames->GameIdAt(r)))
                sel->select(w.freGames->vtGames->model()->index(r, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_db = &m_folder->openDatabase()->db();
        fillEveryTable();
    }
    void cleanup()
    {
        m_db = nullptr;
        m_folder.reset();
    }

    void deletingTwoRemovesExactlyTheirRows()
    {
        // Taken before the window opens, so the expected state is this dump minus exactly the rows
        // of the two deleted games.
        const QStringList before = dump();
        const QStringList gone = rowsOf({m_games[0], m_games[2]});
        // Two games in nine per-game tables with one row each gives 2 × 9 = 18.
        QCOMPARE(gone.size(), 18);
        // The script answers Yes to the confirmation, so the click goes on to the deletion.
        MsgDialogScript dialogs(mrYes);
        TfrmGamesMgmt w;
        w.show();
        QCOMPARE(listed(w), (QList<int>{m_games[2], m_games[1], m_games[0]})); // newest first
        // The button stays disabled until a row is selected. It is disabled again once the deleted
        // rows have left the list.
        QVERIFY(!w.bbnDelete->isEnabled());
        select(w, {m_games[0], m_games[2]});
        QVERIFY(w.bbnDelete->isEnabled());
        w.bbnDelete->click();
        // Exactly one dialog, the confirmation. An error would have added a second one.
        QCOMPARE(dialogs.requests().size(), 1);
        // removeOne drops one copy per deleted row, so a matching row from a surviving game is not
        // removed as well.
        QStringList expected = before;
        for (const QString& row : gone)
            expected.removeOne(row);
        QCOMPARE(dump(), expected); // mails, mail texts, series, master lists and catalogues stay
        QCOMPARE(listed(w), QList<int>{m_games[1]});
        QVERIFY(!w.bbnDelete->isEnabled());
    }

    // One run per per-game table, so a failure is tried at each single DELETE.
    void failureAtAnyStepLeavesEverything_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString& t : kPerGameTables)
            QTest::newRow(qPrintable(t)) << t;
    }
    void failureAtAnyStepLeavesEverything()
    {
        QFETCH(QString, table);
        const QStringList before = dump();
        MsgDialogScript dialogs(mrYes);
        TfrmGamesMgmt w;
        w.show();
        select(w, {m_games[0], m_games[1]});
        // Throws before the DELETE of the chosen table runs. The trailing space in the prefix
        // stops a table name from matching a longer one that starts with it, such as Games against
        // GamesFilter.
        m_db->beforeExec = [table](const QString& sql) {
            if (sql.startsWith(QStringLiteral("DELETE FROM %1 ").arg(table)))
                throw DbError(QStringLiteral("disk I/O error"));
        };
        w.bbnDeleteClick();
        // Reset before dumping, so the check's own SELECTs are not caught by the hook.
        m_db->beforeExec = nullptr;
        // Even when the DELETEs on other tables already ran, nothing may remain changed, so the
        // whole deletion has to be undone.
        QCOMPARE(dump(), before);
        // Two dialogs: the confirmation and then the error message. The error text joins a fixed
        // prefix, the word Turniere and the database's own message.
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests().at(1).text,
                 QStringLiteral("Änderungen konnten nicht gespeichert werden: Turniere\ndisk I/O error"));
        // After the failure the list still shows all three games.
        QCOMPARE(listed(w).size(), 3); // the list keeps its content
    }

    void noOrClosingTheBoxDeletesNothing_data()
    {
        QTest::addColumn<int>("answer");
        // No, a closed box (Cancel) and no result at all are all treated as a refusal.
        QTest::newRow("No") << int(mrNo);
        QTest::newRow("box closed") << int(mrCancel);
        QTest::newRow("no result") << int(mrNone);
    }
    void noOrClosingTheBoxDeletesNothing()
    {
        QFETCH(int, answer);
        const QStringList before = dump();
        MsgDialogScript dialogs(answer);
        TfrmGamesMgmt w;
        w.show();
        select(w, {m_games[1]});
        w.bbnDeleteClick();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dump(), before);
    }

    void questions()
    {
        MsgDialogScript dialogs(mrNo);
        TfrmGamesMgmt w;
        w.show();
        const QString warning = QStringLiteral("\r\n\r\nAuch alle zugehörigen Daten wie Sitzverteilung, gemeldete Spieler,\r\n"
                                               "Blind-Struktur, Turnier-Ergebnisse etc. werden gelöscht!");
        // With all three games selected, the caption is the plural one and the text carries the
        // count. mrNo keeps every game, so the second call still finds the third game.
        select(w, m_games);
        w.bbnDeleteClick();
        select(w, {m_games[2]});
        w.bbnDeleteClick();
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Mehrere Turniere löschen"));
        QCOMPARE(dialogs.requests()[0].text, QStringLiteral("Sollen die 3 Turniere wirklich gelöscht werden?") + warning);
        QCOMPARE(dialogs.requests()[0].type, mtWarning);
        // A warning with exactly Yes and No in that order.
        QCOMPARE(dialogs.requests()[0].buttons, (QList<TMsgDlgBtn>{mbYes, mbNo}));
        QCOMPARE(dialogs.requests()[1].caption, QStringLiteral("Ein Turnier löschen"));
        QCOMPARE(dialogs.requests()[1].text, QStringLiteral("Soll das Turnier wirklich gelöscht werden?") + warning);
    }

    void openSetsAfterwards_data()
    {
        // -1 stands for no saved set.
        QTest::addColumn<int>("saved"); // index into the games, -1 for none
        QTest::addColumn<bool>("hiddenBySearch");
        QTest::addColumn<bool>("survives");
        QTest::newRow("deleted") << 0 << false << false;
        QTest::newRow("surviving") << 1 << false << true;
        QTest::newRow("surviving, hidden by the search") << 1 << true << true;
        QTest::newRow("none") << -1 << false << false;
    }
    void openSetsAfterwards()
    {
        QFETCH(int, saved);
        QFETCH(bool, hiddenBySearch);
        QFETCH(bool, survives);
        MsgDialogScript dialogs(mrYes);
        TfrmGamesMgmt w;
        // With no saved set, id is -1, and survives is false in that row, so both getters are
        // expected to give -1.
        const int id = saved < 0 ? -1 : m_games[saved];
        // The main-event and single-table saved ids are set to the same value, so both getters are
        // checked against the same expectation.
        w.FSavedID_Game = id;
        w.FSavedID_GameSingle = id;
        w.show();
        // Game 0 is always the one deleted. In the "deleted" row it is also the saved set, so the
        // getters must give -1.
        select(w, {m_games[0]});
        w.bbnDeleteClick();
        // A search that hides the surviving game from the list must not make its saved id
        // disappear.
        if (hiddenBySearch) {
            w.freGames->SetSearchText(1, QStringLiteral("Drittes"));
            QCOMPARE(listed(w), QList<int>{m_games[2]});
        }
        QCOMPARE(w.GetMainID(), survives ? id : -1);
        QCOMPARE(w.GetSingleID(), survives ? id : -1);
    }

    void search_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QList<int>>("expected"); // indexes into the games, newest first
        QTest::newRow("year and month") << "2023-05" << "" << "" << QList<int>{0};
        // "es" occurs in Erstes, Zweites, Drittes and Ost_West. With the series Liga required as
        // well, only games 2 and 0 remain.
        QTest::newRow("name and series together") << "" << "es" << "Liga" << QList<int>{2, 0};
        QTest::newRow("name matching, series not") << "" << "Zweites" << "Liga" << QList<int>{};
        // "i" occurs in Liga. Game 1 has no series, so a series search leaves it out.
        QTest::newRow("series never lists games without") << "" << "" << "i" << QList<int>{2, 0};
        QTest::newRow("double quote") << "" << "\"" << "" << QList<int>{3};
        // As a LIKE wildcard, "%" would match all six names. The single hit shows it is matched as
        // a plain character; the same holds for "_" in the next row.
        QTest::newRow("percent matches itself") << "" << "%" << "" << QList<int>{4};
        QTest::newRow("underscore matches itself") << "" << "_" << "" << QList<int>{5};
    }
    void search()
    {
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QString, series);
        QFETCH(QList<int>, expected);
        // Three more games whose names hold characters special to SQL strings and LIKE patterns.
        // They get indexes 3, 4 and 5 and are older than the first three.
        m_games << addGame("Das \"Große\"", "2022-01-01", QVariant()) << addGame("100% Spaß", "2021-01-01", QVariant())
                << addGame("Ost_West", "2020-01-01", QVariant());
        // Created without an answer: any dialog would be recorded, and the test requires none to
        // appear.
        MsgDialogScript dialogs;
        TfrmGamesMgmt w;
        w.show();
        w.freGames->SetSearchText(0, date);
        w.freGames->SetSearchText(1, name);
        w.freGames->SetSearchText(2, series);
        w.freGames->FindGames();
        QList<int> ids;
        for (int i : expected)
            ids << m_games[i];
        QCOMPARE(listed(w), ids);
        QVERIFY(dialogs.requests().isEmpty());
        QVERIFY(w.freGames->bbnReset->isEnabled());
        // Reset drops every search text, so all six games are listed again.
        w.freGames->bbnResetClick();
        QCOMPARE(listed(w).size(), 6);
    }

    void eachShowStartsNewestFirst()
    {
        TfrmGamesMgmt w;
        w.show();
        // HeaderClick(0) turns the date sort to ascending, oldest first.
        w.freGames->HeaderClick(0);
        QCOMPARE(listed(w), (QList<int>{m_games[0], m_games[1], m_games[2]}));
        w.hide();
        // Showing the window again resets the order to newest first, even after the ascending
        // sort.
        w.show();
        QCOMPARE(listed(w), (QList<int>{m_games[2], m_games[1], m_games[0]}));
    }

    void deleterTouchesNoPresetsOrOtherTables()
    {
        // Rows stored under this id are counted before the deletion and must be unchanged after
        // every game is deleted.
        const int presets = m_db->value(QStringLiteral("SELECT COUNT(*) FROM Blinds WHERE ID_Game = 999999999")).toInt();
        // Called directly, without the window or a confirmation.
        GamesDeleter::DeleteGames(*m_db, m_games);
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM Games")).toInt(), 0);
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM Blinds WHERE ID_Game = 999999999")).toInt(), presets);
        // Mails and MailTexte keep their three rows each, one per game, even though every game is
        // gone.
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM Mails")).toInt(), 3);
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM MailTexte")).toInt(), 3);
        QVERIFY(!GamesDeleter::GameExists(*m_db, m_games[0]));
        // -1 is never reported as an existing game.
        QVERIFY(!GamesDeleter::GameExists(*m_db, -1));
    }
};

QTEST_MAIN(TestGamesMgmt)
#include "tst_gamesmgmt.moc"
