#pragma once
// Puts the chip and logo catalogues, the chips and logo pages, the chip display
// dialog and games management into the running program: creates the windows,
// adds the pages Chips and Logo to the game settings window, connects the
// general actions "chips", "logos" and "games" of the main window and the
// main-event clock's chip display hook. Called once from the main window's
// composition root, after the game settings window and the main-event clock
// exist.
class TfrmMain;

void WireCatalogues(TfrmMain* mainWindow);
// What the general action "games" does: games management for the open sets;
// a set whose tournament was deleted goes blank.
void RunGamesManagement(TfrmMain* mainWindow);
