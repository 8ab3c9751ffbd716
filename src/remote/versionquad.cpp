/*
 * Parses and prints four-part versions; fromBuild pads a shorter build string with zeros and hands
 * it to parse, so both refuse the same malformed parts.
 */
#include "versionquad.h"

#include <QStringList>

namespace {
bool parseNumber(const QString& s, std::uint16_t* out)
{
    // Five digits at most: no longer digit string fits 16 bits, and the cap keeps toUInt within
    // range.
    if (s.isEmpty() || s.size() > 5)
        return false;
    // Only ASCII digits pass, so blanks or signs that toUInt might accept are refused here.
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const uint v = s.toUInt();
    // Five digits can still be too large, e.g. 99999.
    if (v > 65535)
        return false;
    *out = std::uint16_t(v);
    return true;
}
}

VersionQuad VersionQuad::parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    std::uint16_t n[4];
    for (int i = 0; i < 4; ++i)
        if (!parseNumber(parts[i], &n[i]))
            return {};
    return {n[0], n[1], n[2], n[3]};
}

VersionQuad VersionQuad::fromBuild(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return {};
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parse(parts.join(QLatin1Char('.')));
}

QString VersionQuad::toString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(m_parts[0]).arg(m_parts[1]).arg(m_parts[2]).arg(m_parts[3]);
}
