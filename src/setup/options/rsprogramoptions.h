/*
 * Declares the German texts of the options window through BX_RESOURCESTRING. A %s, or an indexed
 * %0:s, %1:s and so on, is filled by pasFormat where the text is used. Several of these stand
 * between words without spaces, and the pages fill them with OptionsFields::kBr, a line break.
 */
#pragma once
// Resource strings of the program options window.
#include "core/resourcestring.h"

// Captions shared with the main window, the clocks and every window (rsGame, rsBtnCancel, ...)
#include "core/rscaptions.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

BX_RESOURCESTRING(rsFrmSetup, "Einstellungen");
// Also filled into the %0:s of rsHintMonitors by MonitorPage::Localize.
BX_RESOURCESTRING(rsTimerPanel, "Timer-Panel");
BX_RESOURCESTRING(rsColors, "Farben");
BX_RESOURCESTRING(rsSounds, "Töne");
BX_RESOURCESTRING(rsTsMonitors, "Bildschirm");
BX_RESOURCESTRING(rsGeneral, "Allgemein");
BX_RESOURCESTRING(rsCaptions, "Beschriftung");
BX_RESOURCESTRING(rsTsLanguage, "Sprache");
BX_RESOURCESTRING(rsGrpWebServer, "Web-Server");
BX_RESOURCESTRING(rsTsMail, "Mail-Account");
BX_RESOURCESTRING(rsGrpDatabase, "Datenbank");
BX_RESOURCESTRING(rsGrpUpdate, "Aktualisierung");

// Colours and sounds
BX_RESOURCESTRING(rsColumnMain, "Main");
// Column headings; OptionsFields::RowAndColumn joins a row's label and such a heading into names
// like "Blind (Single)".
BX_RESOURCESTRING(rsColumnSingle, "Single");
BX_RESOURCESTRING(rsColorFontStatic, "Schrift fest");
BX_RESOURCESTRING(rsColorFontFlex, "Schrift Zähler");
BX_RESOURCESTRING(rsColorStatFont, "Statistik Schrift");
BX_RESOURCESTRING(rsColorStatBack, "Statistik Hintergrund");
BX_RESOURCESTRING(rsColorMainBack, "Panel Hintergrund");
BX_RESOURCESTRING(rsColorTopBack, "Top Hintergrund");
BX_RESOURCESTRING(rsColorMenuBack, "Menü Hintergrund");
BX_RESOURCESTRING(rsColorPriceBack, "Preis Hintergrund");
BX_RESOURCESTRING(rsColorPriceFont, "Preis Schrift");

// The names of the colours the colour boxes offer.
BX_RESOURCESTRING(rsGrpSounds, "Hinweis-Töne");
BX_RESOURCESTRING(rsSoundBlind, "Blind");
BX_RESOURCESTRING(rsSoundMinute, "Minute");
BX_RESOURCESTRING(rsSoundSecond, "Sekunde");
BX_RESOURCESTRING(rsHintSoundBlind, "Sound, der bei jedem Wechsel der Blind-Stufe abgespielt wird");
BX_RESOURCESTRING(rsHintSoundMinute, "Sound, der eine Minute vor Ende der Blind-Stufe abgespielt wird");
// The %s comes right before "Blind-Stufe" with no space, so its argument must supply the
// separation.
BX_RESOURCESTRING(rsHintSoundSecond, "Sound, der in den letzten fünf Sekunden der %sBlind-Stufe abgespielt wird");
BX_RESOURCESTRING(rsHintSoundTest, "Ton abspielen");
BX_RESOURCESTRING(rsTitleResetStandard, "Standard wiederherstellen");
// Takes three indexed arguments. %1:s sits between "verworfen" and "und" with no spaces, so it has
// to carry the break or space.
BX_RESOURCESTRING(rsMsgResetStandard,
                  "Sollen die Änderungen der %0:s verworfen%1:sund die Standard-%2:s wieder eingestellt werden?");

