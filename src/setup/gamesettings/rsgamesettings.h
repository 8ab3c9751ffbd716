/*
 * Each BX_RESOURCESTRING line names one German text that the window or its pages show, and the
 * included core headers supply the shared captions. The %s and %S markers are left for the code
 * that shows a string to fill. Some hints break their own lines with \r\n.
 */
#pragma once
// Resource strings of the game settings window and its general page.
#include "core/resourcestring.h"

// Captions shared with the main window, the clocks and every window (rsGame, rsBtnCancel, ...)
#include "core/rscaptions.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

// Game settings window
BX_RESOURCESTRING(rsFrmGameSettings, "Turnier-Voreinstellungen %s");

// General game page
BX_RESOURCESTRING(rsMsgMandatoryField, "Der Turniername ist ein Pflichtfeld%sund darf daher nicht leer sein!");
BX_RESOURCESTRING(rsTitleMandatoryField, "Fehlendes Pflichtfeld");
// The series hint says a new series name is created when the game is saved.
BX_RESOURCESTRING(rsHintMarkASeries, "Das Turnier einer Serie zuordnen; ein neuer Serien-Name wird beim Speichern angelegt.");
BX_RESOURCESTRING(rsCountChips, "Anzahl Chips");
BX_RESOURCESTRING(rsHintShowPrices, "Wenn ausgewählt, zeigt das Timer-Panel die Punkte- bzw. Gewinnverteilung an.");
BX_RESOURCESTRING(rsWinnings, "Gewinn");
BX_RESOURCESTRING(rsBlank, "Blanko");
BX_RESOURCESTRING(rsPreSet, "Vorlage");
BX_RESOURCESTRING(rsHintNewGameCopy, "Neues Turnier-Set nach Vorlage eines bestehenden öffnen. \r\nDabei werden neben den allgemein beschreibenden Daten auch Blind-\r\nund Punkt-Struktur sowie Chips übernommen.");
// This hint matches the window's page protocol: until the new set is saved once, the other input
// fields stay locked, and after that every change is saved automatically.
BX_RESOURCESTRING(rsHintSaveTournament, "Einmalig das neu erstellte Turnier-Set speichern \r\nund Freischalten der weiteren Eingabefelder. \r\nDanach werden alle Änderungen automatisch gespeichert.");
BX_RESOURCESTRING(rsPrice, "Preis");
BX_RESOURCESTRING(rsStats, "Statistik");
BX_RESOURCESTRING(rsBuyIn, "Buy-In");
// The price hint allows at most two decimals.
BX_RESOURCESTRING(rsHintPrice, "Das %S kann mit max. 2 Nachkommastellen erfasst werden");
BX_RESOURCESTRING(rsHintCountChips, "Anzahl der Chips für das %S");
// The statistic hints mark their fields as display only: counts of registered players and of the
// rebuys made after the tournament ends.
BX_RESOURCESTRING(rsHintStatisticNoEditPlayers, "Keine Bearbeitung, nur Anzeige der jeweiligen Anzahl der angemeldeten Spieler");
BX_RESOURCESTRING(rsHintStatisticNoEditRebuy, "Keine Bearbeitung, nur Anzeige der jeweiligen Anzahl erfolgter %Ss nach Ende des Turniers");
BX_RESOURCESTRING(rsMsgErrorCountPlayers, "Fehler beim Ermitteln der Spieler-Anzahl!");

// Blind structure page and its copy picker
BX_RESOURCESTRING(rsHintPickDate, "Datum im Kalender wählen");
BX_RESOURCESTRING(rsHintClearDate, "Datum löschen");
