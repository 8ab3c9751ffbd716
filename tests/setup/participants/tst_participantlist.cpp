// The rules behind the participant lists and pages, without widgets: master
// list search, orders, NULL handling, guarded delete and clean-up; id filters;
// payments of players and dealers; the table layout lists and the seating
// switch of a playing dealer.
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/players.h"
#include "core/seats.h"
#include "setup/entrants/dealerpayments.h"
#include "setup/participants/idfilter.h"
#include "setup/participants/participantlist.h"
#include "setup/entrants/playerpayments.h"
#include "setup/entrants/tablelayoutstore.h"
#include "support/gamefixture.h"
#include "support/msgdialogscript.h"

#include <QSqlRecord>
#include <QtTest>

namespace {
// Collects the id of each row in the order given, so a QCOMPARE against it checks both which
// participants came back and their order.
QList<int> ids(const QList<ParticipantRow>& rows)
{
    QList<int> out;
    for (const ParticipantRow& r : rows)
        out << r.id;
    return out;
}
}

// Each private slot is run as one test by Qt Test: initTestCase once before all, init before every
// test, cleanupTestCase once at the end; _data slots feed rows to the slot of the same name.
class TestParticipantList : public QObject {
    Q_OBJECT
private:
    // Owns the game fixture for the whole run; m_db points into it and is only valid until
    // cleanupTestCase resets this pointer.
    std::unique_ptr<GameFixture> m_fx;
    Db* m_db = nullptr;
    QList<int> m_people; // Anna Berg, bob Maier, Carl Mai (NULL mail), Dora NULL name

    // Writes straight into PlayersAll without going through ParticipantList, so the master list
    // can hold NULLs that the class itself might never store; an invalid QVariant is bound as
    // NULL. The returned new id is narrowed to int.
    int addPlayer(const QVariant& pre, const QVariant& name, const QVariant& mail)
    {
        return int(m_db->insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name, Email) VALUES (?, ?, ?)"),
                                {pre, name, mail}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Built once, not per test; its game id from m_fx->game() is the game every test registers
        // players, seats and payments under.
        m_fx = std::make_unique<GameFixture>(10, 0, 0);
        m_db = &m_fx->db();
    }
    void cleanupTestCase() { m_fx.reset(); }
    // Every test starts from the same master list and an empty game.
    void init()
    {
        // A test that installs a throwing hook clears it itself, but clearing it here too keeps
        // one failed test from making the DELETEs below throw in all the tests after it.
        m_db->beforeExec = nullptr;
        // All seven tables are emptied, so counts such as the seven players in deleteRefused hold
        // regardless of what earlier tests left. Tests never assume fixed ids; they compare
        // against the ids stored in m_people.
        for (const char* table : {"PlayersAll", "DealersAll", "PlayersGame", "DealersGame", "Seats", "Payment", "Ranking"})
            m_db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // The order here fixes the indexes 0 to 3 that the _data rows and later tests use: Anna,
        // bob, Carl, Dora.
        m_people = {addPlayer(QStringLiteral("Anna"), QStringLiteral("Berg"), QStringLiteral("anna@club.de")),
                    addPlayer(QStringLiteral("bob"), QStringLiteral("Maier"), QStringLiteral("100%_sure\\x@y.de")),
                    addPlayer(QStringLiteral("Carl"), QStringLiteral("Mai"), QVariant()),
                    addPlayer(QStringLiteral("Dora"), QVariant(), QStringLiteral("o'hara \"d\"@club.de"))};
    }