// Monitor
BX_RESOURCESTRING(rsHintMonitors, "Wählen Sie den Monitor aus, auf dem das Fenster %0:s angezeigt werden soll");
BX_RESOURCESTRING(rsHintMonitorUpdate, "Angeschlossene Monitore aktualisieren");

// Captions
BX_RESOURCESTRING(rsGrpCoins, "Coins");
BX_RESOURCESTRING(rsLblCoins, "Erfassung der Werte für die einzelnen Coins:");
// Adjacent literals join into one text.
BX_RESOURCESTRING(rsCoinHint, "Diese Werte werden als Überschriften der Spalten bei der jeweiligen Erfassung im "
                              "Spieler-Dialog und bei den Auswertungen angezeigt.");
BX_RESOURCESTRING(rsLblNameLength, "Länge des Nachnamens");
BX_RESOURCESTRING(rsHintNameLength, "Anzahl der Buchstaben, mit denen der Name abgekürzt wird.");

// Language
BX_RESOURCESTRING(rsGrpLanguage, "Spracheinstellungen");
BX_RESOURCESTRING(rsLblLanguage, "Sprache");
// LanguagePage::Localize adds rsGerman then rsEnglish, so their order sets combo indexes 0 and 1,
// the ones mapped to "de" and "en".
BX_RESOURCESTRING(rsGerman, "Deutsch");
BX_RESOURCESTRING(rsEnglish, "Englisch");

// Web server
BX_RESOURCESTRING(rsHintWebServer, "Port und IP-Adresse einstellen, über die das Timer-Panel ferngesteuert werden kann.");
// Also labels both port columns of the mail account page.
BX_RESOURCESTRING(rsLblPort, "Port");
BX_RESOURCESTRING(rsHintPort, "Ein geänderter Port wird beim Sichern aktiv.");
BX_RESOURCESTRING(rsLblIPAddress, "IP-Adresse");
BX_RESOURCESTRING(rsHintIPAddress, "IP-Adresse wird vom Programm ermittelt.");
BX_RESOURCESTRING(rsHintUpdateIP, "IP-Adresse des Rechners automatisch ermitteln");
BX_RESOURCESTRING(rsMsgInvalidPort, "Der Port muss eine Zahl von 1 bis 65535 sein.");
// %0:s takes the port and %1:s the reason it could not be opened.
BX_RESOURCESTRING(rsMsgPortNotAvailable, "Der Port %0:s kann nicht geöffnet werden: %1:s");

// Mail account
BX_RESOURCESTRING(rsGrpLogin, "Login");
BX_RESOURCESTRING(rsLblUsername, "Benutzer");
BX_RESOURCESTRING(rsLblPassword, "Passwort");
// Text of the warning label that MailAccountPage shows through ShowNoKeyring.
BX_RESOURCESTRING(rsNoKeyring, "Kein Schlüsselbund verfügbar: das Passwort gilt nur bis zum Programmende.");
BX_RESOURCESTRING(rsHintPasswordKeyring, "Das Passwort wird im Schlüsselbund des Desktops gespeichert und nie angezeigt.");
BX_RESOURCESTRING(rsGrpServerIn, "Posteingang");
BX_RESOURCESTRING(rsLblServer, "Server");
// Serves as the address label of both the incoming and the outgoing server.
BX_RESOURCESTRING(rsLblAdress, "Adresse");
// MailAccountPage fills the %s of this text, rsHintDeleteIMAP and rsHintMailFields with kBr,
// splitting each tooltip over two lines.
BX_RESOURCESTRING(rsHintServerIn, "Adresse des Mailservers, von dem die Anmeldungen%sgeladen werden sollen");
BX_RESOURCESTRING(rsChkDeleteIMAP, "Mails löschen");
BX_RESOURCESTRING(rsHintDeleteIMAP, "Mails mit Turnieranmeldungen werden nach%sdem Download auf dem IMAP-Server gelöscht.");
BX_RESOURCESTRING(rsGrpServerOut, "Postausgang");
BX_RESOURCESTRING(rsHintServerOut, "Adresse des SMTP-Postausgangsservers");
BX_RESOURCESTRING(rsLblRealName, "Name");
BX_RESOURCESTRING(rsHintRealName, "(Echter Klar-) Name, der als Absender angegeben wird");
BX_RESOURCESTRING(rsLblReplyTo, "Reply to");
BX_RESOURCESTRING(rsHintReplyTo, "E-Mail-Adresse, an die der Empfänger antwortet");
BX_RESOURCESTRING(rsGrpMailStructure, "Mail-Struktur");
BX_RESOURCESTRING(rsLblSubject, "Betreff");
BX_RESOURCESTRING(rsHintSubject, "Mails mit dieser Betreffzeile werden vom Server geladen");
BX_RESOURCESTRING(rsLblLinesPerField, "Zeilen pro Feld");
// Texts of the radio buttons that choose one or two grid lines per mail field.
BX_RESOURCESTRING(rsOneLine, "eine");
BX_RESOURCESTRING(rsTwoLines, "zwei");
BX_RESOURCESTRING(rsHintMailFields, "Festlegen der Mail-Struktur, so dass die relevanten Daten%sextrahiert werden können");
BX_RESOURCESTRING(rsSaveSettingsError, "Save Settings error:");

