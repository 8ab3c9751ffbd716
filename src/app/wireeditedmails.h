#pragma once
// Adds the sub-page "Bearbeitet" (handled mails and replies) behind "Offen"
// on the registration page of the game settings window. Runs after WireMail.
class TfrmMain;

void WireEditedMails(TfrmMain* mainWindow);
