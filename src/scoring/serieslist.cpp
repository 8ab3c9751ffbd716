/*
 * Reads and changes the rows of GamesFilter, each write inside one Transaction that is committed
 * only after every statement has run.
 */
#include "serieslist.h"

#include <QSqlRecord>

QList<SeriesEntry> SeriesList::read(Db& db, bool descending)
{
    QList<SeriesEntry> out;
    // Filter_ID breaks ties between equal names in both directions, so the order is stable.
    const QString sql = descending
        ? QStringLiteral("SELECT Filter_ID, FilterName FROM GamesFilter ORDER BY FilterName DESC, Filter_ID")
        : QStringLiteral("SELECT Filter_ID, FilterName FROM GamesFilter ORDER BY FilterName ASC, Filter_ID");
    for (const QSqlRecord& r : db.rows(sql))
        out.append({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

QList<SeriesEntry> SeriesList::SaveNew(Db& db, const QList<SeriesEntry>& entries)
{
    QList<SeriesEntry> out;
    Transaction tx(db);
    // e is a copy, so the new id goes into the returned list and not into entries.
    for (SeriesEntry e : entries) {
        if (e.id < 0) {
            // An unsaved row without a name is dropped; a stored row passes through unchanged,
            // even with an empty name.
            if (e.name.isEmpty())
                continue;
            e.id = db.insert(QStringLiteral("INSERT INTO GamesFilter (FilterName) VALUES (?)"), {e.name});
        }
        out.append(e);
    }
    tx.commit();
    return out;
}

void SeriesList::Rename(Db& db, qint64 id, const QString& name)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE GamesFilter SET FilterName = ? WHERE Filter_ID = ?"), {name, id});
    tx.commit();
}

void SeriesList::Delete(Db& db, qint64 id)
{
    Transaction tx(db);
    // Tournaments are detached first, so none keeps the id of the removed series.
    db.exec(QStringLiteral("UPDATE Games SET Filter = NULL WHERE Filter = ?"), {id});
    db.exec(QStringLiteral("DELETE FROM GamesFilter WHERE Filter_ID = ?"), {id});
    tx.commit();
}

QString SeriesList::Name(Db& db, qint64 id)
{
    const QVariant v = db.value(QStringLiteral("SELECT FilterName FROM GamesFilter WHERE Filter_ID = ?"), {id});
    // A missing row and a NULL name both give an empty string.
    return v.isNull() ? QString() : v.toString();
}
