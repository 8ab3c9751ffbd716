/*
 * Counts down tournament levels from blind rows read from the Blinds table, and keeps a session
 * clock that counts whole minutes within a day. Time comes from an injected MonotonicClock, and a
 * single-shot precise QTimer calls Poll. Poll turns the whole seconds elapsed since an anchor into
 * ticks, moves to the next level when a level's time runs out, and plays sounds through the
 * playSound callback. Start, Stop, Resume and the Set methods adjust m_blindTime, m_breakTime and
 * the anchors. Each change of running state ends in rearm, so the timer matches that state.
 * Setblindlevel fills the current level, the next level and the pie scale for a chosen row.
 */
#include "levelclock.h"

#include "clocktime.h"
#include "monotonicclock.h"

#include "core/constants.h"
#include "core/db.h"

#include "core/sqlfield.h"

#include <QSqlRecord>
#include <QTimer>
#include <cmath>

namespace {
constexpr int cMaxRows = 256; // the row index is one byte wide
constexpr int cDay = 24 * 3600;

}

// The list starts with one default row, so m_rows is not empty before any load; SetRows keeps that
// rule.
LevelClock::LevelClock(MonotonicClock* clock, QObject* parent)
    : QObject(parent), m_clock(clock ? clock : MonotonicClock::system()), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &LevelClock::Poll);
    m_rows.append(DefaultRow());
}

LevelClock::~LevelClock() = default;

// A five-minute level "1" with empty blinds, used whenever there are no rows to show.
BlindRow LevelClock::DefaultRow()
{
    BlindRow r;
    r.Level = QStringLiteral("1");
    r.Time = QStringLiteral("00:05:00");
    return r;
}

// Unlike SetRows, this leaves the list empty, with no default row.
void LevelClock::ClearList()
{
    m_rows.clear();
}

// Returns "-" for an empty or dash cell. Text that is not an integer in the qint32 range gives an
// empty string, with ok set to false.
QString LevelClock::BlindStr(const QString& blind, bool* ok)
{
    if (ok)
        *ok = true;
    const QString t = blind.trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return QStringLiteral("-");
    bool good = false;
    const qlonglong v = t.toLongLong(&good);
    if (!good || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) {
        if (ok)
            *ok = false;
        return QString();
    }
    // Shortened, but never rounded: as many decimals as the value needs
    // (12500 is 12,5K, 1250000 is 1,25M, 15000 stays 15K). A count in K or M
    // ends after six decimals at most; the zeros that end it are dropped.
    const QString text = IntToStrF(static_cast<qint32>(v), 6);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    // For a text such as 12,500000K the zeros at the end of the digit run are dropped to give
    // 12,5K. When every decimal is zero the comma goes too, so 15,000000K becomes 15K; whatever
    // follows the digits is kept.
    qsizetype digitsEnd = comma + 1;
    while (digitsEnd < text.size() && text.at(digitsEnd).isDigit())
        ++digitsEnd;
    qsizetype kept = digitsEnd;
    while (kept > comma + 1 && text.at(kept - 1) == QLatin1Char('0'))
        --kept;
    if (kept == comma + 1)
        kept = comma;
    return text.left(kept) + text.mid(digitsEnd);
}

// An id below 1 leaves the current rows untouched. Otherwise the rows read replace the list even
// when reading failed, so the rows read before the error become the levels, or the default row if
// there are none.
LevelClock::LoadResult LevelClock::LoadBlinds(Db& db, int gameId)
{
    if (gameId < 1)
        return LoadInvalidId;
    QList<BlindRow> rows;
    const LoadResult result = ReadBlinds(db, gameId, rows);
    SetRows(rows);
    return result;
}

