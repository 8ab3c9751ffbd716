/*
 * Reads and writes one reply template per game and layout in MailTexte. Load keeps apart whether
 * each column was NULL and whether it was empty.
 */
#include "mailtemplatestore.h"

#include <QSqlRecord>

std::optional<MailTemplate> MailTemplateStore::Load(int gameId, TMailLayout layout)
{
    // If the pair ever has several rows, ORDER BY makes one return the row with the lowest
    // ID_MailText.
    const auto row = m_db.one(QStringLiteral("SELECT Subject, Body FROM MailTexte WHERE ID_Game = ? AND Mail_Layout = ? "
                                             "ORDER BY ID_MailText"),
                              {gameId, int(layout)});
    if (!row)
        return std::nullopt;
    MailTemplate t;
    t.SubjectNull = row->isNull(0);
    t.Subject = row->value(0).toString();
    t.BodyNull = row->isNull(1);
    t.Body = row->value(1).toByteArray();
    return t;
}

void MailTemplateStore::Save(int gameId, TMailLayout layout, const QString& subject, const QByteArray& body)
{
    Transaction transaction(m_db);
    const QVariant id = m_db.value(QStringLiteral("SELECT ID_MailText FROM MailTexte WHERE ID_Game = ? AND Mail_Layout = ?"),
                                   {gameId, int(layout)});
    // A missing row is inserted with only its keys and is filled by the UPDATE below, so both
    // paths end in the same statement.
    if (!id.isValid())
        m_db.exec(QStringLiteral("INSERT INTO MailTexte (ID_Game, Mail_Layout) VALUES (?, ?)"), {gameId, int(layout)});
    m_db.exec(QStringLiteral("UPDATE MailTexte SET Body = ?, Subject = ? WHERE ID_Game = ? AND Mail_Layout = ?"),
              {body, subject, gameId, int(layout)});
    transaction.commit();
}
