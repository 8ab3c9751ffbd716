#pragma once
// Lists of ids passed between the participant lists: decimal ids joined by ","
// ("3,7"). Texts are parsed to integers first, so nothing but numbers ever
// reaches a statement.
#include <QList>
#include <QString>
#include <QStringList>

namespace IdFilter {
// "3, 7,,x" gives {3, 7}: every part that is a decimal number, in order.
QList<int> parse(const QString& text);
// The ids of a list of texts (a drag object's items), parsed the same way.
QList<int> parse(const QStringList& texts);
QString join(const QList<int>& ids);
// The list without the first occurrence of `id`: "3,7" - 3 gives "7",
// "13,3" - 3 gives "13", "3" - 3 gives "".
QString without(const QString& text, int id);
// The list with `id` appended ("" + 3 gives "3").
QString with(const QString& text, int id);
}
