#pragma once
// Adds the page "Anmeldungen" (registration mails) to the game settings
// window and gives the mail password its question to the user.
class TfrmMain;

void WireMail(TfrmMain* mainWindow);
