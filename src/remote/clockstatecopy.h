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

    // Remaining time as "hh:mm:ss" from whole seconds left, rounded up (a level
    // of 20 minutes shows 00:20:00 until a full second has passed).
    static QString FormatRemaining(qint64 remainingMs);

private:
    // m_lock held by the caller.
    void recordMainRemaining(qint64 remainingMs);
    void recordSingleRemaining(qint64 remainingMs);

    mutable QMutex m_lock;
    State m_state;
    MonotonicClock* m_clock;
};
