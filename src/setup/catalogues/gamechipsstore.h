#pragma once
// The chips of a game (table ChipsGame): which catalogue chips it uses and
// whether the main-event clock shows each (ShowChip 1 or 0). Statements bind
// their values; each save is one transaction. Database errors reach the caller
// as DbError, and then nothing was written.
#include <QList>
#include <QVariant>

class Db;

struct GameChip {
    int id = -1;    // ID_Chip
    QVariant value; // ChipValue, NULL when the chip has none
    bool shown = true;
};

class GameChipsStore {
public:
    // The game's chips by value (then id).
    static QList<GameChip> Load(Db& db, int gameId, bool descending = false);
    // Makes the game's rows equal to `chips`: existing rows get their ShowChip,
    // new chips get a row, rows of chips not in the list are deleted.
    static void Save(Db& db, int gameId, const QList<GameChip>& chips);
    // Writes only ShowChip of the game's existing rows; no row is added or removed.
    static void SaveShown(Db& db, int gameId, const QList<GameChip>& chips);
};
