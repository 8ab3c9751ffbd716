#pragma once
// Defaults of the mail account a new database starts with. The user replaces
// them in the program options. The account's password is never a default: the
// user types it, and it lives in the desktop keyring (MailPassword).
#include <QString>

namespace MailSettings {
inline const QString cDefaultUsername = QStringLiteral("turnier.anmeldung@example.com");
inline const QString cDefaultPop3Host = QStringLiteral("pop.example.com");
inline const QString cDefaultImapHost = QStringLiteral("imap.example.com");
inline const QString cDefaultSmtpHost = QStringLiteral("smtp.example.com");
inline const QString cDefaultSenderName = QStringLiteral("Max Mustermann");
}
