#pragma once
// Puts the web remote control into the running program: creates WebServer on
// the data module's database, connects it both ways to the main-event clock
// window and to the main window, and starts it on the INI port. The main
// window calls these from its composition root.
#include <QString>

class TfrmClockBase;
class TfrmMain;
class TfrmRemoteNotice;
class TfrmSingleTimerSmall;
class TfrmTimerSmall;
class TPokerServer;

namespace RemoteWiring {
// Creates WebServer once, connects it and starts listening on all interfaces
// at `port` (a number from 0 to 65535). False when the port is no such number
// or cannot be opened: the program runs on, the remote stays unavailable.
// With a main window, the clocks' failed remote commands go to its one
// TfrmRemoteNotice (created here, owned by the main window).
bool StartWebServer(TfrmMain* mainWindow, TfrmTimerSmall* mainClock, const QString& port,
                    TfrmSingleTimerSmall* singleClock = nullptr);
// Whether the server listens.
bool WebServerRunning();
// The main window started the main-event clock on a game.
void MainClockStarted(int gameId);
// The main window started the single-table clock on a game.
void SingleClockStarted(int gameId);
// Stops the server thread and frees WebServer (when the main window is destroyed).
void StopWebServer();

// The clock's state into the server, the server's commands into the clock.
void ConnectMainClock(TPokerServer& server, TfrmTimerSmall& clock);
// The same for the single-table clock: its seven commands and its state, with
// its own remaining time and its own lock.
void ConnectSingleClock(TPokerServer& server, TfrmSingleTimerSmall& clock);
// A clock's remote commands that could not be stored into the notice.
void ConnectFailureNotice(TfrmClockBase& clock, TfrmRemoteNotice& notice);
}
