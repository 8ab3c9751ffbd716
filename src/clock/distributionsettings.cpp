/*
 * Reads and writes the seat distribution window's INI keys and centres that window on a monitor.
 * Read falls back, key by key, to the settings passed in and checks the monitor index against the
 * count given. Write stores the same keys, and Place is geometry only, with no INI access.
 */
#include "distributionsettings.h"

#include "core/inifile.h"

#include <algorithm>

const QString DistributionSettings::kSection = QStringLiteral("Dialog Distribution");

DistributionSettings DistributionSettings::Read(const IniFile& ini, const DistributionSettings& current,
                                                int monitorCount)
{
    DistributionSettings s;
    s.monitor = ini.ReadInteger(kSection, QStringLiteral("Monitor"), current.monitor);
    // With monitorCount 0 the upper bound is −1, so every stored value fails this test and the
    // monitor is 0 then too.
    if (s.monitor < 0 || s.monitor > monitorCount - 1)
        s.monitor = 0;
    s.fontSize = ini.ReadInteger(kSection, QStringLiteral("Font-Size"), current.fontSize);
    s.geometry = QRect(ini.ReadInteger(kSection, QStringLiteral("Left"), current.geometry.left()),
                       ini.ReadInteger(kSection, QStringLiteral("Top"), current.geometry.top()),
                       ini.ReadInteger(kSection, QStringLiteral("Width"), current.geometry.width()),
                       ini.ReadInteger(kSection, QStringLiteral("Heigth"), current.geometry.height()));
    // Unlike the other keys, this default ignores current.showShortName: a missing key always
    // reads as true.
    s.showShortName = ini.ReadBool(kSection, QStringLiteral("ShowShortName"), true);
    return s;
}

void DistributionSettings::Write(IniFile& ini) const
{
    ini.WriteInteger(kSection, QStringLiteral("Monitor"), monitor);
    ini.WriteInteger(kSection, QStringLiteral("Font-Size"), fontSize);
    ini.WriteInteger(kSection, QStringLiteral("Width"), geometry.width());
    ini.WriteInteger(kSection, QStringLiteral("Heigth"), geometry.height());
    ini.WriteInteger(kSection, QStringLiteral("Left"), geometry.left());
    ini.WriteInteger(kSection, QStringLiteral("Top"), geometry.top());
    ini.WriteBool(kSection, QStringLiteral("ShowShortName"), showShortName);
}

QRect DistributionSettings::Place(const QSize& window, const QRect& monitor)
{
    const int w = std::min(window.width(), monitor.width());
    const int h = std::min(window.height(), monitor.height());
    // Example: a 1600 × 1200 window on a 1280 × 1024 monitor at (1280, 0) becomes 1280 × 1024 at
    // (1280, 0); an 800 × 600 window goes to (1280 + 240, 0 + 212) = (1520, 212).
    return QRect(monitor.left() + (monitor.width() - w) / 2, monitor.top() + (monitor.height() - h) / 2, w, h);
}
