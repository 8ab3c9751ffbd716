#include "prizetable.h"

#include "core/money.h"

qint64 PrizeTable::Pool(int allPlayers, int rebuys, int addons, qint64 priceBuyIn, qint64 priceReBuy,
                        qint64 priceAddOn)
{
    return qint64(allPlayers) * priceBuyIn + qint64(rebuys) * priceReBuy + qint64(addons) * priceAddOn;
}

QStringList PrizeTable::TrimTrailingEmpty(QStringList entries)
{
    while (!entries.isEmpty() && entries.last().trimmed().isEmpty())
        entries.removeLast();
    return entries;
}

namespace {
// A share in percent as mantissa / 10^scale; an empty or unreadable share is 0.
struct Share {
    qint64 mantissa = 0;
    int scale = 0;
};

QList<Share> readShares(const QStringList& shares)
{
    QList<Share> out;
    out.reserve(shares.size());
    for (const QString& text : shares) {
        Share s;
        if (!Money::parseDecimal(text, s.mantissa, s.scale))
            s = {};
        out.append(s);
    }
    return out;
}

// 10^n for a share's scale (at most 9, so that 100 x 10^n fits).
qint64 powerOfTen(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The pool's share in hundredths, to the cent.
qint64 exactAmount(qint64 pool, const Share& share)
{
    return Money::mulDivRound(pool, share.mantissa, 100 * powerOfTen(share.scale));
}

// What the shares give together: pool x (sum of the shares) / 100 to the cent,
// halves away from zero. Shares adding up to 100 % give the pool itself.
qint64 sharesTotal(qint64 pool, const QList<Share>& shares)
{
    int scale = 0;
    for (const Share& s : shares)
        scale = qMax(scale, s.scale);
    __int128 sum = 0;
    for (const Share& s : shares)
        sum += __int128(s.mantissa) * powerOfTen(scale - s.scale);
    return Money::divRound(__int128(pool) * sum, 100 * powerOfTen(scale));
}
}

QList<qint64> PrizeTable::Exact(qint64 pool, const QStringList& shares)
{
    const QList<Share> parts = readShares(shares);
    QList<qint64> result;
    result.reserve(parts.size());
    if (parts.isEmpty())
        return result;
    // Each place to the cent, never more than is left; the last place takes
    // what the others leave, so that the places add up to the shares' total.
    qint64 rest = sharesTotal(pool, parts);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const qint64 v = qMin(exactAmount(pool, parts[i]), rest);
        result.append(v);
        rest -= v;
    }
    result.append(rest);
    return result;
}

qint64 PrizeTable::RoundFive(qint64 amount)
{
    const qint64 whole = amount / 100; // truncated
    const qint64 up = whole % 5 == 0 ? whole : whole + (5 - whole % 5);
    return up * 100;
}

QList<qint64> PrizeTable::Rounded(qint64 pool, const QStringList& shares)
{
    const QList<Share> parts = readShares(shares);
    QList<qint64> result;
    result.reserve(parts.size());
    if (parts.isEmpty())
        return result;
    // Never more than the pool, also when the shares add up to more.
    const qint64 total = qMin(sharesTotal(pool, parts), pool);
    qint64 rest = (total / 100) * 100;
    qint64 paid = 0;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        // The place's amount is cut to whole money before it is raised to five:
        // from the unrounded share, never from the amount rounded to cents
        // (120,995 is 120, not 121).
        const Share& s = parts[i];
        const qint64 whole = qint64((__int128(pool) * s.mantissa) / (100 * 100 * powerOfTen(s.scale)));
        const qint64 v = qMin(RoundFive(whole * 100), rest);
        result.append(v);
        rest -= v;
        paid += v;
    }
    // The last place takes all that is left: whole money and cents.
    result.append(total - paid);
    return result;
}

int PrizeTable::CountWithPoints(const QStringList& points)
{
    int n = 0;
    for (const QString& p : points)
        if (!p.trimmed().isEmpty())
            ++n;
    return n;
}
