#pragma once
// Substring search with LIKE: the pattern that finds a text anywhere in a
// column, to be bound to "<column> LIKE ? ESCAPE '\'". "%", "_" and "\" in the
// text match themselves; letters match in either ASCII case.
#include <QString>

namespace LikePattern {
// "50%" gives "%50\%%".
QString contains(const QString& text);
}
