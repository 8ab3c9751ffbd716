#pragma once
// Resource strings of the tournament picker, the copy pickers and games management.
#include "core/resourcestring.h"

// Captions shared with the main window, the clocks and every window (rsGame, rsBtnCancel, ...)
#include "core/rscaptions.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

BX_RESOURCESTRING(rsFrmDeleteGame, "Turniere löschen");
BX_RESOURCESTRING(rsGames, "Turniere");
BX_RESOURCESTRING(rsTitleDeleteXTournaments, "Mehrere Turniere löschen");
BX_RESOURCESTRING(rsMsgDeleteXTournaments, "Sollen die %0:D Turniere wirklich gelöscht werden?");
BX_RESOURCESTRING(rsTitleDeleteATournament, "Ein Turnier löschen");
BX_RESOURCESTRING(rsMsgDeleteATournament, "Soll das Turnier wirklich gelöscht werden?");
BX_RESOURCESTRING(rsMsgDeleteAllData, "%0:s%1:sAuch alle zugehörigen Daten wie Sitzverteilung, gemeldete Spieler,%2:sBlind-Struktur, Turnier-Ergebnisse etc. werden gelöscht!");
BX_RESOURCESTRING(rsHintDeleteGames, "Die markierten Turniere mit allen zugehörigen Daten löschen");
BX_RESOURCESTRING(rsBtnFind, "Suche");

// Tournament picker
BX_RESOURCESTRING(rsFrmSelectGame, "Turnier auswählen");
BX_RESOURCESTRING(rsYYYYMMDD, "JJJJ-MM-TT");
BX_RESOURCESTRING(rsBuyInPrice, "Buy-In-Preis");
BX_RESOURCESTRING(rsBuyInChips, "Buy-In-Chips");
BX_RESOURCESTRING(rsAddOnPrice, "Add-On-Preis");
BX_RESOURCESTRING(rsAddOnChips, "Add-On-Chips");
