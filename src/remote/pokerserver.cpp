/*
 * Ties the web remote together. StartServer creates the transport thread with this object's two
 * request callbacks, and StopServer shuts it down. The hooks copy clock state into m_state, where
 * state answers read it without a hand-over. The command methods emit a signal on the GUI thread
 * and return the answer the receiver set. DoHandleRequest sends each request to JsonRoutes or
 * HtmlPages by path and turns every thrown failure into an error answer of the matching kind.
 */
#include "pokerserver.h"

#include "core/db.h"
#include "core/pasformat.h"
#include "htmlpages.h"
#include "httpserverthread.h"
#include "jsonroutes.h"
#include "rsremote.h"
#include "rsremotecommands.h"
#include "webreply.h"

// Null until set. The destructor clears it only when it points at this object.
TPokerServer* WebServer = nullptr;

using namespace WebReply;

// ---------------------------------------------------------------------------
// Life cycle

TPokerServer::TPokerServer(Db& db, QObject* parent)
    : QObject(parent), m_db(db), m_handOver(this), m_json(std::make_unique<JsonRoutes>(*this)),
      m_html(std::make_unique<HtmlPages>(*this))
{
}

TPokerServer::~TPokerServer()
{
    // The thread is stopped before the route tables and the hand-over are destroyed, so no request
    // can still be using them.
    StopServer();
    if (WebServer == this)
        WebServer = nullptr;
}

bool TPokerServer::StartServer(quint16 port, const QHostAddress& address, const HttpServerLimits& limits)
{
    StopServer();
    // StopServer closed the hand-over. It is reopened before the thread exists so that the very
    // first request can reach the GUI thread.
    m_handOver.open();
    m_thread = std::make_unique<THTTPServerThread>(
        port, [this](const WebRequest& r) { return DoHandleRequest(r); },
        [this](const WebRequest& r) { return WaitsForGui(r); }, address, limits);
    // The thread attempts to listen before its constructor returns, so the result is known here.
    // The error text is copied out before the thread that owns it is destroyed.
    if (!m_thread->Listening()) {
        m_serverError = m_thread->ErrorString();
        m_thread.reset();
        return false;
    }
    m_serverError.clear();
    return true;
}

void TPokerServer::StopServer()
{
    // The hand-over is closed first so a worker waiting for the GUI thread gives up (Call throws
    // 503). DoTerminate, running on this GUI thread, waits for that worker and would otherwise
    // never return.
    m_handOver.close();
    if (m_thread) {
        m_thread->DoTerminate();
        m_thread.reset();
    }
}

quint16 TPokerServer::ServerPort() const
{
    // 0 while no server runs, whatever port was asked for.
    return m_thread ? m_thread->Port() : 0;
}

int TPokerServer::OpenConnections() const
{
    return m_thread ? m_thread->OpenConnections() : 0;
}

void TPokerServer::SetMonotonicClock(MonotonicClock* clock)
{
    m_state.SetMonotonicClock(clock);
}

// ---------------------------------------------------------------------------
// State copy

void TPokerServer::SetIDMain(int NewID) { m_state.SetIDMain(NewID); }
void TPokerServer::SetIDSingle(int NewID) { m_state.SetIDSingle(NewID); }
// Each hook only forwards into the lock-guarded copy; the transport threads read clock state from
// that copy alone.
void TPokerServer::SetGameActive(bool value) { m_state.SetGameActive(value); }
void TPokerServer::SetGameActiveSingle(bool value) { m_state.SetGameActiveSingle(value); }
bool TPokerServer::GameActive() const { return m_state.GameActive(); }
bool TPokerServer::GameActiveSingle() const { return m_state.GameActiveSingle(); }

void TPokerServer::OnChangeBlind(const TBlindLevel& actLevel, const TBlindLevel& nextLevel, qint64 remainingMs)
{
    m_state.SetMainLevel(actLevel, nextLevel, remainingMs);
}

void TPokerServer::OnChangePlay(bool aPlay, qint64 remainingMs) { m_state.SetMainPlay(aPlay, remainingMs); }
void TPokerServer::OnChangeTime(qint64 remainingMs) { m_state.SetMainRemaining(remainingMs); }
void TPokerServer::OnBlockGame(bool aGameLocked) { m_state.SetGameLocked(aGameLocked); }

void TPokerServer::OnChangeDataMain(int activePlayers, int allPlayers, int rebuy, int addon)
{
    m_state.SetMainData(activePlayers, allPlayers, rebuy, addon);
}

void TPokerServer::OnChangeBlindSingle(const TBlindLevel& actLevel, const TBlindLevel& nextLevel, qint64 remainingMs)
{
    m_state.SetSingleLevel(actLevel, nextLevel, remainingMs);
}

void TPokerServer::OnChangePlaySingle(bool aPlay, qint64 remainingMs) { m_state.SetSinglePlay(aPlay, remainingMs); }
void TPokerServer::OnChangeTimeSingle(qint64 remainingMs) { m_state.SetSingleRemaining(remainingMs); }
void TPokerServer::OnBlockGameSingle(bool aGameLocked) { m_state.SetGameLockedSingle(aGameLocked); }

void TPokerServer::OnChangeDataSingle(int activePlayers, int allPlayers, int rebuy, int addon)
{
    m_state.SetSingleData(activePlayers, allPlayers, rebuy, addon);
}

