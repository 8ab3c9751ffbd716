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
//
// A level change, start or stop asked for by the director or the remote is a
// command: the state it leads to is written first, and when that fails the clock
// stays as it was (Failed). What the clock does by itself (a level that runs out)
// goes on whatever the disk says; a state that could not be written is written
// again with the next write, within a minute at the latest, and the first failure
// of a row is reported once (stateWriteFailed).
//
//   g.SkipLevel(1);   // Stored: level 2 is written, then shown;
//                     // Failed (database locked): still level 1, nothing written
#include "blindlevel.h"
#include "clientresult.h"
#include "levelclock.h"

#include "core/players.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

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
    // is only remembered. The result is the level list's; a seating that cannot
    // be read does not stop the levels from loading (PlayersLoaded tells).
    LevelClock::LoadResult SetID(Db& db, int NewID);
    // False when the last SetID could not read the game's seating: the players
    // are bound to the game all the same and read it again when they seat somebody.
    bool PlayersLoaded() const { return m_playersLoaded; }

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

    // --- commands of the director (and, through the Remote... entry points, the remote) ---
    // Each writes the state it leads to before the clock takes it; Failed when
    // that cannot be written (the clock is unchanged), else Stored. A game whose
    // state was not loaded is not written, and the command is carried out.
    // Moves delta levels (nothing beyond the first or the last level).
    ClientResult SkipLevel(int delta);
    // Start only starts, stop only stops; the state as it is counts as Stored.
    ClientResult Play(bool aPlay);
    ClientResult StartStop() { return Play(!m_engine->Running()); }
    // Writes the state now when stopped, else once a minute has passed since
    // the last write.
    void SaveStateWhenDue();
    // The database's text of the last write of the state that failed (a
    // command that answered Failed, a state write); empty when none has.
    const QString& FailureReason() const { return m_failure; }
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
    // seating is read again first). Refused as NothingToUndo while locked.
    UndoResult Undo();
    bool RemoteReBuy(int delta);
    bool RemoteAddOn(int delta);
    // SkipLevel and Play, Refused while locked.
    ClientResult RemoteSkipLevel(int delta);
    ClientResult RemotePlay(bool aPlay);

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
    // Writing the state failed after it had worked (or for the first time);
    // `reason` is the database's text.
    void stateWriteFailed(const QString& reason);

private:
    // What SaveState writes.
    struct StoredState {
        int level = 0, remaining = 0, session = 0, rebuys = 0, addons = 0;
        bool operator==(const StoredState&) const = default;
    };
    StoredState currentState() const;
    // Writes the state a command leads to; true when written (or nothing is
    // written for this game), false when the database failed.
    bool writeCommandState(int level, int remaining);
    // Carries out a command whose state writeCommandState has written: the
    // writes its signals ask for are that state and are not made again.
    void carryOut(const std::function<void()>& change);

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
    QString m_failure;
    qint64 m_lastStateWrite = 0;
    bool m_playersLoaded = true;
    // The state written by the command being carried out.
    std::optional<StoredState> m_commandState;
};
