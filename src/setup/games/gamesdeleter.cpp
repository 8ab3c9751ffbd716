/*
 * DeleteGames builds one "(?,?,...)" list for all ids and runs a DELETE on each per-game table
 * inside one transaction, with Games last. GameExists checks a single id with a bound query.
 */
#include "setup/games/gamesdeleter.h"

#include "core/db.h"

#include <QStringList>

void GamesDeleter::DeleteGames(Db& db, const QList<int>& ids)
{
    if (ids.isEmpty())
        return;
    QStringList marks;
    QVariantList params;
    for (int id : ids) {
        marks << QStringLiteral("?");
        params << id;
    }
    // For example, three ids give "(?,?,?)", and the same parameter list is reused for every
    // table.
    const QString in = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    static const char* const tables[] = {"PlayersGame", "DealersGame", "Seats",   "Blinds", "Ranking",
                                         "ChipsGame",   "LogosGame",   "Payment", "Games"};
    Transaction t(db);
    for (const char* table : tables)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ID_Game IN %2").arg(QLatin1String(table), in), params);
    t.commit();
}

bool GamesDeleter::GameExists(Db& db, int id)
{
    if (id < 1)
        return false;
    return db.value(QStringLiteral("SELECT 1 FROM Games WHERE ID_Game = ?"), {id}).isValid();
}
