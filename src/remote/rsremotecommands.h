/*
 * German message texts for the web remote's transport checks (request, host, method) and for the
 * results of its commands, defined through BX_RESOURCESTRING.
 */
#pragma once
// Resource strings of the web remote's transport and of its command results.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsWebErrorBadRequest, "Die Anfrage ist fehlerhaft.");
BX_RESOURCESTRING(rsWebErrorForeignHost, "Der Host-Name nennt nicht diesen Rechner.");
BX_RESOURCESTRING(rsWebErrorMethod, "Befehle werden nur mit POST angenommen.");
BX_RESOURCESTRING(rsWebErrorRefused, "Die Uhr hat den Befehl abgelehnt (ein Dialog ist offen oder das Spiel ist gesperrt).");
BX_RESOURCESTRING(rsWebErrorNotStored, "Die Änderung wurde nicht gespeichert: die Datenbank ist belegt oder gestört. Bitte erneut versuchen.");
BX_RESOURCESTRING(rsWebErrorNothingToUndo, "Es gibt nichts rückgängig zu machen.");
BX_RESOURCESTRING(rsWebErrorCounter, "Der Zähler wurde nicht geändert (in diesem Level nicht erlaubt oder schon 0).");
// The first two %s are the player's two name parts, here followed by his place; the next three
// strings start the same way.
BX_RESOURCESTRING(rsWebKnockedOut, "%s %s ist ausgeschieden (Platz %s).");
BX_RESOURCESTRING(rsWebEntered, "%s %s ist eingetragen.");
// The last two %s are the table and the seat.
BX_RESOURCESTRING(rsWebEnteredAt, "%s %s ist eingetragen: Tisch %s, Platz %s.");
BX_RESOURCESTRING(rsWebUndone, "Rückgängig: %s %s ist wieder im Spiel.");
