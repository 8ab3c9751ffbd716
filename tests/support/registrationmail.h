#pragma once
// Mails and fetch options for the tests against the loopback Dovecot.
#include "mail/mailfetcher.h"

#include <QByteArray>

// Mail n: a registration ("Turnier-Anmeldung") or a newsletter, Message-ID
// <m<n>@example.org>, sent 2024-03-09 18:05:31 +0100, with the fields
// Vorname (`preName`, else "Spieler<n>"), Nachname "Muster" and E-Mail p<n>@example.org.
QByteArray RegistrationMail(int n, bool registration, const QByteArray& preName = {});

class DovecotServer;

// Options that fetch as `user` from the test server on 127.0.0.1:`port` with
// the default keys, the server's test CA and short time-outs.
MailFetcher::Options DovecotFetchOptions(const QString& user, quint16 port, const QString& caFile, bool pop3,
                                         bool deleteMails = false);
// The same for the server's current user and the port of the protocol.
MailFetcher::Options DovecotFetchOptions(const DovecotServer& server, bool pop3, bool deleteMails = false);
