/*
 * Declares, through BX_RESOURCESTRING, the German source text of each caption, hint and message of
 * the points and prize-share page, the series editor, the report dialog, the series rankings and
 * the printed reports, grouped by the window that shows them. Arguments follow Pascal's Format:
 * %0:s is an argument by index and may appear in any order, a bare %s takes the next argument in
 * turn, and %D takes an integer. A translation has to keep the same placeholders in a compatible
 * order, or the formatted text shifts.
 */
#pragma once
// Resource strings of points and prizes, series, reports and CSV export.
#include "core/resourcestring.h"
// Shared captions (rsBtnOK, rsNumber, rsPlayer, ...)
#include "core/rscaptions.h"

// Points and prize-share page
BX_RESOURCESTRING(rsPricePerc, "Gewinn %");
BX_RESOURCESTRING(rsTbsPoints, "Punkte/Gewinne");
BX_RESOURCESTRING(rsHintLoadPoints, "Punkte-/Gewinn-Struktur eines alten Turniers kopieren");
BX_RESOURCESTRING(rsPointsLevel, "Punkte-Stufe");
BX_RESOURCESTRING(rsPriceLevels, "Gewinn-Stufen");
BX_RESOURCESTRING(rsLblPreset, "Vorbelegung:");
BX_RESOURCESTRING(rsHintPreset, "Abhängig von Spielerzahl sowie Turnierform werden die Gewinnstufen vorbelegt");
BX_RESOURCESTRING(rsExplainPreset, "Erläuterung Vorbelegung");
// %0:s names what is reset, so one hint serves each kind of item.
BX_RESOURCESTRING(rsHintResetItem, "Alle %0:s zurücksetzen");
BX_RESOURCESTRING(rsMsgCopyPointsNoStructure, "Das gewählte Turnier hat keine Punkte-/Gewinn-Struktur. Soll die bestehende Struktur trotzdem gelöscht werden?");

