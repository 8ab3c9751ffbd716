#pragma once
// Defaults of the mail account a new database starts with. The user replaces
// them in the program options. The password placeholder is a setting of its
// own and is never written into the database.
#include <QString>

namespace MailSettings {
inline const QString cDefaultUsername = QStringLiteral("turnier.anmeldung@example.com");
inline const QString cDefaultPop3Host = QStringLiteral("pop.example.com");
inline const QString cDefaultImapHost = QStringLiteral("imap.example.com");
inline const QString cDefaultSmtpHost = QStringLiteral("smtp.example.com");
inline const QString cDefaultSenderName = QStringLiteral("Max Mustermann");
// Placeholder password a new installation starts with (4 digits, 8 letters).
inline const QString cDefaultMailPassword = QStringLiteral("7065Zugangsw");
}
