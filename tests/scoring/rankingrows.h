#pragma once
// The points table of a game as one line, for comparing what a page stored.
#include "core/db.h"

#include <QSqlRecord>
#include <QStringList>

// "place:points:share" of the game's Ranking rows, "-" for NULL.
inline QString ranking(Db& db, int game)
{
    QStringList out;
    for (const QSqlRecord& r : db.rows(QStringLiteral("SELECT Place, Points, WinPercent FROM Ranking WHERE ID_Game = ? "
                                                      "ORDER BY Place"),
                                       {game})) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << (r.value(c).isNull() ? QStringLiteral("-") : r.value(c).toString());
        out << cells.join(QLatin1Char(':'));
    }
    return out.join(QLatin1Char(' '));
}
