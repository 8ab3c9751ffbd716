#pragma once
// Format with the patterns the resource strings and translations carry:
// %s %d %D %0:s %% and width/precision (%5d, %.2f, %-10s, %*d). Numbers use
// the program's format (QLocale(), set with the language). A missing argument
// gives an empty text; an unknown conversion is kept as written.
#include <QString>
#include <QVariant>
#include <QVariantList>

QString pasFormat(const QString& pattern, const QVariantList& args);
