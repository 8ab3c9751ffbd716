#include "clockgame.h"

#include "chipstatus.h"
#include "clockstore.h"
#include "monotonicclock.h"

#include "core/db.h"
#include "core/players.h"

#include <algorithm>
#include <optional>

ClockGame::ClockGame(Kind kind, MonotonicClock* clock, QObject* parent)
    : QObject(parent),
      m_kind(kind),
      m_clock(clock ? clock : MonotonicClock::system()),
      m_engine(new LevelClock(clock, this))
{
    // Connected before any window's handler: the state is stored before the
    // change is shown and reported.
    connect(m_engine, &LevelClock::levelChanged, this, &ClockGame::SaveState);
    connect(m_engine, &LevelClock::playChanged, this, &ClockGame::SaveState);
    connect(m_engine, &LevelClock::timeChanged, this, &ClockGame::SaveStateWhenDue);
    connect(m_engine, &LevelClock::sessionChanged, this, &ClockGame::SaveStateWhenDue);
}

ClockGame::~ClockGame() = default;

Db& ClockGame::db() const
{
    return *m_db;
}

LevelClock::LoadResult ClockGame::SetID(Db& database, int NewID)
{
    m_db = &database;
    FID_Game = NewID;
    m_stateLoaded = false; // until Load has read the new game's state
    m_players = std::make_unique<TPlayers>(database); // on the data module's present connection
    m_playersLoaded = true;
    try {
        m_players->SetID(NewID);
    } catch (const DbError& e) {
        // The clock runs without the seating; knock-outs and entries read it again.
        m_playersLoaded = false;
        qWarning("seating of game %d not read: %s", NewID, qPrintable(e.text()));
    }
    if (NewID < 1)
        return LevelClock::LoadInvalidId;
    return m_engine->LoadBlinds(database, NewID);
}

bool ClockGame::Load()
{
    m_stateLoaded = false;
    m_engine->Stop();
    m_engine->StopSession();
    intChipsBuyIn = intChipsRebuy = intChipsAddon = 0;
    std::optional<int> lastLevel;
    int lastTime = 0;
    bool ok = true;
    try {
        const GameClockRow g = ClockStore::LoadGame(db(), FID_Game);
        Name_Tournament = g.Name_Tournament;
        intChipsBuyIn = g.BuyIn;
        intChipsRebuy = g.Rebuy;
        intChipsAddon = g.AddOn;
        if (m_kind == Main) {
            PnlPriceStatVisible = g.ShowPrices;
            blnShowPrice = g.PricePoint;
        }
        fltPriceBuyIn = g.BuyInPrice;
        fltPriceReBuy = g.ReBuyPrice;
        fltPriceAddOn = g.AddOnPrice;
        wRebuy = quint16(std::min(g.ReBuyCount, 65535));
        wAddon = quint16(std::min(g.AddOnCount, 65535));
        lastLevel = g.LastLevel;
        lastTime = g.LastTime;
        m_engine->SetSessionTime(g.Duration.value_or(0));
    } catch (const std::exception&) {
        ok = false;
        lastLevel.reset();
    }
    // A saved level beyond a shortened structure resumes at its last level.
    if (lastLevel)
        m_engine->Resume(*lastLevel, lastTime);
    else
        m_engine->Resume(0, -1);
    // A state that could not be read is never overwritten by what the window
    // shows instead; it is written again only when the window closes.
    m_stateLoaded = ok && FID_Game >= 1;
    m_stateWriteFailed = false;
    m_lastStateWrite = m_clock->nowMs();
    return ok;
}

ClockGame::StoredState ClockGame::currentState() const
{
    return StoredState{m_engine->FintIndexListe(), m_engine->BlindTime(), m_engine->sessionTime(), wRebuy, wAddon};
}

bool ClockGame::SaveState()
{
    if (!m_stateLoaded || FID_Game < 1)
        return false;
    // The command being carried out wrote this very state before.
    if (m_commandState && *m_commandState == currentState())
        return true;
    m_lastStateWrite = m_clock->nowMs();
    try {
        ClockStore::SaveGame(db(), FID_Game, wRebuy, wAddon, m_engine->FintIndexListe(), m_engine->BlindTime(),
                             m_engine->sessionTime(), std::nullopt);
        m_stateWriteFailed = false;
        return true;
    } catch (const DbError& e) {
        qWarning("clock state of game %d not written: %s", FID_Game, qPrintable(e.text()));
        m_failure = e.text();
        if (!m_stateWriteFailed) {
            m_stateWriteFailed = true;
            Q_EMIT stateWriteFailed(e.text());
        }
        return false;
    }
}

