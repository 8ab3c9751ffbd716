#pragma once
// The reply templates of a tournament in table MailTexte: at most one row per
// game and template kind, created by the first save and never deleted. The
// body is the RTF the template editor writes; the subject is plain text.
// Every save is one transaction: the row is looked up, added when missing and
// updated; a DbError leaves the table as it was.
#include "core/db.h"
#include "core/dmbrelvantix.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct MailTemplate {
    QString Subject;          // empty when the column is NULL
    bool SubjectNull = true;
    QByteArray Body;          // the RTF document; empty when NULL
    bool BodyNull = true;
};

class MailTemplateStore {
public:
    explicit MailTemplateStore(Db& db) : m_db(db) {}

    // The stored template of that game and kind, nullopt when there is no row.
    // Throws DbError.
    std::optional<MailTemplate> Load(int gameId, TMailLayout layout);
    // Writes subject and body, adding the row when it is missing. Throws DbError.
    void Save(int gameId, TMailLayout layout, const QString& subject, const QByteArray& body);

private:
    Db& m_db;
};
