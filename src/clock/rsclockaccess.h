#pragma once
// Names the clock windows give their pictures for assistive technology.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsAccLogo, "Logo des Turniers");
BX_RESOURCESTRING(rsAccChip, "Chip %s");
BX_RESOURCESTRING(rsAccTimePie, "Verstrichene Zeit des Levels");
