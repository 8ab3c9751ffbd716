#pragma once
// The tournament series (table GamesFilter) as the series editor and the
// report dialog use them. A tournament belongs to at most one series
// (Games.Filter); deleting a series takes it from its tournaments first. All
// calls throw DbError; each change is one transaction.
#include "core/db.h"

#include <QList>
#include <QString>

struct SeriesEntry {
    qint64 id = -1; // -1: a row of the editor not stored yet
    QString name;
    bool operator==(const SeriesEntry&) const = default;
};

class SeriesList {
public:
    // Every series by name (ascending or descending), ties by id.
    static QList<SeriesEntry> read(Db& db, bool descending = false);
    // Stores the entries without id that have a name (in list order) and
    // returns the list with their new ids; entries without id and name are
    // dropped.
    static QList<SeriesEntry> SaveNew(Db& db, const QList<SeriesEntry>& entries);
    static void Rename(Db& db, qint64 id, const QString& name);
    // The series' tournaments keep everything else and belong to no series.
    static void Delete(Db& db, qint64 id);
    // The series' name, or "" when there is none of that id.
    static QString Name(Db& db, qint64 id);
};
