#pragma once
// Puts the program options window into the running program: creates frmSetup,
// connects its address, port and database events to the main window and its
// colour, sound and monitor previews to both clocks, lets it restart
// the web server on a new port, and makes "Einstellungen" available.
class TfrmMain;
class TfrmSetup;
class TfrmSingleTimerSmall;
class TfrmTimerSmall;

void WireSetup(TfrmMain* mainWindow);
// The previews of the options window into the main-event clock's entry points.
void ConnectSetupToMainClock(TfrmSetup& setup, TfrmTimerSmall& clock);
// The same for the single-table clock: its own colours and monitor, and the
// sound boxes of its names.
void ConnectSetupToSingleClock(TfrmSetup& setup, TfrmSingleTimerSmall& clock);
