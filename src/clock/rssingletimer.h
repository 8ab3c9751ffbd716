#pragma once
// Resource strings of the single-table clock and of starting the two clocks.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsPopMaxWindow, "Max Screen");
BX_RESOURCESTRING(rsPopMinWindow, "Min Screen");
BX_RESOURCESTRING(rsErrorGameRunning, "Das Turnier läuft bereits im Timer-Panel \"%s\".");
