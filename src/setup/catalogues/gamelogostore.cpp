/*
 * Reads and writes a game's LogosGame row, always the one with the lowest Record_ID.
 */
#include "setup/catalogues/gamelogostore.h"

#include "core/db.h"

#include <QSqlRecord>

GameLogo GameLogoStore::Load(Db& db, int gameId)
{
    GameLogo logo;
    const auto row = db.one(QStringLiteral("SELECT lg.ID_Logo, ls.LogoName FROM LogosGame AS lg "
                                           "JOIN Logos AS ls ON lg.ID_Logo = ls.ID_Logo "
                                           "WHERE lg.ID_Game = ? ORDER BY lg.Record_ID LIMIT 1"),
                            {gameId});
    // No row, or a NULL ID_Logo, leaves the default id -1 and an empty name.
    if (row && !row->isNull(0)) {
        logo.id = row->value(0).toInt();
        logo.name = row->value(1).toString();
    }
    return logo;
}

void GameLogoStore::Save(Db& db, int gameId, int logoId)
{
    Transaction t(db);
    const QVariant record =
        db.value(QStringLiteral("SELECT Record_ID FROM LogosGame WHERE ID_Game = ? ORDER BY Record_ID LIMIT 1"), {gameId});
    // A null int QVariant binds as SQL NULL, which clears the logo without deleting the row.
    const QVariant logo = logoId > 0 ? QVariant(logoId) : QVariant(QMetaType(QMetaType::Int));
    if (record.isValid())
        db.exec(QStringLiteral("UPDATE LogosGame SET ID_Logo = ? WHERE Record_ID = ?"), {logo, record});
    else if (logoId > 0)
        db.exec(QStringLiteral("INSERT INTO LogosGame (ID_Logo, ID_Game) VALUES (?, ?)"), {logoId, gameId});
    t.commit();
}
