/*
 * Declares the German texts of the tournament setup: texts shared by its lists, then grouped by
 * window or page. Captions that are also used by the main window, the clocks and common buttons
 * come from the included headers. Indexed placeholders such as %0:s and %1:s take the arguments by
 * position. Plain %s, %S and %d take the next argument.
 */
#pragma once
// Resource strings of the tournament setup: tournament picker, game settings
// window, general game page, blind structure page and its copy picker.
#include "core/resourcestring.h"

// Captions shared with the main window (rsMnuTurnier, rsBtnOpen, rsGameName, ...)
#include "core/rsmain.h"
// Captions shared with the clock windows (rsGame, rsPriceTable, ...)
#include "core/rsgame.h"
// Common captions (rsBtnCancel, rsBtnDelete, rsBtnChange, ...)
#include "core/rscaptions.h"

BX_RESOURCESTRING(rsSeries, "Serie");
BX_RESOURCESTRING(rsBtnSelect, "Auswahl");
BX_RESOURCESTRING(rsBtnSave, "Sichern");
BX_RESOURCESTRING(rsBtnInsert, "Einfügen");
BX_RESOURCESTRING(rsBtnLoad, "Laden");
BX_RESOURCESTRING(rsBtnReset, "Reset");
BX_RESOURCESTRING(rsBtnFind, "Suche");
// %0:s takes the name of the list, as it does in the insert and delete hints below.
BX_RESOURCESTRING(rsHintResetFields, "Suchfelder löschen und %0:s-Liste neu laden");
BX_RESOURCESTRING(rsHintInsertItem, "Neue %0:s einfügen");
BX_RESOURCESTRING(rsHintDeleteItem, "Selektierte %0:s löschen");

// Game settings window
BX_RESOURCESTRING(rsFrmGameSettings, "Turnier-Voreinstellungen %s");
BX_RESOURCESTRING(rsGrpGameData, "Turnier-Daten");
BX_RESOURCESTRING(rsTbsBlinds, "Blinds-Struktur");

// Tournament picker
BX_RESOURCESTRING(rsFrmSelectGame, "Turnier auswählen");
// A year-month-day pattern written with German letters.
BX_RESOURCESTRING(rsYYYYMMDD, "JJJJ-MM-TT");
BX_RESOURCESTRING(rsBuyInPrice, "Buy-In-Preis");
BX_RESOURCESTRING(rsBuyInChips, "Buy-In-Chips");
BX_RESOURCESTRING(rsAddOnPrice, "Add-On-Preis");
BX_RESOURCESTRING(rsAddOnChips, "Add-On-Chips");

// General game page
BX_RESOURCESTRING(rsMsgMandatoryField, "Der Turniername ist ein Pflichtfeld%sund darf daher nicht leer sein!");
BX_RESOURCESTRING(rsTitleMandatoryField, "Fehlendes Pflichtfeld");
BX_RESOURCESTRING(rsHintMarkASeries, "Das Turnier einer Serie zuordnen; ein neuer Serien-Name wird beim Speichern angelegt.");
BX_RESOURCESTRING(rsCountChips, "Anzahl Chips");
BX_RESOURCESTRING(rsDisplay, "Anzeige");
BX_RESOURCESTRING(rsHintShowPrices, "Wenn ausgewählt, zeigt das Timer-Panel die Punkte- bzw. Gewinnverteilung an.");
BX_RESOURCESTRING(rsPoints, "Punkte");
BX_RESOURCESTRING(rsWinnings, "Gewinn");
BX_RESOURCESTRING(rsBlank, "Blanko");
BX_RESOURCESTRING(rsPreSet, "Vorlage");
// The text carries its own "\r\n" line breaks, so the hint shows on three lines.
BX_RESOURCESTRING(rsHintNewGameCopy, "Neues Turnier-Set nach Vorlage eines bestehenden öffnen. \r\nDabei werden neben den allgemein beschreibenden Daten auch Blind-\r\nund Punkt-Struktur sowie Chips übernommen.");
// This one uses "\r\n" breaks as well, which keeps the hint on three lines.
BX_RESOURCESTRING(rsHintSaveTournament, "Einmalig das neu erstellte Turnier-Set speichern \r\nund Freischalten der weiteren Eingabefelder. \r\nDanach werden alle Änderungen automatisch gespeichert.");
BX_RESOURCESTRING(rsPrice, "Preis");
BX_RESOURCESTRING(rsChip, "Chip");
BX_RESOURCESTRING(rsStats, "Statistik");
BX_RESOURCESTRING(rsBuyIn, "Buy-In");
BX_RESOURCESTRING(rsReBuy, "Re-Buy");
BX_RESOURCESTRING(rsAddOn, "Add-On");
BX_RESOURCESTRING(rsHintPrice, "Das %S kann mit max. 2 Nachkommastellen erfasst werden");
BX_RESOURCESTRING(rsHintCountChips, "Anzahl der Chips für das %S");
BX_RESOURCESTRING(rsHintStatisticNoEditPlayers, "Keine Bearbeitung, nur Anzeige der jeweiligen Anzahl der angemeldeten Spieler");
// "%Ss" appends a literal "s" to the inserted word.
BX_RESOURCESTRING(rsHintStatisticNoEditRebuy, "Keine Bearbeitung, nur Anzeige der jeweiligen Anzahl erfolgter %Ss nach Ende des Turniers");
BX_RESOURCESTRING(rsTitleLoadTournament, "Turnier laden");
BX_RESOURCESTRING(rsMsgErrorLoadingTournament, "Beim Laden des Turnier-Sets ist ein Fehler aufgetreten!");
BX_RESOURCESTRING(rsMsgErrorCountPlayers, "Fehler beim Ermitteln der Spieler-Anzahl!");

