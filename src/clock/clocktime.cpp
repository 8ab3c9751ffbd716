/*
 * Formats whole seconds as zero-padded clock text and reads such text back. Both formatters clamp
 * a negative count to 0 and wrap at a day, so 90061 seconds (a day, an hour, a minute and a
 * second) prints as "01:01:01".
 */
#include "clocktime.h"

#include <QStringList>

namespace ClockTime {

namespace {
constexpr int cDay = 24 * 3600;

int normalise(int seconds)
{
    if (seconds < 0)
        return 0;
    return seconds % cDay;
}

QString two(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}
}

QString hms(int seconds)
{
    const int s = normalise(seconds);
    return two(s / 3600) + QLatin1Char(':') + two(s / 60 % 60) + QLatin1Char(':') + two(s % 60);
}

QString hm(int seconds)
{
    const int s = normalise(seconds);
    return two(s / 3600) + QLatin1Char(':') + two(s / 60 % 60);
}

int parse(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return -1;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts.at(i);
        // Each part has one to four characters, so "9999:59:59" is the largest text accepted: 35
        // 999 999 seconds.
        if (p.isEmpty() || p.size() > 4)
            return -1;
        // Only ASCII digits count; isDigit alone would also pass the digits of other scripts.
        for (const QChar c : p)
            if (!c.isDigit() || c.unicode() > 127)
                return -1;
        values[i] = p.toInt();
    }
    if (values[1] > 59 || values[2] > 59)
        return -1;
    return values[0] * 3600 + values[1] * 60 + values[2];
}

}
