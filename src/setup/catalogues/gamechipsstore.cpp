/*
 * Reads and writes a game's rows in ChipsGame. Load joins Chips for the value and sorts by it in
 * the chosen direction, with the id breaking ties. Save compares the list with the stored ids to
 * update, insert or delete; SaveShown only updates.
 */
#include "setup/catalogues/gamechipsstore.h"

#include "core/db.h"

#include <QSet>
#include <QSqlRecord>

QList<GameChip> GameChipsStore::Load(Db& db, int gameId, bool descending)
{
    const QString sql = QStringLiteral("SELECT cg.ID_Chip, cs.ChipValue, cg.ShowChip FROM ChipsGame AS cg "
                                       "JOIN Chips AS cs ON cg.ID_Chip = cs.ID_Chip WHERE cg.ID_Game = ? "
                                       "ORDER BY cs.ChipValue %1, cg.ID_Chip")
                            .arg(descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    QList<GameChip> chips;
    for (const QSqlRecord& r : db.rows(sql, {gameId}))
        chips.append({r.value(0).toInt(), r.value(1), !r.isNull(2) && r.value(2).toInt() == 1});
    return chips;
}

void GameChipsStore::Save(Db& db, int gameId, const QList<GameChip>& chips)
{
    Transaction t(db);
    QSet<int> stored;
    for (const QSqlRecord& r : db.rows(QStringLiteral("SELECT ID_Chip FROM ChipsGame WHERE ID_Game = ?"), {gameId}))
        stored.insert(r.value(0).toInt());
    QSet<int> kept;
    for (const GameChip& c : chips) {
        kept.insert(c.id);
        if (stored.contains(c.id))
            db.exec(QStringLiteral("UPDATE ChipsGame SET ShowChip = ? WHERE ID_Game = ? AND ID_Chip = ?"),
                    {c.shown ? 1 : 0, gameId, c.id});
        else
            db.exec(QStringLiteral("INSERT INTO ChipsGame (ID_Chip, ID_Game, ShowChip) VALUES (?, ?, ?)"),
                    {c.id, gameId, c.shown ? 1 : 0});
        // Recording the id makes a chip listed twice update its row the second time instead of
        // inserting a duplicate.
        stored.insert(c.id);
    }
    // Rows whose chip was not in the list are deleted; an empty list deletes all of the game's
    // rows.
    for (int id : stored)
        if (!kept.contains(id))
            db.exec(QStringLiteral("DELETE FROM ChipsGame WHERE ID_Game = ? AND ID_Chip = ?"), {gameId, id});
    t.commit();
}

void GameChipsStore::SaveShown(Db& db, int gameId, const QList<GameChip>& chips)
{
    Transaction t(db);
    for (const GameChip& c : chips)
        db.exec(QStringLiteral("UPDATE ChipsGame SET ShowChip = ? WHERE ID_Game = ? AND ID_Chip = ?"),
                {c.shown ? 1 : 0, gameId, c.id});
    t.commit();
}
