/*
 * German message texts for the updater, defined through BX_RESOURCESTRING. They cover a missing or
 * refused update address, size and checksum checks on the archive, HTTP and network failures,
 * entries in the archive that are refused, and the dialogs used while handing over to the
 * installer or installing by hand.
 */
#pragma once
// Resource strings of the updater.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsMsgNoUpdateURL, "Keine Update-Adresse eingestellt.");
BX_RESOURCESTRING(rsUpdURLRefused, "Update-Adresse abgelehnt (nur https): %s");
BX_RESOURCESTRING(rsUpdNoChecksum, "Größe und Prüfsumme des Updates fehlen in version.ini.");
// First %s is the size actually received, the second the size announced.
BX_RESOURCESTRING(rsUpdWrongSize, "Falsche Größe: %s statt %s Bytes.");
BX_RESOURCESTRING(rsUpdWrongChecksum, "Die Prüfsumme (SHA-256) des Archivs stimmt nicht.");
BX_RESOURCESTRING(rsUpdTooLarge, "Der Server sendet mehr als die angekündigten %s Bytes.");
BX_RESOURCESTRING(rsUpdHttpStatus, "Der Server antwortete mit dem Status %d.");
BX_RESOURCESTRING(rsUpdNetworkError, "Netzwerkfehler: %s");
BX_RESOURCESTRING(rsUpdCancelled, "Der Download wurde abgebrochen.");
// The first %s is the entry's name, the second one of the reason strings that follow.
BX_RESOURCESTRING(rsUpdBadEntry, "Unzulässiger Eintrag \"%s\" im Archiv: %s");
BX_RESOURCESTRING(rsUpdEntryEmpty, "leerer Name");
BX_RESOURCESTRING(rsUpdEntryBackslash, "umgekehrter Schrägstrich im Namen");
BX_RESOURCESTRING(rsUpdEntryAbsolute, "absoluter Pfad");
BX_RESOURCESTRING(rsUpdEntryParent, "der Pfad führt aus dem Ordner");
BX_RESOURCESTRING(rsUpdEntryReserved, "Datenbank, Exporte, Temp, Updates und die INI-Datei bleiben unberührt");
BX_RESOURCESTRING(rsUpdEntrySymlink, "symbolischer Link");
BX_RESOURCESTRING(rsUpdEntryTooLarge, "entpackt größer als 1 GiB");
// %d is the error code reported for the archive.
BX_RESOURCESTRING(rsUpdNotAnArchive, "Das Archiv ist beschädigt (Fehler %d).");
BX_RESOURCESTRING(rsUpdEmptyArchive, "Das Archiv ist leer.");
BX_RESOURCESTRING(rsUpdCannotWrite, "Kann nicht schreiben: %s");
BX_RESOURCESTRING(rsUpdTitle, "Update");
// The three %s are the downloaded version, the folder holding the unpacked files and the program
// folder, in that order.
BX_RESOURCESTRING(rsUpdMsgByHand, "Version %s ist heruntergeladen und entpackt im Ordner\n%s\n\nSo wird sie installiert:\n1. Brelvantix beenden.\n2. Den Inhalt dieses Ordners in den Programmordner %s kopieren.\n3. Brelvantix wieder starten.\n\nDatenbank, INI-Datei und Exporte bleiben erhalten; das Archiv enthält keine davon.\n\nOrdner jetzt öffnen?");
BX_RESOURCESTRING(rsUpdWaitForInstaller, "Warte auf das Installationsprogramm...");
// %s is the installer's path; in the next string the second %s is the start error.
BX_RESOURCESTRING(rsUpdInstallerNoTakeOver, "Das Installationsprogramm %s hat das Update nicht übernommen. Das Programm bleibt geöffnet.");
BX_RESOURCESTRING(rsUpdInstallerNotStarted, "Das Installationsprogramm %s konnte nicht gestartet werden: %s");
BX_RESOURCESTRING(rsUpdExitDuringDownload, "Ein Update wird gerade heruntergeladen. Download abbrechen und das Programm beenden?");
// %s is the folder that was expected.
BX_RESOURCESTRING(rsUpdFolderMissing, "Der Ordner %s fehlt.");
