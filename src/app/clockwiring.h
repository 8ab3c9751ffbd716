#pragma once
// Puts the two clock windows into the running program: creates the
// single-table clock beside the main one, the blind editor both clocks open,
// connects the clocks to each other and to the main window, and starts either
// clock for its tournament set. The main window calls these from its
// composition root.
class TfrmMain;

namespace ClockWiring {
// Creates frmSingleTimerSmall and the host windows the clocks open (each once),
// sets the clocks' dialog hooks and makes the connections between the clocks
// and to the main window. frmTimerSmall must exist.
void WireClocks(TfrmMain* mainWindow);
// Starts a clock on its set's game, unless the other clock shows that game
// (then a message names the other clock). Returns whether it was shown.
bool StartMainClock(TfrmMain* mainWindow);
bool StartSingleClock(TfrmMain* mainWindow);
}
