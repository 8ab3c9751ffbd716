// Fetching registration mails from a loopback Dovecot: 1,000 mails of which
// 500 are registrations, fetched, parsed and stored (one commit each), by IMAP
// and by POP3. Needs dovecot, doveadm and openssl (scripts/install-deps).
#include "core/dmbrelvantix.h"
#include "mail/mailfetcher.h"
#include "mail/mailstore.h"
#include "support/dovecotserver.h"
#include "support/testprogramfolder.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <benchmark/benchmark.h>

namespace {
QByteArray mail(int n)
{
    const QByteArray num = QByteArray::number(n);
    // Odd n gets the registration subject and even n gets the newsletter subject, so mails 0..999
    // hold 500 registrations. Sender and Message-ID differ for each n, and 1,500 filler bytes pad
    // the body.
    return "From: p" + num + "@example.org\r\nSubject: " + (n % 2 ? "Turnier-Anmeldung" : "Newsletter")
           + "\r\nDate: Sat, 09 Mar 2024 18:05:31 +0100\r\nMessage-ID: <b" + num
           + "@example.org>\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nVorname: Spieler" + num
           + "\r\nNachname: Muster\r\nE-Mail: p" + num + "@example.org\r\n" + QByteArray(1500, 'x') + "\r\n";
}

void BM_Fetch(benchmark::State& state)
{
    // Argument 0 fetches by IMAP and argument 1 by POP3.
    const bool pop3 = state.range(0) != 0;
    for (auto _ : state) {
        // Starting the server, delivering 1,000 mails and setting up the database are left out of
        // the timing. Only Start and the wait for Finished are timed.
        state.PauseTiming();
        DovecotServer server;
        if (!server.start()) {
            state.SkipWithError(qPrintable(server.error()));
            return;
        }
        for (int i = 0; i < 1000; ++i)
            server.deliver(mail(i));
        TestProgramFolder folder;
        Db& db = folder.openDatabase()->db();
        MailStore store(db);
        MailFetcher::Options o;
        o.account.user = server.user();
        o.account.pop3 = pop3;
        o.account.host = QStringLiteral("127.0.0.1");
        o.account.port = QString::number(pop3 ? server.pop3Port() : server.imapPort());
        // The subject to look for, followed by the labels of the first name, family name and mail
        // lines that mail() writes.
        o.account.keys = {QStringLiteral("Turnier-Anmeldung"), QStringLiteral("Vorname:"), QStringLiteral("Nachname:"),
                          QStringLiteral("E-Mail:"), true};
        o.password = QString::fromUtf8(DovecotServer::cPassword);
        o.extraCaFile = server.caFile();
        MailFetcher fetcher(o);
        fetcher.Store = MailFetcher::StoreInto(store, 1);
        QSignalSpy finished(&fetcher, &MailFetcher::Finished);
        state.ResumeTiming();
        fetcher.Start();
        // Waits up to 120 s for Finished and returns early once the signal arrives.
        finished.wait(120000);
        state.PauseTiming();
        // The check runs untimed and needs exactly 500 stored rows. Otherwise the run is skipped
        // with the fetcher's own error, or with "no end" when Finished never came.
        const int rows = db.value(QStringLiteral("SELECT COUNT(*) FROM Mails")).toInt();
        if (rows != 500) {
            const QString why = finished.isEmpty()
                                    ? QStringLiteral("no end")
                                    : finished.first().first().value<MailFetcher::Summary>().error;
            state.SkipWithError(qPrintable(QStringLiteral("%1 of 500 registrations stored: %2").arg(rows).arg(why)));
            return;
        }
        state.ResumeTiming();
    }
}
// One iteration per protocol, since each one starts a server and delivers all the mails.
BENCHMARK(BM_Fetch)->ArgName("pop3")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    // The application object lives for the whole run, so the fetcher and QSignalSpy::wait have an
    // event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Arguments that the benchmark library does not recognise end the program with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
