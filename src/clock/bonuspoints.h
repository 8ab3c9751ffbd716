#pragma once
// Storing the bonus points of a game's entrants (PlayersGame.BonusPoints), without
// widgets. All rows are checked first and written in one transaction: a bad
// entry or a database error writes nothing at all.
//   ""      -> NULL          "12" -> 12        " 7 " -> 7
//   "12345" -> refused (more than four digits)  "1,5", "-3", "x" -> refused
#include <QList>
#include <QString>
#include <optional>

class Db;

struct BonusEntry {
    int playerId = -1;
    QString text; // the bonus cell as typed
};

struct BonusSaveResult {
    enum Status { Saved, NotNumber, DbFailed };
    Status status = Saved;
    int row = -1;      // index of the entry refused (NotNumber)
    QString detail;    // the refused text, or the database's message
    bool ok() const { return status == Saved; }
};

namespace BonusPoints {
// The value a bonus cell stands for: nullopt for a bad entry, a null QVariant
// inside for an empty cell. Exposed for the cell editor's check.
std::optional<std::optional<int>> parse(const QString& text);
// Writes every entry's bonus points to its PlayersGame row of the game.
BonusSaveResult Save(Db& db, int gameId, const QList<BonusEntry>& entries);
}