void ClockGame::SaveStateWhenDue()
{
    if (!m_stateLoaded)
        return;
    // Stopped, a change of the time is a correction and is kept at once; a
    // running clock is written no more than once a minute.
    if (!m_engine->Running() || m_clock->nowMs() - m_lastStateWrite >= cStateWriteIntervalMs)
        SaveState();
}

bool ClockGame::writeCommandState(int level, int remaining)
{
    if (!m_stateLoaded || FID_Game < 1)
        return true;
    StoredState state = currentState();
    state.level = level;
    state.remaining = remaining;
    try {
        ClockStore::SaveGame(db(), FID_Game, state.rebuys, state.addons, state.level, state.remaining, state.session,
                             std::nullopt);
    } catch (const DbError& e) {
        qWarning("clock command of game %d not stored: %s", FID_Game, qPrintable(e.text()));
        m_failure = e.text();
        return false;
    }
    // The whole state is stored now, an earlier failed write included.
    m_lastStateWrite = m_clock->nowMs();
    m_stateWriteFailed = false;
    m_commandState = state;
    return true;
}

void ClockGame::carryOut(const std::function<void()>& change)
{
    struct Done {
        std::optional<StoredState>& state;
        ~Done() { state.reset(); }
    } done{m_commandState};
    change();
}

ClientResult ClockGame::SkipLevel(int delta)
{
    LevelClock& e = *m_engine;
    const qint64 target = qint64(e.FintIndexListe()) + delta;
    // A move starts the target level with its full length; anything else leaves
    // the level and its time as they are (the engine stops a last level run out).
    if (delta != 0 && target >= 0 && target < e.Rows().size()
        && !writeCommandState(int(target), e.RowSeconds(int(target))))
        return ClientResult::Failed;
    carryOut([&e, delta] { e.SkipLevel(delta); });
    return ClientResult::Stored;
}

ClientResult ClockGame::Play(bool aPlay)
{
    LevelClock& e = *m_engine;
    if (aPlay == e.Running())
        return ClientResult::Stored;
    if (aPlay) {
        int level = e.FintIndexListe();
        int remaining = e.BlindTime();
        if (remaining <= 0) {
            // Starting with no time left moves on first; the last level stays stopped.
            if (level + 1 >= e.Rows().size())
                return ClientResult::Stored;
            ++level;
            remaining = e.RowSeconds(level);
        }
        if (!writeCommandState(level, remaining))
            return ClientResult::Failed;
        carryOut([&e] { e.Start(); });
        return ClientResult::Stored;
    }
    // The seconds up to now first (a level that ran out meanwhile is the clock's own).
    e.Poll();
    if (!e.Running())
        return ClientResult::Stored;
    if (!writeCommandState(e.FintIndexListe(), e.BlindTime()))
        return ClientResult::Failed;
    carryOut([&e] { e.Stop(); });
    return ClientResult::Stored;
}

void ClockGame::Save()
{
    const std::optional<bool> showPrices = m_kind == Main ? std::optional<bool>(PnlPriceStatVisible) : std::nullopt;
    ClockStore::SaveGame(db(), FID_Game, wRebuy, wAddon, m_engine->FintIndexListe(), m_engine->BlindTime(),
                         m_engine->sessionTime(), showPrices);
}

void ClockGame::UpdateStatistics()
{
    int all = 0;
    int active = 0;
    const auto apply = [this](int a, int b) {
        wAllPlayers = quint16(std::clamp(a, 0, 65535));
        wActivePlayers = quint16(std::clamp(b, 0, 65535));
        const ChipStatus chips = ChipStatus::compute(intChipsBuyIn, intChipsRebuy, intChipsAddon, wAllPlayers, wRebuy,
                                                     wAddon, wActivePlayers);
        intChipsTotal = chips.total;
        intChipsAvg = chips.average;
    };
    try {
        if (FID_Game >= 1 && m_db)
            ClockStore::GetPlayerStatus(db(), FID_Game, all, active);
    } catch (const DbError&) {
        apply(0, 0);
        throw;
    }
    apply(all, active);
}

