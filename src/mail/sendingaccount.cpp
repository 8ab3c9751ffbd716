/*
 * Builds the outgoing mail account from a Settings row, trimming each text column; Load reads the
 * row first, and Complete tells whether a send has every value but the password.
 */
#include "sendingaccount.h"

#include "setup/options/settingsrow.h"

SendingAccount SendingAccount::FromSettings(const SettingsRow& row)
{
    SendingAccount account;
    account.user = row.Username.trimmed();
    account.host = row.SMTP_Adress.trimmed();
    account.port = row.SMTP_Port;
    account.senderName = row.SMTP_SenderName.trimmed();
    account.replyTo = row.SMTP_ReplyTo.trimmed();
    return account;
}

SendingAccount SendingAccount::Load(Db& db)
{
    return FromSettings(SettingsRow::Load(db));
}

bool SendingAccount::Complete() const
{
    // For an account from FromSettings, a column holding only spaces was trimmed to empty there,
    // so it fails this check too.
    return !user.isEmpty() && !host.isEmpty() && port.has_value() && !senderName.isEmpty() && !replyTo.isEmpty();
}
