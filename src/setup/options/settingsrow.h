#pragma once
// The one row of table Settings (ID_Setting 1): the mail account and how a
// registration mail is recognised. The password is not part of it: it lives in
// the keyring (MailPassword) and the column stays empty.
#include <QString>
#include <optional>

class Db;

class SettingsRow {
public:
    QString Username;
    bool POP3 = true;                  // false: IMAP
    QString Mail_In_Adress;
    std::optional<int> Mail_In_Port;   // empty field: NULL
    QString IMAP_Adress;
    std::optional<int> IMAP_Port;
    bool IMAP_Delete_Mails = false;
    QString SMTP_Adress;
    std::optional<int> SMTP_Port;
    QString SMTP_SenderName;
    QString SMTP_ReplyTo;
    QString EMail_Subject_Filter;
    int EMail_Lines_Filter = 1;        // 1: label and value on one line, 2: on two
    QString EMail_Forname_Filter, EMail_Name_Filter, EMail_Adress_Filter;
    // What an older database still held in the Password column (moved to the
    // keyring by the options window, then cleared with ClearStoredPassword).
    QString LegacyPassword;

    // Row 1; a missing row gives the defaults above. Throws DbError.
    static SettingsRow Load(Db& db);
    // Writes row 1 in one transaction, inserting it with ID_Setting 1 when it
    // is missing; the Password column is written empty. Throws DbError (and
    // then nothing was written).
    void Save(Db& db) const;
    // Empties the Password column of row 1. Throws DbError.
    static void ClearStoredPassword(Db& db);

    // A port field's text as stored: empty (or not a number) gives NULL.
    static std::optional<int> PortFromText(const QString& text);
    static QString PortToText(const std::optional<int>& port);
};
