#pragma once
// The web remote control: a phone's browser drives both clocks through HTML
// pages, and other programs read and drive the main event through JSON.
//
// Threads. The HTTP transport runs on its own thread (THTTPServerThread) and
// calls DoHandleRequest there for the reads that need no hand-over (the state,
// the static files, the start page), and on its worker thread for everything
// else. Everything that changes a clock or reads the database is handed to the
// GUI thread synchronously (GuiHandOver) and returns plain values: the 15
// command signals below are emitted on the GUI thread, and the receiver tells
// whether the change was stored (SetClientResult). The clocks push their state
// into the lock-guarded copy (ClockStateCopy) through the hooks (GUI thread);
// the state answers are built from that copy without any hand-over.
//
// The routes live in two tables: JsonRoutes (the JSON interface) and HtmlPages
// (the phone's pages). The main clock pushes the remaining time
// of its level with every start, stop, level change and time correction, and the
// server thread counts it down itself from a monotonic clock, so every answer
// shows what the clock shows at that moment.
//
// The object lives on the GUI thread; it does not know the clock windows: the
// main window connects their events to the hooks and the command signals to
// their entry points.
#include "clock/blindlevel.h"
#include "clock/clientresult.h"
#include "clockstatecopy.h"
#include "guihandover.h"
#include "httpserverthread.h"
#include "webmessage.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class Db;
class HtmlPages;
class JsonRoutes;
class MonotonicClock;
class THTTPServerThread;

class TPokerServer : public QObject {
    Q_OBJECT
public:
    explicit TPokerServer(Db& db, QObject* parent = nullptr);
    // Stops the server thread first (StopServer).
    ~TPokerServer() override;

    // --- server thread (GUI thread calls) ---
    // Starts listening on the port (0: any free port). False when the port
    // cannot be opened; ServerError() then tells why. A running server is
    // stopped first. Tests shorten the transport's timeouts with `limits`.
    bool StartServer(quint16 port, const QHostAddress& address = QHostAddress::Any,
                     const HttpServerLimits& limits = HttpServerLimits());
    // Abandons a request waiting for the GUI thread, closes the listener and
    // every connection and waits for the thread to end.
    void StopServer();
    THTTPServerThread* ServerThread() const { return m_thread.get(); }
    quint16 ServerPort() const;
    QString ServerError() const { return m_serverError; }
    // Whether a request is waiting for the GUI thread right now.
    bool HandOverWaiting() const { return m_handOver.waitingCount() > 0; }
    // Connections the transport holds open right now.
    int OpenConnections() const;

    // --- set by the main window (GUI thread) ---
    void SetIDMain(int NewID);
    void SetIDSingle(int NewID);
    void SetGameActive(bool value);
    void SetGameActiveSingle(bool value);
    bool GameActive() const;
    bool GameActiveSingle() const;

    // The monotonic clock the remaining time is counted down with: the same as
    // the level clocks' (MonotonicClock::system()); tests hand in their own.
    void SetMonotonicClock(MonotonicClock* clock);

    // --- request entry (server thread or its worker) ---
    WebAnswer DoHandleRequest(const WebRequest& request);
    // Whether the request may wait for the GUI thread (it then runs on the
    // transport's worker, one after another).
    bool WaitsForGui(const WebRequest& request) const;

    static QString FormatRemaining(qint64 remainingMs) { return ClockStateCopy::FormatRemaining(remainingMs); }

    // Test hook: runs on the worker before each hand-over to the GUI thread.
    std::function<void()> BeforeHandOver;

    // The receiver of a command signal tells here whether the change was
    // stored (GUI thread, while the signal is emitted). A command nobody
    // answers counts as refused.
    void SetClientResult(ClientResult result) { m_clientResult = result; }

public Q_SLOTS:
    // --- hooks: the clocks push their state (GUI thread) ---
    // Main clock: level changed (current and next level; remainingMs = time left
    // of the current level).
    void OnChangeBlind(const TBlindLevel& actLevel, const TBlindLevel& nextLevel, qint64 remainingMs);
    // Main clock started (true) or stopped (false), with the time left then.
    void OnChangePlay(bool aPlay, qint64 remainingMs);
    // Main clock: the time left was corrected while the level stays.
    void OnChangeTime(qint64 remainingMs);
    void OnBlockGame(bool aGameLocked);
    void OnChangeDataMain(int activePlayers, int allPlayers, int rebuy, int addon);
    // Single-table clock, pushed as the main clock's: level changed, started or
    // stopped, time corrected, each with the time left then. Without a time
    // (remainingMs < 0) the level shows the time it carries.
    void OnChangeBlindSingle(const TBlindLevel& actLevel, const TBlindLevel& nextLevel, qint64 remainingMs = -1);
    void OnChangePlaySingle(bool aPlay, qint64 remainingMs = -1);
    void OnChangeTimeSingle(qint64 remainingMs);
    // The single table's own lock: its page shows it; the main clock's lock
    // (the JSON "gameLocked") is not touched.
    void OnBlockGameSingle(bool aGameLocked);
    void OnChangeDataSingle(int activePlayers, int allPlayers, int rebuy, int addon);

public:
    // --- command methods (GUI thread): each raises its event and returns
    // what the receiver answered ---
    ClientResult NewPlayerMain(int playerId, int table, int seat);
    ClientResult BlindUp();
    ClientResult BlindDown();
    ClientResult Start();
    ClientResult Stop();
    ClientResult SeatOpen(int playerId);
    ClientResult AddOnPlus();
    ClientResult AddOnMinus();
    ClientResult ReBuyPlus();
    ClientResult ReBuyMinus();
    ClientResult Undo();
    ClientResult NewPlayerSingle(int playerId);
    ClientResult BlindUpSingle();
    ClientResult BlindDownSingle();
    ClientResult PlaySingle();
    ClientResult StopSingle();
    ClientResult SeatOpenSingle(int playerId);
    ClientResult AddOnPlusSingle();
    ClientResult AddOnMinusSingle();
    ClientResult ReBuyPlusSingle();
    ClientResult ReBuyMinusSingle();
    ClientResult UndoSingle();
    void ShowDistribution();

