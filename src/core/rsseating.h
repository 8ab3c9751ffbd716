#pragma once
// Resource strings of the game and seating model (players, seats, tables).
#include "resourcestring.h"

BX_RESOURCESTRING(rsPlace, "Platz");