// Presets
BX_RESOURCESTRING(rsSnG, "S+G");
BX_RESOURCESTRING(rsHintSnG, "Sit and Go");
BX_RESOURCESTRING(rsMTT, "MTT");
BX_RESOURCESTRING(rsHintMTT, "Multi Table Tournament");
BX_RESOURCESTRING(rsDoN, "DoN");
BX_RESOURCESTRING(rsHintDoN, "Double or Nothing");
BX_RESOURCESTRING(rsVHC, "VHC");
BX_RESOURCESTRING(rsHintVHC, "Varnholm Classic");
BX_RESOURCESTRING(rsTWZ, "TWZ");
BX_RESOURCESTRING(rsHintTWZ, "Tarnwald Zirkel");
BX_RESOURCESTRING(rsTitleHint, "Hinweis");
// Takes three indexed arguments; by its wording the first is the count of registered players, and
// the structure it guards needs at least 200 entrants because only a tenth of the players are
// paid.
BX_RESOURCESTRING(rsMsgHint, "Für das Turnier sind bislang lediglich %0:s Spieler angemeldet worden.%1:sDa nur 10 % der Spieler eine Auszahlung %2:s erhalten, sind mindestens 200 Teilnehmer erforderlich, um diese Struktur zu hinterlegen!");
BX_RESOURCESTRING(rsMmoSitAndGo, "Die Gewinn-Stufen werden abhängig von der Zahl der Teilnehmer (inklusive Re-Buys) vorbelegt:");
// Each preset line takes two bare %s arguments, one before the player range and one between the
// range and the shares. The shares of every line add up to 100, for example 50 / 25 / 15 / 10 for
// 11 to 20 players.
BX_RESOURCESTRING(rsMmo1To4, "%s1 bis 4 Spieler:%s100");
BX_RESOURCESTRING(rsMmo5To7, "%s5 bis 7 Spieler:%s70 / 30");
BX_RESOURCESTRING(rsMmo8To10, "%s8 bis 10 Spieler:%s50 / 30 / 20");
BX_RESOURCESTRING(rsMmo11To20, "%s11 bis 20 Spieler:%s50 / 25 / 15 / 10");
// The five ranges 1 to 4, 5 to 7, 8 to 10, 11 to 20 and from 21 cover every player count without
// gap or overlap.
BX_RESOURCESTRING(rsMmo21, "%sab 21 Spieler:%s40 / 25 / 20 / 10 / 5");
BX_RESOURCESTRING(rsMmoNewStructure, "Die Struktur gibt die bislang angemeldeten Spieler wieder und muss neu vorbelegt werden, wenn weitere Spieler hinzukommen.");
BX_RESOURCESTRING(rsMmoMtt1, "Etwa 10 % der Spieler werden ausgezahlt.");
BX_RESOURCESTRING(rsMmoMtt2, "Der größte Teil des Preisgeldes geht an den Final-Tisch.");
// The two parts named here, 25 % and 75 %, make up the whole prize money.
BX_RESOURCESTRING(rsMmoMtt3, "25 % werden vor dem Final-Tisch, 75 % am Final-Tisch ausgezahlt.");
BX_RESOURCESTRING(rsMmoMtt4, "Die Plätze 1 bis 10 erhalten feste Anteile:");
BX_RESOURCESTRING(rsMmoMtt5, "Die übrigen 25 % teilen sich die weiteren bezahlten Plätze zu gleichen Teilen.");
// This has the same German text as rsMmoNewStructure, under its own key for the MTT explanation.
BX_RESOURCESTRING(rsMmoMtt6, "Die Struktur gibt die bislang angemeldeten Spieler wieder und muss neu vorbelegt werden, wenn weitere Spieler hinzukommen.");
BX_RESOURCESTRING(rsMmoMtt7, "Die Schaltfläche ist erst ab mehr als 200 Teilnehmern aktiv.");
BX_RESOURCESTRING(rsMmoDoN1, "Die Hälfte der Spieler gewinnt den doppelten Einsatz.");
// This covers what an even split into doubled stakes leaves over, as with an odd number of
// players.
BX_RESOURCESTRING(rsMmoDoN2, "Ein Rest, vor allem bei ungerader Spielerzahl, geht an Platz 1.");
BX_RESOURCESTRING(rsMmoVHC, "Die Punkte folgen den Regeln der Liga und hängen von der Zahl der Tische bzw. Spieler ab.");
BX_RESOURCESTRING(rsMmoStructurePlaces, "Daraus ergibt sich folgende feste Verteilung für die Punkte je Platz:");
// One %s separates the two captions of a pair of point tables; rsMmoVHC6To7Tables is built the
// same way for the next pair.
BX_RESOURCESTRING(rsMmoVHC3To4Tables, "3 bis 4 Tische, max. 40 Spieler:%s5 Tische, max. 50 Spieler:");
BX_RESOURCESTRING(rsMmoVHC6To7Tables, "6 Tische, max. 60 Spieler:%s7 und mehr Tische, > 60 Spieler:");
BX_RESOURCESTRING(rsMmoTWZ, "Die Punkte folgen den Regeln der Liga und hängen nicht von der Zahl der Spieler ab.");
// Four bare %s arguments, one before each caption, give two side-by-side place and points column
// pairs.
BX_RESOURCESTRING(rsMmoTWZPlacePoints, "%sPlatz%sPkt.%sPlatz%sPkt.");

// Points-structure picker
BX_RESOURCESTRING(rsFrmCopyPoints, "Punkte-Struktur kopieren");

// Series editor
BX_RESOURCESTRING(rsGameFilter, "Bezeichnung der Turnier-Serie");
BX_RESOURCESTRING(rsFrmEditSeries, "Turnier-Serien bearbeiten");
// The %s sits between the two sentences. The second sentence describes what SeriesList::Delete
// does: it takes the series from each tournament that belonged to it before removing the series.
BX_RESOURCESTRING(rsMsgDeleteSeries, "Soll die Turnier-Serie wirklich gelöscht werden?%sDie Serie wird dann bei allen zugehörigen Turnier-Sets gelöscht!");

