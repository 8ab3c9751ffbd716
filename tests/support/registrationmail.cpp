/*
 * Builds the raw text of numbered test mails, and MailFetcher options that fetch from the loopback
 * test server; the second overload takes the user, port and CA from a DovecotServer.
 */
#include "registrationmail.h"

#include "dovecotserver.h"

QByteArray RegistrationMail(int n, bool registration, const QByteArray& preName)
{
    const QByteArray num = QByteArray::number(n);
    // The head ends with an empty line, and `n` makes the sender, Message-ID and E-Mail field
    // distinct per mail; only the subject differs between a registration and a newsletter.
    return "From: p" + num + "@example.org\r\nTo: anmeldung@test\r\nSubject: "
           + (registration ? "Turnier-Anmeldung" : "Newsletter")
           + "\r\nDate: Sat, 09 Mar 2024 18:05:31 +0100\r\nMessage-ID: <m" + num
           + "@example.org>\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nVorname: "
           + (preName.isEmpty() ? "Spieler" + num : preName) + "\r\nNachname: Muster\r\nE-Mail: p" + num
           + "@example.org\r\n";
}

MailFetcher::Options DovecotFetchOptions(const QString& user, quint16 port, const QString& caFile, bool pop3,
                                         bool deleteMails)
{
    MailFetcher::Options o;
    o.account.user = user;
    o.account.pop3 = pop3;
    o.account.host = QStringLiteral("127.0.0.1");
    o.account.port = QString::number(port);
    // The subject key and the three field labels are the ones RegistrationMail writes.
    o.account.keys = {QStringLiteral("Turnier-Anmeldung"), QStringLiteral("Vorname:"), QStringLiteral("Nachname:"),
                      QStringLiteral("E-Mail:"), true};
    o.password = QString::fromUtf8(DovecotServer::cPassword);
    o.deleteMails = deleteMails;
    o.extraCaFile = caFile;
    // Short connect and idle time-outs keep a test against a dead server brief.
    o.connectTimeout = 5;
    o.idleTimeout = 10;
    return o;
}

MailFetcher::Options DovecotFetchOptions(const DovecotServer& server, bool pop3, bool deleteMails)
{
    // The port follows the protocol: the POP3 port when pop3 is set, else the IMAP port.
    return DovecotFetchOptions(server.user(), pop3 ? server.pop3Port() : server.imapPort(), server.caFile(), pop3,
                               deleteMails);
}
