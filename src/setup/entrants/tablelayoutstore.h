#pragma once
// The three lists of the table layout page: the players still in a game
// (no place yet), those of them who also deal (PlayersGame.Dealer), and the
// game's paid dealers. Entries read "Mus., Max" (surname first) or "Max Mus."
// (forename first) and are sorted by the name that comes first; the surname is
// shortened in SQL when asked.
#include <QList>
#include <QString>

class Db;

struct LayoutEntry {
    int id = -1;
    QString text;
    bool operator==(const LayoutEntry&) const = default;
};

struct TableLayoutLists {
    QList<LayoutEntry> players;
    QList<LayoutEntry> playingDealers;
    QList<LayoutEntry> dealers;
};

class TableLayoutStore {
public:
    explicit TableLayoutStore(Db& db) : m_db(db) {}

    // nameLength -1: full surnames.
    TableLayoutLists load(int game, int nameLength, bool forenameFirst);
    // Sets PlayersGame.Dealer of the listed players of `game` (true for
    // playingDealers, false for players) in one transaction. Throws DbError.
    void saveFlags(int game, const QList<int>& playingDealers, const QList<int>& players);

    // "Mus., Max" or "Max Mus."; a missing part leaves only the other.
    static QString displayName(const QString& preName, const QString& name, bool forenameFirst);

private:
    Db& m_db;
};
