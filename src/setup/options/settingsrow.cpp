/*
 * Maps the single settings row of table Settings to a SettingsRow and back through Db. Load reads
 * every column by name. It turns NULL or non-numeric ports into empty optionals and any
 * line-filter value other than 1 into 2. Save makes sure the row exists, then rewrites it with one
 * UPDATE inside a transaction, with the password column blanked; ClearStoredPassword blanks only
 * that column. PortFromText and PortToText convert between a port field's text and the optional
 * stored value.
 */
#include "setup/options/settingsrow.h"

#include "core/db.h"
#include "core/dmbrelvantix.h"

#include <QSqlRecord>

namespace {
// A NULL column gives nullopt before any conversion is tried, and a value toInt cannot read, such
// as "abc", also gives nullopt, so only a real integer becomes a port.
std::optional<int> optionalInt(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? std::optional<int>(i) : std::nullopt;
}

QVariant nullable(const std::optional<int>& v)
{
    // An empty optional becomes a null QVariant typed as Int, so the bound parameter writes SQL
    // NULL into the integer column rather than 0 or an empty string.
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int));
}
}

SettingsRow SettingsRow::Load(Db& db)
{
    SettingsRow r;
    // When no row is found, r is returned with the member defaults, e.g. POP3 true and
    // EMail_Lines_Filter 1.
    const auto row = db.one(QStringLiteral("SELECT * FROM Settings WHERE ID_Setting = ?"), {csPresetSettingsID});
    if (!row)
        return r;
    const auto text = [&](const char* c) { return row->value(QLatin1String(c)).toString(); };
    r.Username = text("Username");
    r.LegacyPassword = text("Password");
    r.POP3 = row->value(QStringLiteral("POP3")).toBool();
    r.Mail_In_Adress = text("Mail_In_Adress");
    r.Mail_In_Port = optionalInt(row->value(QStringLiteral("Mail_In_Port")));
    r.IMAP_Adress = text("IMAP_Adress");
    r.IMAP_Port = optionalInt(row->value(QStringLiteral("IMAP_Port")));
    r.IMAP_Delete_Mails = row->value(QStringLiteral("IMAP_Delete_Mails")).toBool();
    r.SMTP_Adress = text("SMTP_Adress");
    r.SMTP_Port = optionalInt(row->value(QStringLiteral("SMTP_Port")));
    r.SMTP_SenderName = text("SMTP_SenderName");
    r.SMTP_ReplyTo = text("SMTP_ReplyTo");
    r.EMail_Subject_Filter = text("EMail_Subject_Filter");
    // Only a stored 1 stays 1; NULL reads as 0 and, like 3 or any other value, becomes 2.
    r.EMail_Lines_Filter = row->value(QStringLiteral("EMail_Lines_Filter")).toInt() == 1 ? 1 : 2;
    r.EMail_Forname_Filter = text("EMail_Forname_Filter");
    r.EMail_Name_Filter = text("EMail_Name_Filter");
    r.EMail_Adress_Filter = text("EMail_Adress_Filter");
    return r;
}

void SettingsRow::Save(Db& db) const
{
    Transaction tx(db);
    // The UPDATE below only touches an existing row, so a missing row is inserted first; the
    // UPDATE overwrites its placeholder Username at once.
    if (!db.one(QStringLiteral("SELECT ID_Setting FROM Settings WHERE ID_Setting = ?"), {csPresetSettingsID}))
        db.exec(QStringLiteral("INSERT INTO Settings (ID_Setting, Username) VALUES (?, ?)"),
                {csPresetSettingsID, QStringLiteral("default")});
    db.exec(QStringLiteral("UPDATE Settings SET Username = :pUsername, Password = :pPassword, "
                           "Mail_in_Adress = :pMail_in_Adress, Mail_in_Port = :pMail_in_Port, "
                           "IMAP_Adress = :pIMAP_Adress, IMAP_Port = :pIMAP_Port, "
                           "IMAP_Delete_Mails = :pIMAP_Delete_Mails, SMTP_Adress = :pSMTP_Adress, "
                           "SMTP_Port = :pSMTP_Port, SMTP_ReplyTo = :pSMTP_ReplyTo, "
                           "SMTP_SenderName = :pSMTP_SenderName, EMail_Subject_Filter = :pEMail_Subject_Filter, "
                           "EMail_Forname_Filter = :pEMail_Forname_Filter, EMail_Name_Filter = :pEMail_Name_Filter, "
                           "EMail_Adress_Filter = :pEMail_Adress_Filter, EMail_Lines_Filter = :pEMail_Lines_Filter, "
                           "POP3 = :pPOP3 WHERE ID_Setting = :pID"),
            DbNamedParams{
                {QStringLiteral("pUsername"), Username},
                {QStringLiteral("pPassword"), QString(QLatin1String(""))},
                {QStringLiteral("pMail_in_Adress"), Mail_In_Adress},
                {QStringLiteral("pMail_in_Port"), nullable(Mail_In_Port)},
                {QStringLiteral("pIMAP_Adress"), IMAP_Adress},
                {QStringLiteral("pIMAP_Port"), nullable(IMAP_Port)},
                {QStringLiteral("pIMAP_Delete_Mails"), IMAP_Delete_Mails},
                {QStringLiteral("pSMTP_Adress"), SMTP_Adress},
                {QStringLiteral("pSMTP_Port"), nullable(SMTP_Port)},
                {QStringLiteral("pSMTP_ReplyTo"), SMTP_ReplyTo},
                {QStringLiteral("pSMTP_SenderName"), SMTP_SenderName},
                {QStringLiteral("pEMail_Subject_Filter"), EMail_Subject_Filter},
                {QStringLiteral("pEMail_Forname_Filter"), EMail_Forname_Filter},
                {QStringLiteral("pEMail_Name_Filter"), EMail_Name_Filter},
                {QStringLiteral("pEMail_Adress_Filter"), EMail_Adress_Filter},
                {QStringLiteral("pEMail_Lines_Filter"), EMail_Lines_Filter == 1 ? 1 : 2},
                {QStringLiteral("pPOP3"), POP3},
                {QStringLiteral("pID"), csPresetSettingsID},
            });
    // Reached only when both statements returned; a DbError thrown by either one skips the commit.
    tx.commit();
}

void SettingsRow::ClearStoredPassword(Db& db)
{
    // A single statement, run outside any transaction; the other columns of the row are left
    // untouched.
    db.exec(QStringLiteral("UPDATE Settings SET Password = '' WHERE ID_Setting = ?"), {csPresetSettingsID});
}

std::optional<int> SettingsRow::PortFromText(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 995 " gives 995; empty or non-numeric text fails toInt
    // and gives nullopt.
    const int port = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(port) : std::nullopt;
}

QString SettingsRow::PortToText(const std::optional<int>& port)
{
    // The inverse of PortFromText: nullopt shows as an empty field.
    return port ? QString::number(*port) : QString();
}