bool ClockGame::Step(quint16& counter, bool allowed, int delta)
{
    // One step at a time: back while above 0, on while somebody is still in.
    if (!allowed || delta == 0)
        return false;
    const quint16 before = counter;
    if (delta < 0) {
        if (counter == 0)
            return false;
        --counter;
    } else {
        if (wActivePlayers == 0 || counter == 65535)
            return false;
        ++counter;
    }
    if (m_stateLoaded && FID_Game >= 1) {
        try {
            ClockStore::SaveCounters(db(), FID_Game, wRebuy, wAddon);
        } catch (const DbError& e) {
            counter = before;
            qWarning("re-buy/add-on count of game %d not written: %s", FID_Game, qPrintable(e.text()));
            throw;
        }
    }
    return true;
}

bool ClockGame::ReBuy(int delta)
{
    return Step(wRebuy, m_engine->ReBuyAllowed(), delta);
}

bool ClockGame::AddOn(int delta)
{
    return Step(wAddon, m_engine->AddOnAllowed(), delta);
}

void ClockGame::LoadWinPercent()
{
    if (FID_Game < 1 || !m_db)
        return;
    slWinPercent = ClockStore::WinPercent(db(), FID_Game);
}

void ClockGame::SetLocked(bool locked)
{
    Q_EMIT lockChanged(locked);
    GameLocked = locked;
}

void ClockGame::RunLocked(const std::function<bool(int)>& dialog, const std::function<void()>& before,
                          const std::function<void(bool ok)>& after)
{
    if (!dialog || FID_Game < 1)
        return;
    struct Unlock {
        ClockGame* game;
        ~Unlock() { game->SetLocked(false); }
    };
    SetLocked(true);
    const Unlock unlock{this};
    if (before)
        before();
    const bool ok = dialog(FID_Game);
    if (after)
        after(ok);
}

bool ClockGame::NewPlayer(int aPlayerID, int aTable, int aSeat)
{
    if (GameLocked || !m_players || FID_Game < 1)
        return false;
    if (!db().one(QStringLiteral("SELECT ID_Player FROM PlayersAll WHERE ID_Player = ?"), {aPlayerID}))
        return false;
    // The seating plan alone says which cells a new player may take.
    if (aTable >= 0 && aSeat >= 0) {
        TSeats& seats = m_players->seats();
        seats.LoadDB();
        if (!ok(seats.NewPlayerSeatStatus(aTable, aSeat)))
            return false;
    }
    return m_players->PlayerInsert(aPlayerID, aTable, aSeat).ok();
}

KnockOutResult ClockGame::SeatOpen(int IDPlayer)
{
    if (GameLocked || !m_players || FID_Game < 1)
        return {KnockOutStatus::NotActive, -1, {}};
    return m_players->PlayerSeatOpen(IDPlayer);
}

UndoResult ClockGame::Undo()
{
    if (GameLocked || !m_players || FID_Game < 1)
        return UndoResult{};
    // The seating is read again inside the undo's own transaction.
    return m_players->PlayerUndo(-1, -1);
}

bool ClockGame::RemoteReBuy(int delta)
{
    return !GameLocked && ReBuy(delta);
}

bool ClockGame::RemoteAddOn(int delta)
{
    return !GameLocked && AddOn(delta);
}

ClientResult ClockGame::RemoteSkipLevel(int delta)
{
    return GameLocked ? ClientResult::Refused : SkipLevel(delta);
}

ClientResult ClockGame::RemotePlay(bool aPlay)
{
    return GameLocked ? ClientResult::Refused : Play(aPlay);
}

void ClockGame::NextPage(int& iRow, bool& blnLastLoop, int lastRow)
{
    if (blnLastLoop) {
        iRow = 1;
        blnLastLoop = false;
        return;
    }
    iRow += 9;
    if (iRow > lastRow) {
        iRow = std::max(1, lastRow);
        blnLastLoop = true;
    }
}
