#pragma once
// Texts of fetching and sorting registration mails.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsNoTextFound, "Kein Text gefunden");
BX_RESOURCESTRING(rsMailTooLarge, "Mail ist größer als 10 MiB");
BX_RESOURCESTRING(rsMailUnreadable, "Mail ist nicht lesbar");
BX_RESOURCESTRING(rsMailStatusLogin, " Login...");
BX_RESOURCESTRING(rsMailStatusLoginOk, " Login erfolgreich");
BX_RESOURCESTRING(rsMailStatusLoginFailed, " Login fehlgeschlagen!");
BX_RESOURCESTRING(rsMailStatusUnseen, " ungelesene Mails");
BX_RESOURCESTRING(rsMailStatusNew, " neue Mails");
BX_RESOURCESTRING(rsMailStatusLoading, " Mail wird geladen und geprüft...");
BX_RESOURCESTRING(rsMailStatusNoRegistration, " Mail ist keine Turnieranmeldung");
BX_RESOURCESTRING(rsMailStatusAlreadyLoaded, " Mail ist bereits geladen worden");
BX_RESOURCESTRING(rsMailStatusReading, " Daten von Mail mit neuer Turnieranmeldung werden ausgelesen...");
BX_RESOURCESTRING(rsMailStatusNoneNew, " Keine neuen Turnieranmeldungen vorhanden.");
BX_RESOURCESTRING(rsMailStatusOneNew, " Es wurde eine neue Turnieranmeldung geladen.");
BX_RESOURCESTRING(rsMailStatusManyNew, " Insgesamt wurden %d neue Turnieranmeldungen geladen.");
BX_RESOURCESTRING(rsMailConnectFailed, "Verbindung zum Mailserver fehlgeschlagen: %s");
BX_RESOURCESTRING(rsMailServerError, "Der Mailserver meldet einen Fehler: %s");
BX_RESOURCESTRING(rsMailLoginErrorCaption, "Fehler beim Login");
BX_RESOURCESTRING(rsMailLoginErrorText, "Bitte Benutzernamen und Passwort in den Einstellungen prüfen!");
