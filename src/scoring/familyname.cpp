/*
 * Builds the name-shortening SQL with its parameters and joins family and first name for the
 * exports.
 */
#include "familyname.h"

QString FamilyName::Sql(const QString& column)
{
    // The same n fills all three placeholders: with n = 3, "Müller" has length 6 > 3, so substr
    // gives "Mül" and "." is appended.
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN ? < 0 OR length(%1) <= ? THEN %1 "
                          "ELSE substr(%1, 1, ?) || '.' END)")
        .arg(column);
}

DbParams FamilyName::Params(int n)
{
    return {n, n, n};
}

QString FamilyName::Combined(const QVariant& name, const QVariant& preName)
{
    const QString family = name.isNull() ? QString() : name.toString();
    const QString first = preName.isNull() ? QString() : preName.toString();
    if (family.isEmpty())
        return first;
    if (first.isEmpty())
        return family;
    return family + QStringLiteral(", ") + first;
}
