/*
 * German message texts for the web remote control, each defined once through BX_RESOURCESTRING.
 * They cover rejected requests, JSON members that are missing or of the wrong type, unknown or
 * knocked-out players, seats already taken, database errors and a web server that cannot open its
 * port. The %s and %d markers are filled in by the caller.
 */
#pragma once
// Resource strings of the web remote control.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsWebErrorBadJson, "Der Inhalt der Anfrage ist kein gültiges JSON.");
// Here and in the next two strings, %s is the name of the JSON member concerned.
BX_RESOURCESTRING(rsWebErrorMissingMember, "Das Feld \"%s\" fehlt.");
BX_RESOURCESTRING(rsWebErrorNotNumber, "\"%s\" ist keine ganze Zahl.");
BX_RESOURCESTRING(rsWebErrorBadSeat, "\"%s\" ist kein Platz (Tisch,Platz).");
// %d is the player id in this string and in the four after it.
BX_RESOURCESTRING(rsWebErrorUnknownPlayer, "Spieler %d ist in diesem Turnier nicht eingetragen.");
BX_RESOURCESTRING(rsWebErrorPlayerOut, "Spieler %d ist bereits ausgeschieden.");
BX_RESOURCESTRING(rsWebErrorNoPlayer, "Spieler %d ist nicht in der Spielerliste.");
BX_RESOURCESTRING(rsWebErrorAlreadyEntered, "Spieler %d ist bereits im Turnier eingetragen.");
BX_RESOURCESTRING(rsWebErrorNotEntered, "Spieler %d wurde nicht eingetragen (Uhr gesperrt oder Platz abgelehnt).");
// The two %d are the table and then the seat.
BX_RESOURCESTRING(rsWebErrorSeatTaken, "Tisch %d, Platz %d ist nicht mehr frei.");
BX_RESOURCESTRING(rsWebErrorTooLarge, "Die Anfrage ist zu groß.");
BX_RESOURCESTRING(rsWebErrorForeignOrigin, "Befehle von fremden Seiten werden abgelehnt.");
BX_RESOURCESTRING(rsWebErrorShuttingDown, "Das Programm wird beendet.");
BX_RESOURCESTRING(rsWebErrorDatabase, "Datenbankfehler: %s");
BX_RESOURCESTRING(rsWebErrorMissingFile, "Datei fehlt: %s");
// First %s is the port, the second the reason it could not be used.
BX_RESOURCESTRING(rsStbWebServerFailed, " Web-Server: Port %s nicht verfügbar (%s)");