// Blind structure page and its copy picker
BX_RESOURCESTRING(rsLevel, "Level");
BX_RESOURCESTRING(rsDuration, "Dauer");
BX_RESOURCESTRING(rsSmallBlind, "Small Blind");
BX_RESOURCESTRING(rsBigBlind, "Big Blind");
BX_RESOURCESTRING(rsAnte, "Ante");
BX_RESOURCESTRING(rsGrpPresets, "Vorlagen");
BX_RESOURCESTRING(rsBtnPreset, "Vorlage");
BX_RESOURCESTRING(rsGrpMultiSelect, "Multi-Select");
BX_RESOURCESTRING(rsNewBlindTime, "Neue Blind-Zeit:");
BX_RESOURCESTRING(rsHintLoadBlindStructure, "Blind-Struktur eines alten Turniers kopieren");
BX_RESOURCESTRING(rsHintPresetBlind, "Eine Standard-Blind-Struktur einfügen");
BX_RESOURCESTRING(rsHintGrpPresets, "Laden Sie die Blind-Struktur eines alten Turnier-Sets oder verwenden Sie eine Standard-Blind-Struktur, die danach noch bearbeitet werden kann.");
BX_RESOURCESTRING(rsHintDtpBlind, "Zeit-Vorgabe für neu eingefügte Blind-Stufe");
BX_RESOURCESTRING(rsErrorSavingBlinds, "Änderungen der Blinds konnten nicht gespeichert werden!");
BX_RESOURCESTRING(rsTitleDeleteBlinds, "Blind-Struktur überschreiben");
// %0:s and %1:s are placed at the joins between the parts of the message.
BX_RESOURCESTRING(rsMsgDeleteBlinds, "Wollen Sie die bestehende Blind-Struktur löschen %0:sund durch die Standard-Blind-Struktur ersetzen?%1:s Dies kann nicht widerrufen werden!");
BX_RESOURCESTRING(rsMsgCopyBlindsNoGame, "Es wurde kein Turnier mit einer Blind-Struktur gewählt. Soll die bestehende Blind-Struktur trotzdem gelöscht werden?");
// %d takes the largest number of rows a blind structure may have.
BX_RESOURCESTRING(rsMsgMaxBlindRows, "Eine Blind-Struktur kann höchstens %d Zeilen haben.");
// Shown when deleting a level would leave two breaks next to each other.
BX_RESOURCESTRING(rsMsgAdjacentBreaks, "Diese Blind-Stufe kann nicht gelöscht werden, weil sonst zwei Pausen aufeinander folgen würden.");
BX_RESOURCESTRING(rsFrmBlindsMgmt, "Blind-Struktur kopieren");
BX_RESOURCESTRING(rsHintPickDate, "Datum im Kalender wählen");
BX_RESOURCESTRING(rsHintClearDate, "Datum löschen");