// ---------------------------------------------------------------------------
// Command methods (GUI thread)

ClientResult TPokerServer::RunCommand(const std::function<void()>& raise)
{
    // Reset before every raise, so a signal without a receiver, or a receiver that never calls
    // SetClientResult, counts as refused. An earlier command's answer is never returned. The
    // receiver must set the result before raise returns.
    m_clientResult = ClientResult::Refused;
    raise();
    return m_clientResult;
}

ClientResult TPokerServer::NewPlayerMain(int playerId, int table, int seat)
{
    return RunCommand([=, this] { DoNewPlayerClientMain(playerId, table, seat); });
}
ClientResult TPokerServer::BlindUp() { return RunCommand([this] { DoChangeBlindClient(1); }); }
ClientResult TPokerServer::BlindDown() { return RunCommand([this] { DoChangeBlindClient(-1); }); }
ClientResult TPokerServer::Start() { return RunCommand([this] { DoChangePlayClient(true); }); }
ClientResult TPokerServer::Stop() { return RunCommand([this] { DoChangePlayClient(false); }); }
ClientResult TPokerServer::SeatOpen(int playerId) { return RunCommand([=, this] { DoSeatOpenClient(playerId); }); }
ClientResult TPokerServer::AddOnPlus() { return RunCommand([this] { DoAddOnClient(1); }); }
ClientResult TPokerServer::AddOnMinus() { return RunCommand([this] { DoAddOnClient(-1); }); }
ClientResult TPokerServer::ReBuyPlus() { return RunCommand([this] { DoReBuyClient(1); }); }
ClientResult TPokerServer::ReBuyMinus() { return RunCommand([this] { DoReBuyClient(-1); }); }
ClientResult TPokerServer::Undo() { return RunCommand([this] { DoUndoClient(); }); }
ClientResult TPokerServer::NewPlayerSingle(int playerId)
{
    return RunCommand([=, this] { DoNewPlayerClientSingle(playerId); });
}
ClientResult TPokerServer::BlindUpSingle() { return RunCommand([this] { DoChangeBlindClientSingle(1); }); }
ClientResult TPokerServer::BlindDownSingle() { return RunCommand([this] { DoChangeBlindClientSingle(-1); }); }
ClientResult TPokerServer::PlaySingle() { return RunCommand([this] { DoChangePlayClientSingle(true); }); }
ClientResult TPokerServer::StopSingle() { return RunCommand([this] { DoChangePlayClientSingle(false); }); }
ClientResult TPokerServer::SeatOpenSingle(int playerId)
{
    return RunCommand([=, this] { DoSeatOpenClientSingle(playerId); });
}
ClientResult TPokerServer::AddOnPlusSingle() { return RunCommand([this] { DoAddOnClientSingle(1); }); }
ClientResult TPokerServer::AddOnMinusSingle() { return RunCommand([this] { DoAddOnClientSingle(-1); }); }
ClientResult TPokerServer::ReBuyPlusSingle() { return RunCommand([this] { DoReBuyClientSingle(1); }); }
ClientResult TPokerServer::ReBuyMinusSingle() { return RunCommand([this] { DoReBuyClientSingle(-1); }); }
ClientResult TPokerServer::UndoSingle() { return RunCommand([this] { DoUndoClientSingle(); }); }

void TPokerServer::ShowDistribution()
{
    // Takes the visibility from the copy, where Seating stored it before the hand-over.
    DoShowDistribution(m_state.Snapshot().ShowDistribMain);
}

void TPokerServer::throwShuttingDown()
{
    throw WebFailure{503, rsWebErrorShuttingDown};
}

// ---------------------------------------------------------------------------
// Routing (server thread or its worker)

bool TPokerServer::WaitsForGui(const WebRequest& request) const
{
    // The prefix is tested without a slash. "/json" itself (five characters) goes to the HTML
    // pages, while "/json/main", and also "/jsonx", go to the JSON routes.
    const bool json = request.target.size() > 5 && request.target.startsWith("/json");
    return json ? m_json->WaitsForGui(request) : m_html->WaitsForGui(request);
}

WebAnswer TPokerServer::DoHandleRequest(const WebRequest& request)
{
    // The same test as in WaitsForGui, so the thread a request runs on and the table that answers
    // it agree.
    const bool json = request.target.size() > 5 && request.target.startsWith("/json");
    try {
        return json ? m_json->Handle(request) : m_html->Handle(request);
    } catch (const WebFailure& f) {
        // The error comes in the format of the route kind: JSON for JSON routes, text for pages.
        return json ? jsonError(f.status, f.message) : textError(f.status, f.message);
    } catch (const DbError& e) {
        // The database is busy or failing: try again later.
        const QString message = pasFormat(rsWebErrorDatabase, {e.text()});
        // A database error gives 503 with its text.
        return json ? jsonError(503, message) : textError(503, message);
    } catch (const std::exception& e) {
        const QString message = pasFormat(rsWebErrorDatabase, {QString::fromLocal8Bit(e.what())});
        // Any other standard exception gives 500. Exceptions not derived from std::exception are
        // not caught here.
        return json ? jsonError(500, message) : textError(500, message);
    }
}
