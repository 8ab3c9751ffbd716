/*
 * Each preset builds one list of per-place values from the entry count. Sit and Go and Varnholm
 * pick a row of a fixed table by tier. MultiTable extends the fixed top-ten shares with an even
 * split and then corrects the rounding so the list sums to 10000. DoubleOrNothing divides 10000
 * evenly over half the field.
 */
#include "pointspresets.h"

namespace {
const QList<QList<qint64>> kSitAndGo = {
    {10000},
    {7000, 3000},
    {5000, 3000, 2000},
    {5000, 2500, 1500, 1000},
    {4000, 2500, 2000, 1000, 500},
};
const QList<qint64> kFinalTable = {1875, 1125, 750, 600, 600, 600, 600, 450, 450, 450};
const QList<QList<int>> kVarnholm = {
    {100, 80, 65, 55, 45, 35, 30, 25, 20, 20, 15, 15},
    {120, 95, 75, 60, 50, 40, 35, 30, 25, 25, 20, 20, 15, 15, 15},
    {140, 115, 95, 80, 65, 50, 40, 40, 30, 30, 25, 25, 20, 20, 20, 15, 15, 15},
    {160, 130, 105, 85, 70, 60, 50, 40, 40, 30, 30, 25, 25, 25, 20, 20, 20, 15, 15, 15},
};
const QList<int> kTarnwald = {33, 29, 26, 23, 19, 18, 17, 16, 15, 9, 8, 7, 6, 5, 4, 3, 2, 1};
}

QList<qint64> PointsPresets::SitAndGo(int n)
{
    if (n <= 0)
        return {};
    // Tiers by entries are 1-4, 5-7, 8-10, 11-20 and above 20; n = 7 falls in tier 1, the
    // two-place row.
    const int tier = n <= 4 ? 0 : n <= 7 ? 1 : n <= 10 ? 2 : n <= 20 ? 3 : 4;
    return kSitAndGo[tier];
}

int PointsPresets::MultiTablePlaces(int n)
{
    const int q = n / 10;
    const int r = n % 10;
    // Rounds n/10 with halves to even: 255 gives q 25 and r 5 with q odd, so 26 places, while 205
    // stays at 20.
    if (r > 5 || (r == 5 && q % 2 == 1))
        return q + 1;
    return q;
}

QList<qint64> PointsPresets::MultiTable(int n)
{
    if (!MultiTableAllowed(n))
        return {};
    const int p = MultiTablePlaces(n);
    QList<qint64> shares = kFinalTable;
    const qint64 rest = p - 10;
    const qint64 each = (2 * 2500 + rest) / (2 * rest); // 25 / (p - 10), halves away from zero
    for (int place = 11; place <= p; ++place)
        shares.append(each);
    qint64 sum = 0;
    for (qint64 s : shares)
        sum += s;
    // Example n = 281 gives 28 places and each = 5018 / 36 = 139, so the sum is 7500 + 18 * 139 =
    // 10002, the gap is -2 and place 28 gets 137. For n = 255, each is 156, the gap is +4 and
    // place 1 gets 1879.
    const qint64 gap = 10000 - sum;
    if (gap >= 0) {
        shares[0] += gap;
    } else if (shares[p - 1] + gap >= 0) {
        shares[p - 1] += gap;
    } else {
        // Place p alone cannot give the surplus away without going below
        // zero: one hundredth each from places p, p-1, ... instead.
        qint64 surplus = -gap;
        // Walks indices p-1 down to 10 (places p..11), then wraps back to p-1, skipping places
        // already at 0.
        for (int i = p - 1; surplus > 0; i = i > 10 ? i - 1 : p - 1) {
            if (shares[i] > 0) {
                --shares[i];
                --surplus;
            }
        }
    }
    return shares;
}

QList<qint64> PointsPresets::DoubleOrNothing(int n)
{
    const int h = n / 2;
    if (h < 1)
        return {};
    const qint64 s = 10000 / h;
    QList<qint64> shares(h, s);
    shares[0] += 10000 - h * s;
    return shares;
}

QList<int> PointsPresets::VarnholmTier(int tier)
{
    // A tier outside 0..3 yields an empty list.
    return kVarnholm.value(tier);
}

QList<int> PointsPresets::Varnholm(int n)
{
    const int tier = n <= 40 ? 0 : n <= 50 ? 1 : n <= 60 ? 2 : 3;
    return kVarnholm[tier];
}

QList<int> PointsPresets::Tarnwald()
{
    return kTarnwald;
}
