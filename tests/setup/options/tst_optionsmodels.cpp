// The widget-free parts of the program options: coin captions, the Settings
// row, the preview ledger and the database reset.
#include "core/constants.h"
#include "core/dmbrelvantix.h"
#include "core/iniform.h"
#include "setup/options/coinvalidator.h"
#include "setup/options/databasereset.h"
#include "setup/options/previewledger.h"
#include "setup/options/settingsrow.h"
#include "setup/options/soundcatalogue.h"
#include "support/filecheck.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"
#include "support/testprogramfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
// The files of the database folder, without the log an open connection keeps
// beside the database.
QStringList folderEntries()
{
    // The database folder's files, listed by name only, so the comparisons below are ordered and
    // ignore subfolders.
    QStringList files = QDir(pnDatabase).entryList(QDir::Files, QDir::Name);
    // SQLite in WAL mode keeps the -wal log and -shm index beside an open database. Dropping them
    // makes the listing the same whether or not a connection is open on the file.
    files.removeIf([](const QString& f) { return f.endsWith(QLatin1String("-wal")) || f.endsWith(QLatin1String("-shm")); });
    return files;
}

// The bytes of the open database, its log folded into the file first.
QByteArray databaseHash(Db& db, const QString& file)
{
    // The TRUNCATE checkpoint copies every committed page from the -wal log into the main file and
    // empties the log. Without it, a change still held only in the log would be missing from the
    // hash.
    db.value(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return fileHash(file);
}

// A TIniForm the test can create directly. Its LocalizeForm does nothing, so the clock fields can
// be set by hand and read back through PreviewLedger.
class Window : public TIniForm {
public:
    void LocalizeForm() override {}
};
}

// QTest::addColumn and QFETCH can only carry types known to the meta-type system, so both enum
// types used as data columns are declared here.
Q_DECLARE_METATYPE(QValidator::State)
Q_DECLARE_METATYPE(DatabaseReset::Step)

class TestOptionsModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows give the accepted shape of a coin caption: digits, at most one comma with at least
    // one digit before it, and at most two digits after it. Only a trailing comma is Intermediate,
    // because typing may go on; an empty field is Acceptable.
    void coinCaptions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QValidator::State>("state");
        QTest::newRow("one decimal") << "12,5" << QValidator::Acceptable;
        QTest::newRow("two decimals") << "12,50" << QValidator::Acceptable;
        QTest::newRow("whole number") << "12" << QValidator::Acceptable;
        QTest::newRow("empty") << "" << QValidator::Acceptable;
        QTest::newRow("comma last, decimals may follow") << "12," << QValidator::Intermediate;
        QTest::newRow("third decimal") << "12,501" << QValidator::Invalid;
        QTest::newRow("second comma") << "1,2,3" << QValidator::Invalid;
        QTest::newRow("comma first") << ",5" << QValidator::Invalid;
        QTest::newRow("letter") << "1a" << QValidator::Invalid;
        QTest::newRow("point") << "12.5" << QValidator::Invalid;
    }
    void coinCaptions()
    {
        QFETCH(QString, text);
        QFETCH(QValidator::State, state);
        CoinValidator v;
        // The cursor is put at the end of the text, as if the user had just typed it all.
        int pos = int(text.size());
        QCOMPARE(v.validate(text, pos), state);
    }

    // Each row gives what is entered and what must be stored. An empty port text must become SQL
    // NULL, and the POP3 flag must be stored as 1 for true and 0 for false.
    void settingsRowRoundTrip_data()
    {
        QTest::addColumn<QString>("smtpPort");
        QTest::addColumn<bool>("pop3");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QVariant>("storedSmtp");
        QTest::addColumn<int>("storedPop3");
        QTest::addColumn<int>("storedLines");
        QTest::newRow("empty SMTP port is NULL, POP3, one line") << "" << true << 1 << QVariant() << 1 << 1;
        QTest::newRow("port and IMAP, two lines") << "2525" << false << 2 << QVariant(2525) << 0 << 2;
    }
    void settingsRowRoundTrip()
    {
        QFETCH(QString, smtpPort);
        QFETCH(bool, pop3);
        QFETCH(int, lines);
        QFETCH(QVariant, storedSmtp);
        QFETCH(int, storedPop3);
        QFETCH(int, storedLines);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        SettingsRow r = SettingsRow::Load(db);
        // The test folder's database starts with a Settings row whose incoming mail port is 995,
        // which Load must report.
        QCOMPARE(r.Mail_In_Port, std::optional<int>(995));
        r.Username = QStringLiteral("anmeldung@club.example");
        // PortFromText turns "" into an empty optional, stored as NULL, and "2525" into 2525.
        r.SMTP_Port = SettingsRow::PortFromText(smtpPort);
        r.POP3 = pop3;
        r.EMail_Lines_Filter = lines;
        r.EMail_Name_Filter = QStringLiteral("Name:");
        r.Save(db);
        // The stored columns are read directly with SQL, so the check does not depend on Load
        // undoing its own mapping.
        const auto row = db.one(QStringLiteral("SELECT * FROM Settings WHERE ID_Setting = 1"));
        QVERIFY(row);
        QCOMPARE(row->value("SMTP_Port").isNull(), !storedSmtp.isValid());
        if (storedSmtp.isValid())
            QCOMPARE(row->value("SMTP_Port").toInt(), storedSmtp.toInt());
        QCOMPARE(row->value("POP3").toInt(), storedPop3);
        QCOMPARE(row->value("EMail_Lines_Filter").toInt(), storedLines);
        // A NULL and an empty text both read as an empty QString here, so either passes.
        QCOMPARE(row->value("Password").toString(), QString());
        const SettingsRow back = SettingsRow::Load(db);
        QCOMPARE(back.Username, r.Username);
        QCOMPARE(back.SMTP_Port, r.SMTP_Port);
        QCOMPARE(back.POP3, pop3);
        QCOMPARE(back.EMail_Lines_Filter, lines);
        QCOMPARE(back.EMail_Name_Filter, QStringLiteral("Name:"));
        // A second Save must update the one row rather than add another, so the table keeps
        // exactly one row.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Settings")).toInt(), 1);
    }

    void missingSettingsRowIsWrittenAsRowOne()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        // With the table empty, Save cannot find the row it would update.
        db.exec(QStringLiteral("DELETE FROM Settings"));
        SettingsRow r;
        r.Username = QStringLiteral("neu");
        r.Save(db);
        const auto rows = db.rows(QStringLiteral("SELECT ID_Setting, Username FROM Settings"));
        QCOMPARE(rows.size(), 1);
        // The row written in its place takes the key 1, the same key the roundtrip test reads.
        QCOMPARE(rows[0].value(0).toInt(), 1);
        QCOMPARE(rows[0].value(1).toString(), QStringLiteral("neu"));
    }

    void failedSettingsWriteLeavesTheRowAsItWas()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        db.exec(QStringLiteral("DELETE FROM Settings"));
        // The hook fails any statement beginning with "UPDATE Settings". With the table empty,
        // Save inserts a row first, so the failure comes after that insert has run.
        db.beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE Settings")))
                throw DbError(QStringLiteral("disk full"));
        };
        SettingsRow r;
        r.Username = QStringLiteral("neu");
        QVERIFY_THROWS_EXCEPTION(DbError, r.Save(db));
        // The hook is cleared before counting, or later statements would run through it too.
        db.beforeExec = nullptr;
        // The inserted row went with the rollback.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Settings")).toInt(), 0);
    }

    void soundFileWithoutRowKeepsItsFile()
    {
        TestProgramFolder folder;
        SoundCatalogue sounds;
        sounds.Load(folder.openDatabase()->db());
        // Names and files map both ways for rows in the Sounds table; there are 13 of them here.
        QCOMPARE(sounds.NameFor(QStringLiteral("BX-Sound_13.wav")), QStringLiteral("Horn"));
        QCOMPARE(sounds.FileOf(QStringLiteral("Horn")), QStringLiteral("BX-Sound_13.wav"));
        QCOMPARE(sounds.Names().size(), 13);
        // A file the INI names without a row is offered as itself and given back unchanged.
        QCOMPARE(sounds.NameFor(QStringLiteral("eigener.wav")), QStringLiteral("eigener.wav"));
        QCOMPARE(sounds.FileOf(QStringLiteral("eigener.wav")), QStringLiteral("eigener.wav"));
        QCOMPARE(sounds.Names().size(), 14);
        // A name that is neither a row nor a file already offered gives an empty string.
        QCOMPARE(sounds.FileOf(QStringLiteral("gibt es nicht")), QString());
    }

    void ledgerGivesBackOnlyWhatChanged()
    {
        PreviewLedger ledger;
        // Begin records what the main clock showed before any preview: the value each box starts
        // from.
        ledger.Begin(PreviewLedger::MainClock, {{"cbMainBack", qint64(0)}, {"cbBlind", "a.wav"}, {"Monitor", 1}});
        ledger.Sent(PreviewLedger::MainClock, "cbMainBack", qint64(0xFF));
        ledger.Sent(PreviewLedger::MainClock, "cbBlind", "b.wav");
        // After this, cbBlind's last value equals its starting value, so it is left out of
        // Restores.
        ledger.Sent(PreviewLedger::MainClock, "cbBlind", "a.wav"); // chosen back
        ledger.Sent(PreviewLedger::MainClock, "Monitor", 0);
        // No Begin for the single clock: nothing goes back to it.
        ledger.Sent(PreviewLedger::SingleClock, "cbMainBackSingle", qint64(0xFF));
        // Only options whose last sent value differs from their Begin value come back, each with
        // its Begin value. The list comparison is ordered, so Restores must give Monitor before
        // cbMainBack.
        const QList<PreviewLedger::Restore> expected{{PreviewLedger::MainClock, "Monitor", 1},
                                                     {PreviewLedger::MainClock, "cbMainBack", qint64(0)}};
        QCOMPARE(ledger.Restores(), expected);
        // Clear drops both the starting values and the sent values.
        ledger.Clear();
        QVERIFY(ledger.Restores().isEmpty());
    }

    void ledgerReadsWhatAClockShows()
    {
        Window clock;
        // Each field feeds one box: clMainBack to cbMainBack, fnSoundNewLevel to cbBlind, and
        // MonitorTimer to Monitor.
        clock.clMainBack = 0x123456;
        clock.fnSoundNewLevel = QStringLiteral("x.wav");
        clock.MonitorTimer = 1;
        clock.clMenuBackSingle = 0xABCDEF;
        const auto main = PreviewLedger::MainClockOptions(clock);
        QCOMPARE(main.value("cbMainBack").toLongLong(), 0x123456);
        QCOMPARE(main.value("cbBlind").toString(), QStringLiteral("x.wav"));
        QCOMPARE(main.value("Monitor").toInt(), 1);
        // The main clock offers 13 boxes and the single clock 11.
        QCOMPARE(main.size(), 13);
        const auto single = PreviewLedger::SingleClockOptions(clock);
        QCOMPARE(single.value("cbMenuBackSingle").toLongLong(), 0xABCDEF);
        QCOMPARE(single.size(), 11);
        // The box with the Single suffix belongs to the single clock; the same name without it
        // belongs to the main clock.
        QCOMPARE(PreviewLedger::ClockOfBox("cbBlindSingle"), PreviewLedger::SingleClock);
        QCOMPARE(PreviewLedger::ClockOfBox("cbBlind"), PreviewLedger::MainClock);
    }

    void resetBuildsAFreshFileAndKeepsTheOld()
    {
        TestProgramFolder folder;
        TdmBrelvantix* dm = folder.openDatabase();
        Db& db = dm->db();
        TestGame("Alt").add(db);
        // The old file loses its Settings row, so a row with ID_Setting 1 after the reset can only
        // have come from the fresh file.
        db.exec(QStringLiteral("DELETE FROM Settings"));
        const QString file = dm->databaseFile();
        // The hash is taken after the log has been folded in, so it covers every committed change
        // that the backup must keep.
        const QByteArray before = databaseHash(db, file);
        // A fixed run time makes the backup name predictable.
        const QDateTime now(QDate(2026, 12, 13), QTime(18, 5, 7));

        DatabaseReset reset;
        const DatabaseReset::Result r = reset.Run(db, file, now);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The backup is named after the database file, followed by the run time written as
        // yyyyMMdd-HHmmss and then ".bak". For example, the time part of 18:05:07 becomes 180507.
        QCOMPARE(r.backupFile, file + QStringLiteral(".20261213-180507.bak"));
        // The backup holds exactly the old file's bytes.
        QCOMPARE(fileHash(r.backupFile), before);
        QCOMPARE(folderEntries(), (QStringList{fnDatabase, fnDatabase + ".20261213-180507.bak"}));
        // The same Db object now reads the new file.
        QVERIFY(db.isOpen());
        // sqlite_sequence is SQLite's own table for AUTOINCREMENT keys, so it is left out of the
        // count of the schema's 18 tables.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> "
                                         "'sqlite_sequence'")).toInt(), 18);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Games")).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT ID_Setting FROM Settings")).toInt(), 1);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Sounds")).toInt(), 13);
        // The fresh file holds no games, but it does hold 13 sounds and the 27 preset blinds.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Blinds WHERE ID_Game = ?"), {csPresetBlindsID}).toInt(), 27);
    }

    // Every connection of the program on the file is closed, its log folded
    // into the file first, before the new file takes the name: the new file
    // holds nothing of the old one, the backup every committed change, also
    // the one that was only in the log. Both connections read the new file.
    void resetWithASecondConnectionOpen()
    {
        TestProgramFolder folder;
        TdmBrelvantix* dm = folder.openDatabase();
        Db& db = dm->db();
        const QString file = dm->databaseFile();
        TestGame("Alt").add(db);
        // The second connection is given its own name so that it exists beside the program's main
        // one.
        Db second(QStringLiteral("second-connection"));
        second.open(file);
        // With automatic checkpoints off on both connections, the next insert stays in the -wal
        // log and does not reach the main file.
        for (Db* c : {&db, &second})
            c->exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        TestGame("Nur im Log").add(second);
        // This confirms the log really holds data at the moment the reset starts.
        QVERIFY(QFileInfo(file + QStringLiteral("-wal")).size() > 0);
        const QDateTime now(QDate(2026, 12, 13), QTime(20, 0, 0));

        DatabaseReset reset;
        const DatabaseReset::Result r = reset.Run(db, file, now);
        QVERIFY2(r.ok, qPrintable(r.error));
        for (Db* c : {&db, &second}) {
            QVERIFY(c->isOpen());
            QCOMPARE(c->value(QStringLiteral("SELECT count(*) FROM Games")).toInt(), 0);
            QCOMPARE(c->value(QStringLiteral("SELECT count(*) FROM Blinds")).toInt(), 27);
        }
        QCOMPARE(folderEntries(), (QStringList{fnDatabase, fnDatabase + ".20261213-200000.bak"}));

        // The backup alone, without anything beside it, holds both games.
        QVERIFY(!QFileInfo::exists(r.backupFile + QStringLiteral("-wal")));
        // A copy in an unrelated folder has nothing beside it, so the second game can only be read
        // if it is inside the backup file itself.
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath(QStringLiteral("backup.sqlite"));
        QVERIFY(QFile::copy(r.backupFile, copy));
        Db reader(QStringLiteral("backup-reader"));
        reader.open(copy);
        QStringList games;
        for (const QSqlRecord& row : reader.rows(QStringLiteral("SELECT Name_Tournament FROM Games ORDER BY ID_Game")))
            games << row.value(0).toString();
        QCOMPARE(games, (QStringList{"Alt", "Nur im Log"}));
    }

    // A holder the reset cannot close would go on using the old file: another
    // program, or a connection of another thread (only that thread may close
    // it). The reset stops and the program keeps the old file, connected.
    void resetRefusedWhileTheFileIsHeldElsewhere_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("error");
        QTest::newRow("another program") << "program" << "is still open in another program";
        QTest::newRow("another thread") << "thread" << "is open on another thread";
    }
    void resetRefusedWhileTheFileIsHeldElsewhere()
    {
        QFETCH(QString, holder);
        QFETCH(QString, error);
        TestProgramFolder folder;
        TdmBrelvantix* dm = folder.openDatabase();
        Db& db = dm->db();
        const QString file = dm->databaseFile();
        TestGame("Alt").add(db);

        QProcess other;
        std::mutex m;
        std::condition_variable changed;
        bool opened = false;
        bool release = false;
        std::thread thread;
        // The holder is a python3 sqlite3 process. It opens the file, prints the Games count to
        // prove the file is open and readable, then blocks reading stdin until that channel is
        // closed.
        if (holder == QLatin1String("program")) {
            other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            other.start(QStringLiteral("python3"),
                        {QStringLiteral("-c"),
                         QStringLiteral("import sqlite3, sys\n"
                                        "c = sqlite3.connect(sys.argv[1])\n"
                                        "print(c.execute('SELECT count(*) FROM Games').fetchone()[0], flush=True)\n"
                                        "sys.stdin.read()\n"),
                         file});
            // The reset must start only after the other program holds the file. The line "1" is
            // the one game added above.
            QVERIFY(other.waitForReadyRead(30000));
            QCOMPARE(other.readLine().trimmed(), QByteArray("1"));
        } else {
            // The thread opens its own connection and announces it, then keeps it open until the
            // main thread sets release.
            thread = std::thread([&] {
                Db mine(QStringLiteral("other-thread"));
                mine.open(file);
                std::unique_lock lock(m);
                opened = true;
                changed.notify_all();
                changed.wait(lock, [&] { return release; });
            });
            std::unique_lock lock(m);
            // Waiting on opened guarantees the thread's connection exists before Run looks for
            // holders.
            changed.wait(lock, [&] { return opened; });
        }

        DatabaseReset reset;
        // No run time is passed here. The reset is expected to stop before any backup is made.
        const DatabaseReset::Result r = reset.Run(db, file);
        {
            // release is set under the mutex so the thread's wait predicate cannot miss it. The
            // thread is then joined, so its connection is closed before the folder goes away.
            std::lock_guard lock(m);
            release = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
        // Closing stdin ends sys.stdin.read, and the script exits.
        other.closeWriteChannel();
        // In the thread row the process was never started, so it is already NotRunning and there
        // is nothing to wait for.
        if (other.state() != QProcess::NotRunning)
            QVERIFY(other.waitForFinished(30000));

        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(error), qPrintable(r.error));
        QVERIFY(db.isOpen());
        QCOMPARE(db.value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Alt"));
        // A refused reset leaves no backup and no second file behind.
        QCOMPARE(folderEntries(), QStringList{fnDatabase});
    }

    void failedResetLeavesTheOldFileConnected_data()
    {
        // Each row makes one step of the reset throw, from building the new file up to reopening
        // it.
        QTest::addColumn<DatabaseReset::Step>("failing");
        QTest::newRow("creating") << DatabaseReset::Step::Create;
        QTest::newRow("closing") << DatabaseReset::Step::Close;
        QTest::newRow("backing up") << DatabaseReset::Step::Backup;
        QTest::newRow("swapping") << DatabaseReset::Step::Swap;
        QTest::newRow("reopening") << DatabaseReset::Step::Reopen;
    }
    void failedResetLeavesTheOldFileConnected()
    {
        QFETCH(DatabaseReset::Step, failing);
        TestProgramFolder folder;
        TdmBrelvantix* dm = folder.openDatabase();
        Db& db = dm->db();
        TestGame("Alt").add(db);
        const QString file = dm->databaseFile();
        // The hash is taken after a checkpoint, so it can be compared byte for byte after the
        // failed run.
        const QByteArray before = databaseHash(db, file);

        DatabaseReset reset;
        // The hook is called with each step's name and throws only at the chosen step, so every
        // earlier step has already run.
        reset.beforeStep = [failing](DatabaseReset::Step s) {
            if (s == failing)
                throw DbError(QStringLiteral("injected"));
        };
        const DatabaseReset::Result r = reset.Run(db, file);
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains(QLatin1String("injected")));
        QVERIFY(db.isOpen());
        // Whichever step failed, the file at the database path must be byte-identical to the old
        // one and still open, with no backup left beside it.
        QCOMPARE(databaseHash(db, file), before);
        QCOMPARE(folderEntries(), QStringList{fnDatabase});
        QCOMPARE(db.value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Alt"));
    }

    void reopenedFileThatIsNoDatabaseIsUndone()
    {
        // The swap happened but the new file is unusable: the old one comes back.
        TestProgramFolder folder;
        TdmBrelvantix* dm = folder.openDatabase();
        Db& db = dm->db();
        TestGame("Alt").add(db);
        const QString file = dm->databaseFile();
        const QByteArray before = databaseHash(db, file);
        DatabaseReset reset;
        // The hook acts only just before Reopen; it returns early for every other step.
        reset.beforeStep = [&file](DatabaseReset::Step s) {
            if (s != DatabaseReset::Step::Reopen)
                return;
            QFile f(file);
            // Truncate empties the file before the text is written, so what remains at the path is
            // not an SQLite database.
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write("not a database");
        };
        const DatabaseReset::Result r = reset.Run(db, file);
        QVERIFY(!r.ok);
        // Run must report failure and put the old file's exact bytes back at the path.
        QCOMPARE(databaseHash(db, file), before);
        QCOMPARE(folderEntries(), QStringList{fnDatabase});
        QCOMPARE(db.value(QStringLiteral("SELECT Name_Tournament FROM Games")).toString(), QStringLiteral("Alt"));
    }
};

// QTEST_MAIN builds a main that runs each private slot as a test, feeding each one the rows of its
// _data slot. The moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestOptionsModels)
#include "tst_optionsmodels.moc"
