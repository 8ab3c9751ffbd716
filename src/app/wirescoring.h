#pragma once
// Puts points and prizes, series and reports into the running program: the
// points page joins the game settings window (SettingsPage::Points, both
// sets), the report dialog and the series editor are created once and opened
// by the main window's general actions; the report dialog is watched by the
// main window's enabling rules and follows the options window's token
// captions and short-name length.
class TfrmMain;

void WireScoring(TfrmMain* mainWindow);
