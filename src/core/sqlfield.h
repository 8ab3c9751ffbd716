#pragma once
// Reading the columns of a result row: the one rule for yes/no columns, used by
// every area that reads them, and the text and number forms the windows need.
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace SqlField {
// A yes/no column's value. NULL is no. A number (or a text holding one) is yes
// when it is not zero, so 1, -1 and 0.5 are yes and 0 and 0.0 are no; the words
// "true" and "yes" are yes and every other text is no, letter case aside.
inline bool flag(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble() != 0.0;
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    bool number = false;
    const double d = s.toDouble(&number);
    if (number)
        return d != 0.0;
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

inline bool flag(const QSqlRecord& r, const char* column)
{
    return flag(r.value(QLatin1String(column)));
}

// The column's text; "" when NULL.
inline QString text(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

inline QString text(const QSqlRecord& r, int column)
{
    const QVariant v = r.value(column);
    return v.isNull() ? QString() : v.toString();
}

// An integer column; 0 when NULL.
inline qint32 intOrZero(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? 0 : v.toInt();
}

// A 64-bit integer column (chip counts); 0 when NULL.
inline qint64 int64OrZero(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? 0 : v.toLongLong();
}
}
