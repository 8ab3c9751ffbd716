/*
 * Names the INI sections that hold the program options, as written in the file; TIniForm matches
 * them without regard to case.
 */
#pragma once
// Section names of the program options in the INI file.
#include <QString>

namespace IniSection {
inline const QString DialogTimer = QStringLiteral("Dialog Timer");
inline const QString SoundsMain = QStringLiteral("Sounds Main");
inline const QString SoundsSingle = QStringLiteral("Sounds Single");
inline const QString WebServer = QStringLiteral("Web-Server");
inline const QString Coins = QStringLiteral("Coins");
inline const QString Name = QStringLiteral("Name");
inline const QString MainColors = QStringLiteral("Main Colors");
inline const QString SingleColors = QStringLiteral("Single Colors");
inline const QString Language = QStringLiteral("Language");
}
