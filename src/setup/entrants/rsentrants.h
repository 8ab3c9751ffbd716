#pragma once
// Resource strings of a game's entered players, dealers and table layout pages and the entered-players window.
#include "core/resourcestring.h"

// Captions shared with the main window, the clocks and every window (rsGame, rsBtnCancel, ...)
#include "core/rscaptions.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

BX_RESOURCESTRING(rsDealers, "Dealer");
BX_RESOURCESTRING(rsNameShort, "Name");

// Entered players and dealers pages
BX_RESOURCESTRING(rsPopMiPreviewPlayers, "Vorschau Teilnehmer-Liste");
BX_RESOURCESTRING(rsPopMiPrintPlayers, "Druck Teilnehmer-Liste");
BX_RESOURCESTRING(rsPopMiNameCut, "Gekürzter Name");
BX_RESOURCESTRING(rsPopMiNameFull, "Ganzer Name");
BX_RESOURCESTRING(rsPopMiNameForename, "Nachname - Vorname");
BX_RESOURCESTRING(rsPopMiForenameName, "Vorname - Nachname");
BX_RESOURCESTRING(rsDeletePlayer, "Soll der Spieler %s%swirklich aus der Liste der Teilnehmer gelöscht werden?");
BX_RESOURCESTRING(rsSalary, "Entgelt");
BX_RESOURCESTRING(rsHintOnlyStaticDealers, "Diese Dealer spielen nicht, sondern geben ausschließlich!");

// Table layout page
BX_RESOURCESTRING(rsPlaying, "Spielende %0:s");
BX_RESOURCESTRING(rsStatic, "Feste %0:s");
BX_RESOURCESTRING(rsHintMakePlayingDealer, "Gewählten Spieler zum spielenden Dealer machen");
BX_RESOURCESTRING(rsHintMakePlayer, "Gewählten spielenden Dealer wieder zum reinen Spieler machen");
BX_RESOURCESTRING(rsHintShowSeats, "Anzeige der Sitzplatz-Verteilung");
BX_RESOURCESTRING(rsGrpNameSort, "Sortierung");
BX_RESOURCESTRING(rsHintNameSort, "Alle Listen werden nach dem %s sortiert.");
BX_RESOURCESTRING(rsErrorLoadPlayerID, "Fehler beim Laden der Player-IDs aus tblPlayersGame!");
BX_RESOURCESTRING(rsSeatNotChanged, "Die Sitzplatz-Verteilung konnte nicht geändert werden.");
BX_RESOURCESTRING(rsFrmPlayersList, "Liste der Turnier-Spieler");