// Database
BX_RESOURCESTRING(rsHintDatabase,
                  "Die Datenbank kann nur gelöscht werden, wenn kein%0:sanderes Fenster aktiv ist. Der Button ist dann inaktiv.");
// The %s sits between words, like the other hints, to take a line break.
BX_RESOURCESTRING(rsHintDeleteDB, "VORSICHT!!  Hiermit wird die gesamte Datenbank%sinklusive ALLER Daten unwiderruflich gelöscht!!");
BX_RESOURCESTRING(rsLblDeleteDB, "LÖSCHEN der gesamten Datenbank");
BX_RESOURCESTRING(rsTitleDeleteDB, "GESAMTE Datenbank LÖSCHEN");
// Three indexed arguments; %1:s and %2:s stand right before and after a sentence with no spaces
// around them.
BX_RESOURCESTRING(rsMsgDeleteDB,
                  "Wollen Sie wirklich die GESAMTE Datenbank %0:s mit ALLEN Daten löschen? %1:sDieser Vorgang ist UNWIDERRUFLICH!!%2:s");
BX_RESOURCESTRING(rsMsgDeleteDBSure,
                  "Sind Sie  GANZ  sicher, dass Sie %0:sdie GESAMTE Datenbank  %1:smit ALLEN Daten löschen wollen? %2:s");
// Two plain %s, filled in order; the second follows the first directly.
BX_RESOURCESTRING(rsMsgDeleteDBDone, "Die Datenbank wurde neu angelegt. Die bisherige Datenbank liegt in:%s%s");
BX_RESOURCESTRING(rsMsgDeleteDBFailed, "Fehler: %s");

// Update
BX_RESOURCESTRING(rsAppVersion, "Programm-Version: %s");
// Each %s takes one version text.
BX_RESOURCESTRING(rsRepoVersion, "Update-Version: %s");
BX_RESOURCESTRING(rsBtnDownload, "Download");
// The %s stands between words, as in the other two-line hints.
BX_RESOURCESTRING(rsHintDownload, "Die aktuellste Version des Brelvantixs muss%snoch heruntergeladen werden.");
BX_RESOURCESTRING(rsHintUpdateApp, "Das Update wurde heruntergeladen und%skann installiert werden.");
BX_RESOURCESTRING(rsErrNoWhatsNewFile, "Für das Update liegt keine Beschreibung vor.");
BX_RESOURCESTRING(rsWhatsNewPath, "Pfad: ");
BX_RESOURCESTRING(rsAccWhatsNew, "Neuerungen des Updates");
