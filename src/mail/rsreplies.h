#pragma once
// Resource strings of sending replies and of the page "Bearbeitet".
#include "core/resourcestring.h"

// Status texts while replies are sent.
BX_RESOURCESTRING(rsReplyRecipientsSelected, " Mail-Empfänger ausgewählt");
BX_RESOURCESTRING(rsReplyLogin, " Login...");
BX_RESOURCESTRING(rsReplyLoginFailed, " Login fehlgeschlagen!");
BX_RESOURCESTRING(rsReplyLoginOk, " Login erfolgreich");
BX_RESOURCESTRING(rsReplySenderBad, " Absenderadresse ist fehlerhaft!");
BX_RESOURCESTRING(rsReplySendingTo, " Sende Mail-Adresse %s");
BX_RESOURCESTRING(rsReplyAddressBad, " Mail-Adresse ist fehlerhaft!");
BX_RESOURCESTRING(rsReplyTextFailed, " Der Text der Mail konnte nicht gesendet werden!");
BX_RESOURCESTRING(rsReplySentOne, " Es wurde %d / %d Mail erfolgreich versendet.");
BX_RESOURCESTRING(rsReplySentMany, " Insgesamt wurden %d / %d Mails erfolgreich versendet.");
BX_RESOURCESTRING(rsReplyConnectFailed, " Verbindung fehlgeschlagen!");
BX_RESOURCESTRING(rsReplyCancelled, " Versand abgebrochen");

// Dialogs.
BX_RESOURCESTRING(rsReplyLoginErrorCaption, "Fehler beim Login");
BX_RESOURCESTRING(rsReplyLoginErrorText, "Bitte Benutzernamen und Passwort in den Einstellungen prüfen!");
BX_RESOURCESTRING(rsReplySenderErrorCaption, "Fehler Absenderadresse");
BX_RESOURCESTRING(rsReplySenderErrorText, "Bitte Benutzernamen in den Einstellungen prüfen!");
BX_RESOURCESTRING(rsReplySendErrorCaption, "Fehler beim Senden");
BX_RESOURCESTRING(rsReplySendErrorText, "Die Mail an den Empfänger %s konnte nicht gesendet werden.");
BX_RESOURCESTRING(rsReplyConnectErrorCaption, "Fehler bei der Verbindung");
BX_RESOURCESTRING(rsReplyConnectErrorText, "Der Mail-Server konnte nicht sicher erreicht werden:%s%s");
BX_RESOURCESTRING(rsReplyUpdateError, "Update Mails error:");
