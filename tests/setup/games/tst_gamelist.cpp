/*
 * Checks GameList's paged listing, sort-order handling and search against five games written into
 * a fresh program folder before each test and removed after it. The games carry names and series
 * names with %, _, quotes and a backslash, so searches show that these characters match only
 * themselves and that SQL text in input or in a sort order does not change the result or the
 * tables. Sort orders come from toggledOrder and safeOrder, which accept only known columns and
 * otherwise return a fixed default. The names helper reduces rows to their name column, so each
 * comparison also checks row order.
 */
#include "core/dmbrelvantix.h"
#include "setup/games/gamelist.h"
#include "support/gamefixture.h"
#include "support/testprogramfolder.h"

#include <QtTest>

namespace {
// Keeps the rows' order, so comparing with an expected list checks sorting as well as membership.
QStringList names(const QList<GameList::Row>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r[GameList::glName];
    return out;
}
}

class TestGameList : public QObject {
    Q_OBJECT
private:
    TestProgramFolder* m_folder = nullptr;
    Db* m_db = nullptr;

private Q_SLOTS:
    void init()
    {
        // init and cleanup run around every test function and every data row, so each starts from
        // the same five games.
        m_folder = new TestProgramFolder;
        m_db = &m_folder->openDatabase()->db();
        // Both series names contain a LIKE wildcard character, % or _, which the series searches
        // rely on.
        const qint64 liga = m_db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES ('Liga 50%')"));
        const qint64 cup = m_db->insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES ('Cup_Serie')"));
        const QVariantMap price{{"BuyInPrice", "10,00"}, {"BuyIn", 5000}};
        TestGame("Winter Cup").date("2024-11-30").series(liga).set(price).add(*m_db);
        TestGame("O'Brien \"Open\"").date("2025-03-01").series(cup).set(price).add(*m_db);
        // This is the only game without a series.
        TestGame("Sommer 50% Bounty").date("2024-06-15").set(price).add(*m_db);
        TestGame("Sommer 500 Bounty").date("2023-06-15").series(liga).set(price).add(*m_db);
        TestGame("Back\\slash").date("2022-01-01").series(cup).set(price).add(*m_db);
    }
    void cleanup()
    {
        delete m_folder;
        m_folder = nullptr;
    }

    void openSetsAreLeftOut()
    {
        GameList list(*m_db);
        QCOMPARE(list.all(-1, -1, GameList::csDefaultOrder).size(), 5);
        // With arguments 2 and 4 the list drops O'Brien and Sommer 500, while -1 and -1 return all
        // five games and -1 and 1 return four.
        const auto rows = list.all(2, 4, GameList::csDefaultOrder);
        QCOMPARE(names(rows), (QStringList{"Winter Cup", "Sommer 50% Bounty", "Back\\slash"}));
        QCOMPARE(names(list.all(-1, 1, GameList::csDefaultOrder)).size(), 4);
        // Row layout: id, date, name, series, buy-in price and chips, add-on price and chips.
        QCOMPARE(rows[0], (GameList::Row{"1", "2024-11-30", "Winter Cup", "Liga 50%", "10,00", "5000", "", ""}));
    }

    void sorting()
    {
        GameList list(*m_db);
        // The default order puts O'Brien, the game with the latest date, first.
        QCOMPARE(names(list.all(-1, -1, GameList::csDefaultOrder)).first(), QStringLiteral("O'Brien \"Open\""));
        // Choosing a new column starts with ASC; choosing the same column again flips it to DESC.
        QString order = GameList::toggledOrder(GameList::csDefaultOrder, GameList::glDate);
        QCOMPARE(order, QStringLiteral("Datum ASC"));
        QCOMPARE(names(list.all(-1, -1, order)).first(), QStringLiteral("Back\\slash"));
        order = GameList::toggledOrder(order, GameList::glDate);
        QCOMPARE(order, QStringLiteral("Datum DESC"));
        QCOMPARE(GameList::toggledOrder(order, GameList::glName), QStringLiteral("Name_Tournament ASC"));
        QCOMPARE(GameList::toggledOrder(QStringLiteral("Name_Tournament ASC"), GameList::glName),
                 QStringLiteral("Name_Tournament DESC"));
        // The buy-in column is not sortable, so the order comes back unchanged.
        QCOMPARE(GameList::toggledOrder(order, GameList::glBuyIn), order);
        order = GameList::toggledOrder(order, GameList::glSeries);
        QCOMPARE(names(list.all(-1, -1, order)).first(), QStringLiteral("Sommer 50% Bounty")); // no series first
        // Anything else falls back to the default order.
        QCOMPARE(GameList::safeOrder(QStringLiteral("Datum; DROP TABLE Games")), GameList::csDefaultOrder);
        // An injected order still lists all five games, showing it was replaced rather than
        // executed.
        QCOMPARE(names(list.all(-1, -1, QStringLiteral("1; DROP TABLE Games"))).size(), 5);
    }

    void search_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QStringList>("expected");
        // Each row sets only the filters it needs; empty strings leave that filter out.
        QTest::newRow("year") << "2024" << "" << "" << QStringList{"Winter Cup", "Sommer 50% Bounty"};
        QTest::newRow("name ignores case") << "" << "cup" << "" << QStringList{"Winter Cup"};
        QTest::newRow("percent sign matches itself") << "" << "50%" << "" << QStringList{"Sommer 50% Bounty"};
        QTest::newRow("underscore matches itself") << "" << "" << "p_S" << QStringList{"O'Brien \"Open\"", "Back\\slash"};
        QTest::newRow("single quote") << "" << "O'Brien" << "" << QStringList{"O'Brien \"Open\""};
        QTest::newRow("double quotes") << "" << "\"Open\"" << "" << QStringList{"O'Brien \"Open\""};
        QTest::newRow("backslash") << "" << "k\\s" << "" << QStringList{"Back\\slash"};
        // The three filters combine with AND: only Sommer 500 Bounty has a June date, bounty in
        // its name and the Liga series.
        QTest::newRow("all three") << "06" << "bounty" << "liga" << QStringList{"Sommer 500 Bounty"};
        QTest::newRow("series with percent") << "" << "" << "50%" << QStringList{"Winter Cup", "Sommer 500 Bounty"};
        // Quote-breaking text must match nothing rather than every game.
        QTest::newRow("sql in the text") << "" << "' OR 1=1 --" << "" << QStringList{};
    }

    void search()
    {
        QFETCH(QString, date);
        QFETCH(QString, name);
        QFETCH(QString, series);
        QFETCH(QStringList, expected);
        GameList list(*m_db);
        // A search does not leave out the open sets.
        QCOMPARE(names(list.find(date, name, series, GameList::csDefaultOrder)), expected);
        // The table still holds five games, so no search text altered it.
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM Games")).toInt(), 5);
    }
};

QTEST_GUILESS_MAIN(TestGameList)
#include "tst_gamelist.moc"
