#pragma once
// Resource strings of the window that collects the remote's failed commands.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsRemoteNoticeTitle, "Fernbedienung: nicht gespeicherte Befehle");
BX_RESOURCESTRING(rsRemoteNoticeCount, "%d Befehle der Fernbedienung konnten nicht gespeichert werden. Am Handy wurde jeder als Fehler gemeldet; bitte dort erneut senden oder hier am PC eingeben.");
BX_RESOURCESTRING(rsRemoteNoticeOne, "1 Befehl der Fernbedienung konnte nicht gespeichert werden. Am Handy wurde er als Fehler gemeldet; bitte dort erneut senden oder hier am PC eingeben.");
