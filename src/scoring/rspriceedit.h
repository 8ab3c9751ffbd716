#pragma once
// Resource strings of the points and prize-share window opened from the clock.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsFrmEditPoints, "Bearbeitung der Punkte- und Gewinn-Struktur");
