#pragma once
// Resource strings of the chip and logo catalogues, the chips and logo pages and the chip display dialog.
#include "core/resourcestring.h"

// Captions shared with the main window, the clocks and every window (rsGame, rsBtnCancel, ...)
#include "core/rscaptions.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

BX_RESOURCESTRING(rsBtnPicture, "Bild");
BX_RESOURCESTRING(rsTitleOpenPicture, "Vorhandene Datei öffnen");
BX_RESOURCESTRING(rsHintLoadPicture, "Für die aktuelle Zeile ein (neues) %0:s laden.");
BX_RESOURCESTRING(rsHintDblClickLoadPicture, "Durch einen Doppelklick kann das Bild eingefügt bzw.ausgetauscht werden");
BX_RESOURCESTRING(rsMsgDeleteImage, "Soll das Bild des %0:ss wirklich gelöscht werden?%1:sDas Bild wird dann bei allen zugehörigen Turnier-Sets gelöscht!");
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
