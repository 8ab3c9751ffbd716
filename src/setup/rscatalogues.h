/*
 * Declares the German texts of the chip and logo catalogues, the chip display dialog and the
 * window that deletes tournaments, grouped by window. Each text is a BX_RESOURCESTRING. Indexed
 * placeholders such as %0:s and %1:s take the arguments by position, and %0:D takes a decimal
 * number.
 */
#pragma once
// Texts of the chip and logo catalogues, the chips and logo pages, the chip
// display dialog and the games management window.
#include "core/resourcestring.h"
// Shared captions (rsBtnOK, rsNumber, ...)
#include "core/rscaptions.h"

BX_RESOURCESTRING(rsBtnPicture, "Bild");
BX_RESOURCESTRING(rsTitleOpenPicture, "Vorhandene Datei öffnen");
// %0:s takes the word for what is loaded into the current row.
BX_RESOURCESTRING(rsHintLoadPicture, "Für die aktuelle Zeile ein (neues) %0:s laden.");
BX_RESOURCESTRING(rsHintDblClickLoadPicture, "Durch einen Doppelklick kann das Bild eingefügt bzw.ausgetauscht werden");
// %0:ss appends a literal "s" to the inserted word; %1:s sits between the two sentences, where a
// caller can pass a line break.
BX_RESOURCESTRING(rsMsgDeleteImage, "Soll das Bild des %0:ss wirklich gelöscht werden?%1:sDas Bild wird dann bei allen zugehörigen Turnier-Sets gelöscht!");
BX_RESOURCESTRING(rsMsgSaveImageError, "Save image error:");
BX_RESOURCESTRING(rsMsgNotAPicture, "Die Datei %0:s ist kein lesbares Bild.");
BX_RESOURCESTRING(rsFilterPictures, "Grafik-Dateien");

BX_RESOURCESTRING(rsFrmChip, "Chips verwalten");
BX_RESOURCESTRING(rsChipValue, "Chip-Wert");
BX_RESOURCESTRING(rsChipImage, "Chip-Bild");
BX_RESOURCESTRING(rsChips, "Chips");
BX_RESOURCESTRING(rsErrorSavingChips, "Änderungen der Chips konnten nicht gespeichert werden!");
BX_RESOURCESTRING(rsErrorDeletingChips, "Löschen der überzähligen Chips war nicht erfolgreich!");
BX_RESOURCESTRING(rsFrmChipSelect, "Chip-Anzeige anpassen");

BX_RESOURCESTRING(rsFrmLogos, "Logos verwalten");
BX_RESOURCESTRING(rsLogoName, "Logo Bezeichnung");
BX_RESOURCESTRING(rsLogo, "Logo");
BX_RESOURCESTRING(rsLogos, "Logos");
BX_RESOURCESTRING(rsLogoImage, "Logo-Bild");
BX_RESOURCESTRING(rsCapSelectedLogo, "Gewähltes %0:s");
BX_RESOURCESTRING(rsErrorSavingLogo, "Die Änderung des Logos konnte nicht gespeichert werden!");

BX_RESOURCESTRING(rsFrmDeleteGame, "Turniere löschen");
BX_RESOURCESTRING(rsGames, "Turniere");
BX_RESOURCESTRING(rsTitleDeleteXTournaments, "Mehrere Turniere löschen");
// %0:D takes the number of tournaments to delete; a single deletion uses its own title and text
// below.
BX_RESOURCESTRING(rsMsgDeleteXTournaments, "Sollen die %0:D Turniere wirklich gelöscht werden?");
BX_RESOURCESTRING(rsTitleDeleteATournament, "Ein Turnier löschen");
BX_RESOURCESTRING(rsMsgDeleteATournament, "Soll das Turnier wirklich gelöscht werden?");
// %0:s comes before the warning, %1:s between it and the warning text, and %2:s inside the list of
// deleted data.
BX_RESOURCESTRING(rsMsgDeleteAllData, "%0:s%1:sAuch alle zugehörigen Daten wie Sitzverteilung, gemeldete Spieler,%2:sBlind-Struktur, Turnier-Ergebnisse etc. werden gelöscht!");
BX_RESOURCESTRING(rsHintDeleteGames, "Die markierten Turniere mit allen zugehörigen Daten löschen");
