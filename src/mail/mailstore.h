#pragma once
// Every statement on table Mails: storing fetched registrations and the
// decisions on open ones. Each call is one transaction; all values are bound.
// GUI thread only (it uses the program's one database connection).
#include "registrationparser.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Db;
class TPlayers;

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

    // The order of the open mails: a column of the list and its direction.
    enum class Column { DateTime, PreName, Name, EMail };
    struct Order {
        Column column = Column::DateTime;
        bool ascending = true;
        bool operator==(const Order&) const = default;
    };
    // A click on the header of `clicked`: ascending, or descending when the
    // list is sorted by that column ascending already.
    static Order NextOrder(Order current, Column clicked);

    // A player of the master list that matches a mail, and whether he is an
    // entrant of the game already.
    struct PlayerMatch {
        int id = 0;
        QString preName;
        QString name;
        QString email;
        bool entrant = false;
    };

    // What "Auswahl" did with a mail.
    enum class EntryResult {
        Accepted, // the player was entered; the mail is his
        Done,     // he was an entrant already; the mail is done without him
        Refused,  // the game refused him (no game); the mail stays open
    };

    // A row of the master list as the mail dialog edits it.
    struct PlayerFields {
        QString preName;
        QString name;
        QString email;
    };

    explicit MailStore(Db& db) : m_db(db) {}

    // Whether a mail with this key is stored for the game.
    bool IsStored(qint64 game, const QString& key);
    // Stores a registration as an open row of the game and commits, unless a
    // row with its key is already there. Throws DbError (nothing stored).
    StoreResult Store(qint64 game, const RegistrationParser::Result& mail);

    // The open rows of the game in `order` (rows of equal value by id).
    QList<OpenMail> OpenMails(qint64 game, Order order);
    // Oldest first.
    QList<OpenMail> OpenMails(qint64 game);
    // Players whose forename contains the mail's forename, or whose family
    // name contains its family name, or whose address contains its address
    // (empty fields take no part; ASCII case ignored; "%" and "_" are plain
    // characters), by forename. No field given: none.
    QList<PlayerMatch> MatchingPlayers(qint64 game, const QString& preName, const QString& name, const QString& email);
    // "Auswahl": enters `player` into the game of `players` (seat chosen by
    // the seating plan) and marks the mail accepted, in one transaction; a
    // player who is an entrant already only marks the mail done.
    EntryResult EnterPlayer(TPlayers& players, qint64 mail, int player);

    // The master list's row of `player`; nothing when there is none.
    std::optional<PlayerFields> Player(int player);
    // A new player of the master list; his id.
    int InsertPlayer(const PlayerFields& fields);
    void UpdatePlayer(int player, const PlayerFields& fields);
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
    void setForAll(const QString& assignment, const QVariant& value, const QList<qint64>& mails);
    Db& m_db;
};
