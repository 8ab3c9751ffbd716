#pragma once
// The prize pool and the money or points of each place as the main-event
// clock shows them. All money is in integer hundredths.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class PrizeTable {
public:
    // Money taken in: buy-ins of every player entered (the players out
    // included), rebuys and add-ons.
    static qint64 Pool(int allPlayers, int rebuys, int addons, qint64 priceBuyIn, qint64 priceReBuy,
                       qint64 priceAddOn);
    // Drops the empty entries at the end of the list.
    static QStringList TrimTrailingEmpty(QStringList entries);
    // The places add up to what the shares give together: pool x (sum of the
    // shares) / 100 to the cent, which is the pool itself when they add up to
    // 100 % (shares in percent, decimal comma; an empty or unreadable share
    // counts as 0).
    //
    // Pool x share / 100 for each place, to the cent; the last place takes
    // what the others leave (1.015,00 in 33,3/33,3/33,4: 338,00, 338,00, 339,00).
    static QList<qint64> Exact(qint64 pool, const QStringList& shares);
    // Each place's exact amount truncated to whole money and raised to the next
    // multiple of five, capped by the whole money that is left; the last place
    // takes all that is left, whole money and cents (241,50 in 50/30/20:
    // 120,00, 75,00, 46,50). Never more than the pool in all.
    static QList<qint64> Rounded(qint64 pool, const QStringList& shares);
    // 123,40 -> 125,00; 120,99 -> 120,00; 121,00 -> 125,00.
    static qint64 RoundFive(qint64 amount);
    // The places that carry points (non-empty entries).
    static int CountWithPoints(const QStringList& points);
};