    void search_data()
    {
        QTest::addColumn<QString>("pre");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QList<int>>("expected"); // indexes into m_people
        // Matches Anna and Dora; Carl's NULL e-mail never matches a non-empty search text.
        QTest::newRow("e-mail only") << "" << "" << "club" << QList<int>{0, 3};
        // Results come in forename order, which is binary: "Carl" sorts before "bob" because upper
        // case comes first, hence {2, 1}.
        QTest::newRow("start") << "" << "Ma" << "" << QList<int>{2, 1};
        QTest::newRow("middle") << "" << "ai" << "" << QList<int>{2, 1};
        QTest::newRow("end") << "" << "er" << "" << QList<int>{0, 1};
        QTest::newRow("ASCII case") << "BOB" << "" << "" << QList<int>{1};
        // Non-empty fields are combined with AND: Anna has an "a" but "Berg" lacks "mai", and
        // "bob" has no "a", so only Carl Mai is left.
        QTest::newRow("two fields") << "a" << "mai" << "" << QList<int>{2};
        QTest::newRow("percent is itself") << "" << "" << "0%" << QList<int>{1};
        // "%_s" is found literally in "100%_sure", so the search text is matched as plain
        // characters, not as LIKE wildcards.
        QTest::newRow("underscore is itself") << "" << "" << "%_s" << QList<int>{1};
        QTest::newRow("backslash is itself") << "" << "" << "\\x" << QList<int>{1};
        QTest::newRow("underscore matches no other") << "" << "" << "a_" << QList<int>{};
        QTest::newRow("quotes") << "" << "" << "o'hara \"d\"" << QList<int>{3};
        // The text is compared as data; no name contains it, so no row comes back and the
        // statement stays intact.
        QTest::newRow("SQL text") << "" << "x') OR 1=1 --" << "" << QList<int>{};
        // Empty fields set no condition, so even Dora's NULL name and Carl's NULL mail are listed:
        // Anna, Carl, Dora, bob.
        QTest::newRow("all empty lists all") << "" << "" << "" << QList<int>{0, 2, 3, 1};
    }
    void search()
    {
        QFETCH(QString, pre);
        QFETCH(QString, name);
        QFETCH(QString, mail);
        QFETCH(QList<int>, expected);
        ParticipantList list(*m_db, ParticipantKind::Players);
        QList<int> want;
        // Turns the indexes of the data row into the real ids created by init.
        for (int i : expected)
            want << m_people[i];
        QCOMPARE(ids(list.find(pre, name, mail, ParticipantList::Order::PreNameAsc)), want);
    }

    void ordersAndHiddenIds()
    {
        ParticipantList list(*m_db, ParticipantKind::Players);
        using O = ParticipantList::Order;
        // NULL sorts first ascending.
        QCOMPARE(ids(list.load(O::NameAsc)), (QList<int>{m_people[3], m_people[0], m_people[2], m_people[1]}));
        QCOMPARE(ids(list.load(O::NameDesc)), (QList<int>{m_people[1], m_people[2], m_people[0], m_people[3]}));
        // Header toggles: forename twice gives descending then ascending; name after forename starts ascending.
        O o = ParticipantList::toggledOrder(O::PreNameAsc, ParticipantList::colForename);
        QCOMPARE(o, O::PreNameDesc);
        QCOMPARE(ParticipantList::toggledOrder(o, ParticipantList::colForename), O::PreNameAsc);
        QCOMPARE(ParticipantList::toggledOrder(o, ParticipantList::colName), O::NameAsc);
        QCOMPARE(ParticipantList::toggledOrder(O::EmailAsc, ParticipantList::colEmail), O::EmailDesc);
        QCOMPARE(ParticipantList::toggledOrder(O::NameAsc, ParticipantList::colEmail, false), O::NameAsc);
        QCOMPARE(ParticipantList::toggledOrder(O::NameAsc, 0), O::NameAsc);
        // Hidden ids stay hidden, also in a search.
        const QList<int> hidden{m_people[1], m_people[2]};
        // Hidden ids are dropped from a plain load; in the search below "a" in the forename hits
        // Anna, Carl and Dora, and hiding Carl leaves Anna and Dora.
        QCOMPARE(ids(list.load(O::PreNameAsc, hidden)), (QList<int>{m_people[0], m_people[3]}));
        QCOMPARE(ids(list.find(QStringLiteral("a"), QString(), QString(), O::PreNameAsc, hidden)),
                 (QList<int>{m_people[0], m_people[3]}));
    }

