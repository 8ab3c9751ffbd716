/*
 * Each BX_RESOURCESTRING line pairs an identifier with its German text, and the windows and
 * dialogs take their texts from these identifiers. The headers included here supply the shared
 * captions, including the two named beside them. Some texts carry format placeholders: plain ones
 * such as %d and %s, and indexed ones such as %0:d, where the number picks the argument.
 */
#pragma once
// Resource strings of the player-out dialog, the bonus points dialog, the seat
// distribution window and the table balancing window.
#include "core/rscaptions.h"
#include "core/rsmain.h"     // rsTbsSeats
#include "core/rsseating.h"  // rsPlace

// Player-out dialog
BX_RESOURCESTRING(rsFrmSeatOpen, "Spieler ausgeschieden");
BX_RESOURCESTRING(rsGrpPlayerOut, "Ausgeschiedener Spieler");
// The numbers in these two group captions give the order of the two ways to name the player: by
// typed entry first, by selection second.
BX_RESOURCESTRING(rsGrpEditInput, "1. Eingabe");
BX_RESOURCESTRING(rsGrpSelectInput, "2. Auswahl");
BX_RESOURCESTRING(rsBtnSeatOpen, "Raus");
BX_RESOURCESTRING(rsHintPlayerSeatOpenNumber, "Spieler mit Tisch-Sitz-Kombination als ausgeschieden markieren.");
BX_RESOURCESTRING(rsHintPlayerSeatOpen, "Gewählten Spieler als ausgeschieden markieren.");
BX_RESOURCESTRING(rsHintUndoPlace, "Die letzte Platzierung stornieren.");
BX_RESOURCESTRING(rsGrpTableBalance, "Tisch-Ausgleich");
BX_RESOURCESTRING(rsBtnBalance, "Balance");
BX_RESOURCESTRING(rsHintPlacePlayers, "Spieler umsetzen.");
BX_RESOURCESTRING(rsGrpBonusPoints, "Bonus-Punkte");
BX_RESOURCESTRING(rsHintEditBonusPoints, "Erfassen von Bonus-Punkten für die verbliebenen Spieler");

// Bonus points dialog
BX_RESOURCESTRING(rsFrmBonusEdit, "Erfassung der Bonus-Punkte");
// %0:d takes the first argument as an integer, the line number, and %1:s the second as text, the
// rejected entry; the quotes around it are escaped inside the literal.
BX_RESOURCESTRING(rsMsgBonusNotNumber, "Zeile %0:d: \"%1:s\" ist keine ganze Zahl mit höchstens vier Ziffern.");

// Seat distribution window
BX_RESOURCESTRING(rsGrpSeatsTable, "Plätze pro Tisch");
BX_RESOURCESTRING(rsHintMaxSeats, "Maximale Anzahl Spieler pro Tisch kann vorgegeben werden");
BX_RESOURCESTRING(rsGrpMixSeats, "Zufallsverteilung");
BX_RESOURCESTRING(rsBtnMix, "Mix");
BX_RESOURCESTRING(rsHintMix, "Die Sitzplätze werden zufällig neu verteilt");
BX_RESOURCESTRING(rsCkbMixDealer, "Dealer auch mixen");
BX_RESOURCESTRING(rsGrpDeleteEmptyTable, "Leeren Tisch löschen");
BX_RESOURCESTRING(rsLblTableNr, "Tisch-Nr.:");
BX_RESOURCESTRING(rsHintDeleteOnlyEmptyTable, "Nur ein komplett leerer Tisch kann gelöscht werden!");
BX_RESOURCESTRING(rsGrpFontSize, "Schriftgröße");
BX_RESOURCESTRING(rsHintFontSize, "Stellen Sie die Größe der Schrift für die Anzeige der Teilnehmer ein");
BX_RESOURCESTRING(rsLblHeight, "Größe:");
// %0:s takes the name of the window that the monitor choice applies to.
BX_RESOURCESTRING(rsHintGrpMonitor, "Bildschirm, auf dem das Fenster \"%0:s\" angezeigt wird");
BX_RESOURCESTRING(rsHintUpdateMonitors, "Angeschlossene Monitore aktualisieren");
// These two captions belong to one menu item, one for each state of the menu.
BX_RESOURCESTRING(rsMiHideMenu, "Menü ausblenden");
BX_RESOURCESTRING(rsMiShowMenu, "Menü einblenden");
BX_RESOURCESTRING(rsTitleDeleteTable, "Tisch-Löschung");
// %d takes the number of the table that could not be deleted.
BX_RESOURCESTRING(rsMsgDeleteTable, "Der Tisch Nr. %d konnte nicht gelöscht werden!");

// Table balancing window
BX_RESOURCESTRING(rsFrmTableBalance, "Spieler umsetzen");
BX_RESOURCESTRING(rsGrpMoves, "Umsetzungen");
BX_RESOURCESTRING(rsHintUndo, "Die letzte Aktion wird wieder rückgängig gemacht");
BX_RESOURCESTRING(rsGrpTableClose, "Tisch auflösen");
// The \n breaks the hint into two lines: what happens to the table, then where its players go.
BX_RESOURCESTRING(rsHintTableClose, "Der gewählte Tisch wird aufgelöst.\nSeine Spieler werden auf die verbleibenden Tische verteilt.");
BX_RESOURCESTRING(rsBtnCloseTable, "Auflösen");
BX_RESOURCESTRING(rsHintDeleteSeat, "Den letzten Platz an allen Tischen wegnehmen");
BX_RESOURCESTRING(rsHintAddSeat, "Einen zusätzlichen Platz an allen Tisch einfügen");
// %d takes the number of the table to be closed; the literal continues on the next line.
BX_RESOURCESTRING(rsMsgErrorClosingTableNotEnoughSeats,
                  "Es sind nicht ausreichend freie Plätze an den verbleibenden Tischen frei, um den Tisch Nr. %d aufzulösen!");
BX_RESOURCESTRING(rsMsgUndoNotPossible,
                  "Die Aktion kann nicht rückgängig gemacht werden: ein Platz, in den zurückgesetzt werden müsste, ist inzwischen belegt.");
