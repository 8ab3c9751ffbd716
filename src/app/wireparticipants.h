#pragma once
// Puts the master lists of players and dealers into the program: creates the
// two windows once and opens them with the main window's general actions.
class TfrmMain;

void WireParticipants(TfrmMain* mainWindow);