// Report dialog
BX_RESOURCESTRING(rsFrmReport, "Ausgabe von Turnier-Daten");
BX_RESOURCESTRING(rsSelectTournament, "Wählen Sie erst ein Turnier aus!");
BX_RESOURCESTRING(rsCapSelectedReport, "Berichtsart:");
// These are the three report kinds offered for one tournament; each has its own preview title
// further down.
BX_RESOURCESTRING(rsResultPlayers, "Liste der gemeldeten Teilnehmer");
BX_RESOURCESTRING(rsResultPlaces, "Platzierungen des Turniers");
BX_RESOURCESTRING(rsResultPayment, "Abrechnung der Kasse des Turniers");
BX_RESOURCESTRING(rsLblCapPlayers, "Cap Spieler:");
BX_RESOURCESTRING(rsBtnPreview, "Vorschau");
BX_RESOURCESTRING(rsBtnPrint, "Druck");
BX_RESOURCESTRING(rsHintPreviewSingle, "Vorschau des gewählten Berichts für das Turnier");
BX_RESOURCESTRING(rsHintPrintSingle, "Den gewählten Bericht für das Turnier drucken");
BX_RESOURCESTRING(rsBtnExportCSV, "CSV");
BX_RESOURCESTRING(rsHintCSVExport, "Bericht als CSV exportieren");
BX_RESOURCESTRING(rsCapResultHintNotSelected, "Bitte erst das Turnier auswählen, für das die Daten ausgegeben werden sollen.");
BX_RESOURCESTRING(rsCapResultHintSelected, "Für das gewählte Turnier kann eine Vorschau oder direkt der Ausdruck erfolgen.");
BX_RESOURCESTRING(rsTitleLoadFilter, "Filter laden");
BX_RESOURCESTRING(rsMsgErrorLoadingFilters, "Beim Laden des Turnier-Filters ist ein Fehler aufgetreten!");
BX_RESOURCESTRING(rsErrorPreparingPreview, "Fehler beim Vorbereiten der Vorschau!");
// The first of three indexed arguments is the layout's name inside quotes; two more follow after
// the colon.
BX_RESOURCESTRING(rsMsgReportLayout, "Die Berichtsvorlage \"%0:s\" fehlt oder kann nicht gelesen werden:%1:s%2:s");
BX_RESOURCESTRING(rsMsgNoPrinter, "Es ist kein Drucker eingerichtet; der Bericht wurde nicht gedruckt.");
BX_RESOURCESTRING(rsMsgPrintFailed, "Der Bericht konnte nicht gedruckt werden.");
BX_RESOURCESTRING(rsTitlePreview, "Vorschau der gemeldeten Teilnehmer");
BX_RESOURCESTRING(rsTitlePreviewResult, "Vorschau der Platzierungen");
BX_RESOURCESTRING(rsTitlePreviewPayment, "Vorschau der Kassen-Abrechnung");
BX_RESOURCESTRING(rsTitlePreviewRanking, "Vorschau der Rangliste");
BX_RESOURCESTRING(rsTitlePreviewRankingCombi, "Vorschau der gemeinsamen Rangliste");
BX_RESOURCESTRING(rsActSavePdf, "Als PDF speichern ...");
// %0:s is the name of the PDF file that could not be written.
BX_RESOURCESTRING(rsMsgSavePdfFailed, "Die PDF-Datei \"%0:s\" konnte nicht geschrieben werden.");

