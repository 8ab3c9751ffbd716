/*
 * Reads the three lists of the table layout page for one game and writes back which remaining
 * players deal. load runs two queries with the same params and name order. It sorts players into
 * playingDealers or players by PlayersGame.Dealer, and turns every name into one display text with
 * displayName. saveFlags sets or clears that Dealer flag for two id lists in one transaction.
 */
#include "setup/entrants/tablelayoutstore.h"

#include "core/db.h"
#include "core/familyname.h"

#include <QSqlRecord>

QString TableLayoutStore::displayName(const QString& preName, const QString& name, bool forenameFirst)
{
    if (name.isEmpty())
        return preName;
    if (preName.isEmpty())
        return name;
    // For example, "Max" and "Mus." give "Max Mus." with the forename first, and "Mus., Max"
    // otherwise.
    return forenameFirst ? preName + QLatin1Char(' ') + name : name + QStringLiteral(", ") + preName;
}

TableLayoutLists TableLayoutStore::load(int game, int nameLength, bool forenameFirst)
{
    const QString order = forenameFirst ? QStringLiteral("PreName ASC, Name") : QStringLiteral("Name ASC, PreName");
    // Both queries place FamilyName::Sql in the select list before the ID_Game placeholder, so one
    // params list serves both of them.
    DbParams params = FamilyName::Params(nameLength);
    params << game;

    TableLayoutLists lists;
    const QString players =
        QStringLiteral("SELECT pg.ID_Player, pg.Dealer, pa.PreName AS PreName, %1 AS Name "
                       "FROM PlayersGame AS pg JOIN PlayersAll AS pa ON pg.ID_Player = pa.ID_Player "
                       "WHERE pg.ID_Game = ? AND pg.Place IS NULL ORDER BY %2, pg.ID_Player")
            .arg(FamilyName::Sql(QStringLiteral("pa.Name")), order);
    for (const QSqlRecord& r : m_db.rows(players, params)) {
        const LayoutEntry e{r.value(0).toInt(), displayName(r.value(2).toString(), r.value(3).toString(), forenameFirst)};
        (r.value(1).toBool() ? lists.playingDealers : lists.players).append(e);
    }
    const QString dealers =
        QStringLiteral("SELECT dg.ID_Dealer, da.PreName AS PreName, %1 AS Name "
                       "FROM DealersGame AS dg JOIN DealersAll AS da ON dg.ID_Dealer = da.ID_Dealer "
                       "WHERE dg.ID_Game = ? ORDER BY %2, dg.ID_Dealer")
            .arg(FamilyName::Sql(QStringLiteral("da.Name")), order);
    for (const QSqlRecord& r : m_db.rows(dealers, params))
        lists.dealers.append({r.value(0).toInt(), displayName(r.value(1).toString(), r.value(2).toString(), forenameFirst)});
    return lists;
}

void TableLayoutStore::saveFlags(int game, const QList<int>& playingDealers, const QList<int>& players)
{
    Transaction tx(m_db);
    for (int id : playingDealers)
        m_db.exec(QStringLiteral("UPDATE PlayersGame SET Dealer = 1 WHERE ID_Game = ? AND ID_Player = ?"), {game, id});
    // The players loop runs second, so an id that appears in both lists ends with Dealer = 0.
    for (int id : players)
        m_db.exec(QStringLiteral("UPDATE PlayersGame SET Dealer = 0 WHERE ID_Game = ? AND ID_Player = ?"), {game, id});
    tx.commit();
}
