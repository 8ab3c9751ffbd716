#pragma once
// The level engine shared by the clock windows: the level list of one game, the
// current and next level, the countdown with its warning sounds, level changes,
// corrections and the total playing time.
//
// Time comes from a monotonic clock. The timer only asks the engine to catch
// up (Poll); every whole second that has passed is processed in order, so a
// stalled GUI thread loses no time and no level change. Warning sounds of
// seconds that were only caught up are not played late.
#include "blindlevel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class Db;
class MonotonicClock;
class QTimer;

// One row of the level list, as read from table Blinds.
struct BlindRow {
    QString Level;
    QString Time;
    QString small = QStringLiteral("-");
    QString big = QStringLiteral("-");
    QString ante = QStringLiteral("-");
    bool ReBuy = false;
    bool AddOn = false;
};

class LevelClock : public QObject {
    Q_OBJECT
public:
    enum LoadResult { LoadOk, LoadInvalidId, LoadError };

    explicit LevelClock(MonotonicClock* clock = nullptr, QObject* parent = nullptr);
    ~LevelClock() override;

    // --- level list ---
    void ClearList();
    // Fills the list from table Blinds of the game. Rows read before an error
    // stay; an empty list gets the default five-minute level without blinds.
    LoadResult LoadBlinds(Db& db, int gameId);
    // The rows of table Blinds of the game, up to an unreadable blind (that row
    // keeps the cells read before it). May be empty.
    static LoadResult ReadBlinds(Db& db, int gameId, QList<BlindRow>& rows);
    void SetRows(const QList<BlindRow>& rows); // empty gives the default row
    const QList<BlindRow>& Rows() const { return m_rows; }
    static BlindRow DefaultRow();
    // A blind or ante for display: "" and "-" give "-", a whole number its
    // K/M-shortened form with the fewest decimals that show it exactly
    // ("15K", "12,5K", "1,25M", "9999"). ok is false for anything else.
    static QString BlindStr(const QString& blind, bool* ok = nullptr);
    // Length of a row's level in seconds (0 when the time cannot be read).
    int RowSeconds(int row) const;

    // --- current level ---
    bool Setblindlevel(int i);
    int TimeToBreak(int ilevel) const; // seconds
    void SkipLevel(int delta);
    int FintIndexListe() const { return m_index; }
    const TBlindLevel& ActLevel() const { return m_act; }
    const TBlindLevel& NextLevel() const { return m_next; }
    bool ReBuyAllowed() const;
    bool AddOnAllowed() const;
    // Restart at the given row with the given remaining time (resuming a saved
    // clock). A row beyond the list is clamped to the last one.
    bool Resume(int row, int remainingSeconds);
    // After the level list was edited: stays at the row (clamped to the new
    // list); keeps the remaining time when it is shorter than the row's new
    // length, otherwise the level starts again with its full length.
    bool ReloadKeepingTime(const QList<BlindRow>& rows);

    // --- countdown ---
    bool Running() const { return m_running; }
    void StartStop();
    // Starting with no time left moves on as the end of the level would.
    void Start();
    void Stop();
    // Processes every whole second (and minute of the total time) that has
    // passed. Called by the internal timer; tests call it directly.
    void Poll();

    int BlindTime() const { return m_blindTime; } // remaining seconds
    int BreakTime() const { return m_breakTime; } // seconds to the next break
    QString sBlindTime() const;                   // "hh:nn:ss"
    // Milliseconds left of the current level at this moment; the shown whole
    // seconds (BlindTime) are this rounded up. The web remote counts down from it.
    qint64 RemainingMs() const;
    int blindTimeLength() const { return m_lengthMinutes; }
    int FintMinute() const { return m_degPerMinute; }
    // Elapsed whole minutes of the level (track bar position).
    int Position() const;
    // Elapsed share of the level drawn as a pie, in degrees (0..360).
    int PieDegrees() const;

    // Corrections: the track bar (elapsed minutes; seconds stay) and the
    // seconds-exact entry (refused beyond the level's whole minutes).
    void SetElapsedMinutes(int position);
    bool SetRemainingSeconds(int seconds);

    // --- total playing time (whole minutes, wraps after a day) ---
    int sessionTime() const { return m_sessionTime; }
    void SetSessionTime(int seconds);
    bool SessionRunning() const { return m_sessionRunning; }
    void StartSession();
    void StopSession();

    // Sounds of the level changes and warnings; empty names play nothing.
    QString fnSoundNewLevel, fnSoundLastMinute, fnSoundLastSecond;
    std::function<void(const QString&)> playSound;
    std::function<void()> raiseWindow;

    // Whether the engine's own timer drives Poll (on in the program).
    void SetTimerEnabled(bool on);

Q_SIGNALS:
    void levelChanged();          // SkipLevel moved to another row
    void playChanged(bool aPlay); // countdown started / stopped
    void timeChanged();           // remaining time changed (tick or correction)
    void sessionChanged();        // total time changed
    void lastLevelEnded();        // the last level ran out; the clock stopped

private:
    void tick(bool current);
    void zeroAndStop();
    void play(const QString& name);
    void rearm();
    void computeNext(int i);

    MonotonicClock* m_clock;
    QTimer* m_timer;
    bool m_timerEnabled = true;

    QList<BlindRow> m_rows;
    int m_index = 0;
    TBlindLevel m_act;
    TBlindLevel m_next;
    int m_blindTime = 0;
    int m_breakTime = 0;
    int m_lengthMinutes = 0;
    int m_degPerMinute = 0;
    bool m_reload = false;

    bool m_running = false;
    qint64 m_anchorMs = 0;  // monotonic time at which the current second began
    qint64 m_partialMs = 0; // part of a second kept over a pause

    int m_sessionTime = 0;
    bool m_sessionRunning = false;
    qint64 m_sessionAnchorMs = 0;

    bool m_catchingUp = false;
    bool m_pendingNewLevelSound = false;
};
