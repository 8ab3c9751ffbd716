/*
 * Declares, through BX_RESOURCESTRING, the German user texts for fetching registration mails from
 * the mail server. It also covers the page "Anmeldungen" with its sub-page "Offen", and the dialog
 * that creates or adjusts a player from a mail. Each entry pairs a name with its text. %s and %d
 * mark printf-style placeholders that the caller fills in.
 */
#pragma once
// Texts of fetching and sorting registration mails.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsNoTextFound, "Kein Text gefunden");
// The 10 MiB figure is literal text, not a placeholder.
BX_RESOURCESTRING(rsMailTooLarge, "Mail ist größer als 10 MiB");
BX_RESOURCESTRING(rsMailUnreadable, "Mail ist nicht lesbar");
// The status texts begin with a space that is part of the string itself.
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
// One %d, the count of loaded registrations, in a sentence meaning "In total %d new registrations
// were loaded". rsMailStatusNoneNew and rsMailStatusOneNew cover zero and one.
BX_RESOURCESTRING(rsMailStatusManyNew, " Insgesamt wurden %d neue Turnieranmeldungen geladen.");
BX_RESOURCESTRING(rsMailConnectFailed, "Verbindung zum Mailserver fehlgeschlagen: %s");
BX_RESOURCESTRING(rsMailServerError, "Der Mailserver meldet einen Fehler: %s");
BX_RESOURCESTRING(rsMailLoginErrorCaption, "Fehler beim Login");
BX_RESOURCESTRING(rsMailLoginErrorText, "Bitte Benutzernamen und Passwort in den Einstellungen prüfen!");

// The page "Anmeldungen" and its sub-page "Offen".
BX_RESOURCESTRING(rsTbsRegistration, "Anmeldungen");
BX_RESOURCESTRING(rsOpen, "Offen");
BX_RESOURCESTRING(rsBtnAbortFetch, "Abbrechen");
BX_RESOURCESTRING(rsNotRelevant, "Irrelevant");
BX_RESOURCESTRING(rsBtnFull, "Voll");
BX_RESOURCESTRING(rsBtnDone, "Erledigen");
BX_RESOURCESTRING(rsChkDeleteMails, "Mails löschen");
BX_RESOURCESTRING(rsSearchResults, "Such-Ergebnisse");
BX_RESOURCESTRING(rsGrpMailsLoaded, "Geladene Mails");
BX_RESOURCESTRING(rsTime, "Uhrzeit");
BX_RESOURCESTRING(rsHintLoadMailsOfServer, "Mails vom Server herunterladen");
BX_RESOURCESTRING(rsHintMoveMails, "Mail einem anderen Turnier-Set zuweisen");
BX_RESOURCESTRING(rsHintMarkMailsNotRelevant, "Mail als irrelevant in \"Bearbeitet\" verschieben");
BX_RESOURCESTRING(rsHintFullTournament, "Anmeldung ablehen, da Turnier voll ist");
// Here %s sits between two words with no spaces around it, so whatever fills it has to supply the
// separation itself.
BX_RESOURCESTRING(rsHintDeleteMails, "Mails mit Turnieranmeldungen werden nach%sdem Download auf dem IMAP-Server gelöscht.");
// The one %s takes the list of skipped mails. An entry uses rsMailSkippedMail (sender, subject,
// reason) or rsMailSkippedNoSubject (sender, reason). rsMailUnknownSender is in the dative, so it
// fits after "Von" as the sender.
BX_RESOURCESTRING(rsMailsSkipped, "Diese Mails wurden nicht geladen und bleiben auf dem Server:%s");
BX_RESOURCESTRING(rsMailSkippedMail, "Von %s, Betreff \"%s\": %s");
BX_RESOURCESTRING(rsMailSkippedNoSubject, "Von %s, ohne Betreff: %s");
BX_RESOURCESTRING(rsMailUnknownSender, "unbekanntem Absender");
// Both failure texts tell the user the mails stay on the server, and %s takes the cause.
BX_RESOURCESTRING(rsMailStoreFailed, "Die Turnieranmeldung konnte nicht gespeichert werden; sie und die übrigen Mails bleiben auf dem Server: %s");
BX_RESOURCESTRING(rsMailRecordFailed, "Die Liste der zu löschenden Mails konnte nicht geschrieben werden; die Mails bleiben auf dem Server: %s");
BX_RESOURCESTRING(rsMailFetchCancelled, " Laden abgebrochen");
BX_RESOURCESTRING(rsMailPasswordCaption, "Passwort des Mail-Kontos");
// One %s in a prompt reading "Password for %s:".
BX_RESOURCESTRING(rsMailPasswordPrompt, "Passwort für %s:");

// The dialog that makes or corrects a player from a registration mail.
BX_RESOURCESTRING(rsNewPlayerOfMail, "Neuen Spieler aus Mail erstellen");
BX_RESOURCESTRING(rsEditPlayerOfMail, "Bestehenden Spieler aus Mail anpassen");
BX_RESOURCESTRING(rsMailData, "Daten...");
BX_RESOURCESTRING(rsBtnCopy, "Kopiere");
// As in other hints here, %s joins two words directly.
BX_RESOURCESTRING(rsHintCopyDataOfMail, "Daten der Mail für das aktuell ausgewählte Feld%sbeim Spieler eintragen");
