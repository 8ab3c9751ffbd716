/*
 * Reads and changes the decided mails of one game through Db, with bound values. Load builds its
 * ORDER BY from orderClause, which lets through only a column of orderColumns followed by " ASC"
 * or " DESC"; any other text becomes cDefaultOrder. ID_Mail always follows as a tie-break, so rows
 * with equal keys keep a fixed order. NextOrder produces exactly the texts orderClause accepts,
 * and Preselect answers with positions in the list Load returned.
 */
#include "editedmails.h"

#include "core/db.h"

#include <QSqlRecord>
#include <QStringList>

namespace {

// Sort column per header column, as written in the order clause.
const QStringList& orderColumns()
{
    // Each position matches a header column of the list: 0 date, 1 name, 2 accepted, 3 declined, 4
    // replied, 5 set aside. NextOrder indexes this list by the clicked column.
    static const QStringList columns = {QStringLiteral("Date_Time"), QStringLiteral("PreName"),
                                        QStringLiteral("Selected"),  QStringLiteral("Declined"),
                                        QStringLiteral("Replied"),   QStringLiteral("Rejected")};
    return columns;
}

// The clause for an order text; only the texts NextOrder gives pass.
QString orderClause(const QString& order)
{
    for (const QString& column : orderColumns()) {
        if (order == column + QStringLiteral(" ASC") || order == column + QStringLiteral(" DESC"))
            return order;
    }
    return QString::fromLatin1(EditedMails::cDefaultOrder);
}

} // namespace

QString EditedMails::Row::Date() const
{
    const qsizetype slash = dateTime.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    // For "2024-03-09 / 18:05:31" the slash is at 11, so left(10) gives "2024-03-09" without the
    // space, and trimmed drops any other surrounding blanks. A slash at position 0 gives an empty
    // date.
    return dateTime.left(slash > 0 ? slash - 1 : 0).trimmed();
}

QString EditedMails::Row::Time() const
{
    const qsizetype slash = dateTime.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : dateTime.mid(slash + 1).trimmed();
}

QList<EditedMails::Row> EditedMails::Load(qint64 game, const QString& order)
{
    // The clause comes from the fixed list above, never from outside text.
    const QString sql = QStringLiteral("SELECT ID_Mail, ID_Player, PreName, Name, Email, Date_Time, "
                                       "Selected, Replied, Rejected, Declined FROM Mails "
                                       "WHERE ID_Game = ? AND (Selected OR Rejected OR Declined) ORDER BY ")
                        + orderClause(order) + QStringLiteral(", ID_Mail");
    QList<Row> result;
    for (const QSqlRecord& r : m_db.rows(sql, {game})) {
        Row row;
        row.id = r.value(0).toLongLong();
        // A NULL player becomes 0, the value the Row field documents for no player.
        row.playerId = r.value(1).isNull() ? 0 : r.value(1).toLongLong();
        row.preName = r.value(2).toString();
        row.name = r.value(3).toString();
        row.email = r.value(4).toString();
        row.dateTime = r.value(5).toString();
        row.selected = r.value(6).toBool();
        row.replied = r.value(7).toBool();
        row.rejected = r.value(8).toBool();
        row.declined = r.value(9).toBool();
        result.append(row);
    }
    return result;
}

void EditedMails::MarkReplied(qint64 game, qint64 mail)
{
    Transaction t(m_db);
    m_db.exec(QStringLiteral("UPDATE Mails SET Replied = 1 WHERE ID_Game = ? AND ID_Mail = ?"), {game, mail});
    t.commit();
}

QList<int> EditedMails::Preselect(const QList<Row>& rows, Preselection mode)
{
    QList<int> picked;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // A replied mail is never picked in any mode. None matches neither condition, so it picks
        // nothing.
        if (r.replied)
            continue;
        if ((mode == Preselection::Confirm && r.selected) || (mode == Preselection::Cancel && r.declined))
            picked.append(i);
    }
    return picked;
}

QString EditedMails::NextOrder(const QString& current, int column)
{
    if (column < 0 || column >= orderColumns().size())
        return current;
    const QString ascending = orderColumns()[column] + QStringLiteral(" ASC");
    // With current "Date_Time ASC", column 0 gives "Date_Time DESC". Any other current, including
    // that descending one, gives the column's ascending order, so repeated clicks alternate.
    return current == ascending ? orderColumns()[column] + QStringLiteral(" DESC") : ascending;
}
