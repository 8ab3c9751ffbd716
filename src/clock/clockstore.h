#pragma once
// What the main-event clock reads from and writes to the database: the clock
// state in the game's row of table Games, the player counts, the prize shares
// and points of table Ranking, the chips to show and the logo. Every statement
// uses bound values. Database errors reach the caller as DbError.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Db;

// The columns of a game's row that the clock uses. Times in seconds.
struct GameClockRow {
    QString Name_Tournament;
    qint64 BuyIn = 0, Rebuy = 0, AddOn = 0; // chips per buy-in, rebuy, add-on
    bool ShowPrices = false;
    bool PricePoint = false;
    qint64 BuyInPrice = 0, ReBuyPrice = 0, AddOnPrice = 0; // hundredths
    int ReBuyCount = 0, AddOnCount = 0;
    std::optional<int> LastLevel;
    int LastTime = 0;
    std::optional<int> Duration;
};

struct ChipPicture {
    int id = 0;
    QByteArray image;
    QVariant value; // NULL when the chip has no value
};

class ClockStore {
public:
    // The game's row; an unreadable price throws std::runtime_error. A game
    // without a row gives an empty row.
    static GameClockRow LoadGame(Db& db, int gameId);
    // Writes the clock state: counters, level, remaining and total time (fixed
    // "hh:nn:ss"), and, when given, whether the prize panel is shown.
    static void SaveGame(Db& db, int gameId, int rebuys, int addons, int level, int remainingSeconds,
                         int sessionSeconds, std::optional<bool> showPrices);
    // Writes the re-buy and add-on counts alone.
    static void SaveCounters(Db& db, int gameId, int rebuys, int addons);
    // Players entered and players still in (entered without a place).
    static void GetPlayerStatus(Db& db, int gameId, int& allPlayers, int& activePlayers);
    // WinPercent / Points of each place in place order ("" where NULL).
    static QStringList WinPercent(Db& db, int gameId);
    static QStringList Points(Db& db, int gameId);
    // Chips assigned to the game, and those marked to be shown (all of them).
    static void ChipCounts(Db& db, int gameId, int& countMax, int& countShown);
    // The chips marked to be shown, lowest value first, at most `limit`.
    static QList<ChipPicture> ShownChips(Db& db, int gameId, int limit);
    // A chip's label: the value below 1000, else thousands with "K" (2500 -> 2K).
    static QString ChipLabel(const QVariant& value);
    // The logo picture of the game, empty when it has none.
    static QByteArray Logo(Db& db, int gameId);
};
