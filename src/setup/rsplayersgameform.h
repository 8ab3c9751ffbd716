#pragma once
// Resource strings of the entered-players window opened from the clocks.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsFrmPlayersList, "Liste der Turnier-Spieler");
