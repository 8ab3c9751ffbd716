#pragma once
// Reading the columns of a result row as the clocks need them.
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace SqlField {
// The column's text; "" when NULL.
inline QString text(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

// A Boolean column as SQLite stores it: a number (non-zero is true) or the word "true".
inline bool flag(const QSqlRecord& r, const char* column)
{
    const QString s = text(r, column).trimmed();
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.toLongLong() != 0;
}

// An integer column; 0 when NULL.
inline qint32 intOrZero(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? 0 : v.toInt();
}
}
