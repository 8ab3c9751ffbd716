#pragma once
// The updater in the running program: created once by whichever window needs
// it first, its download reported in the main window's status bar.
class TfrmMain;
class UpdateSource;

// The global Updater, created as the real updater when it does not exist yet.
UpdateSource* CreateUpdater();
// Status-bar reports, the reason of a failed download as the panel's tooltip,
// and the main window closing once an installer has taken over.
void WireUpdater(TfrmMain* mainWindow);
