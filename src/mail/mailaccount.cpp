/*
 * Builds the incoming mail account from one Settings row, then checks that everything a fetch
 * needs is filled in and forms the server's URL.
 */
#include "mailaccount.h"

#include "setup/options/settingsrow.h"

#include <QUrl>

MailAccount MailAccount::FromSettings(const SettingsRow& row)
{
    MailAccount account;
    account.user = row.Username;
    account.pop3 = row.POP3;
    // The POP3 flag picks which pair of columns is used: Mail_In_Adress and Mail_In_Port for POP3,
    // the IMAP columns otherwise.
    account.host = row.POP3 ? row.Mail_In_Adress : row.IMAP_Adress;
    account.port = SettingsRow::PortToText(row.POP3 ? row.Mail_In_Port : row.IMAP_Port);
    account.deleteImap = row.IMAP_Delete_Mails;
    account.keys.subject = row.EMail_Subject_Filter;
    account.keys.forename = row.EMail_Forname_Filter;
    account.keys.name = row.EMail_Name_Filter;
    account.keys.email = row.EMail_Adress_Filter;
    // Only the value 1 turns the one-line filter on.
    account.keys.oneLine = row.EMail_Lines_Filter == 1;
    return account;
}

MailAccount MailAccount::Load(Db& db)
{
    return FromSettings(SettingsRow::Load(db));
}

bool MailAccount::Complete() const
{
    return !user.isEmpty() && !host.isEmpty() && !port.isEmpty() && !keys.subject.isEmpty()
           && !keys.forename.isEmpty() && !keys.name.isEmpty() && !keys.email.isEmpty();
}

QString MailAccount::Url() const
{
    QUrl url;
    url.setScheme(pop3 ? QStringLiteral("pop3s") : QStringLiteral("imaps"));
    url.setHost(host);
    url.setPort(port.toInt());
    url.setPath(QStringLiteral("/"));
    return url.toString(QUrl::FullyEncoded);
}
