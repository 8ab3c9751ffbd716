#pragma once
// The web remote control: a phone's browser drives both clocks through HTML
// pages, and other programs read and drive the main event through JSON.
//
// Threads. The HTTP server runs on its own thread (THTTPServerThread) and calls
// DoHandleRequest there. Everything that changes a clock or reads the database
// is handed to the GUI thread synchronously (GuiHandOver) and returns plain
// values: the 15 command signals below are emitted on the GUI thread, and the
// database reads run there. The clocks push their state into this object's
// lock-guarded copy through the hooks (GUI thread); the state answers are built
// from that copy without any hand-over. The main clock pushes the remaining time
// of its level with every start, stop, level change and time correction, and the
// server thread counts it down itself from a monotonic clock, so every answer
// shows what the clock shows at that moment.
//
// The object lives on the GUI thread; it does not know the clock windows: the
// main window connects their events to the hooks and the command signals to
// their entry points.
#include "clock/blindlevel.h"
#include "guihandover.h"
#include "webmessage.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class Db;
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
    // stopped first.
    bool StartServer(quint16 port, const QHostAddress& address = QHostAddress::Any);
    // Abandons a request waiting for the GUI thread, closes the listener and
    // every connection and waits for the thread to end.
    void StopServer();
    THTTPServerThread* ServerThread() const { return m_thread.get(); }
    quint16 ServerPort() const;
    QString ServerError() const { return m_serverError; }
    // Whether a request is waiting for the GUI thread right now.
    bool HandOverWaiting() const { return m_handOver.waitingCount() > 0; }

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

    // --- request entry (server thread) ---
    WebAnswer DoHandleRequest(const WebRequest& request);

    // Remaining time as "hh:mm:ss" from whole seconds left, rounded up (a level
    // of 20 minutes shows 00:20:00 until a full second has passed).
    static QString FormatRemaining(qint64 remainingMs);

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
    // --- command methods (GUI thread): each raises its event ---
    void NewPlayerMain(int playerId, int table, int seat);
    void BlindUp();
    void BlindDown();
    void Start();
    void Stop();
    void SeatOpen(int playerId);
    void AddOnPlus();
    void AddOnMinus();
    void ReBuyPlus();
    void ReBuyMinus();
    void Undo();
    void NewPlayerSingle(int playerId);
    void BlindUpSingle();
    void BlindDownSingle();
    void PlaySingle();
    void StopSingle();
    void SeatOpenSingle(int playerId);
    void AddOnPlusSingle();
    void AddOnMinusSingle();
    void ReBuyPlusSingle();
    void ReBuyMinusSingle();
    void UndoSingle();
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
    // The copy of both clocks' state, as one answer sees it.
    struct ClockCopy {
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
    // A consistent copy, with BlindAct.BlindTime = the main clock's time left now
    // (and BlindActSingle.BlindTime the single table's).
    ClockCopy Snapshot() const;

private:
    WebAnswer HandleJSON(const WebRequest& request);
    WebAnswer HandleHTML(const WebRequest& request);
    WebAnswer JsonCommand(const WebRequest& request, const std::function<void()>& action);
    WebAnswer JsonPlayerMinus(const WebRequest& request, int mode);
    WebAnswer JsonNewPlayer(const WebRequest& request);
    WebAnswer HtmlCommand(const WebRequest& request);
    WebAnswer StateAnswer();
    WebAnswer Page(const QString& file, const class WebTemplate& values);
    WebAnswer IndexPage();
    WebAnswer QueryPage();
    WebAnswer ActivePage();
    WebAnswer ActiveSinglePage();
    WebAnswer SeatOpenPage(bool single, const std::function<void()>& action, int playerId);
    WebAnswer NewPlayerPage(bool single, int playerId, const QString& seats);
    WebAnswer StaticFile(const QString& path, const QByteArray& contentType);
    bool HandOver(std::function<void()> fn);
    // The main clock's time left, counted from now (m_lock held by the caller).
    void RecordMainRemaining(qint64 remainingMs);
    void RecordSingleRemaining(qint64 remainingMs);

    Db& m_db;
    GuiHandOver m_handOver;
    std::unique_ptr<THTTPServerThread> m_thread;
    QString m_serverError;
    mutable QMutex m_lock;
    ClockCopy m_copy;
    MonotonicClock* m_clock;

    // Server thread only (requests are served one at a time).
    struct TemplateFile {
        QString text;
        QDateTime modified;
        qint64 size = -1;
    };
    QHash<QString, TemplateFile> m_templates;
    QString cmd;
    QString cmdSearch;
    QString cmdSeats;
};

extern TPokerServer* WebServer;
