#pragma once
// The decided registration mails of a game (accepted, set aside or refused)
// with their reply state: the list of the page "Bearbeitet", which of them a
// preselection picks, how a header click changes the order, and marking a
// mail as replied. Every statement has bound values; the order is one of a
// fixed set of clauses. GUI thread only.
#include <QList>
#include <QString>

class Db;

class EditedMails {
public:
    struct Row {
        qint64 id = 0;
        qint64 playerId = 0; // 0 when NULL
        QString dateTime;    // "2024-03-09 / 18:05:31"
        QString preName, name, email;
        bool selected = false; // accepted as a player
        bool replied = false;
        bool rejected = false; // set aside as not relevant
        bool declined = false; // refused: the tournament was full

        // "2024-03-09 / 18:05:31" -> "2024-03-09" and "18:05:31"; both empty
        // without a "/".
        QString Date() const;
        QString Time() const;
    };
    enum class Preselection {
        None,    // "Keine"
        Confirm, // "Bestätigung Teilnahme": accepted, not replied
        Cancel,  // "Absage Teilnahme": refused as full, not replied
    };

    static constexpr const char* cDefaultOrder = "Date_Time ASC";

    explicit EditedMails(Db& db) : m_db(db) {}

    // The decided mails of `game` in `order` (an unknown order gives the
    // default). Throws DbError.
    QList<Row> Load(qint64 game, const QString& order = QString::fromLatin1(cDefaultOrder));
    // Marks one mail replied and commits. Throws DbError (nothing changed).
    void MarkReplied(qint64 game, qint64 mail);

    // The positions in `rows` that `mode` selects.
    static QList<int> Preselect(const QList<Row>& rows, Preselection mode);
    // The order after a click on header `column` (0..5): the column's
    // descending order when `current` is its ascending one, else ascending.
    // An unknown column keeps `current`.
    static QString NextOrder(const QString& current, int column);

private:
    Db& m_db;
};
