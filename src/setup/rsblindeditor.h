#pragma once
// Resource strings of the blind editor opened from the clocks.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsFrmEditBlinds, "Blind-Struktur bearbeiten");
