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

QList<qint64> PrizeTable::Exact(qint64 pool, const QStringList& shares)
{
    QList<qint64> result;
    result.reserve(shares.size());
    for (const QString& share : shares) {
        qint64 mantissa = 0;
        int scale = 0;
        if (!Money::parseDecimal(share, mantissa, scale)) {
            result.append(0);
            continue;
        }
        qint64 pow = 100; // percent
        for (int i = 0; i < scale; ++i)
            pow *= 10;
        result.append(Money::mulDivRound(pool, mantissa, pow));
    }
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
    qint64 rest = (pool / 100) * 100;
    const qint64 fraction = pool - rest;
    QList<qint64> result;
    result.reserve(shares.size());
    for (const QString& share : shares) {
        // The place's amount is cut to whole money before it is raised to five:
        // from the unrounded share, never from the amount rounded to cents
        // (120,995 is 120, not 121).
        qint64 mantissa = 0;
        int scale = 0;
        qint64 whole = 0;
        if (Money::parseDecimal(share, mantissa, scale)) {
            __int128 divisor = 100 * 100; // percent of hundredths
            for (int i = 0; i < scale; ++i)
                divisor *= 10;
            whole = qint64((__int128(pool) * mantissa) / divisor);
        }
        qint64 v = RoundFive(whole * 100);
        if (v > rest)
            v = rest;
        result.append(v);
        rest -= v;
    }
    if (fraction > 0 && !result.isEmpty())
        result.last() += fraction;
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
