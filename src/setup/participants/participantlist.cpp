/*
 * Runs the SQL for one participant master table, players or dealers; tablesOf picks it by kind and
 * names every column that can refer to a participant. load and find build WHERE conditions and
 * bound values for run, which adds the hidden-id exclusion and the ORDER BY. insert, edit, remove
 * and cleanUp each work inside one Transaction. Id lists reach SQL only as bound values, and table
 * and column names come only from the fixed tables here.
 */
#include "setup/participants/participantlist.h"

#include "core/db.h"
#include "setup/participants/idfilter.h"
#include "core/likepattern.h"

#include <QSqlRecord>
#include <QStringList>

namespace {
// Below the database's limit of bound values per statement.
constexpr int kMaxBoundIds = 30000;

struct Reference {
    const char* table;
    const char* column;
};

struct Tables {
    const char* table;
    const char* key;
    QList<Reference> references; // every column that can hold the participant
};

const Tables& tablesOf(ParticipantKind kind)
{
    static const Tables players{"PlayersAll",
                                "ID_Player",
                                {{"PlayersGame", "ID_Player"},
                                 {"Seats", "ID_Player"},
                                 {"Seats", "ID_PlayingDealer"},
                                 {"Payment", "ID_Player"}}};
    static const Tables dealers{
        "DealersAll", "ID_Dealer", {{"DealersGame", "ID_Dealer"}, {"Seats", "ID_Dealer"}, {"Payment", "ID_Dealer"}}};
    // Any kind other than Players gets the dealers tables.
    return kind == ParticipantKind::Players ? players : dealers;
}

QString orderSql(ParticipantList::Order order, const QString& key)
{
    using O = ParticipantList::Order;
    QString sql;
    switch (order) {
    case O::PreNameAsc: sql = QStringLiteral("PreName ASC, Name"); break;
    case O::PreNameDesc: sql = QStringLiteral("PreName DESC, Name"); break;
    case O::NameAsc: sql = QStringLiteral("Name ASC, PreName"); break;
    case O::NameDesc: sql = QStringLiteral("Name DESC, PreName"); break;
    case O::EmailAsc: sql = QStringLiteral("Email ASC"); break;
    case O::EmailDesc: sql = QStringLiteral("Email DESC"); break;
    }
    // The key comes last, so rows with equal names keep a fixed order, for example "Name ASC,
    // PreName, ID_Player".
    return sql + QStringLiteral(", ") + key;
}

// Binds ",3,7," for "instr(?, ',' || column || ',') > 0".
QString wrapped(const QList<int>& ids)
{
    // For example, {3, 7} gives ",3,7,". The outer commas keep ",3," from matching inside ",13,".
    return QLatin1Char(',') + IdFilter::join(ids) + QLatin1Char(',');
}

QVariant textOrNull(const QString& text)
{
    // Empty text becomes a null of type QString rather than an empty string.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}
}

ParticipantList::ParticipantList(Db& db, ParticipantKind kind) : m_db(db), m_kind(kind) {}

QString ParticipantList::table() const
{
    return QString::fromLatin1(tablesOf(m_kind).table);
}

QString ParticipantList::keyColumn() const
{
    return QString::fromLatin1(tablesOf(m_kind).key);
}

ParticipantList::Order ParticipantList::toggledOrder(Order current, int column, bool emailSorts)
{
    switch (column) {
    case colForename: return current == Order::PreNameAsc ? Order::PreNameDesc : Order::PreNameAsc;
    case colName: return current == Order::NameAsc ? Order::NameDesc : Order::NameAsc;
    case colEmail:
        if (emailSorts)
            return current == Order::EmailAsc ? Order::EmailDesc : Order::EmailAsc;
        // When EmailSorts is false, an e-mail click keeps the current order.
        return current;
    default: return current;
    }
}

QList<ParticipantRow> ParticipantList::run(const QStringList& conditions, const QVariantList& params, Order order,
                                           const QList<int>& hidden)
{
    QStringList where = conditions;
    QVariantList values = params;
    // Up to kMaxBoundIds ids use NOT IN with one placeholder each; larger lists fall back to a
    // single text test.
    if (!hidden.isEmpty() && hidden.size() <= kMaxBoundIds) {
        // One bound value per id: the database looks them up in a temporary index.
        QStringList marks;
        marks.reserve(hidden.size());
        for (int id : hidden) {
            marks << QStringLiteral("?");
            values << id;
        }
        where << QStringLiteral("%1 NOT IN (%2)").arg(keyColumn(), marks.join(QLatin1Char(',')));
    } else if (!hidden.isEmpty()) {
        where << QStringLiteral("instr(?, ',' || %1 || ',') = 0").arg(keyColumn());
        // instr returning 0 means the key, wrapped in commas, is absent from the wrapped list, so
        // the row stays.
        values << wrapped(hidden);
    }
    // With no conditions, WHERE 1 keeps the statement valid and selects every row.
    if (where.isEmpty())
        where << QStringLiteral("1");
    const QString sql = QStringLiteral("SELECT %1, PreName, Name, Email FROM %2 WHERE %3 ORDER BY %4")
                            .arg(keyColumn(), table(), where.join(QStringLiteral(" AND ")), orderSql(order, keyColumn()));
    // The values follow the order of the question marks: the search patterns first, then the
    // hidden ids.
    const QList<QSqlRecord> records = m_db.rows(sql, values);
    QList<ParticipantRow> rows;
    rows.reserve(records.size());
    for (const QSqlRecord& r : records)
        rows.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
    return rows;
}

QList<ParticipantRow> ParticipantList::load(Order order, const QList<int>& hidden)
{
    return run({}, {}, order, hidden);
}

QList<ParticipantRow> ParticipantList::find(const QString& preName, const QString& name, const QString& email,
                                            Order order, const QList<int>& hidden)
{
    QStringList conditions;
    QVariantList params;
    const QString texts[] = {preName, name, email};
    const char* columns[] = {"PreName", "Name", "Email"};
    // Only non-empty fields add a condition, and the conditions are joined by AND, so every text
    // given must match its column.
    for (int i = 0; i < 3; ++i) {
        if (texts[i].isEmpty())
            continue;
        // ESCAPE '\\' makes a backslash in the pattern from LikePattern::contains mark the next
        // character as literal.
        conditions << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(QLatin1String(columns[i]));
        params << LikePattern::contains(texts[i]);
    }
    return run(conditions, params, order, hidden);
}

int ParticipantList::insert(const QString& preName, const QString& name, const QString& email)
{
    Transaction tx(m_db);
    const qint64 id = m_db.insert(QStringLiteral("INSERT INTO %1 (PreName, Name, Email) VALUES (?, ?, ?)").arg(table()),
                                  {textOrNull(preName), textOrNull(name), textOrNull(email)});
    // Reached only when the insert succeeded; a DbError leaves the transaction uncommitted and
    // reaches the caller.
    tx.commit();
    return int(id);
}

void ParticipantList::edit(int id, const QString& preName, const QString& name, const QString& email)
{
    Transaction tx(m_db);
    // Unlike insert, a null forename is stored as an empty string, so the forename is never null;
    // an empty name or e-mail still becomes null.
    m_db.exec(QStringLiteral("UPDATE %1 SET PreName = ?, Name = ?, Email = ? WHERE %2 = ?").arg(table(), keyColumn()),
              {QVariant(preName.isNull() ? QStringLiteral("") : preName), textOrNull(name), textOrNull(email), id});
    tx.commit();
}

bool ParticipantList::used(const QList<int>& ids)
{
    // An empty list is never in use and runs no query.
    if (ids.isEmpty())
        return false;
    const QString list = wrapped(ids);
    // One query per referencing column; the first one that holds any of the ids ends the check
    // with true.
    for (const Reference& ref : tablesOf(m_kind).references) {
        const QVariant hit = m_db.value(
            QStringLiteral("SELECT 1 FROM %1 WHERE instr(?, ',' || %2 || ',') > 0 LIMIT 1")
                .arg(QLatin1String(ref.table), QLatin1String(ref.column)),
            {list});
        // An invalid value means no row matched.
        if (hit.isValid())
            return true;
    }
    return false;
}

ParticipantList::DeleteStatus ParticipantList::remove(const QList<int>& ids)
{
    if (ids.isEmpty())
        return DeleteStatus::Nothing;
    Transaction tx(m_db);
    // The check and the delete share one transaction. When any id is used, nothing is deleted, not
    // even the unused ids.
    if (used(ids)) {
        tx.commit();
        return DeleteStatus::InUse;
    }
    // All the listed ids are deleted in one statement.
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE instr(?, ',' || %2 || ',') > 0").arg(table(), keyColumn()),
              {wrapped(ids)});
    tx.commit();
    return DeleteStatus::Deleted;
}

// Gives "key IN (SELECT column FROM table WHERE column IS NOT NULL)" joined by OR for each
// reference. Without the null filter, a null in a referencing column would make the IN test
// unknown, and NOT of it would keep every nameless row.
QString ParticipantList::usedCondition() const
{
    QStringList parts;
    for (const Reference& ref : tablesOf(m_kind).references)
        parts << QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE %2 IS NOT NULL)")
                     .arg(keyColumn(), QLatin1String(ref.column), QLatin1String(ref.table));
    return parts.join(QStringLiteral(" OR "));
}

int ParticipantList::cleanUp()
{
    Transaction tx(m_db);
    // Deletes rows whose forename and name are both null or empty and that no reference uses; the
    // e-mail is not checked.
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE IFNULL(PreName, '') = '' AND IFNULL(Name, '') = '' AND NOT (%2)")
                  .arg(table(), usedCondition()));
    // SQLite's changes() counts the rows removed by the DELETE just run on this connection, read
    // before the commit.
    const int deleted = m_db.value(QStringLiteral("SELECT changes()")).toInt();
    tx.commit();
    return deleted;
}
