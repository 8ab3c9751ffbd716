#pragma once
// The outgoing mail account as sending replies uses it: read from the Settings
// row each time a game is given to the page of decided mails, then kept for
// the sends. The login is also the sender address. The password is not part
// of it (MailPassword gives it at the send). MailAccount is the incoming one.
#include <QString>
#include <optional>

class Db;
class SettingsRow;

class SendingAccount {
public:
    QString user; // login name and sender address
    QString host;
    std::optional<int> port;
    QString senderName;
    QString replyTo;

    // The Settings columns, each trimmed.
    static SendingAccount FromSettings(const SettingsRow& row);
    // Row 1 of Settings. Throws DbError.
    static SendingAccount Load(Db& db);

    // Everything a send needs but the password is filled in: login, server,
    // port, sender name and reply address.
    bool Complete() const;
};