// Reads the game's rows in Nr order, at most cMaxRows of them. A DbError ends the reading with
// LoadError and keeps the rows already appended.
LevelClock::LoadResult LevelClock::ReadBlinds(Db& db, int gameId, QList<BlindRow>& rows)
{
    rows.clear();
    LoadResult result = LoadOk;
    try {
        const QList<QSqlRecord> records = db.rows(
            QStringLiteral("SELECT Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn FROM Blinds "
                           "WHERE ID_Game = ? ORDER BY Nr"),
            {gameId});
        for (const QSqlRecord& rec : records) {
            if (rows.size() >= cMaxRows)
                break;
            BlindRow row;
            row.Level = SqlField::text(rec, "Level");
            row.Time = SqlField::text(rec, "Time");
            // A blind that is not a whole number ends the loading; the row being
            // read keeps the cells filled before it.
            QString* cells[3] = {&row.small, &row.big, &row.ante};
            const char* columns[3] = {"SmallBlind", "BigBlind", "Ante"};
            bool ok = true;
            // After a failed cell, ok stays false, so later cells are cleared without being
            // parsed. For example, small "100" and big "x" keep small at 100 and leave big and
            // ante empty.
            for (int c = 0; c < 3; ++c) {
                if (ok)
                    *cells[c] = BlindStr(SqlField::text(rec, columns[c]), &ok);
                if (!ok)
                    cells[c]->clear();
            }
            if (!ok) {
                rows.append(row);
                result = LoadError;
                break;
            }
            // Only rows whose blinds all parsed read ReBuy and AddOn; the row that ends the
            // loading keeps their defaults.
            row.ReBuy = SqlField::flag(rec, "ReBuy");
            row.AddOn = SqlField::flag(rec, "AddOn");
            rows.append(row);
        }
    } catch (const DbError&) {
        result = LoadError;
    }
    return result;
}

// Keeps at most cMaxRows rows and substitutes the default row for an empty list.
void LevelClock::SetRows(const QList<BlindRow>& rows)
{
    m_rows = rows.mid(0, cMaxRows);
    if (m_rows.isEmpty())
        m_rows.append(DefaultRow());
}

// A row outside the list counts as zero seconds, and a negative parse result is raised to 0.
int LevelClock::RowSeconds(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    return std::max(0, ClockTime::parse(m_rows.at(row).Time));
}

// The next level is the first row after i that is not a break. When there is none, all four fields
// show "-".
void LevelClock::computeNext(int i)
{
    m_next = TBlindLevel{};
    m_next.BlindTime = m_next.small = m_next.big = m_next.ante = QStringLiteral("-");
    for (int r = i + 1; r < m_rows.size(); ++r) {
        const BlindRow& row = m_rows.at(r);
        if (row.Level == TBlindLevel::breakLabel())
            continue;
        m_next.BlindTime = row.Time;
        m_next.small = row.small;
        m_next.big = row.big;
        m_next.ante = row.ante;
        break;
    }
}

// m_reload, set by Resume or ReloadKeepingTime, keeps the restored m_blindTime for this one call
// only; otherwise the row's full length is loaded. m_breakTime is computed after this because
// TimeToBreak starts from m_blindTime.
bool LevelClock::Setblindlevel(int i)
{
    if (i < 0 || i >= m_rows.size())
        return false;
    const BlindRow& row = m_rows.at(i);
    m_act = TBlindLevel{row.Level, row.Time, row.small, row.big, row.ante};
    const int length = RowSeconds(i);
    if (!m_reload)
        m_blindTime = length;
    m_reload = false;
    m_breakTime = TimeToBreak(i);
    m_lengthMinutes = length / 60;
    // Degrees per elapsed minute, halves to the even neighbour; a level shorter
    // than a minute has no minute steps.
    m_degPerMinute = m_lengthMinutes > 0 ? static_cast<int>(std::rint(360.0 / m_lengthMinutes)) : 0;
    computeNext(i);
    return true;
}

// The time left in this level plus the full length of each following row up to the next break, or
// to the end of the list. For example, 120 s left, then rows of 600 s and 600 s, then a break give
// 1320. The sum is kept in 64 bits and capped at int max.
int LevelClock::TimeToBreak(int ilevel) const
{
    qint64 total = m_blindTime;
    for (qint64 r = qint64(ilevel) + 1; r < m_rows.size(); ++r) {
        if (m_rows.at(int(r)).Level == TBlindLevel::breakLabel())
            break;
        total += RowSeconds(int(r));
    }
    return int(std::min<qint64>(total, std::numeric_limits<int>::max()));
}

bool LevelClock::ReBuyAllowed() const
{
    return m_index >= 0 && m_index < m_rows.size() && m_rows.at(m_index).ReBuy;
}

bool LevelClock::AddOnAllowed() const
{
    return m_index >= 0 && m_index < m_rows.size() && m_rows.at(m_index).AddOn;
}

void LevelClock::play(const QString& name)
{
    if (name.isEmpty() || !playSound)
        return;
    playSound(name);
}

// Stops only the level countdown; the session clock keeps running.
void LevelClock::zeroAndStop()
{
    const bool wasRunning = m_running;
    m_running = false;
    m_partialMs = 0;
    m_blindTime = 0;
    m_breakTime = 0;
    rearm();
    if (wasRunning)
        Q_EMIT playChanged(false);
}

