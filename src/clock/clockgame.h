#pragma once
// The game behind one clock window, without any widget: its level engine, its
// players, the counters and chips, the prize shares, the lock while one of the
// clock's dialogs is open, the remote entry points that respect that lock, and
// the clock state kept in the game's row of table Games.
//
// Both clock windows own one each (the main event and the single table), so
// the two clocks never share an engine, a player list or a lock. Database
// failures reach the caller as DbError; the window turns them into words.
//
//   ClockGame g(ClockGame::Single, &manualClock);
//   g.SetID(db, 7);     // levels of game 7
//   g.Load();           // resumes the saved level, time and counters, stopped
//   g.ReBuy(1);         // true: one more rebuy (the level sells them, a player is in),
//                       // stored with the change
//   g.Save();           // writes the state back (no ShowPrices for the single table)
//
// Once a game's state is loaded, it is written as it changes, so a crash or a
// power cut loses nothing that was counted: the counters with their change, the
// whole state at once on a level change, a start and a stop (and a correction
// while stopped), and while running the remaining time at most once a minute.
#include "blindlevel.h"
#include "levelclock.h"

#include "core/players.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class Db;
class MonotonicClock;
class TPlayers;

class ClockGame : public QObject {
    Q_OBJECT
public:
    enum Kind { Main, Single };

    // `clock` drives the level countdown (the system's steady clock when null).
    explicit ClockGame(Kind kind, MonotonicClock* clock = nullptr, QObject* parent = nullptr);
    ~ClockGame() override;

    Kind kind() const { return m_kind; }
    LevelClock& engine() { return *m_engine; }
    const LevelClock& engine() const { return *m_engine; }
    int ID() const { return FID_Game; }
    TPlayers* Players() const { return m_players.get(); }

    // Takes the game: its players on `db` and its level list. Below 1 the game
    // is only remembered. The result is the level list's.
    LevelClock::LoadResult SetID(Db& db, int NewID);

    // Stops the countdown and the total time and resumes the saved state of the
    // game's row: chips and prices per buy-in, counters, level, remaining and
    // total time. False when the row could not be read; the level list then
    // starts at its first row (with what was read before the failure).
    bool Load();
    // Writes counters, level, remaining and total time (and, for the main event,
    // whether the prize panel is shown). Throws DbError.
    void Save();
    // Writes counters, level, remaining and total time of a loaded game at once;
    // false when nothing was loaded or it could not be written (the first
    // failure in a row is reported by stateWriteFailed).
    bool SaveState();
    // Writes the state now when stopped, else once a minute has passed since
    // the last write.
    void SaveStateWhenDue();
    // The window closed: nothing is written until the state is loaded again.
    void Unload() { m_stateLoaded = false; }
    bool StateLoaded() const { return m_stateLoaded; }
    // While the clock runs its remaining time is written at most this often.
    static constexpr qint64 cStateWriteIntervalMs = 60000;

    // Re-reads the players and recomputes the chips in play and the average stack.
    // Throws DbError (both player counts are then 0).
    void UpdateStatistics();

    // One rebuy or add-on more (delta > 0) or one back (delta < 0), only while the
    // current level sells it: back while above 0, on while a player is still in.
    // The count is stored with the change; when it cannot be, the change is
    // undone and DbError is thrown.
    bool ReBuy(int delta);
    bool AddOn(int delta);

    // Prize shares of the places (the main event only); throws DbError.
    void LoadWinPercent();

    // --- the lock while a dialog of the clock is open ---
    bool Locked() const { return GameLocked; }
    // Locks the game, runs `dialog` with the game's id and unlocks it again on
    // every way out, also when the dialog throws. `before` runs locked before
    // the dialog, `after` locked with its answer. Nothing happens without a
    // dialog or a game.
    void RunLocked(const std::function<bool(int)>& dialog, const std::function<void()>& before,
                   const std::function<void(bool ok)>& after);
    // Sets the lock and reports it (lockChanged) first.
    void SetLocked(bool locked);

    // --- remote entry points: refused (false / -1) while locked or without a game ---
    // A new player: he must exist in the master list and not be entered; a
    // cell, when one is given (table and seat both >= 0), must lie in the
    // seating and be free now. The single table passes -1, -1.
    bool NewPlayer(int aPlayerID, int aTable, int aSeat);
    // Knocks a player of this game out with the next place (refused with
    // NotActive while locked or without a game).
    KnockOutResult SeatOpen(int IDPlayer);
    // The last one out comes back to a seat the seating plan chooses (the
    // seating is read again first).
    bool Undo();
    bool RemoteReBuy(int delta);
    bool RemoteAddOn(int delta);
    // True when carried out (not locked).
    bool RemoteSkipLevel(int delta);
    // Start only starts, stop only stops. True when the state changed.
    bool RemotePlay(bool aPlay);

    // --- paging of the places table: nine places every 2.8 s, its end, the top again ---
    // iRow counts places from 1; lastRow is the number of places.
    static void NextPage(int& iRow, bool& blnLastLoop, int lastRow);

    // The game's state (read by the windows, the web remote and tests).
    QString Name_Tournament;
    quint16 wActivePlayers = 0;
    quint16 wAllPlayers = 0;
    quint16 wRebuy = 0;
    quint16 wAddon = 0;
    bool GameLocked = false;
    qint64 intChipsBuyIn = 0, intChipsRebuy = 0, intChipsAddon = 0;
    qint64 intChipsTotal = 0, intChipsAvg = 0;
    qint64 fltPriceBuyIn = 0, fltPriceReBuy = 0, fltPriceAddOn = 0; // hundredths
    bool PnlPriceStatVisible = false; // main event: prize or points panel shown
    bool blnShowPrice = true;         // main event: prize money (true) or points
    QStringList slWinPercent;

Q_SIGNALS:
    // The lock changed (raised before GameLocked takes the new value).
    void lockChanged(bool aGameLocked);
    // Writing the state failed after it had worked (or for the first time).
    void stateWriteFailed();

private:
    bool Step(quint16& counter, bool allowed, int delta);
    Db& db() const;

    Kind m_kind;
    MonotonicClock* m_clock;
    LevelClock* m_engine;
    std::unique_ptr<TPlayers> m_players;
    Db* m_db = nullptr;
    int FID_Game = -1;
    // The clock state of the game was loaded: from then on changes are written as they happen.
    bool m_stateLoaded = false;
    bool m_stateWriteFailed = false;
    qint64 m_lastStateWrite = 0;
};
