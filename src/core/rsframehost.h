#pragma once
// Resource strings of the windows that host a page frame for one game.
#include "core/resourcestring.h"
// rsBtnOK and the other shared captions.
#include "core/rscaptions.h"
