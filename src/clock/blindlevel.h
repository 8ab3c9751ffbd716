#pragma once
// One blind level as the clocks and the web remote show it: five display texts.
#include <QString>

struct TBlindLevel {
    QString Level;     // level number, or "Pause" for a break
    QString BlindTime; // length as stored, "hh:mm:ss"
    QString small;     // small blind for display, "-" when none
    QString big;       // big blind for display, "-" when none
    QString ante;      // ante for display, "-" when none

    static QString breakLabel() { return QStringLiteral("Pause"); }
    bool isBreak() const { return Level == breakLabel(); }
    bool operator==(const TBlindLevel&) const = default;
};
