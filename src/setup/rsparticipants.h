/*
 * Declares the German texts of the player and dealer master lists, the participant picker, and the
 * pages that show a game's entered players and dealers and its table layout. Captions shared with
 * other windows come from the included headers, so only the texts of these pages are declared
 * here. Placeholders are indexed: %0:s is the first argument, %1:s the second and %0:D a decimal
 * number. A plain %s takes the argument after the last one used.
 */
#pragma once
// Resource strings of the master lists of players and dealers, the participant
// picker and the game's pages of entered players, dealers and table layout.
#include "core/resourcestring.h"
// Shared captions (rsBtnOK, rsNumber, rsPlayer, ...)
#include "core/rscaptions.h"
#include "rssetup.h"
// rsName and rsCoinValue are shared with the program options.
#include "rsprogramoptions.h"

BX_RESOURCESTRING(rsDealers, "Dealer");
// A short caption kept apart from rsName, which comes from the program options.
BX_RESOURCESTRING(rsNameShort, "Name");
BX_RESOURCESTRING(rsMail, "E-Mail");

// Master lists
BX_RESOURCESTRING(rsFrmDbPlayer, "Datenbank Spieler");
BX_RESOURCESTRING(rsFrmDbDealer, "Datenbank Dealer");
BX_RESOURCESTRING(rsHintNewItem, "Mit den Daten der Eingabefelder wird ein neuer %0:s angelegt.");
// "%0:ss" appends a literal "s" to the participant word.
BX_RESOURCESTRING(rsHintEditItem, "Daten des gewählten %0:ss bearbeiten");
BX_RESOURCESTRING(rsGrpSearchEditNew, "Suche / Ändern / Neuer %0s");
BX_RESOURCESTRING(rsCapEditLine, "Änderung der aktuellen Zeile");
BX_RESOURCESTRING(rsHintCancelEdit, "Editieren abbrechen, die Daten des %0:ss werden nicht verändert");
BX_RESOURCESTRING(rsHintSaveItem, "Geänderte Daten des %0:ss speichern");
BX_RESOURCESTRING(rsTitleSaveChanges, "%0:sdaten ändern");
BX_RESOURCESTRING(rsMsgSaveChanges,
                  "Sollen die geänderten Daten: \"%0:s %1:s %2:s\" in der Datenbank gespeichert werden?");
BX_RESOURCESTRING(rsTitleNewItem, "Neuen %s erstellen");
// The word after "als" is the first argument; the two texts before it are the second and third.
BX_RESOURCESTRING(rsInsertNewItem, "Soll %1:s %2:s neu als %0:s in der Datenbank eingefügt werden?");
BX_RESOURCESTRING(rsTitleDeleteForbidden, "Löschen nicht erlaubt");
BX_RESOURCESTRING(rsMsgDeleteForbidden,
                  "Ein selektierter %0:s wird noch verwendet, %sdaher ist eine Löschung nicht möglich!");
// %0:D takes the number of selected rows and %1:s the word that follows it.
BX_RESOURCESTRING(rsMsgDeleteAllItems, "Sollen die %0:D selektierten %1:s wirklich in ALLEN Turnieren gelöscht werden?");
BX_RESOURCESTRING(rsMsgDeleteItem, "Soll der %0:s wirklich in ALLEN Turnieren gelöscht werden?");
BX_RESOURCESTRING(rsErrorNoDatabaseLink, "Keine Verbindung zur Datenbank!");

// Participant picker
BX_RESOURCESTRING(rsGrpSearchNew, "Suche / Neuer %0:s");
// %0:s and %1:s take two separate words: the current selection's and the chosen list's.
BX_RESOURCESTRING(rsHintSelectItem, "Den aktuell selektierten %0:s in die Liste der gewählten %1:s übernehmen.");

// Entered players and dealers pages
BX_RESOURCESTRING(rsPopMiPreviewPlayers, "Vorschau Teilnehmer-Liste");
BX_RESOURCESTRING(rsPopMiPrintPlayers, "Druck Teilnehmer-Liste");
BX_RESOURCESTRING(rsPopMiNameCut, "Gekürzter Name");
BX_RESOURCESTRING(rsPopMiNameFull, "Ganzer Name");
// This caption and the next name the two orders in which the name parts can be shown.
BX_RESOURCESTRING(rsPopMiNameForename, "Nachname - Vorname");
BX_RESOURCESTRING(rsPopMiForenameName, "Vorname - Nachname");
// Two plain %s are filled in argument order right before "wirklich", with no space between them in
// the text.
BX_RESOURCESTRING(rsDeletePlayer, "Soll der Spieler %s%swirklich aus der Liste der Teilnehmer gelöscht werden?");
BX_RESOURCESTRING(rsSalary, "Entgelt");
BX_RESOURCESTRING(rsHintOnlyStaticDealers, "Diese Dealer spielen nicht, sondern geben ausschließlich!");

// Table layout page
BX_RESOURCESTRING(rsPlaying, "Spielende %0:s");
// %0:s takes the word after the adjective, as in the playing heading above.
BX_RESOURCESTRING(rsStatic, "Feste %0:s");
BX_RESOURCESTRING(rsHintMakePlayingDealer, "Gewählten Spieler zum spielenden Dealer machen");
BX_RESOURCESTRING(rsHintMakePlayer, "Gewählten spielenden Dealer wieder zum reinen Spieler machen");
BX_RESOURCESTRING(rsHintShowSeats, "Anzeige der Sitzplatz-Verteilung");
BX_RESOURCESTRING(rsGrpNameSort, "Sortierung");
// %s takes the name of the column that all lists sort by.
BX_RESOURCESTRING(rsHintNameSort, "Alle Listen werden nach dem %s sortiert.");
// The text names the table the ids are read from, as the next error does for dealers.
BX_RESOURCESTRING(rsErrorLoadPlayerID, "Fehler beim Laden der Player-IDs aus tblPlayersGame!");
BX_RESOURCESTRING(rsErrorLoadDealerID, "Fehler beim Laden der festen Dealer-IDs aus tblDealersGame!");
BX_RESOURCESTRING(rsFalse, "false");
BX_RESOURCESTRING(rsSeatNotChanged, "Die Sitzplatz-Verteilung konnte nicht geändert werden.");
