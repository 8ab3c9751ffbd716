#pragma once
// Puts the seating windows into the running program: creates frmSeatsDistrib
// and frmSeatOpen, connects the main window's seat actions, keeps FilledMain and
// FilledSingle current from a seating of the main window's own, and hands the
// main-event clock its player-out dialog. Called once from the composition root.
class TfrmMain;

namespace SeatingWiring {
void WireSeating(TfrmMain* mainWindow);
// A browser asked to show (true) or hide (false) the seating of the main event:
// shown without modality when it has a seating, closed when it is shown.
void ShowDistribution(TfrmMain* mainWindow, bool visible);
}
