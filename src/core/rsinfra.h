#pragma once
// Resource strings of the window infrastructure: the buttons of the message box.
#include "resourcestring.h"

BX_RESOURCESTRING(rsMbYes, "&Ja");
BX_RESOURCESTRING(rsMbNo, "&Nein");
BX_RESOURCESTRING(rsMbOK, "&OK");
BX_RESOURCESTRING(rsMbCancel, "Abbrechen");
BX_RESOURCESTRING(rsMbAbort, "Abbruch");
BX_RESOURCESTRING(rsMbRetry, "&Wiederholen");
BX_RESOURCESTRING(rsMbIgnore, "&Ignorieren");
BX_RESOURCESTRING(rsMbAll, "&Alle");
BX_RESOURCESTRING(rsMbNoToAll, "Nein für a&lle");
BX_RESOURCESTRING(rsMbYesToAll, "Ja für al&le");
BX_RESOURCESTRING(rsMbHelp, "&Hilfe");
BX_RESOURCESTRING(rsMbClose, "&Schließen");
