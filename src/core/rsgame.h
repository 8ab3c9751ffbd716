#pragma once
// Resource strings about a tournament that the clock windows and the setup
// windows both show.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsGame, "Turnier");
BX_RESOURCESTRING(rsPriceTable, "Punkte-/ Gewinnverteilung");
BX_RESOURCESTRING(rsBlindLevel, "Blind-Stufe");
BX_RESOURCESTRING(rsErrorInvalidID, "Sie müssen erst ein Turnier-Set in den Einstellungen konfigurieren!");
