/*
 * Exercises the SQLite database behind TdmBrelvantix. TestProgramFolder supplies a program folder
 * and opens and closes the data module, and MsgDialogScript records the message dialogs instead of
 * showing them. The tests cover the schema and preset rows of a new file, write-ahead logging and
 * how a close folds the log back, commits that survive a crash, what is reported when the folder
 * is missing or creation fails, nested Transaction rollback, bound values, and that a DbError
 * carries SQLite's own reason. Failures are injected through the static createStatementHook, the
 * Db::beforeExec callback and DbFailure; the hooks are cleared again, so later steps and tests run
 * on a working database.
 */
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/mailsettings.h"
#include "support/dbfailure.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <QtTest>

namespace {
// Returns the SHA-256 of the file's bytes, or an empty array when the file cannot be opened, so a
// missing file never matches the 32-byte hash of a real one.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList columnsOf(Db& db, const QString& table)
{
    QStringList cols;
    for (const QSqlRecord& r : db.rows(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table}))
        cols << r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString();
    return cols;
}
}

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newFileHasTablesAndFirstRunRows()
    {
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        Db& db = folder.openDatabase()->db();
        QVERIFY(db.isOpen());
        // No recorded dialog means opening the new file reported nothing.
        QVERIFY(dialogs.requests().isEmpty());

        QStringList tables;
        for (const QSqlRecord& r : db.rows(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid")))
            tables << r.value(0).toString();
        // The tables appear in creation order, taken from the rowid of sqlite_master, so a
        // reordered or renamed CREATE shows up here; NOT LIKE 'sqlite_%' leaves out SQLite's
        // internal tables.
        QCOMPARE(tables, (QStringList{"Chips", "Blinds", "ChipsGame", "DealersAll", "DealersGame", "Games",
                                      "GamesFilter", "Logos", "LogosGame", "Payment", "PlayersAll", "PlayersGame",
                                      "Ranking", "Seats", "Sounds", "Mails", "MailTexte", "Settings"}));

        QCOMPARE(columnsOf(db, "Games"),
                 (QStringList{"ID_Game INTEGER", "BuyIn INTEGER", "Rebuy INTEGER", "AddOn INTEGER",
                              "Name_Tournament varchar(255)", "Datum varchar(10)", "Filter INTEGER",
                              "BuyInPrice varchar(10)", "ReBuyPrice varchar(10)", "AddOnPrice varchar(10)",
                              "ReBuyCount INTEGER", "AddOnCount INTEGER", "LastLevel INTEGER", "LastTime varchar(10)",
                              "MaxSeats INTEGER", "ShowPrices BOOLEAN", "Duration varchar(10)", "PricePoint BOOLEAN"}));
        QCOMPARE(columnsOf(db, "Seats"),
                 (QStringList{"Record_ID INTEGER", "ID_Game INTEGER", "ID_Dealer INTEGER", "ID_PlayingDealer INTEGER",
                              "ID_Player INTEGER", "Seat INTEGER", "Table_Nr INTEGER"}));
        QCOMPARE(columnsOf(db, "Sounds"), (QStringList{"ID_Sound INTEGER", "Name varchar(100)", "File varchar(100)"}));
        // For the wider tables only the number of columns is pinned.
        QCOMPARE(columnsOf(db, "Mails").size(), 13);
        QCOMPARE(columnsOf(db, "Settings").size(), 18);
        QCOMPARE(columnsOf(db, "Payment").size(), 13);

        // Settings: one row, id 1, password never stored in the clear.
        auto settings = db.rows(QStringLiteral("SELECT * FROM Settings"));
        // A new file holds exactly one Settings row with the preset id, an empty password, mail
        // ports 995, 993 and 587, POP3 on and deletion on IMAP off.
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings[0].value("ID_Setting").toInt(), csPresetSettingsID);
        QCOMPARE(settings[0].value("Password").toString(), QString());
        QVERIFY(!settings[0].isNull("Password")); // the empty text, not NULL
        QCOMPARE(settings[0].value("Mail_In_Port").toInt(), 995);
        QCOMPARE(settings[0].value("IMAP_Port").toInt(), 993);
        QCOMPARE(settings[0].value("SMTP_Port").toInt(), 587);
        QCOMPARE(settings[0].value("EMail_Subject_Filter").toString(), QStringLiteral("Turnier-Anmeldung"));
        QCOMPARE(settings[0].value("EMail_Forname_Filter").toString(), QStringLiteral("Vorname:"));
        QCOMPARE(settings[0].value("EMail_Lines_Filter").toInt(), 1);
        QCOMPARE(settings[0].value("POP3").toInt(), 1);
        QCOMPARE(settings[0].value("IMAP_Delete_Mails").toInt(), 0);

        // Sounds in insertion order, ids 1..13.
        auto sounds = db.rows(QStringLiteral("SELECT ID_Sound, Name, File FROM Sounds ORDER BY ID_Sound"));
        QCOMPARE(sounds.size(), 13);
        // Names and files do not share one numbering: the first sound plays BX-Sound_2.wav and the
        // fourth BX-Sound_3.wav, so only the rows checked here are pinned.
        QCOMPARE(sounds[0].value(1).toString(), QStringLiteral("Schiffshorn"));
        QCOMPARE(sounds[0].value(2).toString(), QStringLiteral("BX-Sound_2.wav"));
        QCOMPARE(sounds[3].value(1).toString(), QStringLiteral("Summer"));
        QCOMPARE(sounds[3].value(2).toString(), QStringLiteral("BX-Sound_3.wav"));
        QCOMPARE(sounds[12].value(0).toInt(), 13);
        QCOMPARE(sounds[12].value(2).toString(), QStringLiteral("BX-Sound_13.wav"));

        // 27 preset levels, ids 1..27, two breaks, rebuys up to the first break.
        auto blinds = db.rows(QStringLiteral("SELECT * FROM Blinds ORDER BY ID_Blind"));
        QCOMPARE(blinds.size(), 27);
        // Each level's id and Nr equal its position, it belongs to csPresetBlindsID and has an
        // empty Ante. Rebuys and add-ons are allowed on the first nine rows, up to and including
        // the first break at index 8.
        for (int i = 0; i < 27; ++i) {
            QCOMPARE(blinds[i].value("ID_Blind").toInt(), i + 1);
            QCOMPARE(blinds[i].value("Nr").toInt(), i + 1);
            QCOMPARE(blinds[i].value("ID_Game").toInt(), csPresetBlindsID);
            QCOMPARE(blinds[i].value("Ante").toString(), QString());
            QVERIFY(!blinds[i].isNull("Ante")); // the empty text, not NULL
            QCOMPARE(blinds[i].value("ReBuy").toInt(), i < 9 ? 1 : 0);
            QCOMPARE(blinds[i].value("AddOn").toInt(), i < 9 ? 1 : 0);
        }
        // The breaks sit at indexes 8 and 18, so the last row, index 26, is level 25: 27 rows
        // minus the two breaks.
        QCOMPARE(blinds[8].value("Level").toString(), QStringLiteral("Pause"));
        QCOMPARE(blinds[8].value("SmallBlind").toString(), QString());
        QVERIFY(!blinds[8].isNull("SmallBlind"));
        QCOMPARE(blinds[18].value("Level").toString(), QStringLiteral("Pause"));
        QCOMPARE(blinds[26].value("Level").toString(), QStringLiteral("25"));
        QCOMPARE(blinds[26].value("Time").toString(), QStringLiteral("00:12:00"));
        QCOMPARE(blinds[26].value("BigBlind").toString(), QStringLiteral("100000"));
        // A new file holds the presets but no game.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Games")).toInt(), 0);
    }

    // The database runs with its write-ahead log beside it, which a clean
    // close folds back: a second start leaves the file byte for byte as it was,
    // also for a file that an earlier version left in the rollback journal.
    void secondStartLeavesFileUnchanged_data()
    {
        QTest::addColumn<bool>("rollbackBefore");
        QTest::newRow("new file") << false;
        QTest::newRow("file left in the rollback journal") << true;
    }
    void secondStartLeavesFileUnchanged()
    {
        QFETCH(bool, rollbackBefore);
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        const QString file = pnDatabase + fnDatabase;
        // SQLite keeps its write-ahead log and shared-memory index beside the database under these
        // suffixes. They exist while the file is open and are gone after a close, which shows that
        // WAL mode is on and that the close folded the log back.
        const QStringList beside{file + QStringLiteral("-wal"), file + QStringLiteral("-shm")};
        Db& db = folder.openDatabase()->db();
        QCOMPARE(db.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        // synchronous 2 is FULL. Together with WAL, this lets commitSurvivesACrash find its row in
        // the copied log.
        QCOMPARE(db.value(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
        db.exec(QStringLiteral("INSERT INTO Games (Name_Tournament) VALUES (?)"), {"Herbst"});
        for (const QString& f : beside)
            QVERIFY2(QFileInfo::exists(f), qPrintable(f));
        folder.closeDatabase();
        for (const QString& f : beside)
            QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
        // Opens the closed file with a separate Db and switches it to DELETE. The program then
        // opens and closes it once, so the switch back to WAL happens before the hash is taken,
        // and the hash check below tests only a plain second start.
        if (rollbackBefore) {
            Db earlier(QStringLiteral("earlier-version"));
            earlier.open(file);
            QCOMPARE(earlier.value(QStringLiteral("PRAGMA journal_mode = DELETE")).toString(), QStringLiteral("delete"));
            earlier.close();
            folder.openDatabase();
            folder.closeDatabase();
        }
        // The hash is taken after a clean close with no -wal beside the file, so any byte written
        // by the next open and close changes it.
        const QByteArray before = fileHash(file);
        QVERIFY(!before.isEmpty());
        folder.openDatabase();
        // The second open still finds the 27 preset levels and the game inserted before, through
        // the global dmBrelvantix.
        QCOMPARE(dmBrelvantix->db().value(QStringLiteral("SELECT count(*) FROM Blinds")).toInt(), 27);
        QCOMPARE(dmBrelvantix->db().value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(),
                 QStringLiteral("Herbst"));
        folder.closeDatabase();
        QCOMPARE(fileHash(file), before);
        for (const QString& f : beside)
            QVERIFY2(!QFileInfo::exists(f), qPrintable(f));
        QVERIFY(dialogs.requests().isEmpty());
    }

    // A commit is on disk when it returns: the files as a crash leaves them
    // (the log not yet folded back) hold it.
    void commitSurvivesACrash()
    {
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        Db& db = folder.openDatabase()->db();
        db.exec(QStringLiteral("INSERT INTO Games (Name_Tournament) VALUES (?)"), {"Winter"});
        const QString file = pnDatabase + fnDatabase;
        QTemporaryDir crashed;
        const QString copy = crashed.filePath(QStringLiteral("crashed.sqlite"));
        // Both files are copied while the connection is still open, before closeDatabase folds the
        // log back. If the commit had not reached the -wal file on disk, the copy would lack the
        // row. The -shm index is not copied, because SQLite rebuilds it from the log when it opens
        // the copy.
        QVERIFY(QFile::copy(file, copy));
        QVERIFY(QFile::copy(file + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        folder.closeDatabase();
        // A separate Db object reads the crashed copy, apart from the program's data module.
        Db after(QStringLiteral("after-crash"));
        after.open(copy);
        QCOMPARE(after.value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Winter"));
        after.close();
    }

    void existingContentIsKept()
    {
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        folder.openDatabase()->db().exec(QStringLiteral("INSERT INTO Games (Name_Tournament) VALUES (?)"), {"Herbst"});
        folder.closeDatabase();
        Db& db = folder.openDatabase()->db();
        QCOMPARE(db.value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Herbst"));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Settings")).toInt(), 1);
    }

    void missingFolderReportsTwiceAndRunsUnconnected()
    {
        TestProgramFolder folder(false);
        MsgDialogScript dialogs;
        TdmBrelvantix* dm = folder.openDatabase();
        QVERIFY(!dm->db().isOpen());
        // Exactly two messages, each starting with "Fehler: ". The module is left with a closed Db
        // instead of throwing, and no database file is created.
        QCOMPARE(dialogs.requests().size(), 2);
        for (const auto& r : dialogs.requests())
            QVERIFY2(r.text.startsWith(QStringLiteral("Fehler: ")), qPrintable(r.text));
        QVERIFY(!QFile::exists(pnDatabase + fnDatabase));
    }

    void failedCreationLeavesNoFile()
    {
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        const QString file = pnDatabase + fnDatabase;
        // createStatementHook is static, so it is cleared right after the open, before any check
        // below could end the test and leave it set for later tests.
        TdmBrelvantix::createStatementHook = [](const QString& sql) {
            // Failing on the first Blinds insert breaks creation part-way; the half-built file
            // must not remain.
            if (sql.startsWith(QStringLiteral("INSERT INTO Blinds")))
                throw DbError(QStringLiteral("disk I/O error"));
        };
        folder.openDatabase();
        TdmBrelvantix::createStatementHook = nullptr;
        QVERIFY(!dmBrelvantix->db().isOpen());
        QVERIFY(!QFile::exists(file));
        // The dialog text is "Fehler: " followed by the DbError's text.
        QCOMPARE(dialogs.texts().first(), QStringLiteral("Fehler: disk I/O error"));

        // The next start creates the file cleanly.
        dialogs.clear();
        Db& db = folder.openDatabase()->db();
        QVERIFY(db.isOpen());
        QVERIFY(dialogs.requests().isEmpty());
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Blinds")).toInt(), 27);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Settings")).toInt(), 1);
    }

    void transactionRollsBackOnFailure()
    {
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        Db& db = folder.openDatabase()->db();
        // Throwing from beforeExec makes the statement containing 'boom' fail while both the outer
        // and the inner transaction have done their work.
        db.beforeExec = [](const QString& sql) {
            if (sql.contains(QStringLiteral("'boom'")))
                throw DbError(QStringLiteral("simulated failure"));
        };
        try {
            Transaction tx(db);
            db.exec(QStringLiteral("INSERT INTO Games (Name_Tournament) VALUES (?)"), {"eins"});
            {
                // The inner Transaction nests inside tx. Its commit does not make "zwei" last: the
                // outer rollback undoes both inserts, as the count of 0 below shows.
                Transaction inner(db);
                db.exec(QStringLiteral("INSERT INTO Games (Name_Tournament) VALUES (?)"), {"zwei"});
                inner.commit();
            }
            db.exec(QStringLiteral("SELECT 'boom'"));
            tx.commit();
            QFAIL("the statement hook must throw");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), QStringLiteral("simulated failure"));
        }
        db.beforeExec = nullptr;
        // As the exception unwinds tx without a commit, everything is rolled back and the depth
        // returns to 0.
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Games")).toInt(), 0);

        // Values are bound, never formatted: quotes arrive unchanged.
        const QString tricky = QStringLiteral("O'Neil\"; DROP TABLE Games; --");
        // insert returns the new row's id, used to read back exactly that row. The text with
        // quotes, a semicolon and a comment marker comes back unchanged, and Games is still there.
        const qint64 id = db.insert(QStringLiteral("INSERT INTO Games (Name_Tournament) VALUES (?)"), {tricky});
        QCOMPARE(db.value(QStringLiteral("SELECT Name_Tournament FROM Games WHERE ID_Game = ?"), {id}).toString(), tricky);
    }

    // A failure's reason is SQLite's own text, once, without the words Qt's
    // driver adds ("Unable to fetch row"); the driver's words only where
    // SQLite said nothing.
    void failureGivesSQLiteReason_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reason");
        // DbFailure sets up each named failure on Seats. The "none" row sets up none and fails
        // instead because its placeholder gets no value, which leaves only the driver's words.
        const QString insert = QStringLiteral("INSERT INTO Seats (ID_Game, ID_Player, Seat, Table_Nr) VALUES (1, 1, 1, 1)");
        QTest::newRow("locked") << "locked" << insert << "database is locked";
        QTest::newRow("read-only") << "read-only" << insert << "attempt to write a readonly database";
        QTest::newRow("trigger raises") << "trigger raises" << insert << "disk I/O error";
        QTest::newRow("commit fails") << "commit fails" << insert << "FOREIGN KEY constraint failed";
        QTest::newRow("table missing") << "table missing" << insert << "no such table: Seats";
        QTest::newRow("table damaged") << "table damaged" << insert << "database disk image is malformed";
        QTest::newRow("no SQLite text: the driver's")
            << "none" << "INSERT INTO Seats (ID_Game) VALUES (?)" << "Parameter count mismatch";
    }
    void failureGivesSQLiteReason()
    {
        QFETCH(QString, failure);
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        Db& db = folder.openDatabase()->db();
        // DbFailure::fromName turns the row's name into a kind of failure, applied to the Seats
        // table while fail exists.
        DbFailure fail(db, DbFailure::fromName(failure), QStringLiteral("Seats"));
        QString text;
        try {
            Transaction tx(db);
            db.exec(sql);
            // The failure can come from exec or from commit (the "commit fails" row), so both sit
            // inside the try; if nothing throws, text stays empty and the compare fails.
            tx.commit();
        } catch (const DbError& e) {
            text = e.text();
        }
        QCOMPARE(text, reason);
    }

    // A read that fails after its first rows (a page of the table damaged
    // while the file is open) is a failure with SQLite's reason, never the
    // rows before the damage as if they were all.
    void readFailingAfterItsFirstRowsThrows_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("positional values") << false;
        QTest::newRow("named values") << true;
    }
    void readFailingAfterItsFirstRowsThrows()
    {
        QFETCH(bool, named);
        TestProgramFolder folder;
        MsgDialogScript dialogs;
        Db& db = folder.openDatabase()->db();
        // Two thousand rows make the table large enough that the damaged page can lie after the
        // first rows a read returns.
        constexpr int kPlayers = 2000;
        {
            // One transaction around all inserts keeps the setup to a single commit.
            Transaction tx(db);
            for (int i = 1; i <= kPlayers; ++i)
                db.exec(QStringLiteral("INSERT INTO PlayersAll (PreName, Name, Email) VALUES (?, ?, ?)"),
                        {QStringLiteral("Vorname %1").arg(i), QStringLiteral("Familienname %1").arg(i),
                         QStringLiteral("spieler%1@example.org").arg(i)});
            tx.commit();
        }
        // Only the placeholder is formatted into the SQL; the value 0 is bound by position or by
        // name, so both ways of binding are checked for a failure in mid-read.
        const QString sql = QStringLiteral("SELECT ID_Player, Name FROM PlayersAll WHERE ID_Player > %1 ORDER BY ID_Player")
                                .arg(named ? QStringLiteral(":from") : QStringLiteral("?"));
        auto read = [&] {
            return named ? db.rows(sql, DbNamedParams{{QStringLiteral("from"), 0}}) : db.rows(sql, DbParams{0});
        };
        {
            DbFailure fail(db, DbFailure::PageDamaged, QStringLiteral("PlayersAll"));
            // The first rows lie before the damage.
            QCOMPARE(db.value(QStringLiteral("SELECT Name FROM PlayersAll ORDER BY ID_Player")).toString(),
                     QStringLiteral("Familienname 1"));
            // count starts at -1, so a read that returns any number of rows, even zero, fails the
            // check below.
            int count = -1;
            QString text;
            try {
                count = int(read().size());
            } catch (const DbError& e) {
                text = e.text();
            }
            QVERIFY2(count < 0, qPrintable(QStringLiteral("%1 of %2 rows, no failure").arg(count).arg(kPlayers)));
            QCOMPARE(text, QStringLiteral("database disk image is malformed"));
            // The failed read leaves no transaction open.
            QCOMPARE(db.transactionDepth(), 0);
        }
        // Once fail is out of scope, the same read returns all 2000 rows.
        QCOMPARE(read().size(), kPlayers);
    }

    void openFailureGivesSQLiteReason()
    {
        QTemporaryDir dir;
        Db db(QStringLiteral("test-open"));
        QString text;
        try {
            // The folder in the path does not exist, so SQLite cannot create the file. open
            // reports this by throwing a DbError with SQLite's text, and the Db stays closed.
            db.open(dir.path() + QStringLiteral("/missing folder/brelvantix.sqlite"));
        } catch (const DbError& e) {
            text = e.text();
        }
        QCOMPARE(text, QStringLiteral("unable to open database file"));
        QVERIFY(!db.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
