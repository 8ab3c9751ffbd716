/*
 * Tests MailStore, which keeps registration mails per game in the Mails table of a database opened
 * in a fresh test program folder, and the building of incoming and outgoing mail accounts from a
 * SettingsRow. Registrations come from one helper whose text holds markup, quotes and SQL, and
 * each case then checks the row holds that text verbatim. Decisions such as Accept, MarkDone,
 * Reject, Decline, Move and EnterPlayer are checked through the flags of the Mails row and through
 * OpenMails, which here lists only the undecided mails of a game. A Db.beforeExec hook throws
 * DbError before chosen statements, to show that a failed store or decision changes no row and
 * leaves transactionDepth at 0. Each case builds its own folder or TriageGame.
 */
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "mail/mailaccount.h"
#include "mail/mailstore.h"
#include "mail/sendingaccount.h"
#include "setup/options/settingsrow.h"
#include "core/players.h"
#include "support/gamefixture.h"
#include "support/testprogramfolder.h"

#include <QSqlRecord>
#include <QtTest>

namespace {
// Every stored row also checks that values are bound as data: the name is an SQL fragment and the
// address holds double quotes. The key is what IsStored looks up, and it lands in ID_Mail_Server.
RegistrationParser::Result registration(const QString& key, const QString& preName, const QString& dateTime)
{
    RegistrationParser::Result r;
    r.isRegistration = true;
    r.key = key;
    r.preName = preName;
    r.name = QStringLiteral("x'); DROP TABLE Mails;--");
    r.email = QStringLiteral("\"q\"@example.org");
    r.dateTime = dateTime;
    return r;
}

// Counts the rows of all games, so a second row of the same mail for another game adds to it.
int count(Db& db)
{
    return db.value(QStringLiteral("SELECT COUNT(*) FROM Mails")).toInt();
}

// A game with the players Max Muster, Erika Beispiel and Moritz Muster (in
// that order of ids) and nobody else on the master list.
struct TriageGame {
    // The fixture owns the database and the game that the matching and entry cases work on.
    GameFixture fixture{10, 0, 0};
    // The PlayersAll ids returned by the inserts below. They stay 0 until the constructor has run.
    int max = 0, erika = 0, moritz = 0;
    TriageGame()
    {
        Db& db = fixture.db();
        // Returns the id of the new PlayersAll row. Since ids rise, max < erika < moritz.
        auto add = [&](const char* pre, const char* name, const char* mail) {
            return int(db.insert(QStringLiteral("INSERT INTO PlayersAll (PreName, Name, EMail) VALUES (?, ?, ?)"),
                                 {QString::fromUtf8(pre), QString::fromUtf8(name), QString::fromUtf8(mail)}));
        };
        max = add("Max", "Muster", "max@example.org");
        erika = add("Erika", "Beispiel", "erika@example.org");
        moritz = add("Moritz", "Muster", "moritz@example.org");
    }
    // Joins the forenames in the order MatchingPlayers returns them and stars the entrants. After
    // Erika is entered, searching "Erika" gives "Erika*".
    QString names(const QList<MailStore::PlayerMatch>& players) const
    {
        QStringList out;
        for (const auto& p : players)
            out << p.preName + (p.entrant ? QStringLiteral("*") : QString());
        return out.join(QLatin1Char(','));
    }
};
}

class TestMailStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Duplicates are recognised per game and key: a second Store of the same key in game 1 answers
    // AlreadyStored, while game 2 gets its own row, so two rows exist.
    void storeOncePerGame()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MailStore store(db);
        const auto a = registration(QStringLiteral("ID_Mail_Server"), QStringLiteral("<img src=x>"),
                                    QStringLiteral("2024-03-09 / 18:05:31"));
        QCOMPARE(store.Store(1, a), MailStore::StoreResult::Stored);
        QCOMPARE(store.Store(1, a), MailStore::StoreResult::AlreadyStored);
        QCOMPARE(store.Store(2, a), MailStore::StoreResult::Stored); // another game keeps its own row
        QCOMPARE(count(db), 2);
        QVERIFY(store.IsStored(1, QStringLiteral("ID_Mail_Server")));
        QVERIFY(!store.IsStored(3, QStringLiteral("ID_Mail_Server")));

        // The stored text comes back unchanged. A new mail has no player and none of the decision
        // flags set.
        const auto row = db.one(QStringLiteral("SELECT * FROM Mails WHERE ID_Game = 1"));
        QVERIFY(row);
        QCOMPARE(row->value("ID_Mail_Server").toString(), QStringLiteral("ID_Mail_Server"));
        QCOMPARE(row->value("PreName").toString(), QStringLiteral("<img src=x>"));
        QCOMPARE(row->value("Name").toString(), QStringLiteral("x'); DROP TABLE Mails;--"));
        QCOMPARE(row->value("Email").toString(), QStringLiteral("\"q\"@example.org"));
        QVERIFY(row->value("ID_Player").isNull());
        for (const char* flag : {"Selected", "Rejected", "Replied", "Declined", "Server_Deleted"})
            QCOMPARE(row->value(flag).toInt(), 0);
    }

    // The hook throws before the INSERT. The DbError reaches the caller, and zero rows with
    // transaction depth 0 show nothing was half committed.
    void failedCommitStoresNothing()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MailStore store(db);
        db.beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO Mails")))
                throw DbError(QStringLiteral("disk full"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, store.Store(1, registration("k", "Max", "2024-01-01 / 00:00:00")));
        db.beforeExec = nullptr;
        QCOMPARE(count(db), 0);
        QCOMPARE(db.transactionDepth(), 0);
    }

    void decisions()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MailStore store(db);
        // Dates run backwards: i=0 gets the 6th and i=5 gets the 1st (6-5). So P5 is the oldest
        // and comes first in the default order.
        for (int i = 0; i < 6; ++i)
            store.Store(7, registration(QStringLiteral("m%1").arg(i), QStringLiteral("P%1").arg(i),
                                        QStringLiteral("2024-03-0%1 / 10:00:00").arg(6 - i)));
        auto open = store.OpenMails(7);
        QCOMPARE(open.size(), 6);
        QCOMPARE(open.first().preName, QStringLiteral("P5")); // oldest first
        QCOMPARE(open.last().preName, QStringLiteral("P0"));

        // One mail per decision. MarkDone sets Rejected without a player, the same flag Reject
        // sets. Move changes only ID_Game, so the mail leaves game 7's open list and shows in game
        // 8's.
        store.Accept(open[0].id, 42);
        store.MarkDone(open[1].id);
        store.Reject({open[2].id});
        store.Decline({open[3].id});
        store.Move({open[4].id}, 8);

        auto state = [&](qint64 id) { return *db.one(QStringLiteral("SELECT * FROM Mails WHERE ID_Mail = ?"), {id}); };
        QCOMPARE(state(open[0].id).value("Selected").toInt(), 1);
        QCOMPARE(state(open[0].id).value("ID_Player").toInt(), 42);
        QCOMPARE(state(open[1].id).value("Rejected").toInt(), 1);
        QVERIFY(state(open[1].id).value("ID_Player").isNull());
        QCOMPARE(state(open[2].id).value("Rejected").toInt(), 1);
        QCOMPARE(state(open[3].id).value("Declined").toInt(), 1);
        QCOMPARE(state(open[4].id).value("ID_Game").toInt(), 8);

        // Every decided mail drops out of the open list; only open[5] is left.
        const auto left = store.OpenMails(7);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().id, open[5].id);
        QCOMPARE(store.OpenMails(8).size(), 1);
    }

    // NextOrder flips the direction when the clicked column is the current one, and starts
    // ascending when another column is clicked, whatever the previous direction was.
    void order_data()
    {
        QTest::addColumn<int>("fromColumn");
        QTest::addColumn<bool>("fromAscending");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::newRow("first click ascends") << 0 << true << 1 << 1 << true;
        QTest::newRow("second click descends") << 1 << true << 1 << 1 << false;
        QTest::newRow("third click ascends again") << 1 << false << 1 << 1 << true;
        QTest::newRow("another column ascends") << 1 << false << 0 << 0 << true;
        QTest::newRow("date twice descends") << 0 << true << 0 << 0 << false;
    }
    void order()
    {
        QFETCH(int, fromColumn);
        QFETCH(bool, fromAscending);
        QFETCH(int, clicked);
        // The columns are given by their numbers, so each row's ints must stay in step with the
        // order of MailStore::Column.
        const MailStore::Order next =
            MailStore::NextOrder({MailStore::Column(fromColumn), fromAscending}, MailStore::Column(clicked));
        QTEST(int(next.column), "column");
        QTEST(next.ascending, "ascending");
    }

    void openMailsInOrder()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MailStore store(db);
        // The dates are chosen so that date order (Carl, Bert, Anna) differs from forename order
        // (Anna, Bert, Carl). Each check therefore shows which column was really used.
        const char* rows[][3] = {{"b", "Bert", "2024-03-02 / 10:00:00"},
                                 {"a", "Anna", "2024-03-03 / 09:00:00"},
                                 {"c", "Carl", "2024-03-01 / 11:00:00"}};
        for (const auto& r : rows)
            store.Store(1, registration(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])));
        auto names = [&](MailStore::Column column, bool ascending) {
            QStringList out;
            for (const auto& m : store.OpenMails(1, {column, ascending}))
                out << m.preName;
            return out.join(QLatin1Char(','));
        };
        QCOMPARE(names(MailStore::Column::DateTime, true), QStringLiteral("Carl,Bert,Anna"));
        QCOMPARE(names(MailStore::Column::DateTime, false), QStringLiteral("Anna,Bert,Carl"));
        QCOMPARE(names(MailStore::Column::PreName, true), QStringLiteral("Anna,Bert,Carl"));
        QCOMPARE(names(MailStore::Column::PreName, false), QStringLiteral("Carl,Bert,Anna"));
    }

    void decisionsOnManyMailsAreOneStatement()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MailStore store(db);
        for (int i = 0; i < 4; ++i)
            store.Store(1, registration(QStringLiteral("k%1").arg(i), QStringLiteral("P%1").arg(i),
                                        QStringLiteral("2024-03-01 / 10:00:0%1").arg(i)));
        const auto open = store.OpenMails(1);
        QStringList statements;
        // Records every UPDATE sent while three mails are rejected at once. One statement with one
        // placeholder per id, IN (?,?,?), is expected.
        db.beforeExec = [&](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE")))
                statements << sql;
        };
        store.Reject({open[0].id, open[1].id, open[2].id});
        db.beforeExec = nullptr;
        QCOMPARE(statements.size(), 1);
        QVERIFY(statements.first().contains(QLatin1String("IN (?,?,?)")));
        QCOMPARE(store.OpenMails(1).size(), 1);

        // A failing UPDATE changes none of them.
        db.beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE")))
                throw DbError(QStringLiteral("locked"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, store.Decline({open[3].id}));
        db.beforeExec = nullptr;
        QCOMPARE(store.OpenMails(1).size(), 1);
        QCOMPARE(db.transactionDepth(), 0);
    }

    // A player is found when any given field matches part of forename, family name or address,
    // ignoring case. Empty fields match nothing, so no field given lists nobody.
    void matchingPlayers_data()
    {
        QTest::addColumn<QString>("preName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("found");
        // Erika matches by forename, while Max and Moritz match by the family name Muster.
        QTest::newRow("forename or family name") << "Erika" << "Muster" << "" << "Erika,Max,Moritz";
        // The address part "max@" finds Max and the family name finds Erika: the fields are
        // alternatives, not all required.
        QTest::newRow("address of one, name of another") << "" << "Beispiel" << "max@" << "Erika,Max";
        QTest::newRow("contains, any case") << "rIT" << "" << "" << "Moritz";
        QTest::newRow("nothing given lists nobody") << "" << "" << "" << "";
        // The percent sign, underscore and quote are searched as themselves. With no such
        // character in any player, nothing is found, not everyone.
        QTest::newRow("percent is a plain character") << "%" << "" << "" << "";
        QTest::newRow("underscore is a plain character") << "M_x" << "" << "" << "";
        QTest::newRow("quote taken literally") << "O\"Brien" << "" << "" << "";
    }
    void matchingPlayers()
    {
        QFETCH(QString, preName);
        QFETCH(QString, name);
        QFETCH(QString, email);
        TriageGame g;
        MailStore store(g.fixture.db());
        QTEST(g.names(store.MatchingPlayers(g.fixture.game(), preName, name, email)), "found");
    }

    void enterPlayer()
    {
        TriageGame g;
        Db& db = g.fixture.db();
        MailStore store(db);
        // Entries are checked through TPlayers bound to the fixture's game, and a mail is linked
        // to a player id of the master list.
        TPlayers players(db);
        players.SetID(g.fixture.game());
        // Three mails all from Erika, so the second and third find her an entrant or are offered
        // to someone else.
        for (int i = 0; i < 3; ++i)
            store.Store(g.fixture.game(), registration(QStringLiteral("k%1").arg(i), QStringLiteral("Erika"),
                                                       QStringLiteral("2024-03-01 / 10:00:0%1").arg(i)));
        const auto open = store.OpenMails(g.fixture.game());
        auto mailRow = [&](qint64 id) { return *db.one(QStringLiteral("SELECT * FROM Mails WHERE ID_Mail = ?"), {id}); };

        // Not yet an entrant: entered, and the mail is his.
        QCOMPARE(store.EnterPlayer(players, open[0].id, g.erika), MailStore::EntryResult::Accepted);
        QVERIFY(!players.PlayerFree(g.erika));
        QCOMPARE(mailRow(open[0].id).value("Selected").toInt(), 1);
        QCOMPARE(mailRow(open[0].id).value("ID_Player").toInt(), g.erika);
        QCOMPARE(g.names(store.MatchingPlayers(g.fixture.game(), QStringLiteral("Erika"), QString(), QString())),
                 QStringLiteral("Erika*"));

        // An entrant already: done, without a second entry.
        QCOMPARE(store.EnterPlayer(players, open[1].id, g.erika), MailStore::EntryResult::Done);
        QCOMPARE(players.GetCountPlayers(), 1);
        QCOMPARE(mailRow(open[1].id).value("Rejected").toInt(), 1);
        QCOMPARE(mailRow(open[1].id).value("Selected").toInt(), 0);
        QVERIFY(mailRow(open[1].id).value("ID_Player").isNull());

        // Marking the mail fails: he is not entered either.
        db.beforeExec = [](const QString& sql) {
            if (sql.startsWith(QLatin1String("UPDATE Mails")))
                throw DbError(QStringLiteral("locked"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, store.EnterPlayer(players, open[2].id, g.max));
        db.beforeExec = nullptr;
        QVERIFY(players.PlayerFree(g.max));
        QCOMPARE(players.GetCountPlayers(), 1);
        QCOMPARE(mailRow(open[2].id).value("Selected").toInt(), 0);
        QCOMPARE(db.transactionDepth(), 0);
    }

    void playerRows()
    {
        TriageGame g;
        MailStore store(g.fixture.db());
        // Quotes in names and addresses go in as data. The returned id is a new one, above the
        // last fixture player.
        const int id = store.InsertPlayer({QStringLiteral("Seán"), QStringLiteral("O\"Brien"), QStringLiteral("a'b@c")});
        QVERIFY(id > g.moritz);
        auto saved = store.Player(id);
        QVERIFY(saved);
        QCOMPARE(saved->name, QStringLiteral("O\"Brien"));
        QCOMPARE(saved->email, QStringLiteral("a'b@c"));
        // UpdatePlayer changes only the given row: Erika keeps her name. An unknown id gives an
        // empty result rather than a row.
        store.UpdatePlayer(g.max, {QStringLiteral("Max"), QStringLiteral("x'); DROP TABLE PlayersAll;--"), QString()});
        QCOMPARE(store.Player(g.max)->name, QStringLiteral("x'); DROP TABLE PlayersAll;--"));
        QCOMPARE(store.Player(g.erika)->name, QStringLiteral("Beispiel"));
        QVERIFY(!store.Player(9999));
    }

    // A missing port or a missing subject filter makes the account incomplete. The url is compared
    // only for complete accounts.
    void account_data()
    {
        QTest::addColumn<bool>("pop3");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("url");
        QTest::newRow("pop3") << true << "995" << "Turnier-Anmeldung" << true << "pop3s://pop.test:995/";
        QTest::newRow("imap") << false << "993" << "Turnier-Anmeldung" << true << "imaps://imap.test:993/";
        QTest::newRow("no port") << true << "" << "Turnier-Anmeldung" << false << "";
        QTest::newRow("no subject") << false << "993" << "" << false << "";
    }
    void account()
    {
        QFETCH(bool, pop3);
        QFETCH(QString, port);
        QFETCH(QString, subject);
        SettingsRow row;
        row.Username = QStringLiteral("user@test");
        row.POP3 = pop3;
        row.Mail_In_Adress = QStringLiteral("pop.test");
        row.IMAP_Adress = QStringLiteral("imap.test");
        // The other protocol's port column holds 1. So account.port equal to the fetched text
        // shows the port is taken from the column of the chosen protocol, and "" stays empty.
        row.Mail_In_Port = SettingsRow::PortFromText(pop3 ? port : QStringLiteral("1"));
        row.IMAP_Port = SettingsRow::PortFromText(pop3 ? QStringLiteral("1") : port);
        row.IMAP_Delete_Mails = true;
        row.EMail_Subject_Filter = subject;
        row.EMail_Forname_Filter = QStringLiteral("Vorname:");
        row.EMail_Name_Filter = QStringLiteral("Nachname:");
        row.EMail_Adress_Filter = QStringLiteral("E-Mail:");
        row.EMail_Lines_Filter = 2;
        const MailAccount account = MailAccount::FromSettings(row);
        QTEST(account.Complete(), "complete");
        QCOMPARE(account.port, port);
        QVERIFY(!account.keys.oneLine);
        QVERIFY(account.deleteImap);
        if (account.Complete()) {
            QTEST(account.Url(), "url");
            // The login name is kept out of the url.
            QVERIFY(!account.Url().contains(QLatin1String("user")));
        }
    }
    void sendingAccount_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port"); // -1: the column is empty
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<QString>("replyTo");
        QTest::addColumn<bool>("complete");
        QTest::newRow("all set") << "user@test" << "smtp.test" << 587 << "Pokerclub" << "leitung@test" << true;
        // Blanks around each field are trimmed. A server of only blanks then counts as empty, and
        // any empty field makes the account incomplete.
        QTest::newRow("blanks around are trimmed")
            << " user@test " << " smtp.test" << 465 << "Pokerclub " << " leitung@test" << true;
        QTest::newRow("no login") << "" << "smtp.test" << 587 << "Pokerclub" << "leitung@test" << false;
        QTest::newRow("only blanks as server") << "user@test" << "  " << 587 << "Pokerclub" << "leitung@test" << false;
        QTest::newRow("no port") << "user@test" << "smtp.test" << -1 << "Pokerclub" << "leitung@test" << false;
        QTest::newRow("no sender name") << "user@test" << "smtp.test" << 587 << "" << "leitung@test" << false;
        QTest::newRow("no reply address") << "user@test" << "smtp.test" << 587 << "Pokerclub" << "" << false;
    }
    void sendingAccount()
    {
        QFETCH(QString, user);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, senderName);
        QFETCH(QString, replyTo);
        SettingsRow row;
        row.Username = user;
        row.SMTP_Adress = host;
        // -1 leaves SMTP_Port as the SettingsRow default, so the "no port" row is incomplete.
        if (port >= 0)
            row.SMTP_Port = port;
        row.SMTP_SenderName = senderName;
        row.SMTP_ReplyTo = replyTo;
        const SendingAccount account = SendingAccount::FromSettings(row);
        QTEST(account.Complete(), "complete");
        QCOMPARE(account.user, user.trimmed());
        QCOMPARE(account.host, host.trimmed());
        QCOMPARE(account.senderName, senderName.trimmed());
        QCOMPARE(account.replyTo, replyTo.trimmed());
    }

    // A freshly opened database already carries the subject and forename filters, enough for a
    // complete account before anything is entered.
    void accountFromFirstRun()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        const MailAccount account = MailAccount::Load(db);
        QCOMPARE(account.keys.subject, QStringLiteral("Turnier-Anmeldung"));
        QCOMPARE(account.keys.forename, QStringLiteral("Vorname:"));
        QVERIFY(account.Complete());
    }
};

QTEST_GUILESS_MAIN(TestMailStore)
#include "tst_mailstore.moc"