    void nullVersusEmpty()
    {
        ParticipantList list(*m_db, ParticipantKind::Dealers);
        // insert stores the empty surname and e-mail as NULL, as the checks below show.
        const int id = list.insert(QStringLiteral("Eva"), QString(), QString());
        auto row = m_db->one(QStringLiteral("SELECT PreName, Name, Email FROM DealersAll WHERE ID_Dealer = ?"), {id});
        QCOMPARE(row->value(0).toString(), QStringLiteral("Eva"));
        QVERIFY(row->isNull(1));
        QVERIFY(row->isNull(2));
        // Unlike insert, edit writes the empty forename as empty text, not NULL, while the empty
        // e-mail stays NULL.
        list.edit(id, QString(), QStringLiteral("Ernst"), QString());
        row = m_db->one(QStringLiteral("SELECT PreName, Name, Email FROM DealersAll WHERE ID_Dealer = ?"), {id});
        QVERIFY(!row->isNull(0));
        QCOMPARE(row->value(0).toString(), QString());
        QCOMPARE(row->value(1).toString(), QStringLiteral("Ernst"));
        QVERIFY(row->isNull(2));
        // Shown as empty texts.
        QCOMPARE(list.load(ParticipantList::Order::PreNameAsc).first().email, QString());
    }

    void deleteRefused_data()
    {
        QTest::addColumn<bool>("dealer");
        QTest::addColumn<QString>("use"); // statement with ? = game, ? = participant
        QTest::newRow("entrant") << false << "INSERT INTO PlayersGame (ID_Game, ID_Player) VALUES (?, ?)";
        QTest::newRow("seat as player") << false << "INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Player) VALUES (?, 1, 2, ?)";
        QTest::newRow("seat as playing dealer")
            << false << "INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_PlayingDealer) VALUES (?, 1, 0, ?)";
        QTest::newRow("payment") << false << "INSERT INTO Payment (ID_Game, ID_Player) VALUES (?, ?)";
        QTest::newRow("dealer of a game") << true << "INSERT INTO DealersGame (ID_Game, ID_Dealer) VALUES (?, ?)";
        // A Payment row with a salary alone counts as use, even though the dealer has no
        // DealersGame row.
        QTest::newRow("dealer with only a salary")
            << true << "INSERT INTO Payment (ID_Game, ID_Dealer, Salary) VALUES (?, ?, 50)";
        QTest::newRow("dealer with only a seat")
            << true << "INSERT INTO Seats (ID_Game, Table_Nr, Seat, ID_Dealer) VALUES (?, 1, 0, ?)";
    }
    void deleteRefused()
    {
        QFETCH(bool, dealer);
        QFETCH(QString, use);
        ParticipantList list(*m_db, dealer ? ParticipantKind::Dealers : ParticipantKind::Players);
        QList<int> three;
        for (int i = 0; i < 3; ++i)
            three << list.insert(QStringLiteral("X%1").arg(i), QStringLiteral("Y"), QString());
        // Only the middle one of the three new entries is put in use.
        m_db->exec(use, {m_fx->game(), three[1]});
        // One used of three selected: nothing is deleted.
        QCOMPARE(list.remove(three), ParticipantList::DeleteStatus::InUse);
        // Players see the four from init plus these three, 3 + 4 = 7; DealersAll started empty, so
        // dealers see 3.
        QCOMPARE(list.load(ParticipantList::Order::PreNameAsc).size(), dealer ? 3 : 7);
        QCOMPARE(list.remove({three[0], three[2]}), ParticipantList::DeleteStatus::Deleted);
        QVERIFY(!ids(list.load(ParticipantList::Order::PreNameAsc)).contains(three[0]));
        // An empty selection deletes nothing and reports Nothing rather than Deleted.
        QCOMPARE(list.remove({}), ParticipantList::DeleteStatus::Nothing);
    }

    void cleanUpKeepsTheUsed()
    {
        ParticipantList list(*m_db, ParticipantKind::Players);
        const int onlyMail = list.insert(QString(), QString(), QStringLiteral("x@y.de"));
        const int used = list.insert(QString(), QString(), QString());
        // insert stored NULLs; setting the forename to empty text checks that cleanUp treats '' as
        // no name as well, while the PlayersGame row below keeps this entry in use.
        m_db->exec(QStringLiteral("UPDATE PlayersAll SET PreName = '' WHERE ID_Player = ?"), {used});
        m_db->exec(QStringLiteral("INSERT INTO PlayersGame (ID_Game, ID_Player) VALUES (?, ?)"), {m_fx->game(), used});
        // Only onlyMail goes: an e-mail alone is no name, the nameless used entry is kept, and
        // Dora keeps her forename, so the count is 1.
        QCOMPARE(list.cleanUp(), 1);
        const QList<int> left = ids(list.load(ParticipantList::Order::PreNameAsc));
        QVERIFY(!left.contains(onlyMail));
        QVERIFY(left.contains(used));
        QVERIFY(left.contains(m_people[3])); // a forename alone is a name
    }

