#pragma once
// The remote's copy of both clocks' state. The clocks push into it on the GUI
// thread; answers read a consistent snapshot on any thread (a mutex guards it).
// Each clock's remaining time is recorded with the monotonic time it was
// pushed at, so a snapshot counts it down to the moment it is taken. Each clock
// has its own lock (a dialog open on it).
#include "clock/blindlevel.h"

#include <QMutex>
#include <QString>

class MonotonicClock;

class ClockStateCopy {
public:
    struct State {
        int ID_Main = -1;
        int ID_Single = -1;
        bool GameActive = false;
        bool GameActiveSingle = false;
        bool GameLocked = false;
        bool GameLockedSingle = false;
        bool PlayMain = false;
        bool PlaySingle = false;
        bool ShowDistribMain = false;
        TBlindLevel BlindAct, BlindNext, BlindActSingle, BlindNextSingle;
        int ActivePlayers = 0, AllPlayers = 0, Rebuy = 0, Addon = 0;
        int ActivePlayersSingle = 0, AllPlayersSingle = 0, RebuySingle = 0, AddonSingle = 0;
        bool MainTimeKnown = false;
        qint64 MainRemainingMs = 0; // at MainStampMs
        qint64 MainStampMs = 0;
        bool SingleTimeKnown = false;
        qint64 SingleRemainingMs = 0; // at SingleStampMs
        qint64 SingleStampMs = 0;
        // Set by Snapshot: each clock's milliseconds left at the moment of
        // the copy (the times in BlindAct and BlindActSingle are these rounded
        // up), and the version of everything but the times.
        qint64 MainLeftMs = 0;
        qint64 SingleLeftMs = 0;
        quint64 Version = 0;
    };

    // What the main clock's state answer is made of at this moment, without
    // copying the levels: whether the game is open, the version of the copy
    // (it grows with every change but the running down of the times), whether
    // the clock runs and its milliseconds left (-1: no time pushed yet).
    struct MainNow {
        bool GameActive = false;
        quint64 Version = 0;
        bool Play = false;
        qint64 LeftMs = -1;
    };

    ClockStateCopy();

    void SetMonotonicClock(MonotonicClock* clock);

    void SetIDMain(int id);
    void SetIDSingle(int id);
    void SetGameActive(bool value);
    void SetGameActiveSingle(bool value);
    void SetGameLocked(bool value);
    void SetGameLockedSingle(bool value);
    void SetShowDistribMain(bool value);
    void SetMainLevel(const TBlindLevel& act, const TBlindLevel& next, qint64 remainingMs);
    void SetMainPlay(bool play, qint64 remainingMs);
    void SetMainRemaining(qint64 remainingMs);
    void SetMainData(int activePlayers, int allPlayers, int rebuy, int addon);
    // Without a time (remainingMs < 0) the single table's level shows the
    // time it carries.
    void SetSingleLevel(const TBlindLevel& act, const TBlindLevel& next, qint64 remainingMs);
    void SetSinglePlay(bool play, qint64 remainingMs);
    void SetSingleRemaining(qint64 remainingMs);
    void SetSingleData(int activePlayers, int allPlayers, int rebuy, int addon);

    // A consistent copy, with BlindAct.BlindTime = the main clock's time left
    // now and BlindActSingle.BlindTime the single table's.
    State Snapshot() const;
    MainNow Main() const;
    bool GameActive() const;
    bool GameActiveSingle() const;

    // Remaining time as "hh:mm:ss" from whole seconds left, rounded up (a level
    // of 20 minutes shows 00:20:00 until a full second has passed).
    static QString FormatRemaining(qint64 remainingMs);
    // The whole seconds FormatRemaining shows.
    static qint64 ShownSeconds(qint64 remainingMs) { return remainingMs <= 0 ? 0 : (remainingMs + 999) / 1000; }

private:
    // m_lock held by the caller.
    void recordMainRemaining(qint64 remainingMs);
    void recordSingleRemaining(qint64 remainingMs);
    void changed() { ++m_state.Version; }
    static qint64 leftAt(bool play, qint64 remainingMs, qint64 stampMs, qint64 now)
    {
        return play ? remainingMs - (now - stampMs) : remainingMs;
    }

    mutable QMutex m_lock;
    State m_state;
    MonotonicClock* m_clock;
};
