#pragma once
// Captions that windows of several areas show: list columns about players and
// seats, and the common buttons.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsNumber, "Nr.");
BX_RESOURCESTRING(rsTable, "Tisch");
BX_RESOURCESTRING(rsSeat, "Sitz");
BX_RESOURCESTRING(rsForename, "Vorname");
BX_RESOURCESTRING(rsName, "Nachname");
BX_RESOURCESTRING(rsDealer, "Dealer");
BX_RESOURCESTRING(rsPlayers, "Spieler");
BX_RESOURCESTRING(rsBonusPoints, "Bonus-Punkte");
BX_RESOURCESTRING(rsTrue, "true");
BX_RESOURCESTRING(rsBtnOK, "OK");
BX_RESOURCESTRING(rsBtnCancel, "Abbruch");
BX_RESOURCESTRING(rsBtnDelete, "Löschen");
BX_RESOURCESTRING(rsBtnChange, "Ändern");
BX_RESOURCESTRING(rsBtnUndo, "Undo");
BX_RESOURCESTRING(rsBtnEdit, "Bearbeiten");
BX_RESOURCESTRING(rsBtnUpdate, "Update");

// Monitor choice (program options, seat distribution)
BX_RESOURCESTRING(rsGrpMonitors, "Auswahl Bildschirm");
BX_RESOURCESTRING(rsMonitor, "Bildschirm %0:d (%1:d x %2:d)");

// Seating shown by several windows (seat distribution, table layout page)
BX_RESOURCESTRING(rsGrpNameSelect, "Nachnamen anpassen");
BX_RESOURCESTRING(rsLblNameSelect, "Festlegung, ob die Auswertungen mit vollständigem oder gekürztem Nachnamen erfolgen sollen. %sDie Einstellung gilt sowohl für Einzel-Turnier-Ergebnisse als auch Turnier-Serien.");
BX_RESOURCESTRING(rsRbnNameFull, "vollständig");
BX_RESOURCESTRING(rsRbnNameCut, "gekürzt");
BX_RESOURCESTRING(rsErrorUpdateDealer, "Fehler beim Aktualisieren des Feldes \"Dealer\" (%0:s) in tblPlayersGame");
BX_RESOURCESTRING(rsCapPossibleItem, "Mögliche %0:s");
BX_RESOURCESTRING(rsCapSelectedItem, "Gewählte %0:s");
BX_RESOURCESTRING(rsCash, "Bar");
BX_RESOURCESTRING(rsMsgDouble, "Der %0:s %1:s %2:s wurde bereits eingefügt!");
BX_RESOURCESTRING(rsPlayer, "Spieler");
BX_RESOURCESTRING(rsSum, "Summe");
BX_RESOURCESTRING(rsTitleDeleteItem, "%0:s löschen");
BX_RESOURCESTRING(rsTitleDouble, "Doppelte Erfassung");
