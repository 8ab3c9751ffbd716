#pragma once
// Format with the patterns the resource strings and translations carry:
// %s %d %D %0:s %% and width/precision (%5d, %.2f, %-10s).
#include <QString>
#include <QVariant>
#include <QVariantList>

QString pasFormat(const QString& pattern, const QVariantList& args);
