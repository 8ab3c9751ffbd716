#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "mail/mailaccount.h"
#include "mail/mailstore.h"
#include "setup/settingsrow.h"
#include "support/testprogramfolder.h"

#include <QSqlRecord>
#include <QtTest>

namespace {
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

int count(Db& db)
{
    return db.value(QStringLiteral("SELECT COUNT(*) FROM Mails")).toInt();
}
}

class TestMailStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        for (int i = 0; i < 6; ++i)
            store.Store(7, registration(QStringLiteral("m%1").arg(i), QStringLiteral("P%1").arg(i),
                                        QStringLiteral("2024-03-0%1 / 10:00:00").arg(6 - i)));
        auto open = store.OpenMails(7);
        QCOMPARE(open.size(), 6);
        QCOMPARE(open.first().preName, QStringLiteral("P5")); // oldest first
        QCOMPARE(open.last().preName, QStringLiteral("P0"));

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

        const auto left = store.OpenMails(7);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().id, open[5].id);
        QCOMPARE(store.OpenMails(8).size(), 1);
    }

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
            QVERIFY(!account.Url().contains(QLatin1String("user")));
        }
    }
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
