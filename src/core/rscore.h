/*
 * Declares the translatable texts of start-up, the database checks, the splash, the about window
 * and the main window, each registered once under its identifier with its German default.
 */
#pragma once
// Resource strings of the core: start-up, data module, splash, about, main window.
#include "resourcestring.h"

BX_RESOURCESTRING(rsMsgLoadingDB, "Laden der Datenbank...");
BX_RESOURCESTRING(rsMsgLoadingMain, "Laden des Programms...");
BX_RESOURCESTRING(rsLblInitializing, "Initialisieren...");
BX_RESOURCESTRING(rsMsgCheckForUpdate, "Prüfen, ob App-Aktualisierung vorliegt...");
// Two %s arguments in order, shown after the labels App and Update.
BX_RESOURCESTRING(rsMsgAppAndUpdateVersion, "App: %s  Update: %s");
BX_RESOURCESTRING(rsMsgNoInternet, "Keine Internet-Verbindung!");
// Four %s arguments in order; the second and third stand after the installed and update version
// labels, and the fourth repeats a version in the closing question.
BX_RESOURCESTRING(rsMsgStartDownload, "Es liegt ein Upate für Brelvantix vor:%sInstallierte Version: %sUpdate Version: %sWollen Sie den Download der Version %s jetzt starten?");
BX_RESOURCESTRING(rsTitleStartDownload, "Download starten");
BX_RESOURCESTRING(rsMsgDownloadStartet, "Download wird gestartet...");
BX_RESOURCESTRING(rsFrmAboutBrelvantix, "Über Brelvantix");
BX_RESOURCESTRING(rsBtnClose, "Schließen");
BX_RESOURCESTRING(rsRightsReserved, "Alle Rechte vorbehalten.");
BX_RESOURCESTRING(rsErrorIDnotNull, "ID darf nicht Null sein!");
BX_RESOURCESTRING(rsErrorLoading, "Fehler beim Laden: %0:s");
BX_RESOURCESTRING(rsErrorSaving, "Änderungen konnten nicht gespeichert werden: %0:s");
BX_RESOURCESTRING(rsHelpTitle, "Hilfe");
BX_RESOURCESTRING(rsHelpNotFound, "Die Hilfeseite zu \"%s\" wurde nicht gefunden.");
// %0:s is the database, %1:s the reason; the next text takes the same two.
BX_RESOURCESTRING(rsErrDatabaseDamaged, "Die Datenbank %0:s ist beschädigt: %1:s");
BX_RESOURCESTRING(rsErrDatabaseForeign, "Die Datenbank %0:s passt nicht zu diesem Programm: %1:s");
BX_RESOURCESTRING(rsErrDatabaseReadOnly, "Die Datenbank %0:s ist schreibgeschützt: Änderungen werden nicht gespeichert.");
// One argument here, the table; the next text takes the table and then the column.
BX_RESOURCESTRING(rsErrTableMissing, "Tabelle %0:s fehlt");
BX_RESOURCESTRING(rsErrColumnMissing, "Tabelle %0:s: Spalte %1:s fehlt");
BX_RESOURCESTRING(rsMsgAlreadyRunning, "Brelvantix läuft bereits in diesem Ordner.");
BX_RESOURCESTRING(rsMsgUnexpectedError, "Unerwarteter Fehler: %0:s");
