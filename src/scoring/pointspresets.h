#pragma once
// The presets of the points and prize-share page as pure functions of the
// entry count n (entrants plus re-buys). Shares are in hundredths of a percent
// (1875 is 18,75 %), one entry per paid place from place 1; points are whole
// points per place from place 1.
//
//   SitAndGo(7)          -> 7000 3000
//   MultiTable(201)      -> 1875 1125 750 600 600 600 600 450 450 450, ten times 250
//   DoubleOrNothing(7)   -> 3334 3333 3333
//   Tarnwald()           -> 33 29 26 ... 1 (18 places)
#include <QList>
#include <QtGlobal>

class PointsPresets {
public:
    // Sit and Go: 1 to 5 paid places by tier (0 entries pay nobody).
    static QList<qint64> SitAndGo(int n);
    // The multi-table structure needs a field above 200 entries.
    static bool MultiTableAllowed(int n) { return n > 200; }
    // Multi-table tournament: p = n/10 places (halves to even), places 1-10
    // fixed (75 %), 25 % shared by places 11..p (each rounded to hundredths,
    // halves away from zero), the rounding gap evened out so the sum is 100 %.
    // Empty when MultiTableAllowed(n) is false.
    static QList<qint64> MultiTable(int n);
    // Double or Nothing: n div 2 places with 100/h cut to hundredths, the
    // remainder to place 1. Fewer than 2 entries pay nobody.
    static QList<qint64> DoubleOrNothing(int n);
    // Varnholm Classic league points: 12, 15, 18 or 20 places by field size.
    static QList<int> Varnholm(int n);
    // Tarnwald Zirkel league points: 18 places, whatever the field.
    static QList<int> Tarnwald();

    // The number of places MultiTable pays for n entries.
    static int MultiTablePlaces(int n);
    // The four Varnholm tiers (up to 40, 41-50, 51-60, over 60), for the
    // explanation of the preset.
    static QList<int> VarnholmTier(int tier);
};
