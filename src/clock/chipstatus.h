#pragma once
// Chips in play and the average stack of a game.
#include <QtGlobal>
#include <algorithm>
#include <limits>

struct ChipStatus {
    qint32 total = 0;
    qint32 average = 0;

    // Every player entered counts with a buy-in, the players out included; the
    // average is over the players still in (0 when nobody is in). A total beyond
    // the 32-bit range is held at its largest value.
    static ChipStatus compute(qint32 chipsBuyIn, qint32 chipsReBuy, qint32 chipsAddOn, int allPlayers,
                              int rebuys, int addons, int activePlayers)
    {
        qint64 t = qint64(chipsBuyIn) * allPlayers + qint64(chipsReBuy) * rebuys + qint64(chipsAddOn) * addons;
        const auto clamp32 = [](qint64 v) {
            return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
        };
        ChipStatus s;
        s.total = clamp32(t);
        s.average = activePlayers > 0 ? clamp32(t / activePlayers) : 0;
        return s;
    }
};
