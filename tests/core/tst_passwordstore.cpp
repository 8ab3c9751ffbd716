// The password stores and the mail password of one run. keychainRoundTrip runs
// only inside a private Secret Service session (tests/keyring/run-in-keyring.sh
// sets BX_KEYRING_SESSION); elsewhere it is skipped.
#include "core/keychainpasswordstore.h"
#include "core/mailpassword.h"
#include "core/memorypasswordstore.h"
#include "support/filecheck.h"

#include <QElapsedTimer>
#include <QTest>

// The memory store and a hand-written failing store stand in for the keyring, so MailPassword's
// choice between store, run cache and question can be checked without a real keyring.
class TestPasswordStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Read reports NotFound instead of an empty password, and Remove of a key that is not stored
    // still reports success.
    void memoryStoreReadsWhatWasWrittenAndForgets()
    {
        MemoryPasswordStore store;
        QCOMPARE(store.Read(QStringLiteral("mail/a")).status, PasswordStore::Status::NotFound);
        QVERIFY(store.Write(QStringLiteral("mail/a"), QStringLiteral("Zugang#2024!")).ok());
        const auto read = store.Read(QStringLiteral("mail/a"));
        QVERIFY(read.ok());
        QCOMPARE(read.password, QStringLiteral("Zugang#2024!"));
        QVERIFY(store.Remove(QStringLiteral("mail/a")).ok());
        QVERIFY(store.Remove(QStringLiteral("mail/a")).ok()); // nothing stored is fine
        QCOMPARE(store.Read(QStringLiteral("mail/a")).status, PasswordStore::Status::NotFound);
    }

    void mailPasswordKeyIsPerUser()
    {
        // The store key is the user name under a fixed "mail/" prefix, so each user gets a
        // separate entry.
        QCOMPARE(MailPasswordKey(QStringLiteral("anna@example.com")), QStringLiteral("mail/anna@example.com"));
    }

    // Ask is the only source of typed answers; the counter shows how often MailPassword falls back
    // to it.
    void secondRequestInOneRunAsksNothing()
    {
        MemoryPasswordStore store;
        MailPassword mail(&store);
        int asked = 0;
        mail.Ask = [&](const QString& user) -> std::optional<QString> {
            ++asked;
            return user == QLatin1String("anna") ? std::optional<QString>(QStringLiteral("typed")) : std::nullopt;
        };
        // The first Get asks and the second is served from the run cache, so the counter stays at
        // 1.
        QCOMPARE(mail.Get(QStringLiteral("anna")), std::optional<QString>(QStringLiteral("typed")));
        QCOMPARE(mail.Get(QStringLiteral("anna")), std::optional<QString>(QStringLiteral("typed")));
        QCOMPARE(asked, 1);
        // A typed answer is kept for the run only, never written to the store.
        QVERIFY(store.entries().isEmpty());
        // A refused question is asked again.
        QCOMPARE(mail.Get(QStringLiteral("bert")), std::nullopt);
        QCOMPARE(mail.Get(QStringLiteral("bert")), std::nullopt);
        // Each refused Get asks again: one question for the first user plus two for the second
        // makes 3.
        QCOMPARE(asked, 3);
    }

    // A password already in the store must be returned without calling Ask; the Ask here fails the
    // test if it is reached.
    void storedPasswordIsReadWithoutAsking()
    {
        MemoryPasswordStore store;
        store.Write(MailPasswordKey(QStringLiteral("anna")), QStringLiteral("kept"));
        MailPassword mail(&store);
        mail.Ask = [](const QString&) -> std::optional<QString> {
            QTest::qFail("asked although the store has it", __FILE__, __LINE__);
            return std::nullopt;
        };
        QCOMPARE(mail.Get(QStringLiteral("anna")), std::optional<QString>(QStringLiteral("kept")));
    }

    // Set must keep the password in memory for the rest of the run even when the store refuses to
    // write it.
    void setKeepsThePasswordForTheRunWhenTheStoreFails()
    {
        // A store that cannot keep anything, as a session without keyring.
        class NoKeyring : public PasswordStore {
        public:
            // Read finds nothing while Write and Remove fail with a message, as a store with no
            // keyring behind it would.
            Result Read(const QString&) override { return {Status::NotFound, {}, {}}; }
            Result Write(const QString&, const QString&) override { return {Status::Failed, {}, QStringLiteral("no")}; }
            Result Remove(const QString&) override { return {Status::Failed, {}, QStringLiteral("no")}; }
        } store;
        MailPassword mail(&store);
        int asked = 0;
        mail.Ask = [&](const QString&) -> std::optional<QString> { ++asked; return std::nullopt; };
        // Set passes the store's Failed status on to the caller.
        QCOMPARE(mail.Set(QStringLiteral("anna"), QStringLiteral("Zugang#2024!")).status,
                 PasswordStore::Status::Failed);
        // Get returns the value given to Set without asking, so the run cache was filled even
        // though writing failed.
        QCOMPARE(mail.Get(QStringLiteral("anna")), std::optional<QString>(QStringLiteral("Zugang#2024!")));
        QCOMPARE(asked, 0);
        mail.Remove(QStringLiteral("anna"));
        // Remove also clears the run cache, even though the store's own Remove fails.
        QVERIFY(!mail.Known(QStringLiteral("anna")));
    }

    void keychainRoundTrip()
    {
        // The keyring test runs only when the session variable is exactly "1"; any other value
        // skips it.
        if (qEnvironmentVariable("BX_KEYRING_SESSION") != QLatin1String("1"))
            QSKIP("needs a private Secret Service session (run-in-keyring.sh)");
        KeychainPasswordStore store;
        const QString key = MailPasswordKey(QStringLiteral("anna@example.com"));
        // The timing is only logged, never checked, so a slow keyring does not fail the test.
        QElapsedTimer t;
        t.start();
        const auto written = store.Write(key, QStringLiteral("Zugang#2024!"));
        QVERIFY2(written.ok(), qPrintable(written.error));
        const auto read = store.Read(key);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.password, QStringLiteral("Zugang#2024!"));
        qInfo("keyring round trip: %lld ms", qint64(t.elapsed()));
        // The keyring keeps it encrypted: nothing under HOME holds the clear text.
        QCOMPARE(filesHolding(qEnvironmentVariable("HOME"), QStringLiteral("Zugang#2024!")), QStringList());
        QVERIFY(store.Remove(key).ok());
        // After Remove, reading the same key must report NotFound, not an error.
        QCOMPARE(store.Read(key).status, PasswordStore::Status::NotFound);
    }
};

// Builds a test main without a GUI application.
QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
