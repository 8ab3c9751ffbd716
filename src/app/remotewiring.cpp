/*
 * Connects the web server to the clock windows and the main window, and starts, queries and stops
 * the global WebServer. Commands from the server go to a clock, and the clock's return value is
 * passed back through SetClientResult. The clock's level, play, time, lock and player data flow
 * the other way into the server. StartWebServer creates and wires the server only while none
 * exists; later calls only start the listening thread if it is not running.
 */
#include "remotewiring.h"

#include "clock/frmsingletimersmall.h"
#include "clock/frmtimersmall.h"
#include "clock/levelclock.h"
#include "core/dmbrelvantix.h"
#include "app/frmmain.h"
#include "app/frmremotenotice.h"
#include "remote/pokerserver.h"

namespace RemoteWiring {

void ConnectMainClock(TPokerServer& server, TfrmTimerSmall& clock)
{
    // Every connection uses one of the two objects as its context, so Qt drops it when that object
    // is destroyed. The captured raw pointers are then no longer called.
    TPokerServer* s = &server;
    TfrmTimerSmall* c = &clock;
    // Commands, raised on the GUI thread by the server's hand-over; the clock
    // tells whether each change was stored.
    QObject::connect(s, &TPokerServer::OnNewPlayerClientMain, c, [s, c](int id, int table, int seat) {
        // The result is handed to the server within the same slot call, right after the clock
        // handled the command.
        s->SetClientResult(c->OnNewPlayerClient(s, id, table, seat));
    });
    QObject::connect(s, &TPokerServer::OnChangeBlindClient, c,
                     [s, c](int delta) { s->SetClientResult(c->OnChangeBlindClient(s, delta)); });
    QObject::connect(s, &TPokerServer::OnChangePlayClient, c,
                     [s, c](bool play) { s->SetClientResult(c->OnChangePlayClient(s, play)); });
    QObject::connect(s, &TPokerServer::OnSeatOpenClient, c,
                     [s, c](int id) { s->SetClientResult(c->OnSeatOpenClient(s, id)); });
    QObject::connect(s, &TPokerServer::OnAddOnClient, c,
                     [s, c](int delta) { s->SetClientResult(c->OnAddOnClient(s, delta)); });
    QObject::connect(s, &TPokerServer::OnReBuyClient, c,
                     [s, c](int delta) { s->SetClientResult(c->OnReBuyClient(s, delta)); });
    QObject::connect(s, &TPokerServer::OnUndoClient, c, [s, c] { s->SetClientResult(c->OnUndoClient(s)); });

    // The clock's state into the server's copy.
    QObject::connect(c, &TfrmTimerSmall::OnChangeBlind, s, [s, c](QObject*) {
        // Each level change sends the current and next level together with the remaining
        // milliseconds, so the server's copy does not wait for the next time tick.
        s->OnChangeBlind(c->ActLevel(), c->NextLevel(), c->engine().RemainingMs());
    });
    QObject::connect(c, &TfrmTimerSmall::OnChangePlay, s,
                     [s, c](QObject*, bool play) { s->OnChangePlay(play, c->engine().RemainingMs()); });
    // The time comes from the clock's engine object rather than the window, with the server as the
    // connection's context.
    QObject::connect(&c->engine(), &LevelClock::timeChanged, s, [s, c] { s->OnChangeTime(c->engine().RemainingMs()); });
    QObject::connect(c, &TfrmTimerSmall::OnBlockGame, s, [s](QObject*, bool locked) { s->OnBlockGame(locked); });
    QObject::connect(c, &TfrmTimerSmall::OnChangeData, s, [s, c](QObject*) {
        // Player counts are read from the clock's public fields at the moment the signal is
        // handled.
        s->OnChangeDataMain(c->wActivePlayers, c->wAllPlayers, c->wRebuy, c->wAddon);
    });
}

// Same pattern as the main clock, except that a new player carries only an id, with no table or
// seat.
void ConnectSingleClock(TPokerServer& server, TfrmSingleTimerSmall& clock)
{
    TPokerServer* s = &server;
    TfrmSingleTimerSmall* c = &clock;
    // Commands for the single table: answered stored, refused or failed as
    // the main clock's are.
    QObject::connect(s, &TPokerServer::OnNewPlayerClientSingle, c,
                     [s, c](int id) { s->SetClientResult(c->OnNewPlayerClient(s, id)); });
    QObject::connect(s, &TPokerServer::OnChangeBlindClientSingle, c,
                     [s, c](int delta) { s->SetClientResult(c->OnChangeBlindClient(s, delta)); });
    QObject::connect(s, &TPokerServer::OnChangePlayClientSingle, c,
                     [s, c](bool play) { s->SetClientResult(c->OnChangePlayClient(s, play)); });
    QObject::connect(s, &TPokerServer::OnSeatOpenClientSingle, c,
                     [s, c](int id) { s->SetClientResult(c->OnSeatOpenClient(s, id)); });
    QObject::connect(s, &TPokerServer::OnAddOnClientSingle, c,
                     [s, c](int delta) { s->SetClientResult(c->OnAddOnClient(s, delta)); });
    QObject::connect(s, &TPokerServer::OnReBuyClientSingle, c,
                     [s, c](int delta) { s->SetClientResult(c->OnReBuyClient(s, delta)); });
    QObject::connect(s, &TPokerServer::OnUndoClientSingle, c, [s, c] { s->SetClientResult(c->OnUndoClient(s)); });

    QObject::connect(c, &TfrmSingleTimerSmall::OnChangeBlind, s, [s, c](QObject*) {
        s->OnChangeBlindSingle(c->ActLevel(), c->NextLevel(), c->engine().RemainingMs());
    });
    // The single clock reports play changes for the server through OnChangeWebPlay rather than
    // OnChangePlay.
    QObject::connect(c, &TfrmSingleTimerSmall::OnChangeWebPlay, s,
                     [s, c](QObject*, bool play) { s->OnChangePlaySingle(play, c->engine().RemainingMs()); });
    QObject::connect(&c->engine(), &LevelClock::timeChanged, s,
                     [s, c] { s->OnChangeTimeSingle(c->engine().RemainingMs()); });
    QObject::connect(c, &TfrmSingleTimerSmall::OnBlockGame, s,
                     [s](QObject*, bool locked) { s->OnBlockGameSingle(locked); });
    QObject::connect(c, &TfrmSingleTimerSmall::OnChangeData, s, [s, c](QObject*) {
        s->OnChangeDataSingle(c->wActivePlayers, c->wAllPlayers, c->wRebuy, c->wAddon);
    });
}

void ConnectFailureNotice(TfrmClockBase& clock, TfrmRemoteNotice& notice)
{
    // UniqueConnection makes a repeated call for the same clock and notice add no second
    // connection, so a failure is not listed twice.
    QObject::connect(&clock, &TfrmClockBase::OnClientFailure, &notice, &TfrmRemoteNotice::OnClientFailure,
                     Qt::UniqueConnection);
}

bool StartWebServer(TfrmMain* mainWindow, TfrmTimerSmall* mainClock, const QString& port,
                    TfrmSingleTimerSmall* singleClock)
{
    if (!WebServer) {
        // Without the data module no server is made: the call returns false and WebServer stays
        // null.
        if (!dmBrelvantix)
            return false;
        WebServer = new TPokerServer(dmBrelvantix->db());
        if (mainClock)
            ConnectMainClock(*WebServer, *mainClock);
        if (singleClock)
            ConnectSingleClock(*WebServer, *singleClock);
        if (mainWindow) {
            TPokerServer* s = WebServer;
            // A closed clock marks its game inactive on the server.
            QObject::connect(mainWindow, &TfrmMain::mainClockClosed, s, [s] { s->SetGameActive(false); });
            QObject::connect(mainWindow, &TfrmMain::singleClockClosed, s, [s] { s->SetGameActiveSingle(false); });
            QObject::connect(s, &TPokerServer::OnShowDistribution, mainWindow,
                             [s, mainWindow](bool visible) { mainWindow->OnShowDistribution(s, visible); });
            // An existing direct-child notice is reused, so a server created again after
            // StopWebServer shares the same notice window.
            auto* notice = mainWindow->findChild<TfrmRemoteNotice*>(QString(), Qt::FindDirectChildrenOnly);
            if (!notice)
                notice = new TfrmRemoteNotice(mainWindow);
            if (mainClock)
                ConnectFailureNotice(*mainClock, *notice);
            if (singleClock)
                ConnectFailureNotice(*singleClock, *notice);
        }
    }
    // Already listening: return true without reading the port.
    if (WebServer->ServerThread())
        return true;
    // A fresh start begins with neither game active; MainClockStarted and SingleClockStarted mark
    // them again.
    WebServer->SetGameActive(false);
    WebServer->SetGameActiveSingle(false);
    bool ok = false;
    // The text is trimmed and parsed as unsigned. For example, " 8080 " is accepted, while "abc"
    // fails parsing and "70000" is over the 65535 limit.
    const uint number = port.trimmed().toUInt(&ok);
    if (!ok || number > 65535)
        return false;
    // On a failed start the server object stays in WebServer, so a later call retries without
    // wiring anything again.
    return WebServer->StartServer(quint16(number));
}

bool WebServerRunning()
{
    // True only while the server object exists and its thread runs.
    return WebServer && WebServer->ServerThread();
}

void MainClockStarted(int gameId)
{
    if (!WebServer)
        return;
    // Before any server exists these calls do nothing, so a clock started earlier is never marked
    // active.
    WebServer->SetGameActive(true);
    WebServer->SetIDMain(gameId);
}

void SingleClockStarted(int gameId)
{
    if (!WebServer)
        return;
    WebServer->SetGameActiveSingle(true);
    WebServer->SetIDSingle(gameId);
}

void StopWebServer()
{
    delete WebServer; // stops the thread first
    // Reset so a later StartWebServer creates and wires a new server; calling this again when
    // WebServer is already null only deletes a null pointer.
    WebServer = nullptr;
}

}
