#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "mail/mailfetcher.h"
#include "mail/mailstore.h"
#include "mail/pendingexpunge.h"
#include "support/cuttingimapproxy.h"
#include "support/dovecotserver.h"
#include "support/registrationmail.h"
#include "support/testprogramfolder.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
QByteArray mail(int n, bool registration)
{
    return RegistrationMail(n, registration);
}

int rows(Db& db, int game)
{
    return db.value(QStringLiteral("SELECT COUNT(*) FROM Mails WHERE ID_Game = ?"), {game}).toInt();
}

// Registrations stored more than once (by their Message-ID).
int storedTwice(Db& db)
{
    return db.value(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT ID_Mail_Server) FROM Mails")).toInt();
}

bool onServer(const DovecotServer& server, int n)
{
    for (const QByteArray& m : server.mails())
        if (m.contains("<m" + QByteArray::number(n) + "@example.org>"))
            return true;
    return false;
}

struct Run {
    MailFetcher::Summary summary;
    QStringList steps;
    QStringList counts; // panel 0: mails on the server, then the progress
};
}

class TestMailFetcher : public QObject {
    Q_OBJECT

    std::unique_ptr<DovecotServer> m_server;

    MailFetcher::Options options(bool pop3, bool deleteMails = false)
    {
        return DovecotFetchOptions(*m_server, pop3, deleteMails);
    }

    // One fetch for `game`, storing through MailStore like the mail page does;
    // `cancelAfter` cancels the fetch once that many registrations were stored.
    Run fetch(Db& db, int game, const MailFetcher::Options& o, int cancelAfter = -1)
    {
        Run run;
        MailFetcher fetcher(o);
        MailStore store(db);
        int stores = 0;
        const auto storeInto = MailFetcher::StoreInto(store, game);
        fetcher.Store = [&](const RegistrationParser::Result& m) {
            const auto answer = storeInto(m);
            if (++stores == cancelAfter)
                fetcher.Cancel();
            return answer;
        };
        QObject::connect(&fetcher, &MailFetcher::Status, [&](const QString& counts, const QString& step) {
            if (!counts.isEmpty())
                run.counts.append(counts);
            if (!step.isEmpty())
                run.steps.append(step);
        });
        QSignalSpy finished(&fetcher, &MailFetcher::Finished);
        fetcher.Start();
        if (!finished.wait(30000))
            qWarning("fetch did not finish");
        else
            run.summary = finished.first().first().value<MailFetcher::Summary>();
        return run;
    }

    // Mail 90, flagged \Seen \Deleted by another mail client, registrations
    // 0, 1, 3 and newsletter 2; a fetch with "delete" stores the three and is
    // cut off between flagging them \Seen \Deleted and expunging them.
    void cutBeforeExpunge(Db& db)
    {
        m_server->deliver(mail(cOthers, true), "ST");
        for (int i = 0; i < 4; ++i)
            m_server->deliver(mail(i, i != 2));
        CuttingImapProxy proxy(*m_server, "UID EXPUNGE");
        QVERIFY(proxy.listen());
        MailFetcher::Options throughProxy = options(false, true);
        throughProxy.account.port = QString::number(proxy.port());
        const Run cut = fetch(db, 1, throughProxy);
        QCOMPARE(proxy.cuts(), 1);
        QVERIFY(cut.summary.outcome != MailFetcher::FetchResult::Done);
        QCOMPARE(rows(db, 1), 3);
        QCOMPARE(m_server->mails().size(), 5);
        QCOMPARE(m_server->deletedCount(), 4); // the three registrations and the other client's
    }
    static constexpr int cOthers = 90;

    PendingExpunge note(const QString& user) const
    {
        return PendingExpunge(pnDatabase + fnPendingExpunge, QStringLiteral("127.0.0.1"), user);
    }