// Series rankings
BX_RESOURCESTRING(rsGrpSeries, "Rangliste");
BX_RESOURCESTRING(rsLblFirstSeries, "1. Turnier-Serie:");
BX_RESOURCESTRING(rsLblSecondSeries, "2. Turnier-Serie:");
// These three choices describe the kinds of ranking: all results, each player's best X, and the
// best X plus the best Y of two series.
BX_RESOURCESTRING(rsResultAllResults, "Alle Ergebnisse einbeziehen");
BX_RESOURCESTRING(rsResultTopX, "Nur Top X-Ergebnisse einbeziehen");
BX_RESOURCESTRING(rsResult2SeriesTopX, "Top X- und Y-Ergebnisse von zwei Serien addieren");
BX_RESOURCESTRING(rsLblTopCount, "Anzahl:");
// One bare %s argument sits inside the sentence.
BX_RESOURCESTRING(rsHintSedTopXSeries, "Anzahl der besten Turnier-Ergebnisse, %sdie gezählt werden sollen");
BX_RESOURCESTRING(rsHintPreviewSeries, "Vorschau der Rangliste");
BX_RESOURCESTRING(rsHintPrintSeries, "Die Rangliste drucken");
BX_RESOURCESTRING(rsCapSeriesHintNotSelected, "Bitte erst den Filter für die Turnier-Serie auswählen, für die die Rangliste ausgegeben werden soll.");
BX_RESOURCESTRING(rsCapSeriesHintSelectReport, "Bitte noch eine Berichtsart für die Rangliste auswählen.");
BX_RESOURCESTRING(rsCapSeriesHintSelected, "Für die gewählte Turnier-Serie kann eine Rangliste als Vorschau oder direkt der Ausdruck erfolgen.");
BX_RESOURCESTRING(rsCapSeriesHintSelectBothTournaments, "Bitte erst beide Turnier-Serien auswählen, für die die Rangliste ausgegeben werden soll.");
// %0:s and %1:s are filled in before the last sentence.
BX_RESOURCESTRING(rsCapSeriesHintBothPrintPreview, "Für die gewählten Turnier-Serien kann eine gemeinsame Rangliste als Vorschau oder direkt der Ausdruck erfolgen. %0:s %1:sBei Bedarf passen Sie die Anzahl der zu wertenden Ergebnisse an.");
BX_RESOURCESTRING(rsTitleCSVExport, "CSV-Export");
// %D takes the number of exported rows as an integer, so 12 rows read "Es wurden 12 Zeilen
// erfolgreich exportiert!".
BX_RESOURCESTRING(rsMsgCSVExport, "Es wurden %D Zeilen erfolgreich exportiert!");
BX_RESOURCESTRING(rsMsgCSVExportFile, "Datei: %0:s");
BX_RESOURCESTRING(rsMsgFolderNotCreatable, "Der Ordner \"%0:s\" kann nicht angelegt werden.");
// It is built like rsMsgReportLayout: the file name in quotes, then two more arguments after the
// colon.
BX_RESOURCESTRING(rsMsgCSVExportFailed, "Die Datei \"%0:s\" konnte nicht geschrieben werden:%1:s%2:s");

// Report texts
BX_RESOURCESTRING(rsRepReportNamePlayers, "Teilnehmer-Liste für das Turnier vom");
// These two strings are the TCoinsPaid and TCoinsReceived captions of the players report.
BX_RESOURCESTRING(rsRepCoinsPaid, "WM bezahlt");
BX_RESOURCESTRING(rsRepCoinsReceived, "WM erhalten");
// rsRepPage is the TPage caption in every variable map of ReportVariables.
BX_RESOURCESTRING(rsRepPage, "Seite");
BX_RESOURCESTRING(rsRepReportNameResult, "Rangliste für das Turnier");
BX_RESOURCESTRING(rsRepPlayed, "gespielt am");
BX_RESOURCESTRING(rsRepPrinted, "Gedruckt am");
// ReportVariables::Payment fills it with two line breaks, so the payment title spans several
// lines.
BX_RESOURCESTRING(rsRepReportNamePayment, "Kassen-Abrechnung%0:sfür das Turnier%1:s");
BX_RESOURCESTRING(rsRepFrom, "vom");
BX_RESOURCESTRING(rsRepCash, "1. Bargeld");
BX_RESOURCESTRING(rsRepValue, "2. Wertmarken");
// These captions serve the payment report's token and cash rows under the keys TReceivedCoins,
// TGivenCoins, TBalance, TCashPlayers and TSalaryDealers.
BX_RESOURCESTRING(rsRepReceivedCoins, "Erhaltene Coins");
BX_RESOURCESTRING(rsRepGivenCoins, "Ausgegebene Coins");
BX_RESOURCESTRING(rsRepBalance, "Saldo");
BX_RESOURCESTRING(rsRepCashPlayers, "Einnahmen von Spielern");
BX_RESOURCESTRING(rsRepSalaryDealers, "Ausgaben an Dealer");
BX_RESOURCESTRING(rsRepReportNameRanking, "Rangliste für die Turnier-Serie");
BX_RESOURCESTRING(rsRepReportNameRankingCombi, "Rangliste für die Turnier-Serien");
BX_RESOURCESTRING(rsRepAnd, "und");
// This string is used as TStatus in both ranking maps.
BX_RESOURCESTRING(rsRepStatus, "per");
