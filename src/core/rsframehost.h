#pragma once
// Resource strings of the windows that host a page frame for one game.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsBtnOK, "OK");
