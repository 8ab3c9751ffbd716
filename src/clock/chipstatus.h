#pragma once
// Chips in play and the average stack of a game.
#include <QtGlobal>
#include <limits>

struct ChipStatus {
    qint64 total = 0;
    qint64 average = 0;

    // Every player entered counts with a buy-in, the players out included; the
    // average is over the players still in (0 when nobody is in). Chip counts
    // are 64-bit: 9,999,999,999 chips per buy-in for 65,535 players is exact.
    // A total beyond the 64-bit range is held at its largest value.
    static ChipStatus compute(qint64 chipsBuyIn, qint64 chipsReBuy, qint64 chipsAddOn, int allPlayers, int rebuys,
                              int addons, int activePlayers)
    {
        // Wide enough for any product of a 64-bit count and a 32-bit number.
        const __int128 t = __int128(chipsBuyIn) * allPlayers + __int128(chipsReBuy) * rebuys
                           + __int128(chipsAddOn) * addons;
        const auto clamp64 = [](__int128 v) {
            if (v > std::numeric_limits<qint64>::max())
                return std::numeric_limits<qint64>::max();
            if (v < std::numeric_limits<qint64>::min())
                return std::numeric_limits<qint64>::min();
            return qint64(v);
        };
        ChipStatus s;
        s.total = clamp64(t);
        s.average = activePlayers > 0 ? clamp64(t / activePlayers) : 0;
        return s;
    }
};
