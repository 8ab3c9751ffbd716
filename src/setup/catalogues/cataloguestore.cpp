/*
 * Turns catalogue operations into SQL on the Db: each statement is built from the table and column
 * names of one CatalogueKind, taken from one of the two static accessors, and binds its values as
 * parameters. Delete and StorePicture group their statements in a Transaction that is committed
 * only after the last one succeeds.
 */
#include "setup/catalogues/cataloguestore.h"

#include "core/db.h"

#include <QSqlRecord>

const CatalogueKind& CatalogueKind::Chips()
{
    // A function-local static gives each kind one shared instance, so the reference a
    // CatalogueStore keeps stays valid for the rest of the program.
    static const CatalogueKind kind{QStringLiteral("Chips"),     QStringLiteral("ID_Chip"),
                                    QStringLiteral("ChipValue"), QStringLiteral("ChipImage"),
                                    QStringLiteral("ChipsGame"), true,
                                    PictureImport::Storage::FileBytes};
    return kind;
}

const CatalogueKind& CatalogueKind::Logos()
{
    static const CatalogueKind kind{QStringLiteral("Logos"),     QStringLiteral("ID_Logo"),
                                    QStringLiteral("LogoName"),  QStringLiteral("LogoImage"),
                                    QStringLiteral("LogosGame"), false,
                                    PictureImport::Storage::Reencoded};
    return kind;
}

QList<CatalogueItem> CatalogueStore::List(bool descending, const QList<int>& excluded)
{
    QString where;
    QVariantList params;
    if (!excluded.isEmpty()) {
        QStringList marks;
        // One placeholder per excluded id, e.g. ids 3 and 7 give " WHERE ID_Chip NOT IN (?,?)"
        // with 3 and 7 bound.
        for (int id : excluded) {
            marks << QStringLiteral("?");
            params << id;
        }
        where = QStringLiteral(" WHERE %1 NOT IN (%2)").arg(m_kind.idColumn, marks.join(QLatin1Char(',')));
    }
    const QString dir = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // %2 is used twice, so the value column is both selected and the first sort key; the id breaks
    // ties in ascending order.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %2 %5, %1")
                            .arg(m_kind.idColumn, m_kind.valueColumn, m_kind.table, where, dir);
    QList<CatalogueItem> items;
    for (const QSqlRecord& r : m_db.rows(sql, params))
        items.append({r.value(0).toInt(), r.value(1)});
    return items;
}

std::optional<QVariant> CatalogueStore::Find(int id)
{
    if (id < 0)
        return std::nullopt;
    const auto row = m_db.one(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_kind.valueColumn, m_kind.table, m_kind.idColumn),
                              {id});
    if (!row)
        return std::nullopt;
    return row->value(0);
}

QVariant CatalogueStore::ValueOf(const QString& text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant(m_kind.numericValue ? QMetaType(QMetaType::LongLong) : QMetaType(QMetaType::QString));
    if (m_kind.numericValue) {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        // Chip text that is not an integer is kept as text instead of being rejected.
        return ok ? QVariant(v) : QVariant(t);
    }
    // Unlike the emptiness check above, a text value is returned untrimmed.
    return text;
}

int CatalogueStore::Insert(const QVariant& value)
{
    return int(m_db.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(m_kind.table, m_kind.valueColumn), {value}));
}

void CatalogueStore::SetValue(int id, const QVariant& value)
{
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_kind.table, m_kind.valueColumn, m_kind.idColumn),
              {value, id});
}

void CatalogueStore::Delete(int id)
{
    Transaction t(m_db);
    // Links go before the item itself; if either statement throws, commit is never reached.
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_kind.linkTable, m_kind.idColumn), {id});
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_kind.table, m_kind.idColumn), {id});
    t.commit();
}

QByteArray CatalogueStore::Picture(int id)
{
    // Ids below 1 give an empty array without a query.
    if (id < 1)
        return {};
    return m_db.value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_kind.imageColumn, m_kind.table, m_kind.idColumn),
                      {id})
        .toByteArray();
}

int CatalogueStore::StorePicture(int id, const QVariant& value, const QByteArray& picture)
{
    Transaction t(m_db);
    // The new item is inserted first so the UPDATE below has an id to target; both run before the
    // single commit.
    if (id < 1)
        id = Insert(value);
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_kind.table, m_kind.imageColumn, m_kind.idColumn),
              {picture, id});
    t.commit();
    return id;
}
