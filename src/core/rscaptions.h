#pragma once
// Captions that windows of several areas or setup jobs show: list columns
// about players and seats, the common buttons and hints, and the names of a
// tournament's parts. A text that only one job shows stays in that job's
// header.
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

// Buttons and hints of the lists and pages of several jobs
BX_RESOURCESTRING(rsBtnSelect, "Auswahl");
BX_RESOURCESTRING(rsBtnSave, "Sichern");
BX_RESOURCESTRING(rsBtnInsert, "Einfügen");
BX_RESOURCESTRING(rsBtnReset, "Reset");
BX_RESOURCESTRING(rsBtnLoad, "Laden");
BX_RESOURCESTRING(rsHintInsertItem, "Neue %0:s einfügen");
BX_RESOURCESTRING(rsHintDeleteItem, "Selektierte %0:s löschen");
BX_RESOURCESTRING(rsHintResetFields, "Suchfelder löschen und %0:s-Liste neu laden");
BX_RESOURCESTRING(rsMsgSaveImageError, "Save image error:");

// What several jobs name of a tournament
BX_RESOURCESTRING(rsMail, "E-Mail");
BX_RESOURCESTRING(rsSeries, "Serie");
BX_RESOURCESTRING(rsPoints, "Punkte");
BX_RESOURCESTRING(rsReBuy, "Re-Buy");
BX_RESOURCESTRING(rsAddOn, "Add-On");
BX_RESOURCESTRING(rsChip, "Chip");
BX_RESOURCESTRING(rsDisplay, "Anzeige");
BX_RESOURCESTRING(rsCoinValue, "WM");

// A tournament's data (general game page, report window)
BX_RESOURCESTRING(rsGrpGameData, "Turnier-Daten");
BX_RESOURCESTRING(rsTitleLoadTournament, "Turnier laden");
BX_RESOURCESTRING(rsMsgErrorLoadingTournament, "Beim Laden des Turnier-Sets ist ein Fehler aufgetreten!");
