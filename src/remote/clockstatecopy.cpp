/*
 * Holds the last pushed state of the main clock and the single-table clock behind one mutex. Each
 * setter locks, bumps the version when a non-time field changes, and stores the values; the
 * readers copy under the same lock. Remaining times are stored with a stamp from the injected
 * monotonic clock. While a clock plays, Snapshot and Main subtract the time elapsed since that
 * stamp. The record helpers expect the lock to be held already.
 */
#include "clockstatecopy.h"

#include "clock/monotonicclock.h"

#include <algorithm>

ClockStateCopy::ClockStateCopy() : m_clock(MonotonicClock::system()) {}

void ClockStateCopy::SetMonotonicClock(MonotonicClock* clock)
{
    QMutexLocker lock(&m_lock);
    // Null falls back to the system clock, so m_clock is never null.
    m_clock = clock ? clock : MonotonicClock::system();
}

void ClockStateCopy::SetIDMain(int id)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.ID_Main = id;
}

void ClockStateCopy::SetIDSingle(int id)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.ID_Single = id;
}

void ClockStateCopy::SetGameActive(bool value)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.GameActive = value;
}

void ClockStateCopy::SetGameActiveSingle(bool value)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.GameActiveSingle = value;
}

void ClockStateCopy::SetGameLocked(bool value)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.GameLocked = value;
}

void ClockStateCopy::SetGameLockedSingle(bool value)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.GameLockedSingle = value;
}

void ClockStateCopy::SetShowDistribMain(bool value)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.ShowDistribMain = value;
}

void ClockStateCopy::SetMainLevel(const TBlindLevel& act, const TBlindLevel& next, qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.BlindAct = act;
    m_state.BlindNext = next;
    recordMainRemaining(remainingMs);
}

void ClockStateCopy::SetMainPlay(bool play, qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.PlayMain = play;
    recordMainRemaining(remainingMs);
}

void ClockStateCopy::SetMainRemaining(qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    // There is no changed() call here: a time refresh alone leaves Version as it is.
    recordMainRemaining(remainingMs);
}

void ClockStateCopy::recordMainRemaining(qint64 remainingMs)
{
    // The main clock's time counts as known after any push, even a negative one.
    m_state.MainTimeKnown = true;
    m_state.MainRemainingMs = remainingMs;
    m_state.MainStampMs = m_clock->nowMs();
}

void ClockStateCopy::SetMainData(int activePlayers, int allPlayers, int rebuy, int addon)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.ActivePlayers = activePlayers;
    m_state.AllPlayers = allPlayers;
    m_state.Rebuy = rebuy;
    m_state.Addon = addon;
}

void ClockStateCopy::SetSingleLevel(const TBlindLevel& act, const TBlindLevel& next, qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.BlindActSingle = act;
    m_state.BlindNextSingle = next;
    recordSingleRemaining(remainingMs);
}

void ClockStateCopy::SetSinglePlay(bool play, qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.PlaySingle = play;
    // A negative time keeps the last recorded single-table time and its stamp.
    if (remainingMs >= 0)
        recordSingleRemaining(remainingMs);
}

void ClockStateCopy::SetSingleRemaining(qint64 remainingMs)
{
    QMutexLocker lock(&m_lock);
    recordSingleRemaining(remainingMs);
}

void ClockStateCopy::recordSingleRemaining(qint64 remainingMs)
{
    // A negative time marks the time unknown, so Snapshot leaves the level's own BlindTime in
    // place.
    m_state.SingleTimeKnown = remainingMs >= 0;
    m_state.SingleRemainingMs = remainingMs;
    m_state.SingleStampMs = m_clock->nowMs();
}

void ClockStateCopy::SetSingleData(int activePlayers, int allPlayers, int rebuy, int addon)
{
    QMutexLocker lock(&m_lock);
    changed();
    m_state.ActivePlayersSingle = activePlayers;
    m_state.AllPlayersSingle = allPlayers;
    m_state.RebuySingle = rebuy;
    m_state.AddonSingle = addon;
}

ClockStateCopy::State ClockStateCopy::Snapshot() const
{
    State copy;
    qint64 now = 0;
    {
        QMutexLocker lock(&m_lock);
        copy = m_state;
        // The stamp source and the copy are read under one lock, so now comes from the same clock
        // that stamped the copied times.
        now = m_clock->nowMs();
    }
    // The countdown and formatting run outside the lock. Example: playing, 60000 ms recorded at
    // stamp 1000, now 6000: 55000 ms left, shown as 00:00:55.
    if (copy.MainTimeKnown) {
        copy.MainLeftMs = leftAt(copy.PlayMain, copy.MainRemainingMs, copy.MainStampMs, now);
        copy.BlindAct.BlindTime = FormatRemaining(copy.MainLeftMs);
    }
    if (copy.SingleTimeKnown) {
        copy.SingleLeftMs = leftAt(copy.PlaySingle, copy.SingleRemainingMs, copy.SingleStampMs, now);
        copy.BlindActSingle.BlindTime = FormatRemaining(copy.SingleLeftMs);
    }
    return copy;
}

ClockStateCopy::MainNow ClockStateCopy::Main() const
{
    QMutexLocker lock(&m_lock);
    MainNow m;
    m.GameActive = m_state.GameActive;
    m.Version = m_state.Version;
    m.Play = m_state.PlayMain;
    if (m_state.MainTimeKnown)
        m.LeftMs = std::max<qint64>(
            0, leftAt(m_state.PlayMain, m_state.MainRemainingMs, m_state.MainStampMs, m_clock->nowMs()));
    return m;
}

bool ClockStateCopy::GameActive() const
{
    QMutexLocker lock(&m_lock);
    return m_state.GameActive;
}

bool ClockStateCopy::GameActiveSingle() const
{
    QMutexLocker lock(&m_lock);
    return m_state.GameActiveSingle;
}

QString ClockStateCopy::FormatRemaining(qint64 remainingMs)
{
    const qint64 seconds = ShownSeconds(remainingMs);
    // Example: 3661001 ms rounds up to 3662 s, shown as 01:01:02. Hours are not wrapped at 24.
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}
