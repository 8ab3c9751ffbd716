#pragma once
// The seat distribution window's own settings in the INI file, section
// "Dialog Distribution" ("Heigth" is spelled so in the file), and where the
// window goes on a monitor; no widgets.
//   stored "Monitor" 2 with one monitor      -> monitor 0
//   window 1600 × 1200 on a 1280 × 1024 one -> shrunk to 1280 × 1024, centred
#include <QRect>
#include <QString>

class IniFile;

struct DistributionSettings {
    static const QString kSection; // "Dialog Distribution"

    int monitor = 0;
    int fontSize = 12;
    QRect geometry;          // left, top, width, height of the window
    bool showShortName = true;

    // Every key read with the current value as its default; a monitor outside
    // 0 … monitorCount − 1 becomes 0.
    static DistributionSettings Read(const IniFile& ini, const DistributionSettings& current, int monitorCount);
    // The seven keys of the section.
    void Write(IniFile& ini) const;

    // The window shrunk to the monitor where it is larger, then centred on it.
    static QRect Place(const QSize& window, const QRect& monitor);
};