// The target is computed in 64 bits so that a large delta cannot overflow. While Poll catches up
// on several seconds, the new-level sound is held back, so it plays once instead of once for each
// level passed.
void LevelClock::SkipLevel(int delta)
{
    const qint64 target = qint64(m_index) + delta;
    const bool moves = delta != 0 && target >= 0 && target < m_rows.size();
    if (moves) {
        m_index = int(target);
        if (m_catchingUp)
            m_pendingNewLevelSound = true;
        else
            play(fnSoundNewLevel);
        Setblindlevel(m_index);
        Q_EMIT levelChanged();
        return;
    }
    // Nowhere to go. While time is left nothing changes; with the time run out
    // (the last level ended) the clock stops at zero.
    if (m_blindTime > 0)
        return;
    // The running state is read before zeroAndStop clears it, so lastLevelEnded fires only when a
    // running clock reached the end.
    const bool wasRunning = m_running;
    zeroAndStop();
    if (wasRunning)
        Q_EMIT lastLevelEnded();
    Q_EMIT timeChanged();
}

// The row is clamped into the list. A negative remainingSeconds loads the row's full length; any
// other value is kept through m_reload. The partial second is discarded.
bool LevelClock::Resume(int row, int remainingSeconds)
{
    if (row < 0)
        row = 0;
    if (row >= m_rows.size())
        row = m_rows.size() - 1;
    m_index = row;
    if (remainingSeconds >= 0) {
        m_blindTime = remainingSeconds;
        m_reload = true;
    } else {
        m_reload = false;
    }
    m_partialMs = 0;
    const bool ok = Setblindlevel(m_index);
    Q_EMIT timeChanged();
    return ok;
}

// The saved time is kept only when it is shorter than the row's new length. For example, 200 s
// left with a new length of 300 stays at 200, while a new length of 180 restarts the level at 180.
bool LevelClock::ReloadKeepingTime(const QList<BlindRow>& rows)
{
    const int saved = m_blindTime;
    SetRows(rows);
    if (m_index >= m_rows.size())
        m_index = m_rows.size() - 1;
    if (saved < RowSeconds(m_index)) {
        m_reload = true;
        m_blindTime = saved;
    }
    const bool ok = Setblindlevel(m_index);
    Q_EMIT timeChanged();
    return ok;
}

void LevelClock::StartStop()
{
    if (m_running)
        Stop();
    else
        Start();
}

// With no time left, Start first moves to the next level. The anchor is set back by the fraction
// Stop kept, so a pause 400 ms into a second resumes with 600 ms to the next tick. Starting also
// starts the session clock.
void LevelClock::Start()
{
    if (m_running)
        return;
    if (m_blindTime <= 0) {
        // No time left: move on as the end of the level would. At the last
        // level there is nothing to start.
        if (m_index + 1 >= m_rows.size())
            return;
        SkipLevel(1);
    }
    const qint64 now = m_clock->nowMs();
    m_anchorMs = now - m_partialMs;
    m_partialMs = 0;
    m_running = true;
    StartSession();
    rearm();
    Q_EMIT playChanged(true);
}

// Poll first counts the seconds already due; the fraction left, below one second, is kept in
// m_partialMs for Start.
void LevelClock::Stop()
{
    if (!m_running)
        return;
    Poll();
    if (!m_running)
        return; // the last level ran out while catching up
    m_partialMs = std::clamp<qint64>(m_clock->nowMs() - m_anchorMs, 0, 999);
    m_running = false;
    rearm();
    Q_EMIT playChanged(false);
}

// current is false for catch-up ticks, so the warning sounds and raiseWindow happen only for the
// latest second. At zero or below, SkipLevel moves on, or stops the clock at the last level.
void LevelClock::tick(bool current)
{
    --m_blindTime;
    --m_breakTime;
    const int s = m_blindTime;
    if (current) {
        if (s == 60)
            play(fnSoundLastMinute);
        if (s >= 1 && s <= 5) {
            play(fnSoundLastSecond);
            if (raiseWindow)
                raiseWindow();
        }
    }
    if (s <= 0)
        SkipLevel(1);
}