    void shortenedNames_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("expected"); // by forename: Berg, Mai, NULL, Maier
        // With length 3, "Berg" becomes "Ber." and "Maier" becomes "Mai."; "Mai" fits and gets no
        // dot; the NULL surname stays empty.
        QTest::newRow("3") << 3 << QStringList{"Ber.", "Mai", "", "Mai."};
        // Length 0 keeps no letters but still adds the dot to every non-empty surname; -1 below
        // means no shortening.
        QTest::newRow("0") << 0 << QStringList{".", ".", "", "."};
        QTest::newRow("full") << -1 << QStringList{"Berg", "Mai", "", "Maier"};
    }
    void shortenedNames()
    {
        QFETCH(int, length);
        QFETCH(QStringList, expected);
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        for (int id : m_people)
            QVERIFY(players.PlayerInsert(id, -1, -1).ok());
        PlayerPayments payments(*m_db);
        const QList<PlayerPaymentRow> rows = payments.load(m_fx->game(), length, PlayerPayments::Order::PreNameAsc);
        QStringList names;
        for (const PlayerPaymentRow& r : rows)
            names << r.name;
        QCOMPARE(names, expected);
        // The same shortening on the table layout page (its own order: surname first).
        const TableLayoutLists lists = TableLayoutStore(*m_db).load(m_fx->game(), length, true);
        QCOMPARE(lists.players.size(), 4);
        QCOMPARE(lists.players.at(3), (LayoutEntry{m_people[1], QStringLiteral("bob ") + expected.at(3)}));
    }

    void paymentsRoundTrip()
    {
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        for (int id : m_people.mid(0, 3))
            QVERIFY(players.PlayerInsert(id, -1, -1).ok());
        PlayerPayments payments(*m_db);
        // In forename order the rows are Anna, Carl, bob, so rows[1] is Carl and rows[2] is bob.
        QList<PlayerPaymentRow> rows = payments.load(m_fx->game(), -1, PlayerPayments::Order::PreNameAsc);
        QCOMPARE(rows.size(), 3);
        rows[0].buyIn = QStringLiteral("12,5");
        rows[0].coins[0] = QStringLiteral("2");
        rows[1].buyIn = QStringLiteral("7.25"); // a point is taken as the comma
        rows[1].coins[5] = QStringLiteral("1");
        rows[2].buyIn = QString();
        QVERIFY(payments.save(m_fx->game(), rows).ok());
        // Reads back by index into m_people, not into rows: stored(1) is bob and stored(2) is
        // Carl.
        const auto stored = [this](int person) {
            return *m_db->one(QStringLiteral("SELECT BuyIn, CoinIn_1, CoinOut_3 FROM Payment WHERE ID_Game = ? AND "
                                             "ID_Player = ?"),
                              {m_fx->game(), m_people[person]});
        };
        // "12,5" is stored as 12.5 and coins[0] of "2" lands in CoinIn_1; the untouched CoinOut_3
        // stays NULL.
        QCOMPARE(stored(0).value(0).toDouble(), 12.5);
        QCOMPARE(stored(0).value(1).toInt(), 2);
        QVERIFY(stored(0).isNull(2));
        QVERIFY(stored(1).isNull(0)); // empty is NULL, not 0
        QCOMPARE(stored(2).value(0).toDouble(), 7.25);
        rows = payments.load(m_fx->game(), -1, PlayerPayments::Order::PreNameAsc);
        // Amounts come back with two decimals and a comma, so 12.5 shows as "12,50" and Carl's
        // "7.25" as "7,25".
        QCOMPARE(rows[0].buyIn, QStringLiteral("12,50"));
        QCOMPARE(rows[1].buyIn, QStringLiteral("7,25"));
        QCOMPARE(rows[2].buyIn, QString());
        const PaymentTotals t = PlayerPayments::totals(rows);
        QVERIFY(t.any);
        // Cash is summed in cents: 12.50 + 7.25 = 19.75, i.e. 1975; bob's empty buy-in adds
        // nothing.
        QCOMPARE(t.cash, 1975);
        QCOMPARE(t.coins[0], 2);
        QCOMPARE(t.coins[5], 1);
        QVERIFY(!PlayerPayments::totals({}).any);

        // A cell that is no number: nothing of this save is written.
        rows[0].buyIn = QStringLiteral("99,00");
        rows[2].coins[1] = QStringLiteral("x");
        // rows[2] is bob; his coins[1] of "x" is not a number, and the result names row 2 and
        // field 2 for it.
        const PlayerPayments::SaveResult bad = payments.save(m_fx->game(), rows);
        QCOMPARE(bad.status, PlayerPayments::SaveStatus::BadCell);
        QCOMPARE(bad.badRow, 2);
        QCOMPARE(bad.badField, 2);
        // Anna's buy-in is still 12,50, not 99,00, so the good cells of a failed save are not
        // written either.
        QCOMPARE(payments.load(m_fx->game(), -1, PlayerPayments::Order::PreNameAsc).at(0).buyIn, QStringLiteral("12,50"));
    }

    void paymentOrder()
    {
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        for (int id : m_people)
            QVERIFY(players.PlayerInsert(id, -1, -1).ok());
        PlayerPayments payments(*m_db);
        QList<PlayerPaymentRow> rows = payments.load(m_fx->game(), -1, PlayerPayments::Order::PreNameAsc);
        // Anna 10/2, bob 10/1, Carl 5, Dora 10/1: equal buy-ins order by tokens, then by name.
        const char* buyIns[] = {"10", "10", "5", "10"};
        const char* coins[] = {"2", "1", "", "1"};
        for (PlayerPaymentRow& r : rows) {
            // Rows arrive in forename order, not in m_people order, so each row looks up its
            // person by id before taking its buy-in and tokens.
            const int i = int(m_people.indexOf(r.playerId));
            r.buyIn = QString::fromLatin1(buyIns[i]);
            r.coins[0] = QString::fromLatin1(coins[i]);
        }
        QVERIFY(payments.save(m_fx->game(), rows).ok());
        QList<int> order;
        // PaymentAsc puts Carl's 5 first; of the buy-ins of 10, one token (bob, Dora) comes before
        // two (Anna).
        for (const PlayerPaymentRow& r : payments.load(m_fx->game(), -1, PlayerPayments::Order::PaymentAsc))
            order << r.playerId;
        // bob (Maier) and Dora (NULL name) tie: the name ascending puts NULL first.
        QCOMPARE(order, (QList<int>{m_people[2], m_people[3], m_people[1], m_people[0]}));
        using O = PlayerPayments::Order;
        // On the cash column the direction flips each time; choosing the name column from a
        // forename order starts at NameAsc.
        QCOMPARE(PlayerPayments::toggledOrder(O::PaymentAsc, PlayerPayments::SortColumn::Cash), O::PaymentDesc);
        QCOMPARE(PlayerPayments::toggledOrder(O::PaymentDesc, PlayerPayments::SortColumn::Cash), O::PaymentAsc);
        QCOMPARE(PlayerPayments::toggledOrder(O::PreNameAsc, PlayerPayments::SortColumn::Name), O::NameAsc);
    }

    void dealersSaveTouchesNoPlayerPayment()
    {
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        QVERIFY(players.PlayerInsert(m_people[0], -1, -1).ok());
        m_db->exec(QStringLiteral("UPDATE Payment SET BuyIn = 20 WHERE ID_Player = ?"), {m_people[0]});
        ParticipantList dealerList(*m_db, ParticipantKind::Dealers);
        const int d1 = dealerList.insert(QStringLiteral("Dan"), QStringLiteral("Deal"), QString());
        const int d2 = dealerList.insert(QStringLiteral("Eve"), QStringLiteral("Dealmaker"), QString());
        DealerPayments dealers(*m_db);
        // lookup builds a row for a known dealer with the surname shortened to 3 letters, so
        // "Dealmaker" shows as "Dea.".
        QList<DealerRow> rows{*dealers.lookup(d1, 3), *dealers.lookup(d2, 3)};
        QCOMPARE(rows[1].name, QStringLiteral("Dea."));
        rows[0].salary = QStringLiteral("80,5");
        // Saving the list makes exactly these dealers the game's dealers; only Dan gets a salary.
        QVERIFY(dealers.save(m_fx->game(), rows).ok());
        rows = dealers.load(m_fx->game(), -1);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].salary, QStringLiteral("80,50"));
        QCOMPARE(rows[1].salary, QString());
        // The total is in cents: 80,50 gives 8050, and Eve's empty salary counts as nothing.
        QCOMPARE(DealerPayments::total(rows), 8050);
        // Removing a dealer drops his DealersGame row and salary, nothing else.
        rows.removeFirst();
        // The saved list is the whole set, so leaving Dan out drops his DealersGame row and his
        // salary row while Eve stays.
        QVERIFY(dealers.save(m_fx->game(), rows).ok());
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM DealersGame WHERE ID_Game = ?"), {m_fx->game()}).toInt(), 1);
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM Payment WHERE ID_Dealer = ?"), {d1}).toInt(), 0);
        QCOMPARE(m_db->value(QStringLiteral("SELECT BuyIn FROM Payment WHERE ID_Player = ?"), {m_people[0]}).toDouble(), 20.0);
        // An id of -1 or one that is not in DealersAll gives an empty result rather than a row.
        QVERIFY(!dealers.lookup(-1, 3));
        QVERIFY(!dealers.lookup(99999, 3));
        // A failing save writes nothing.
        m_db->beforeExec = [](const QString& sql) {
            if (sql.startsWith(QStringLiteral("DELETE FROM Payment")))
                throw DbError(QStringLiteral("disk full"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, dealers.save(m_fx->game(), {}));
        m_db->beforeExec = nullptr;
        // Eve is still the game's dealer, so no part of the failed save stays in the database.
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM DealersGame WHERE ID_Game = ?"), {m_fx->game()}).toInt(), 1);
    }

    void displayNames()
    {
        // false gives "surname, forename", true gives "forename surname"; with no surname only the
        // forename is shown, without a comma.
        QCOMPARE(TableLayoutStore::displayName(QStringLiteral("Max"), QStringLiteral("Mus."), false), QStringLiteral("Mus., Max"));
        QCOMPARE(TableLayoutStore::displayName(QStringLiteral("Max"), QStringLiteral("Mus."), true), QStringLiteral("Max Mus."));
        QCOMPARE(TableLayoutStore::displayName(QStringLiteral("Max"), QString(), false), QStringLiteral("Max"));
    }

    void switchPlayingDealerAndBack()
    {
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        for (int id : m_people)
            QVERIFY(players.PlayerInsert(id, -1, -1).ok());
        TSeats seats(*m_db);
        seats.SetID(m_fx->game());
        const int p = m_people[1];
        // Moves bob from his player seat to a dealer seat: seat 0, as in the seat statements of
        // deleteRefused_data.
        QCOMPARE(seats.SwitchPlayingDealer(p, true), SeatStatus::Ok);
        // GetPlacing fills these by reference; the start values only matter if it leaves them
        // untouched.
        int table = 0, seat = -1;
        seats.GetPlacing(p, PlayDealer, table, seat);
        QCOMPARE(seat, 0);
        // Table 0 means he no longer has a player seat, and the single Seats row counted below
        // shows he was moved, not copied.
        seats.GetPlacing(p, Player, table, seat);
        QCOMPARE(table, 0);
        QVERIFY(players.IsDealer(p));
        QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM Seats WHERE ID_Game = ? AND (ID_Player = ? OR "
                                            "ID_PlayingDealer = ?)"),
                             {m_fx->game(), p, p})
                     .toInt(),
                 1);
        // Nobody is seated twice.
        QCOMPARE(seats.Add(p, Player), SeatStatus::AlreadySeated);
        QCOMPARE(seats.SwitchPlayingDealer(p, true), SeatStatus::AlreadySeated);
        // Switching back gives him a player seat again (seat 1 or higher) and clears his dealer
        // flag.
        QCOMPARE(seats.SwitchPlayingDealer(p, false), SeatStatus::Ok);
        seats.GetPlacing(p, Player, table, seat);
        QVERIFY(seat >= 1);
        QVERIFY(!players.IsDealer(p));

        // The page's lists: playing dealers apart; a knocked-out playing dealer is listed nowhere.
        QCOMPARE(seats.SwitchPlayingDealer(m_people[0], true), SeatStatus::Ok);
        TableLayoutStore store(*m_db);
        TableLayoutLists lists = store.load(m_fx->game(), -1, false);
        // The false form gives "Berg, Anna"; she is listed apart from the three other players.
        QCOMPARE(lists.playingDealers, (QList<LayoutEntry>{{m_people[0], QStringLiteral("Berg, Anna")}}));
        QCOMPARE(lists.players.size(), 3);
        // After Anna is knocked out she is in neither list, yet the players list still holds the
        // other three and her dealer flag stays set.
        QVERIFY(players.PlayerSeatOpen(m_people[0]).ok());
        lists = store.load(m_fx->game(), -1, false);
        QVERIFY(lists.playingDealers.isEmpty());
        QCOMPARE(lists.players.size(), 3);
        QVERIFY(players.IsDealer(m_people[0])); // keeps his flag
    }

    void switchFailureChangesNothing()
    {
        TPlayers players(*m_db);
        players.SetID(m_fx->game());
        QVERIFY(players.PlayerInsert(m_people[0], -1, -1).ok());
        TSeats seats(*m_db);
        seats.SetID(m_fx->game());
        // A snapshot of every Seats row in Record_ID order, compared column by column after the
        // failed switch.
        const auto before = m_db->rows(QStringLiteral("SELECT * FROM Seats ORDER BY Record_ID"));
        // Fails the switch at the step that sets the dealer flag, after the seat may already have
        // been changed.
        m_db->beforeExec = [](const QString& sql) {
            if (sql.startsWith(QStringLiteral("UPDATE PlayersGame SET Dealer")))
                throw DbError(QStringLiteral("locked"));
        };
        // The DbError reaches the caller instead of being turned into a SeatStatus.
        QVERIFY_THROWS_EXCEPTION(DbError, seats.SwitchPlayingDealer(m_people[0], true));
        m_db->beforeExec = nullptr;
        const auto after = m_db->rows(QStringLiteral("SELECT * FROM Seats ORDER BY Record_ID"));
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i)
            for (int c = 0; c < after[i].count(); ++c)
                QCOMPARE(after[i].value(c), before[i].value(c));
        int table = 0, seat = -1;
        // Anna is still at table 1 where PlayerInsert seated her, and her flag was not set.
        seats.GetPlacing(m_people[0], Player, table, seat);
        QCOMPARE(table, 1);
        QVERIFY(!players.IsDealer(m_people[0]));
    }

    void idFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "3,7" << 3 << "7";
        // Ids are compared whole, so removing 3 from "13,3" leaves 13 and not "1".
        QTest::newRow("last, no partial match") << "13,3" << 3 << "13";
        QTest::newRow("only") << "3" << 3 << "";
        QTest::newRow("absent") << "13,33" << 3 << "13,33";
        // Removing 7 also drops the parts that are not numbers and the empty parts, leaving only
        // "3".
        QTest::newRow("junk is dropped") << "3, x,7,," << 7 << "3";
    }
    void idFilter()
    {
        QFETCH(QString, filter);
        QFETCH(int, removed);
        QFETCH(QString, expected);
        QCOMPARE(IdFilter::without(filter, removed), expected);
        // Adding to an empty filter gives the id alone, with no leading comma.
        QCOMPARE(IdFilter::with(QString(), 3), QStringLiteral("3"));
        // "7) OR 1=1" is not a whole number, so parse keeps only the 3 before it.
        QCOMPARE(IdFilter::parse(QStringLiteral("3,7) OR 1=1")), QList<int>{3});
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestParticipantList)
#include "tst_participantlist.moc"
