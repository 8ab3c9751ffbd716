#pragma once
// The incoming mail account as a fetch uses it: read from the Settings row
// each time a game is given to the mail page, then kept unchanged for the
// fetch. The password is not part of it (MailPassword gives it at the fetch).
#include "registrationparser.h"

#include <QString>

class Db;
class SettingsRow;

class MailAccount {
public:
    QString user;
    bool pop3 = true;
    QString host;
    QString port;            // as text; empty when the column is empty
    bool deleteImap = false; // the default of "Mails löschen"
    RegistrationParser::Keys keys;

    static MailAccount FromSettings(const SettingsRow& row);
    // Row 1 of Settings. Throws DbError.
    static MailAccount Load(Db& db);

    // Everything a fetch needs but the password is filled in.
    bool Complete() const;
    // "imaps://host:port/" or "pop3s://host:port/"; never holds the login.
    QString Url() const;
};
