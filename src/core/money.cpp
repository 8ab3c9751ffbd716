/*
 * Parses decimal text into an exact mantissa and scale, then scales it to hundredths with a
 * 128-bit product, so the multiplication cannot overflow before rounding. Formatting works on the
 * magnitude as an unsigned value.
 */
#include "money.h"

namespace Money {

bool parseDecimal(const QString& text, qint64& mantissa, int& scale)
{
    mantissa = 0;
    scale = 0;
    QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.at(0) == QLatin1Char('-');
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return false;
    bool seenSep = false;
    bool digits = false;
    for (const QChar c : t) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (seenSep)
                return false;
            seenSep = true;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
        digits = true;
        // Digits past the ninth decimal are dropped, which keeps 10^scale within range:
        // "0,1234567899" gives 123456789 with scale 9.
        if (seenSep && scale >= 9)
            continue; // further decimals are below any rounding we do
        // Stops before mantissa * 10 + 9 could pass qint64's maximum, so text with too many digits
        // fails instead of wrapping.
        if (mantissa > (std::numeric_limits<qint64>::max() - 9) / 10)
            return false;
        mantissa = mantissa * 10 + (c.unicode() - '0');
        if (seenSep)
            ++scale;
    }
    if (!digits)
        return false;
    if (negative)
        mantissa = -mantissa;
    return true;
}

qint64 mulDivRound(qint64 a, qint64 b, qint64 c)
{
    return divRound(static_cast<__int128>(a) * b, c);
}

qint64 divRound(__int128 p, qint64 c)
{
    __int128 q = p / c;
    const __int128 r = p % c;
    // Rounds on twice the remainder's size. For "2,525", p is 252500 and c is 1000, so q is 252, r
    // is 500, twice is 1000 and q becomes 253. With -252500 the result is -253.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= c)
        q += (p < 0) ? -1 : 1;
    return static_cast<qint64>(q);
}

qint64 parse(const QString& text, bool* ok)
{
    qint64 mantissa = 0;
    int scale = 0;
    const bool good = parseDecimal(text, mantissa, scale);
    if (ok)
        *ok = good;
    if (!good)
        return 0;
    qint64 pow = 1;
    for (int i = 0; i < scale; ++i)
        pow *= 10;
    return mulDivRound(mantissa, 100, pow);
}

QString format(qint64 hundredths)
{
    const bool negative = hundredths < 0;
    // Adding 1 before negating and again after the cast lets the most negative value print without
    // overflow.
    const quint64 v = negative ? quint64(-(hundredths + 1)) + 1 : quint64(hundredths);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(v / 100) + QLatin1Char(',')
        + QString::number(v % 100).rightJustified(2, QLatin1Char('0'));
}

}
