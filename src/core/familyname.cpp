/*
 * Carries out the family-name shortening rule twice, once on a QString and once as an SQL
 * expression, and adds the export join and the reading of the length setting.
 */
#include "familyname.h"

#include "constants.h"
#include "inifile.h"
#include "inisection.h"

QString FamilyName::Shortened(const QString& name, int n)
{
    if (n < 0)
        return name;
    // Counting UCS-4 code points rather than UTF-16 units keeps a character outside the basic
    // plane whole; with n = 3, "Müller" gives 4 points before the cut and keeps "Mül".
    const QList<uint> chars = name.toUcs4();
    if (chars.size() <= n)
        return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), n) + QLatin1Char('.');
}

QString FamilyName::Sql(const QString& column)
{
    // Each of the three ? marks takes n, which is why Params repeats it three times; the first
    // branch keeps a NULL column NULL.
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
    // A null QVariant becomes an empty text, so a missing part falls into one of the one-part
    // cases below.
    const QString family = name.isNull() ? QString() : name.toString();
    const QString first = preName.isNull() ? QString() : preName.toString();
    if (family.isEmpty())
        return first;
    if (first.isEmpty())
        return family;
    return family + QStringLiteral(", ") + first;
}

QString FamilyName::LengthKey()
{
    return QStringLiteral("ShortLength");
}

int FamilyName::LengthSetting(const IniFile& ini)
{
    return ini.ReadInteger(IniSection::Name, LengthKey(), ciNameLength);
}

int FamilyName::LengthSetting()
{
    return LengthSetting(IniFile(pnApp + fnIniFile));
}
