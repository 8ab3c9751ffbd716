// The game the tests build: the rows TestGame writes are the rows it was told,
// so a test that reads a game set up this way reads what it set up.
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "support/gamefixture.h"
#include "support/testprogramfolder.h"

#include <QSqlRecord>
#include <QtTest>

namespace {
// Every row of `sql` as "a|b|c", NULL spelled out.
QStringList rows(Db& db, const QString& sql, const DbParams& params)
{
    QStringList out;
    // Fields follow the SELECT list, so each expected string reads in the query's column order.
    for (const QSqlRecord& r : db.rows(sql, params)) {
        QStringList fields;
        for (int i = 0; i < r.count(); ++i)
            fields << (r.isNull(i) ? QStringLiteral("NULL") : r.value(i).toString());
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}
}

// Each test opens a fresh folder and database of its own, so rows written by one test never reach
// another.
class TestTestGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsAreWrittenAsSet()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        // A game with no setters gives the baseline row: the name "Test" and NULL in every other
        // column checked here.
        const int first = TestGame().add(db);
        const int game = TestGame("Freitag")
                             .date("2024-11-30")
                             .series(7)
                             .maxSeats(9)
                             .set("BuyIn", 1000)
                             .set({{"BuyIn", 5000}, {"BuyInPrice", "10,00"}})
                             .add(db);
        // The next add without a chosen id gets the id after the previous one.
        QCOMPARE(game, first + 1);
        const QString columns = QStringLiteral(
            "SELECT Name_Tournament, Datum, Filter, MaxSeats, BuyIn, BuyInPrice, Rebuy FROM Games WHERE ID_Game = ?");
        QCOMPARE(rows(db, columns, {first}), QStringList{"Test|NULL|NULL|NULL|NULL|NULL|NULL"});
        // A column set twice keeps the last value.
        QCOMPARE(rows(db, columns, {game}), QStringList{"Freitag|2024-11-30|7|9|5000|10,00|NULL"});
        // The id may be chosen.
        QCOMPARE(TestGame("Fest").set("ID_Game", 40).add(db), 40);
    }

    void levelsAreNumberedWithoutTheBreaks()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        // Nr counts every row including breaks, while Level counts only the playing levels. The
        // pause is Nr 2 with Level "Pause", and the second level is Nr 3, Level 2.
        const int game = TestGame()
                             .level({.small = 100, .big = 200})
                             .pause("00:15:00")
                             .level({.small = 200, .big = 400, .ante = 50, .rebuy = true, .addOn = true,
                                     .time = "00:30:00"})
                             .add(db);
        // The first level shows the defaults: time 00:20:00, ante "-", rebuy and add-on 0. The
        // pause has NULL blinds and ante.
        QCOMPARE(rows(db,
                      QStringLiteral("SELECT Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn FROM Blinds "
                                     "WHERE ID_Game = ? ORDER BY Nr"),
                      {game}),
                 QStringList({"1|1|00:20:00|100|200|-|0|0", "2|Pause|00:15:00|NULL|NULL|NULL|0|0",
                              "3|2|00:30:00|200|400|50|1|1"}));
    }

    void entrantsAreEnteredAndSeated()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        QList<int> players;
        for (const char* name : {"Anna", "Bert"})
            players << int(db.insert(QStringLiteral("INSERT INTO PlayersAll (PreName) VALUES (?)"), {name}));
        // This game gets no entrants, so the PlayersGame and Seats queries over all games see only
        // `game`'s rows.
        const int other = TestGame("Andere").add(db);
        // entrant only registers the player; seated also writes a Seats row, here table 2, seat 5.
        const int game = TestGame().entrant(players[0]).seated(players[1], 2, 5).add(db);
        QCOMPARE(rows(db, QStringLiteral("SELECT ID_Game, ID_Player, Dealer FROM PlayersGame ORDER BY ID_Player"), {}),
                 QStringList({QStringLiteral("%1|%2|0").arg(game).arg(players[0]),
                              QStringLiteral("%1|%2|0").arg(game).arg(players[1])}));
        QCOMPARE(rows(db, QStringLiteral("SELECT ID_Game, Table_Nr, Seat, ID_Player FROM Seats"), {}),
                 QStringList{QStringLiteral("%1|2|5|%2").arg(game).arg(players[1])});
        // Neither game was given levels, so no Blinds rows exist for either of them.
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Blinds WHERE ID_Game IN (?, ?)"), {game, other}).toInt(), 0);
    }
};

// Creates the application and runs each private slot as a test.
QTEST_MAIN(TestTestGame)
#include "tst_testgame.moc"