    static void bothProtocols()
    {
        QTest::addColumn<bool>("pop3");
        QTest::newRow("pop3") << true;
        QTest::newRow("imap") << false;
    }

private Q_SLOTS:
    // One server for all cases; each case fetches as a new user from an empty inbox.
    void initTestCase()
    {
        m_server = std::make_unique<DovecotServer>();
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void init() { QVERIFY2(m_server->newUser(), qPrintable(m_server->error())); }
    void cleanupTestCase() { m_server.reset(); }

    void pop3StoresAndDeletesRegistrations()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        for (int i = 0; i < 5; ++i)
            m_server->deliver(mail(i, i == 1 || i == 3));
        const Run run = fetch(db, 1, options(true));
        QCOMPARE(int(run.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(run.summary.stored, 2);
        QCOMPARE(rows(db, 1), 2);
        QCOMPARE(m_server->mails().size(), 3);
        QCOMPARE(run.steps.last(), QStringLiteral(" Insgesamt wurden 2 neue Turnieranmeldungen geladen."));
        QCOMPARE(db.value(QStringLiteral("SELECT PreName FROM Mails WHERE ID_Mail_Server = 'm3@example.org'")).toString(),
                 QStringLiteral("Spieler3"));

        // Again: the three others are read again and nothing is stored.
        const Run again = fetch(db, 1, options(true));
        QCOMPARE(again.summary.stored, 0);
        QCOMPARE(again.steps.last(), QStringLiteral(" Keine neuen Turnieranmeldungen vorhanden."));
        QCOMPARE(rows(db, 1), 2);
    }

    void imap_data()
    {
        QTest::addColumn<bool>("deleteMails");
        QTest::newRow("keep") << false;
        QTest::newRow("delete") << true;
    }
    void imap()
    {
        QFETCH(bool, deleteMails);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        for (int i = 0; i < 4; ++i)
            m_server->deliver(mail(i, i != 2));
        const Run run = fetch(db, 1, options(false, deleteMails));
        QCOMPARE(int(run.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(run.summary.stored, 3);
        QCOMPARE(rows(db, 1), 3);
        QCOMPARE(m_server->mails().size(), deleteMails ? 1 : 4);
        QCOMPARE(m_server->seenCount(), deleteMails ? 1 : 4); // the newsletter was read too, and stays
        QVERIFY(!QFile::exists(pnDatabase + fnPendingExpunge)); // nothing flagged is left to expunge

        const Run again = fetch(db, 1, options(false, deleteMails));
        QCOMPARE(again.summary.stored, 0);
        QCOMPARE(rows(db, 1), 3);
        // The stored registrations were marked read: a fetch for another game
        // sees no unread mail.
        if (!deleteMails) {
            const Run other = fetch(db, 2, options(false));
            QCOMPARE(other.summary.stored, 0);
            QCOMPARE(rows(db, 2), 0);
        }
    }

    // Mails that are no registration are marked read by the fetch (in the
    // batches the registrations are marked in), so that the next fetch does
    // not load them again; registrations are stored and marked as before.
    void notRegistrationsAreLoadedOnce_data()
    {
        QTest::addColumn<bool>("deleteMails");
        QTest::addColumn<int>("mails"); // every third one is a registration
        QTest::newRow("few, keep") << false << 6;
        QTest::newRow("few, delete") << true << 6;
        QTest::newRow("several batches, keep") << false << 150;
        QTest::newRow("several batches, delete") << true << 150;
    }
    void notRegistrationsAreLoadedOnce()
    {
        QFETCH(bool, deleteMails);
        QFETCH(int, mails);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        int registrations = 0;
        for (int i = 0; i < mails; ++i) {
            m_server->deliver(mail(i, i % 3 == 1));
            registrations += i % 3 == 1 ? 1 : 0;
        }
        const int others = mails - registrations;
        const Run first = fetch(db, 1, options(false, deleteMails));
        QCOMPARE(int(first.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(first.summary.stored, registrations);
        QCOMPARE(first.steps.count(QStringLiteral(" Mail ist keine Turnieranmeldung")), others);
        QCOMPARE(rows(db, 1), registrations);
        QCOMPARE(m_server->mails().size(), deleteMails ? others : mails);
        QCOMPARE(m_server->seenCount(), deleteMails ? others : mails);

        // Nothing unread is left: the next fetch, for this game or another,
        // loads no mail at all.
        for (int game : {1, 2}) {
            const Run again = fetch(db, game, options(false, deleteMails));
            QCOMPARE(int(again.summary.outcome), int(MailFetcher::FetchResult::Done));
            QCOMPARE(again.counts, QStringList({" ", " 0"}));
            QVERIFY(!again.steps.contains(QStringLiteral(" Mail wird geladen und geprüft...")));
            QCOMPARE(again.steps.last(), QStringLiteral(" Keine neuen Turnieranmeldungen vorhanden."));
        }
        QCOMPARE(rows(db, 1), registrations);
        QCOMPARE(rows(db, 2), 0);
        QCOMPARE(m_server->mails().size(), deleteMails ? others : mails);
    }

    // A registration whose commit fails stays unread, even while the
    // newsletters fetched around it are marked read.
    void notRegistrationsReadWhenACommitFails()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        for (int i = 0; i < 4; ++i)
            m_server->deliver(mail(i, i == 1 || i == 2));
        int inserts = 0;
        db.beforeExec = [&](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO Mails")) && ++inserts == 2)
                throw DbError(QStringLiteral("disk full"));
        };
        const Run failed = fetch(db, 1, options(false));
        db.beforeExec = nullptr;
        QCOMPARE(int(failed.summary.outcome), int(MailFetcher::FetchResult::StoreFailed));
        QCOMPARE(rows(db, 1), 1);
        QCOMPARE(m_server->seenCount(), 3); // both newsletters and the stored registration

        const Run rest = fetch(db, 1, options(false));
        QCOMPARE(rest.summary.stored, 1);
        QCOMPARE(rows(db, 1), 2);
        QCOMPARE(m_server->seenCount(), 4);
    }

    // A fetch with "delete" cut off between flagging its registrations \Seen
    // \Deleted and expunging them leaves them flagged on the server. The next
    // fetch with "delete" expunges exactly those; one without leaves them for
    // a later one with. A mail another mail client flagged \Deleted is not
    // ours and stays; no registration is stored twice.
    void flaggedByACutFetch_data()
    {
        QTest::addColumn<bool>("deleteMails"); // of the fetch after the cut one
        QTest::newRow("delete: expunged first") << true;
        QTest::newRow("keep: they stay") << false;
    }
    void flaggedByACutFetch()
    {
        QFETCH(bool, deleteMails);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        cutBeforeExpunge(db);
        if (QTest::currentTestFailed())
            return;

        m_server->deliver(mail(4, true)); // arrived meanwhile
        const Run next = fetch(db, 1, options(false, deleteMails));
        QCOMPARE(int(next.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(next.summary.stored, 1);
        QCOMPARE(rows(db, 1), 4);
        QCOMPARE(storedTwice(db), 0);
        QVERIFY(onServer(*m_server, cOthers));
        QVERIFY(onServer(*m_server, 2)); // the newsletter
        if (deleteMails) {
            QCOMPARE(m_server->deletedCount(), 1);
            QCOMPARE(m_server->mails().size(), 2);
            QVERIFY(!QFile::exists(pnDatabase + fnPendingExpunge));
            return;
        }
        QCOMPARE(m_server->deletedCount(), 4);
        QCOMPARE(m_server->mails().size(), 6);

        // A later fetch with "delete" still expunges them; the new
        // registration, marked read only, stays.
        const Run later = fetch(db, 1, options(false, true));
        QCOMPARE(int(later.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(later.summary.stored, 0);
        QCOMPARE(rows(db, 1), 4);
        QCOMPARE(m_server->deletedCount(), 1);
        QCOMPARE(m_server->mails().size(), 3);
        QVERIFY(onServer(*m_server, cOthers));
        QVERIFY(onServer(*m_server, 4));
    }

    // The note of the flagged UIDs holds only for its account and mailbox: of
    // another account it is kept for that one, of a mailbox since made anew
    // (another UIDVALIDITY) it is forgotten; either way nothing is expunged.
    void noteOfAnotherMailboxIsNotUsed_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<qint64>("uidValidityChange");
        QTest::newRow("another account") << QStringLiteral("jemand@anders") << qint64(0);
        QTest::newRow("mailbox made anew") << QString() << qint64(1);
    }
    void noteOfAnotherMailboxIsNotUsed()
    {
        QFETCH(QString, user);
        QFETCH(qint64, uidValidityChange);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        cutBeforeExpunge(db);
        if (QTest::currentTestFailed())
            return;
        if (user.isEmpty())
            user = m_server->user();
        PendingExpunge ours = note(m_server->user());
        const PendingExpunge::Uids flagged = ours.Load();
        QCOMPARE(flagged.uids.size(), 3);
        QVERIFY(flagged.uidValidity > 0);
        QVERIFY(ours.Clear().ok());
        QVERIFY(note(user).Add(flagged.uidValidity + uidValidityChange, flagged.uids).ok());

        const Run next = fetch(db, 1, options(false, true));
        QCOMPARE(int(next.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(rows(db, 1), 3);
        QCOMPARE(m_server->deletedCount(), 4);
        QCOMPARE(m_server->mails().size(), 5);
        QCOMPARE(note(user).Load().uids.size(), user == m_server->user() ? 0 : 3);
    }

    // When the UIDs to be deleted cannot be noted, none is flagged: the fetch
    // ends and says why, and the next one deletes the stored registrations.
    void unwritableNoteFlagsNothing()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        for (int i = 0; i < 3; ++i)
            m_server->deliver(mail(i, true));
        // A folder where the file belongs: it cannot be written.
        const QString note = pnDatabase + fnPendingExpunge;
        QVERIFY(QDir().mkpath(note + QStringLiteral("/in-the-way")));
        const Run failed = fetch(db, 1, options(false, true));
        QCOMPARE(int(failed.summary.outcome), int(MailFetcher::FetchResult::RecordFailed));
        QVERIFY2(failed.summary.error.startsWith(QStringLiteral(
                     "Die Liste der zu löschenden Mails konnte nicht geschrieben werden; die Mails bleiben auf dem Server: ")),
                 qPrintable(failed.summary.error));
        QCOMPARE(rows(db, 1), 3);
        QCOMPARE(m_server->deletedCount(), 0);
        QCOMPARE(m_server->seenCount(), 0);

        QVERIFY(QDir(note).removeRecursively());
        const Run rest = fetch(db, 1, options(false, true));
        QCOMPARE(int(rest.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(rest.summary.stored, 0);
        QCOMPARE(rows(db, 1), 3);
        QCOMPARE(m_server->mails().size(), 0);
    }

    void refusedLoginAndCertificate()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        m_server->deliver(mail(1, true));
        for (bool pop3 : {true, false}) {
            auto wrong = options(pop3);
            wrong.password = QStringLiteral("falsch");
            const Run refused = fetch(db, 1, wrong);
            QVERIFY2(refused.summary.outcome == MailFetcher::FetchResult::LoginRefused, qPrintable(refused.summary.error));
            QVERIFY(refused.steps.contains(QStringLiteral(" Login fehlgeschlagen!")));

            auto foreign = options(pop3);
            foreign.extraCaFile = m_server->foreignCaFile();
            const Run untrusted = fetch(db, 1, foreign);
            QCOMPARE(int(untrusted.summary.outcome), int(MailFetcher::FetchResult::ConnectFailed));
            QVERIFY(untrusted.summary.error.startsWith(QStringLiteral("Verbindung zum Mailserver fehlgeschlagen: ")));
        }
        QCOMPARE(rows(db, 1), 0);
        QCOMPARE(m_server->mails().size(), 1);
    }

    void failedCommitLosesNothing_data() { bothProtocols(); }
    void failedCommitLosesNothing()
    {
        QFETCH(bool, pop3);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        for (int i = 0; i < 3; ++i)
            m_server->deliver(mail(i, true));
        int inserts = 0;
        db.beforeExec = [&](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO Mails")) && ++inserts == 2)
                throw DbError(QStringLiteral("disk full"));
        };
        const Run failed = fetch(db, 1, options(pop3, true));
        db.beforeExec = nullptr;
        QCOMPARE(int(failed.summary.outcome), int(MailFetcher::FetchResult::StoreFailed));
        QCOMPARE(failed.summary.error, QStringLiteral("disk full"));
        QCOMPARE(rows(db, 1), 1);
        QCOMPARE(m_server->mails().size(), 2); // the stored one went, the failed one and the rest stay

        const Run rest = fetch(db, 1, options(pop3, true));
        QCOMPARE(rest.summary.stored, 2);
        QCOMPARE(rows(db, 1), 3);
        QCOMPARE(m_server->mails().size(), 0);
    }

    void cancelLosesNothing_data() { bothProtocols(); }
    void cancelLosesNothing()
    {
        QFETCH(bool, pop3);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        for (int i = 0; i < 4; ++i)
            m_server->deliver(mail(i, true));
        const Run cancelled = fetch(db, 1, options(pop3, true), 2);
        QCOMPARE(int(cancelled.summary.outcome), int(MailFetcher::FetchResult::Cancelled));
        QCOMPARE(rows(db, 1), 2);
        const Run rest = fetch(db, 1, options(pop3, true));
        QCOMPARE(int(rest.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(rows(db, 1), 4);
        QCOMPARE(m_server->mails().size(), 0);
    }

    // A mail that is not loaded is named by its sender and subject, decoded,
    // so that the director can find it in his mail program; it stays on the
    // server as it was.
    void skippedMailsAreNamed_data()
    {
        QTest::addColumn<bool>("pop3");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("text");
        const QByteArray big(RegistrationParser::cMaxMailBytes + 10, 'a');
        const QString tooLarge = QStringLiteral(": Mail ist größer als 10 MiB");
        for (bool pop3 : {true, false}) {
            const char* protocol = pop3 ? "pop3" : "imap";
            QTest::addRow("%s: too large", protocol)
                << pop3
                << "From: Max Muster <max@example.org>\r\nSubject: Anmeldung mit Foto\r\nMessage-ID: <big@example.org>\r\n"
                   "Content-Type: text/plain\r\n\r\n" + big
                << "Von Max Muster <max@example.org>, Betreff \"Anmeldung mit Foto\"" + tooLarge;
            QTest::addRow("%s: too large, encoded words", protocol)
                << pop3
                << "From: =?ISO-8859-1?Q?J=FCrgen_M=FCller?= <j@example.org>\r\n"
                   "Subject: =?UTF-8?B?QW5tZWxkdW5nIGbDvHIgSsO8cmdlbg==?=\r\n\r\n" + big
                << "Von Jürgen Müller <j@example.org>, Betreff \"Anmeldung für Jürgen\"" + tooLarge;
            QTest::addRow("%s: too large, no subject", protocol)
                << pop3 << "From: p@example.org\r\n\r\n" + big << "Von p@example.org, ohne Betreff" + tooLarge;
            QTest::addRow("%s: unreadable", protocol)
                << pop3 << QByteArray("kein Kopf, nur Text\r\n")
                << QStringLiteral("Von unbekanntem Absender, ohne Betreff: Mail ist nicht lesbar");
        }
    }
    void skippedMailsAreNamed()
    {
        QFETCH(bool, pop3);
        QFETCH(QByteArray, raw);
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        m_server->deliver(raw);
        m_server->deliver(mail(1, true));
        const Run run = fetch(db, 1, options(pop3));
        QCOMPARE(int(run.summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(run.summary.stored, 1);
        QCOMPARE(run.summary.skipped.size(), 1);
        QTEST(run.summary.skipped.first(), "text");
        QCOMPARE(m_server->mails().size(), pop3 ? 1 : 2); // POP3 deletes the stored registration
        QVERIFY(m_server->mails().contains(raw));
        if (!pop3)
            QCOMPARE(m_server->seenCount(), 1); // only the stored registration is marked
    }

    void hostileAndLargeMailsAreSkipped()
    {
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        QByteArray hostile = mail(1, true);
        hostile.replace("<m1@example.org>", "<ID_Mail_Server>");
        hostile.replace("Spieler1", "<img src=x>");
        hostile.replace("Nachname: Muster", "Nachname: x'); DROP TABLE Mails;--");
        m_server->deliver(hostile);
        QByteArray big = mail(2, true);
        big.append(QByteArray(RegistrationParser::cMaxMailBytes + 10, 'a'));
        m_server->deliver(big);
        const Run run = fetch(db, 1, options(true));
        QCOMPARE(run.summary.stored, 1);
        QCOMPARE(run.summary.skipped.size(), 1);
        QVERIFY(run.summary.skipped.first().contains(QStringLiteral("10 MiB")));
        const auto row = db.one(QStringLiteral("SELECT * FROM Mails"));
        QCOMPARE(row->value("ID_Mail_Server").toString(), QStringLiteral("ID_Mail_Server"));
        QCOMPARE(row->value("PreName").toString(), QStringLiteral("<img src=x>"));
        QCOMPARE(row->value("Name").toString(), QStringLiteral("x'); DROP TABLE Mails;--"));
        QCOMPARE(m_server->mails().size(), 1); // the large one stays untouched
    }
};

QTEST_GUILESS_MAIN(TestMailFetcher)
#include "tst_mailfetcher.moc"
