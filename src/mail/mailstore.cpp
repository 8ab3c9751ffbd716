#include "mailstore.h"

#include "core/db.h"

#include <QSqlRecord>

bool MailStore::IsStored(qint64 game, const QString& key)
{
    return m_db.value(QStringLiteral("SELECT 1 FROM Mails WHERE ID_Game = ? AND ID_Mail_Server = ?"), {game, key})
        .isValid();
}

MailStore::StoreResult MailStore::Store(qint64 game, const RegistrationParser::Result& mail)
{
    Transaction t(m_db);
    if (IsStored(game, mail.key))
        return StoreResult::AlreadyStored;
    m_db.insert(QStringLiteral("INSERT INTO Mails (ID_Mail_Server, ID_Game, ID_Player, Date_Time, PreName, Name, Email, "
                               "Selected, Rejected, Replied, Declined, Server_Deleted) "
                               "VALUES (?, ?, NULL, ?, ?, ?, ?, 0, 0, 0, 0, 0)"),
                {mail.key, game, mail.dateTime, mail.preName, mail.name, mail.email});
    t.commit();
    return StoreResult::Stored;
}

QList<MailStore::OpenMail> MailStore::OpenMails(qint64 game)
{
    QList<OpenMail> result;
    const auto rows = m_db.rows(QStringLiteral("SELECT ID_Mail, Date_Time, PreName, Name, Email FROM Mails "
                                               "WHERE ID_Game = ? AND ID_Player IS NULL AND NOT Selected "
                                               "AND NOT Rejected AND NOT Declined ORDER BY Date_Time ASC, ID_Mail ASC"),
                                {game});
    for (const QSqlRecord& r : rows)
        result.append({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                       r.value(4).toString()});
    return result;
}

void MailStore::Accept(qint64 mail, qint64 player)
{
    Transaction t(m_db);
    m_db.exec(QStringLiteral("UPDATE Mails SET Selected = 1, ID_Player = ? WHERE ID_Mail = ?"), {player, mail});
    t.commit();
}

void MailStore::MarkDone(qint64 mail)
{
    Transaction t(m_db);
    m_db.exec(QStringLiteral("UPDATE Mails SET Rejected = 1, ID_Player = NULL WHERE ID_Mail = ?"), {mail});
    t.commit();
}

void MailStore::setFlag(const QString& column, const QList<qint64>& mails)
{
    Transaction t(m_db);
    for (qint64 id : mails)
        m_db.exec(QStringLiteral("UPDATE Mails SET %1 = 1 WHERE ID_Mail = ?").arg(column), {id});
    t.commit();
}

void MailStore::Reject(const QList<qint64>& mails)
{
    setFlag(QStringLiteral("Rejected"), mails);
}

void MailStore::Decline(const QList<qint64>& mails)
{
    setFlag(QStringLiteral("Declined"), mails);
}

void MailStore::Move(const QList<qint64>& mails, qint64 game)
{
    Transaction t(m_db);
    for (qint64 id : mails)
        m_db.exec(QStringLiteral("UPDATE Mails SET ID_Game = ? WHERE ID_Mail = ?"), {game, id});
    t.commit();
}
