/*
 * Tests GameStore, which maps GameData to a row of Games and its series to a row of GamesFilter.
 * Each test opens its own database in a test program folder. The fixed kToday stands in for the
 * current date whenever the store has to fill one in. The tests cover reading back what insertNew
 * wrote, the defaults for missing fields, updates that leave seat and counter columns alone,
 * copying a game from a template with its blind levels, rankings, chips, logos and mail texts, and
 * a copy that fails partway leaving nothing behind.
 */
#include "core/dmbrelvantix.h"
#include "setup/blinds/blindstructure.h"
#include "setup/games/gamestore.h"
#include "support/testprogramfolder.h"

#include <QSqlRecord>
#include <QtTest>

namespace {
// Passed to the store so that any date it fills in can be compared exactly.
const QDate kToday(2026, 12, 13);

// Prices are comma-decimal text. The series name holds double quotes, to check that it survives
// quoting on the way in and out.
GameData sample()
{
    GameData d;
    d.name = QStringLiteral("Winter Cup");
    d.date = QDate(2024, 11, 30);
    d.series = QStringLiteral("Liga \"Nord\"");
    d.buyInPrice = QStringLiteral("12,50");
    d.buyIn = QStringLiteral("5000");
    d.reBuyPrice = QStringLiteral("10,00");
    d.reBuy = QStringLiteral("3000");
    d.addOnPrice = QStringLiteral("5,00");
    d.addOn = QStringLiteral("2000");
    return d;
}

// Counts one game's rows in a table whose name is put straight into the SQL.
int count(Db& db, const QString& table, int game)
{
    return db.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_Game = ?").arg(table), {game}).toInt();
}
}

class TestGameStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createAndReadBack()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        GameStore store(db);
        const int id = store.insertNew(sample(), kToday);
        QVERIFY(id > 0);

        const auto raw = db.one(QStringLiteral("SELECT * FROM Games WHERE ID_Game = ?"), {id});
        QVERIFY(raw);
        QCOMPARE(raw->value("Name_Tournament").toString(), QStringLiteral("Winter Cup"));
        QCOMPARE(raw->value("Datum").toString(), QStringLiteral("2024-11-30"));
        QCOMPARE(raw->value("BuyInPrice").toString(), QStringLiteral("12,50"));
        QCOMPARE(raw->value("BuyIn").toInt(), 5000);
        QCOMPARE(raw->value("AddOnPrice").toString(), QStringLiteral("5,00"));
        // GameData carries no seat count here, yet insertNew stores 10 seats.
        QCOMPARE(raw->value("MaxSeats").toInt(), 10);
        // The sample never sets showPrices or pricePoint, so both stay NULL, and load reads the
        // NULL as false.
        QVERIFY(raw->isNull("ShowPrices"));
        QVERIFY(raw->isNull("PricePoint"));
        // The series lives in GamesFilter, and Games only refers to it through Filter. The name
        // read back keeps its quotes.
        const auto series = db.one(QStringLiteral("SELECT FilterName FROM GamesFilter WHERE Filter_ID = ?"),
                                   {raw->value("Filter")});
        QVERIFY(series);
        QCOMPARE(series->value(0).toString(), QStringLiteral("Liga \"Nord\""));

        const auto loaded = store.load(id);
        QVERIFY(loaded);
        QCOMPARE(loaded->name, sample().name);
        QCOMPARE(loaded->date, QDate(2024, 11, 30));
        QCOMPARE(loaded->series, sample().series);
        QCOMPARE(loaded->reBuyPrice, QStringLiteral("10,00"));
        QCOMPARE(loaded->reBuy, QStringLiteral("3000"));
        QVERIFY(!loaded->showPrices);
        // An id with no row gives an empty result, not a default GameData.
        QVERIFY(!store.load(id + 100));
    }

    void newGameWithoutDateOrSeries()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        GameStore store(db);
        GameData d;
        d.name = QStringLiteral("Freitag");
        // A series of spaces only counts as none: Filter stays NULL and no GamesFilter row is
        // created.
        d.series = QStringLiteral("   ");
        d.showPrices = true;
        d.pricePoint = false;
        const int id = store.insertNew(d, kToday);
        const auto raw = db.one(QStringLiteral("SELECT Datum, Filter, BuyIn, ShowPrices, PricePoint FROM Games WHERE ID_Game = ?"), {id});
        // A game with no date gets the today passed in.
        QCOMPARE(raw->value(0).toString(), QStringLiteral("2026-12-13"));
        QVERIFY(raw->isNull(1));
        // An empty buy-in text is stored as NULL, not as 0.
        QVERIFY(raw->isNull(2));
        // Explicitly set, true and false are stored as 1 and 0, while the unset sample fields
        // above stayed NULL.
        QCOMPARE(raw->value(3).toInt(), 1);
        QCOMPARE(raw->value(4).toInt(), 0);
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM GamesFilter")).toInt(), 0);
    }

    void updateKeepsSeatsAndCounters()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        GameStore store(db);
        const int id = store.insertNew(sample(), kToday);
        // These columns are written outside GameData, so update must leave them as they are.
        db.exec(QStringLiteral("UPDATE Games SET MaxSeats = 8, ReBuyCount = 4, AddOnCount = 2 WHERE ID_Game = ?"), {id});

        GameData d = *store.load(id);
        d.name = QStringLiteral("Winter Cup II");
        // Series names are matched case-sensitively, so this creates a second series instead of
        // renaming the first.
        d.series = QStringLiteral("liga \"nord\""); // another case is another series
        d.buyInPrice = QStringLiteral("20,00");
        d.showPrices = true;
        d.pricePoint = true;
        store.update(id, d, kToday);

        const auto raw = db.one(QStringLiteral("SELECT * FROM Games WHERE ID_Game = ?"), {id});
        QCOMPARE(raw->value("Name_Tournament").toString(), QStringLiteral("Winter Cup II"));
        QCOMPARE(raw->value("BuyInPrice").toString(), QStringLiteral("20,00"));
        QCOMPARE(raw->value("MaxSeats").toInt(), 8);
        QCOMPARE(raw->value("ReBuyCount").toInt(), 4);
        QCOMPARE(raw->value("ShowPrices").toInt(), 1);
        QCOMPARE(store.seriesNames(), (QStringList{"Liga \"Nord\"", "liga \"nord\""}));
        // Counters are read back as text: 4 reads as "4".
        QCOMPARE(store.load(id)->reBuyCount, QStringLiteral("4"));
        // A counter never written reads as the empty text, not as "0".
        db.exec(QStringLiteral("UPDATE Games SET AddOnCount = NULL WHERE ID_Game = ?"), {id});
        QCOMPARE(store.load(id)->addOnCount, QString());

        // The same name again finds the existing series.
        const auto before = store.seriesId(QStringLiteral("Liga \"Nord\""));
        // seriesId trims surrounding spaces and finds the existing series rather than adding a
        // third.
        QCOMPARE(store.seriesId(QStringLiteral("  Liga \"Nord\"  ")), before);
        QCOMPARE(store.seriesNames().size(), 2);
    }

    void copyFromTemplate()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        GameStore store(db);
        GameData t = sample();
        t.showPrices = true;
        t.pricePoint = true;
        const int templ = store.insertNew(t, kToday);
        // Of these three values, the copy must keep MaxSeats but not the counters or LastLevel.
        db.exec(QStringLiteral("UPDATE Games SET MaxSeats = 9, ReBuyCount = 7, LastLevel = 5 WHERE ID_Game = ?"), {templ});
        BlindStructure blinds;
        // The preset structure has 27 levels, which the copy must carry over.
        blinds.Load(db, csPresetBlindsID);
        blinds.Save(db, templ);
        for (int place = 1; place <= 10; ++place)
            db.exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points, WinPercent) VALUES (?, ?, ?, ?)"),
                    {templ, place, 100 - place, QStringLiteral("5,5")});
        for (int chip = 1; chip <= 4; ++chip)
            db.exec(QStringLiteral("INSERT INTO ChipsGame (ID_Game, ID_Chip, ShowChip) VALUES (?, ?, 1)"), {templ, chip});
        db.exec(QStringLiteral("INSERT INTO LogosGame (ID_Game, ID_Logo) VALUES (?, 3)"), {templ});
        for (int layout = 0; layout < 3; ++layout)
            db.exec(QStringLiteral("INSERT INTO MailTexte (ID_Game, Mail_Layout, Subject, Body) VALUES (?, ?, ?, ?)"),
                    {templ, layout, QStringLiteral("Betreff %1").arg(layout), QByteArray("{\\rtf1 x}")});
        // A stray row without a game must stay where it is.
        db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level) VALUES (NULL, 1, '1')"));
        // Registrations belong to the template game only and must not be copied.
        db.exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player) VALUES (?, 1)"), {templ});

        // The copy is a new row, so its id is higher than the template's.
        const int copy = store.copyFromTemplate(templ, kToday);
        QVERIFY(copy > templ);
        const auto raw = db.one(QStringLiteral("SELECT * FROM Games WHERE ID_Game = ?"), {copy});
        QCOMPARE(raw->value("Name_Tournament").toString(), QStringLiteral("Winter Cup"));
        // The copy is dated today, not with the template's date.
        QCOMPARE(raw->value("Datum").toString(), QStringLiteral("2026-12-13"));
        QCOMPARE(raw->value("MaxSeats").toInt(), 9);
        QCOMPARE(raw->value("BuyInPrice").toString(), QStringLiteral("12,50"));
        QCOMPARE(raw->value("ShowPrices").toInt(), 1);
        QCOMPARE(raw->value("PricePoint").toInt(), 1);
        QVERIFY(raw->isNull("ReBuyCount"));
        QVERIFY(raw->isNull("LastLevel"));
        QCOMPARE(store.load(copy)->series, sample().series);

        // Each level of the copy's structure equals the template's.
        QCOMPARE(BlindStructure::read(db, copy), BlindStructure::read(db, templ));
        QCOMPARE(count(db, "Blinds", copy), 27);
        QCOMPARE(count(db, "Ranking", copy), 10);
        QCOMPARE(count(db, "ChipsGame", copy), 4);
        QCOMPARE(count(db, "LogosGame", copy), 1);
        QCOMPARE(count(db, "MailTexte", copy), 3);
        QCOMPARE(count(db, "PlayersGame", copy), 0);
        // The RTF body is a blob and must arrive byte for byte.
        QCOMPARE(db.value(QStringLiteral("SELECT Body FROM MailTexte WHERE ID_Game = ? AND Mail_Layout = 2"), {copy}).toByteArray(),
                 QByteArray("{\\rtf1 x}"));
        // The template is unchanged and the stray row still has no game.
        QCOMPARE(count(db, "Blinds", templ), 27);
        QCOMPARE(count(db, "Ranking", templ), 10);
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM Blinds WHERE ID_Game IS NULL")).toInt(), 1);
    }

    void copyIsAllOrNothing()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        GameStore store(db);
        const int templ = store.insertNew(sample(), kToday);
        // A template id with no row gives -1 instead of throwing.
        QCOMPARE(store.copyFromTemplate(templ + 50, kToday), -1);
        // Makes the copy fail at its LogosGame insert.
        db.beforeExec = [](const QString& sql) {
            if (sql.contains(QLatin1String("INSERT INTO LogosGame")))
                throw DbError(QStringLiteral("locked"));
        };
        // The DbError reaches the caller instead of being turned into -1.
        QVERIFY_THROWS_EXCEPTION(DbError, store.copyFromTemplate(templ, kToday));
        db.beforeExec = nullptr;
        // Only the template is left in Games, so the partial copy's game row is gone too.
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM Games")).toInt(), 1);
        // No transaction is left open after the failure.
        QCOMPARE(db.transactionDepth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGameStore)
#include "tst_gamestore.moc"
