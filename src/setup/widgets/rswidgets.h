#pragma once
// Resource strings of the small pieces the setup windows share (picker buttons, date field, colour box).
#include "core/resourcestring.h"

// Captions shared with the main window, the clocks and every window (rsGame, rsBtnCancel, ...)
#include "core/rscaptions.h"
#include "core/rsgame.h"
#include "core/rsmain.h"


// Colours and sounds
BX_RESOURCESTRING(rsColorCustom, "Benutzerdefiniert...");

// The names of the colours the colour boxes offer.
BX_RESOURCESTRING(rsColorNameBlack, "Schwarz");
BX_RESOURCESTRING(rsColorNameMaroon, "Kastanienbraun");
BX_RESOURCESTRING(rsColorNameGreen, "Grün");
BX_RESOURCESTRING(rsColorNameOlive, "Oliv");
BX_RESOURCESTRING(rsColorNameNavy, "Marineblau");
BX_RESOURCESTRING(rsColorNamePurple, "Violett");
BX_RESOURCESTRING(rsColorNameTeal, "Blaugrün");
BX_RESOURCESTRING(rsColorNameGray, "Grau");
BX_RESOURCESTRING(rsColorNameSilver, "Silber");
BX_RESOURCESTRING(rsColorNameRed, "Rot");
BX_RESOURCESTRING(rsColorNameLime, "Hellgrün");
BX_RESOURCESTRING(rsColorNameYellow, "Gelb");
BX_RESOURCESTRING(rsColorNameBlue, "Blau");
BX_RESOURCESTRING(rsColorNameFuchsia, "Magenta");
BX_RESOURCESTRING(rsColorNameAqua, "Cyan");
BX_RESOURCESTRING(rsColorNameWhite, "Weiß");
BX_RESOURCESTRING(rsColorNameMoneyGreen, "Blassgrün");
BX_RESOURCESTRING(rsColorNameSkyBlue, "Himmelblau");
BX_RESOURCESTRING(rsColorNameCream, "Creme");
BX_RESOURCESTRING(rsColorNameMedGray, "Mittelgrau");
BX_RESOURCESTRING(rsColorNameNone, "Keine");
BX_RESOURCESTRING(rsColorNameDefault, "Standard");
