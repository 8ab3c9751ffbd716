/*
 * Builds one SELECT over Games, left-joined to GamesFilter, and turns each record into eight
 * strings. The WHERE clause comes from all() or find(), and the ORDER BY is passed through
 * safeOrder. Search texts and ids are bound parameters; only fixed column names and order text
 * checked by safeOrder are spliced into the SQL. toggledOrder and safeOrder work on the same
 * "column ASC/DESC" strings that columnName produces.
 */
#include "setup/games/gamelist.h"

#include "core/db.h"
#include "core/likepattern.h"

#include <QSqlRecord>

namespace {
// Any column other than name or series maps to Datum, glId included.
const QString& columnName(int column)
{
    static const QString date = QStringLiteral("Datum");
    static const QString name = QStringLiteral("Name_Tournament");
    static const QString series = QStringLiteral("FilterName");
    return column == GameList::glName ? name : column == GameList::glSeries ? series : date;
}
}

QList<GameList::Row> GameList::run(const QString& where, const QVariantList& params, const QString& order)
{
    // G.ID_Game is a second sort key, so games that tie on the chosen column, such as two on the
    // same date, keep a fixed order.
    const QString sql = QStringLiteral("SELECT G.ID_Game, G.Datum, G.Name_Tournament, Gf.FilterName, G.BuyInPrice, "
                                       "G.BuyIn, G.AddOnPrice, G.AddOn "
                                       "FROM Games AS G LEFT JOIN GamesFilter AS Gf ON G.Filter = Gf.Filter_ID "
                                       "WHERE %1 ORDER BY %2, G.ID_Game")
                            .arg(where, safeOrder(order));
    QList<Row> result;
    for (const QSqlRecord& r : m_db.rows(sql, params)) {
        Row row;
        for (int i = 0; i < glCount; ++i)
            row << (r.isNull(i) ? QString() : r.value(i).toString());
        result.append(row);
    }
    return result;
}

QList<GameList::Row> GameList::all(int mainId, int singleId, const QString& order)
{
    // Both ids are bound and joined with AND, so a game equal to either id is dropped.
    return run(QStringLiteral("G.ID_Game <> ? AND G.ID_Game <> ?"), {mainId, singleId}, order);
}

QList<GameList::Row> GameList::find(const QString& date, const QString& name, const QString& series,
                                    const QString& order)
{
    QStringList conditions;
    QVariantList params;
    const QString texts[] = {date, name, series};
    const int columns[] = {glDate, glName, glSeries};
    for (int i = 0; i < 3; ++i) {
        if (texts[i].isEmpty())
            continue;
        // The C++ literal '\\' becomes the single character '\' in SQL, which is the escape
        // character containsPattern uses.
        conditions << columnName(columns[i]) + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << containsPattern(texts[i]);
    }
    if (conditions.isEmpty())
        conditions << QStringLiteral("1");
    return run(conditions.join(QStringLiteral(" AND ")), params, order);
}

QString GameList::toggledOrder(const QString& current, int column)
{
    if (column != glDate && column != glName && column != glSeries)
        return current;
    const QString asc = columnName(column) + QStringLiteral(" ASC");
    // For example, with the current order "Name_Tournament ASC", a click on name gives
    // "Name_Tournament DESC", while a click on date gives "Datum ASC".
    return current == asc ? columnName(column) + QStringLiteral(" DESC") : asc;
}

QString GameList::safeOrder(const QString& order)
{
    for (int column : {glDate, glName, glSeries})
        for (const char* dir : {" ASC", " DESC"})
            if (order == columnName(column) + QLatin1String(dir))
                return order;
    // Any other text, including an empty one, falls back to "Datum DESC", so no unchecked text
    // reaches ORDER BY.
    return csDefaultOrder;
}

QString GameList::containsPattern(const QString& text)
{
    return LikePattern::contains(text);
}