    // Raisers.
    void DoNewPlayerClientMain(int aPlayerID, int aTable, int aSeat) { Q_EMIT OnNewPlayerClientMain(aPlayerID, aTable, aSeat); }
    void DoChangeBlindClient(int Delta) { Q_EMIT OnChangeBlindClient(Delta); }
    void DoChangePlayClient(bool aPlay) { Q_EMIT OnChangePlayClient(aPlay); }
    void DoSeatOpenClient(int IDPlayer) { Q_EMIT OnSeatOpenClient(IDPlayer); }
    void DoAddOnClient(int delta) { Q_EMIT OnAddOnClient(delta); }
    void DoReBuyClient(int delta) { Q_EMIT OnReBuyClient(delta); }
    void DoUndoClient() { Q_EMIT OnUndoClient(); }
    void DoNewPlayerClientSingle(int aPlayerID) { Q_EMIT OnNewPlayerClientSingle(aPlayerID); }
    void DoChangeBlindClientSingle(int Delta) { Q_EMIT OnChangeBlindClientSingle(Delta); }
    void DoChangePlayClientSingle(bool aPlay) { Q_EMIT OnChangePlayClientSingle(aPlay); }
    void DoSeatOpenClientSingle(int IDPlayer) { Q_EMIT OnSeatOpenClientSingle(IDPlayer); }
    void DoAddOnClientSingle(int delta) { Q_EMIT OnAddOnClientSingle(delta); }
    void DoReBuyClientSingle(int delta) { Q_EMIT OnReBuyClientSingle(delta); }
    void DoUndoClientSingle() { Q_EMIT OnUndoClientSingle(); }
    void DoShowDistribution(bool aVisible) { Q_EMIT OnShowDistribution(aVisible); }

Q_SIGNALS:
    // The web commands, emitted on the GUI thread. aTable/aSeat -1: the seating
    // plan chooses the seat.
    void OnNewPlayerClientMain(int aPlayerID, int aTable, int aSeat);
    void OnChangeBlindClient(int Delta);
    void OnChangePlayClient(bool aPlay);
    void OnSeatOpenClient(int IDPlayer);
    void OnAddOnClient(int delta);
    void OnReBuyClient(int delta);
    void OnUndoClient();
    void OnNewPlayerClientSingle(int aPlayerID);
    void OnChangeBlindClientSingle(int Delta);
    void OnChangePlayClientSingle(bool aPlay);
    void OnSeatOpenClientSingle(int IDPlayer);
    void OnAddOnClientSingle(int delta);
    void OnReBuyClientSingle(int delta);
    void OnUndoClientSingle();
    void OnShowDistribution(bool aVisible);

public:
    using ClockCopy = ClockStateCopy::State;
    // A consistent copy, with each clock's current level showing its time left now.
    ClockCopy Snapshot() const { return m_state.Snapshot(); }
    ClockStateCopy& State() { return m_state; }

private:
    friend class JsonRoutes;
    friend class HtmlPages;
    // Runs fn on the GUI thread (BeforeHandOver first) and returns its result;
    // a refused or abandoned hand-over (shutting down) throws a 503 failure.
    template <typename R>
    R Call(std::function<R()> fn)
    {
        if (BeforeHandOver)
            BeforeHandOver();
        std::optional<R> result = m_handOver.call<R>(std::move(fn));
        if (!result)
            throwShuttingDown();
        return std::move(*result);
    }
    [[noreturn]] static void throwShuttingDown();
    // GUI thread: raises one command and returns the receiver's answer.
    ClientResult RunCommand(const std::function<void()>& raise);

    Db& m_db;
    GuiHandOver m_handOver;
    std::unique_ptr<THTTPServerThread> m_thread;
    QString m_serverError;
    ClockStateCopy m_state;
    ClientResult m_clientResult = ClientResult::Refused; // GUI thread
    std::unique_ptr<JsonRoutes> m_json;
    std::unique_ptr<HtmlPages> m_html;
};

extern TPokerServer* WebServer;
