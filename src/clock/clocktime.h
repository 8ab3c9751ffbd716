#pragma once
// Clock times as whole seconds and their fixed text forms. Stored and shown
// times never depend on the system's locale.
#include <QString>

namespace ClockTime {
// "hh:nn:ss"; hours wrap after a day like a time of day; negative counts as 0.
QString hms(int seconds);
// "hh:nn" (seconds dropped); same wrapping.
QString hm(int seconds);
// Reads "h:m:s" or "h:m" (whole numbers, each part may have one or two digits or
// more for hours). Anything else gives -1.
int parse(const QString& text);
}
