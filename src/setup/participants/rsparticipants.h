/*
 * Declares, each through BX_RESOURCESTRING, the German texts of the player and dealer master
 * lists, the participant picker and one error of the table layout page. Placeholders are indexed:
 * %0:s takes the first argument, %1:s the second and %0:D a decimal number.
 */
#pragma once
// Resource strings of the master lists of players and dealers and the participant picker.
#include "core/resourcestring.h"

// Captions shared with the main window, the clocks and every window (rsGame, rsBtnCancel, ...)
#include "core/rscaptions.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

// Master lists
BX_RESOURCESTRING(rsFrmDbPlayer, "Datenbank Spieler");
BX_RESOURCESTRING(rsFrmDbDealer, "Datenbank Dealer");
BX_RESOURCESTRING(rsHintNewItem, "Mit den Daten der Eingabefelder wird ein neuer %0:s angelegt.");
// "%0:ss" inserts the participant word and appends a literal "s" to it.
BX_RESOURCESTRING(rsHintEditItem, "Daten des gewählten %0:ss bearbeiten");
BX_RESOURCESTRING(rsGrpSearchEditNew, "Suche / Ändern / Neuer %0s");
BX_RESOURCESTRING(rsCapEditLine, "Änderung der aktuellen Zeile");
BX_RESOURCESTRING(rsHintCancelEdit, "Editieren abbrechen, die Daten des %0:ss werden nicht verändert");
BX_RESOURCESTRING(rsHintSaveItem, "Geänderte Daten des %0:ss speichern");
BX_RESOURCESTRING(rsTitleSaveChanges, "%0:sdaten ändern");
BX_RESOURCESTRING(rsMsgSaveChanges,
                  "Sollen die geänderten Daten: \"%0:s %1:s %2:s\" in der Datenbank gespeichert werden?");
BX_RESOURCESTRING(rsTitleNewItem, "Neuen %s erstellen");
// The argument order differs from the text order: the word after "als" is the first argument, and
// the two texts before it are the second and third.
BX_RESOURCESTRING(rsInsertNewItem, "Soll %1:s %2:s neu als %0:s in der Datenbank eingefügt werden?");
BX_RESOURCESTRING(rsTitleDeleteForbidden, "Löschen nicht erlaubt");
BX_RESOURCESTRING(rsMsgDeleteForbidden,
                  "Ein selektierter %0:s wird noch verwendet, %sdaher ist eine Löschung nicht möglich!");
// %0:D takes the count of selected rows and %1:s the word placed after "selektierten".
BX_RESOURCESTRING(rsMsgDeleteAllItems, "Sollen die %0:D selektierten %1:s wirklich in ALLEN Turnieren gelöscht werden?");
BX_RESOURCESTRING(rsMsgDeleteItem, "Soll der %0:s wirklich in ALLEN Turnieren gelöscht werden?");
BX_RESOURCESTRING(rsErrorNoDatabaseLink, "Keine Verbindung zur Datenbank!");

// Participant picker
BX_RESOURCESTRING(rsGrpSearchNew, "Suche / Neuer %0:s");
// %0:s and %1:s take two separate words, the one the current selection is called and the one the
// chosen list is called.
BX_RESOURCESTRING(rsHintSelectItem, "Den aktuell selektierten %0:s in die Liste der gewählten %1:s übernehmen.");

// Table layout page
BX_RESOURCESTRING(rsErrorLoadDealerID, "Fehler beim Laden der festen Dealer-IDs aus tblDealersGame!");
BX_RESOURCESTRING(rsFalse, "false");
