/*
 * Escapes each backslash, percent sign and underscore with a backslash, then wraps the text in
 * percent signs.
 */
#include "core/likepattern.h"

namespace LikePattern {
QString contains(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
}
