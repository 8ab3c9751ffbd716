// A fetch whose process dies loses no registration: the test fetches in a
// child process (this program started again with "--child"), kills it with
// SIGKILL while a registration is committed but its mail not yet marked or
// deleted on the server, and fetches again.
#include "core/constants.h"
#include "core/db.h"
#include "core/dmbrelvantix.h"
#include "core/msgdialog.h"
#include "mail/mailfetcher.h"
#include "mail/mailstore.h"
#include "support/dovecotserver.h"
#include "support/registrationmail.h"
#include "support/testprogramfolder.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int cGame = 1;
constexpr int cRegistrations = 8;

MailFetcher::Options options(const QString& user, bool pop3, quint16 port, const QString& caFile)
{
    return DovecotFetchOptions(user, port, caFile, pop3, true);
}

// The child: fetches into the program folder's database and, once the
// `stopAt`-th registration is committed, says so and waits to be killed
// before the worker may touch that mail on the server.
int runChild(const QStringList& args)
{
    const QString folder = args.value(2);
    const bool pop3 = args.value(3) == QLatin1String("pop3");
    const quint16 port = quint16(args.value(4).toUInt());
    const int stopAt = args.value(6).toInt();
    const QString user = args.value(7);
    SetDirectoryNames(folder + QStringLiteral("brelvantix"));
    // A box would wait for a click nobody makes: say it and fail instead.
    MsgDialogService::setResponder([](const MsgDialogRequest& r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        std::exit(4);
        return int(mrOK);
    });
    TdmBrelvantix dm(pnDatabase + fnDatabase, nullptr);
    dmBrelvantix = &dm;
    MailStore store(dm.db());
    MailFetcher fetcher(options(user, pop3, port, args.value(5)));
    const auto storeInto = MailFetcher::StoreInto(store, cGame);
    int stored = 0;
    fetcher.Store = [&](const RegistrationParser::Result& m) {
        const auto answer = storeInto(m);
        if (answer.answer == MailFetcher::Answer::Stored && ++stored == stopAt) {
            std::printf("STORED %d\n", stored);
            std::fflush(stdout);
            std::getchar(); // the parent kills us here
        }
        return answer;
    };
    QObject::connect(&fetcher, &MailFetcher::Finished, qApp, [](const MailFetcher::Summary& s) {
        std::printf("FINISHED %d %s\n", int(s.outcome), qPrintable(s.error));
        QCoreApplication::quit();
    });
    fetcher.Start();
    QCoreApplication::exec();
    return 3; // it was meant to be killed first
}

int count(Db& db, const char* sql)
{
    return db.value(QString::fromUtf8(sql)).toInt();
}
}

class TestMailCrash : public QObject {
    Q_OBJECT
    DovecotServer m_server;

private Q_SLOTS:
    // One server for all cases; each case fetches as a new user from an
    // empty inbox, so the killed sessions of one case never meet the next.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.error())); }
    void init() { QVERIFY2(m_server.newUser(), qPrintable(m_server.error())); }

    void killedFetchLosesNothing_data()
    {
        QTest::addColumn<bool>("pop3");
        QTest::addColumn<int>("stopAt");
        QTest::newRow("pop3 after the first") << true << 1;
        QTest::newRow("pop3 after the fifth") << true << 5;
        QTest::newRow("imap after the first") << false << 1;
        QTest::newRow("imap after the fifth") << false << 5;
    }
    void killedFetchLosesNothing()
    {
        QFETCH(bool, pop3);
        QFETCH(int, stopAt);
        DovecotServer& server = m_server;
        for (int i = 0; i < cRegistrations + 2; ++i)
            server.deliver(RegistrationMail(i, i % 5 != 2)); // mails 2 and 7 are no registrations
        TestProgramFolder folder;
        folder.openDatabase();
        folder.closeDatabase();

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const quint16 port = pop3 ? server.pop3Port() : server.imapPort();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), folder.path(),
                     pop3 ? QStringLiteral("pop3") : QStringLiteral("imap"), QString::number(port), server.caFile(),
                     QString::number(stopAt), server.user()});
        QVERIFY(child.waitForStarted(10000));
        QByteArray line;
        while (!line.contains('\n') && child.waitForReadyRead(30000))
            line += child.readAllStandardOutput();
        QCOMPARE(line.trimmed(), QByteArray("STORED ") + QByteArray::number(stopAt));
        child.kill(); // SIGKILL: no logout, no clean-up
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        Db& db = folder.openDatabase()->db();
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Mails"), stopAt);
        // The committed registration's mail is still on the server.
        const int registrationMails[] = {0, 1, 3, 4, 5, 6, 8, 9};
        const QByteArray killedAt = "<m" + QByteArray::number(registrationMails[stopAt - 1]) + "@example.org>";
        bool onServer = false;
        for (const QByteArray& m : server.mails())
            onServer = onServer || m.contains(killedAt);
        QVERIFY(onServer);

        // Fetched again: every registration once, and only the others stay.
        MailStore store(db);
        MailFetcher fetcher(options(server.user(), pop3, port, server.caFile()));
        fetcher.Store = MailFetcher::StoreInto(store, cGame);
        QSignalSpy finished(&fetcher, &MailFetcher::Finished);
        fetcher.Start();
        QVERIFY(finished.wait(30000));
        const auto summary = finished.first().first().value<MailFetcher::Summary>();
        QCOMPARE(int(summary.outcome), int(MailFetcher::FetchResult::Done));
        QCOMPARE(summary.stored, cRegistrations - stopAt);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Mails"), cRegistrations);
        QCOMPARE(count(db, "SELECT COUNT(DISTINCT ID_Mail_Server) FROM Mails"), cRegistrations);
        QCOMPARE(server.mails().size(), 2);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 8 && args.at(1) == QLatin1String("--child"))
        return runChild(args);
    TestMailCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mailcrash.moc"