// Each whole second since m_anchorMs is one tick, and the anchor moves 1000 ms per tick so the
// fraction carries over. For example, 3400 ms gives two catch-up ticks and one current tick,
// leaving 400 ms. The loop ends early when a tick stops the clock.
void LevelClock::Poll()
{
    const qint64 now = m_clock->nowMs();
    bool changed = false;
    if (m_running && now - m_anchorMs >= 1000) {
        const qint64 due = (now - m_anchorMs) / 1000;
        m_catchingUp = due > 1;
        m_pendingNewLevelSound = false;
        for (qint64 k = 0; k < due && m_running; ++k) {
            m_anchorMs += 1000;
            const bool current = k == due - 1;
            if (current)
                m_catchingUp = false;
            tick(current);
        }
        m_catchingUp = false;
        if (m_pendingNewLevelSound)
            play(fnSoundNewLevel);
        m_pendingNewLevelSound = false;
        changed = true;
    }
    // Whole minutes are added modulo one day, with the count first reduced modulo 1440. For
    // example, 23:59 plus 2 minutes gives 00:01.
    if (m_sessionRunning && now - m_sessionAnchorMs >= 60000) {
        const qint64 minutes = (now - m_sessionAnchorMs) / 60000;
        m_sessionAnchorMs += minutes * 60000;
        m_sessionTime = int((m_sessionTime + (minutes % (cDay / 60)) * 60) % cDay);
        Q_EMIT sessionChanged();
    }
    if (changed)
        Q_EMIT timeChanged();
    rearm();
}

// If m_blindTime is 10 and the clock is 300 ms into a second, the result is 9700.
qint64 LevelClock::RemainingMs() const
{
    // Seconds that have passed but are not yet polled count as well.
    const qint64 into = m_running ? std::max<qint64>(0, m_clock->nowMs() - m_anchorMs) : m_partialMs;
    return std::max<qint64>(0, qint64(m_blindTime) * 1000 - into);
}

QString LevelClock::sBlindTime() const
{
    return ClockTime::hms(m_blindTime);
}

// Elapsed whole minutes: in a 10-minute level with 7:30 left, 7 whole minutes remain, so the
// position is 3 and the pie shows 3 × 36 = 108 degrees.
int LevelClock::Position() const
{
    const int minutes = std::max(0, m_blindTime) / 60;
    return std::clamp(m_lengthMinutes - minutes, 0, std::max(0, m_lengthMinutes));
}

int LevelClock::PieDegrees() const
{
    return std::clamp(Position() * m_degPerMinute, 0, 360);
}

// Shifts the time by whole minutes and keeps the seconds within the minute. For example, a length
// of 10, 450 s left and position 5 give delta = 10 − 5 − 7 = −2, leaving 330 s.
void LevelClock::SetElapsedMinutes(int position)
{
    position = std::clamp(position, 0, std::max(0, m_lengthMinutes));
    const int delta = m_lengthMinutes - position - std::max(0, m_blindTime) / 60;
    m_blindTime += delta * 60;
    m_breakTime += delta * 60;
    Q_EMIT timeChanged();
}

// Accepts 0 up to the level's whole minutes in seconds; the break countdown moves by the same
// amount.
bool LevelClock::SetRemainingSeconds(int seconds)
{
    if (seconds < 0 || seconds > m_lengthMinutes * 60)
        return false;
    const int delta = seconds - m_blindTime;
    m_blindTime += delta;
    m_breakTime += delta;
    Q_EMIT timeChanged();
    return true;
}

// The time is wrapped to one day and cut to a whole minute, because Poll advances it only by whole
// minutes.
void LevelClock::SetSessionTime(int seconds)
{
    m_sessionTime = std::max(0, seconds) % cDay;
    m_sessionTime -= m_sessionTime % 60;
    Q_EMIT sessionChanged();
}

void LevelClock::StartSession()
{
    if (m_sessionRunning)
        return;
    m_sessionRunning = true;
    m_sessionAnchorMs = m_clock->nowMs();
    rearm();
}

void LevelClock::StopSession()
{
    if (!m_sessionRunning)
        return;
    // Poll first so that minutes already completed are added before stopping.
    Poll();
    m_sessionRunning = false;
    rearm();
}

void LevelClock::SetTimerEnabled(bool on)
{
    m_timerEnabled = on;
    rearm();
}

// Waits until the next second boundary of the level clock or the next minute boundary of the
// session, whichever comes first. For example, 250 ms into a second gives 750 + 2 ms. With the
// timer disabled or nothing running, the timer is stopped.
void LevelClock::rearm()
{
    if (!m_timerEnabled || (!m_running && !m_sessionRunning)) {
        m_timer->stop();
        return;
    }
    const qint64 now = m_clock->nowMs();
    qint64 wait = 60000;
    if (m_running)
        wait = 1000 - std::clamp<qint64>(now - m_anchorMs, 0, 999);
    if (m_sessionRunning)
        wait = std::min(wait, 60000 - std::clamp<qint64>(now - m_sessionAnchorMs, 0, 59999));
    // A couple of milliseconds late so that the second is surely due.
    m_timer->start(int(wait) + 2);
}
