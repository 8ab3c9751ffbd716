#pragma once
// Every statement on table Mails: storing fetched registrations and the
// decisions on open ones. Each call is one transaction; all values are bound.
// GUI thread only (it uses the program's one database connection).
#include "registrationparser.h"

#include <QList>
#include <QString>

class Db;

class MailStore {
public:
    struct OpenMail {
        qint64 id = 0;
        QString dateTime;
        QString preName;
        QString name;
        QString email;
    };
    enum class StoreResult { Stored, AlreadyStored };

    explicit MailStore(Db& db) : m_db(db) {}

    // Whether a mail with this key is stored for the game.
    bool IsStored(qint64 game, const QString& key);
    // Stores a registration as an open row of the game and commits, unless a
    // row with its key is already there. Throws DbError (nothing stored).
    StoreResult Store(qint64 game, const RegistrationParser::Result& mail);

    // The open rows of the game, oldest first.
    QList<OpenMail> OpenMails(qint64 game);
    // Accepted: the mail made `player` an entrant of its game.
    void Accept(qint64 mail, qint64 player);
    // Done: the player was already an entrant.
    void MarkDone(qint64 mail);
    // Set aside as irrelevant / refused because the tournament is full.
    void Reject(const QList<qint64>& mails);
    void Decline(const QList<qint64>& mails);
    // To another tournament; the rows stay open.
    void Move(const QList<qint64>& mails, qint64 game);

private:
    void setFlag(const QString& column, const QList<qint64>& mails);
    Db& m_db;
};
