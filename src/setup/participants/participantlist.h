#pragma once
// The club's master lists of players (PlayersAll) and dealers (DealersAll): one
// class serves both, configured by a fixed kind; table and column names come
// from a constant table, never from text. Lists load in one of the fixed orders
// and can leave out ids (the picker hides the participants of a game); a search
// matches every non-empty text as a substring (bound LIKE values, "%", "_" and
// "\" match themselves). A participant still used by any tournament - entered,
// seated (as player, playing dealer or dealer) or with a payment - is never
// deleted: the check and the delete run in one transaction.
#include <QList>
#include <QString>

class Db;

enum class ParticipantKind { Players, Dealers };

// One participant; NULL columns read as empty texts.
struct ParticipantRow {
    int id = -1;
    QString preName;
    QString name;
    QString email;
    bool operator==(const ParticipantRow&) const = default;
};

class ParticipantList {
public:
    // The fixed orders of the lists; each ends with the id so that equal names
    // keep a stable order.
    enum class Order { PreNameAsc, PreNameDesc, NameAsc, NameDesc, EmailAsc, EmailDesc };
    // Columns of a list as the header counts them.
    enum Column { colForename = 1, colName = 2, colEmail = 3 };

    enum class DeleteStatus {
        Deleted, // every given participant is gone
        InUse,   // one of them is used by a tournament: nothing was deleted
        Nothing, // no id given
    };

    ParticipantList(Db& db, ParticipantKind kind);

    ParticipantKind kind() const { return m_kind; }
    QString table() const;   // "PlayersAll" / "DealersAll"
    QString keyColumn() const; // "ID_Player" / "ID_Dealer"

    // The order after a click on the header of `column`: forename and name
    // toggle between ascending and descending (another order becomes
    // ascending); e-mail likewise unless `emailSorts` is false; any other
    // column keeps `current`.
    static Order toggledOrder(Order current, int column, bool emailSorts = true);

    // Every participant except the `hidden` ids.
    QList<ParticipantRow> load(Order order, const QList<int>& hidden = {});
    // Participants whose forename, name and e-mail contain every non-empty text
    // (all three empty: the whole list), except the `hidden` ids.
    QList<ParticipantRow> find(const QString& preName, const QString& name, const QString& email, Order order,
                               const QList<int>& hidden = {});
    // Inserts a participant; an empty text leaves its column NULL. Returns the new id.
    int insert(const QString& preName, const QString& name, const QString& email);
    // Stores an edit: an empty forename is stored as an empty text, an empty
    // name or e-mail as NULL.
    void edit(int id, const QString& preName, const QString& name, const QString& email);
    // Deletes the participants unless one of them is used by a tournament.
    DeleteStatus remove(const QList<int>& ids);
    // Whether one of the ids is entered, seated or has a payment in any tournament.
    bool used(const QList<int>& ids);
    // Deletes every participant without forename and name (NULL or empty) who
    // is not used by a tournament; returns how many.
    int cleanUp();

private:
    QList<ParticipantRow> run(const QStringList& conditions, const QVariantList& params, Order order,
                              const QList<int>& hidden);
    // "<column> IN (SELECT ...)" for every column that holds a participant.
    QString usedCondition() const;

    Db& m_db;
    ParticipantKind m_kind;
};
