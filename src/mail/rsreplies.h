/*
 * Declares the German texts shown while replies are sent, in the error dialogs about sending, and
 * on the page "Bearbeitet", where handled mails are listed and a text template is chosen. Short
 * column labels such as "Reg.", "Abg.", "AW:" and "NR" each pair with a longer hint text.
 */
#pragma once
// Resource strings of sending replies and of the page "Bearbeitet".
#include "core/resourcestring.h"

// Status texts while replies are sent.
BX_RESOURCESTRING(rsReplyRecipientsSelected, " Mail-Empfänger ausgewählt");
BX_RESOURCESTRING(rsReplySenderBad, " Absenderadresse ist fehlerhaft!");
BX_RESOURCESTRING(rsReplySendingTo, " Sende Mail-Adresse %s");
BX_RESOURCESTRING(rsReplyAddressBad, " Mail-Adresse ist fehlerhaft!");
BX_RESOURCESTRING(rsReplyTextFailed, " Der Text der Mail konnte nicht gesendet werden!");
// Both take two %d values in one sentence. rsReplySentOne is worded in the singular and
// rsReplySentMany in the plural.
BX_RESOURCESTRING(rsReplySentOne, " Es wurde %d / %d Mail erfolgreich versendet.");
BX_RESOURCESTRING(rsReplySentMany, " Insgesamt wurden %d / %d Mails erfolgreich versendet.");
BX_RESOURCESTRING(rsReplyConnectFailed, " Verbindung fehlgeschlagen!");
BX_RESOURCESTRING(rsReplyCancelled, " Versand abgebrochen");

// Dialogs.
BX_RESOURCESTRING(rsReplySenderErrorCaption, "Fehler Absenderadresse");
BX_RESOURCESTRING(rsReplySenderErrorText, "Bitte Benutzernamen in den Einstellungen prüfen!");
BX_RESOURCESTRING(rsReplySendErrorCaption, "Fehler beim Senden");
BX_RESOURCESTRING(rsReplySendErrorText, "Die Mail an den Empfänger %s konnte nicht gesendet werden.");
// Unlike the other texts, this one is in English.
BX_RESOURCESTRING(rsReplyUpdateError, "Update Mails error:");

// The page "Bearbeitet".
BX_RESOURCESTRING(rsEdited, "Bearbeitet");
BX_RESOURCESTRING(rsGrpEditedMails, "Bearbeitete Mails");
BX_RESOURCESTRING(rsLblMailSelect, "Mails auswählen");
BX_RESOURCESTRING(rsSelectNotRepliedMails, "Unbeantwortete Mails auswählen");
BX_RESOURCESTRING(rsGrpMailDelivery, "Mail-Versand");
BX_RESOURCESTRING(rsLblTextSelect, "Text-Vorlage wählen");
BX_RESOURCESTRING(rsBtnSendMail, "Senden");
BX_RESOURCESTRING(rsHintSendMailWithTemplate, "Für die ausgewählten Mails/Empfänger eine Mail%smit obigem Text senden");
// The short labels fit narrow columns, and each one's hint follows it directly.
BX_RESOURCESTRING(rsRegistered, "Reg.");
BX_RESOURCESTRING(rsHintPlayerRegistered, "Teilnehmer wurde angemeldet");
BX_RESOURCESTRING(rsDeclined, "Abg.");
BX_RESOURCESTRING(rsHintPlayerDeclined, "Teilnehmer wurde abgelehnt,%s weil das Turnier voll war");
BX_RESOURCESTRING(rsReplied, "AW:");
BX_RESOURCESTRING(rsHintPlayerGotMail, "Teilnehmer hat Antwort-Mail erhalten");
BX_RESOURCESTRING(rsNotRelevantAbbreviation, "NR");
BX_RESOURCESTRING(rsHintMailNotRelevant, "Mail war aus sonstigem Grund%s nicht relevant");
// The rsCb texts are labels of choices; rsCbNoSelection reads "none".
BX_RESOURCESTRING(rsCbNoSelection, "Keine");
BX_RESOURCESTRING(rsCbAcceptParticipation, "Bestätigung Teilnahme");
BX_RESOURCESTRING(rsCbRefuseParticipation, "Absage Teilnahme");
BX_RESOURCESTRING(rsCbFree, "Sonstiges");
BX_RESOURCESTRING(rsCbConfirm, "Zusage");
BX_RESOURCESTRING(rsCbCancel, "Absage");
