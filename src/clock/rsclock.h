/*
 * Defines the caption, hint and message texts of the main-event clock window through
 * BX_RESOURCESTRING, each under its rs name: German titles, questions, errors and hints, and
 * English captions for its actions. Texts used by the setup as well come from core/rsgame.h and
 * are not repeated here.
 */
#pragma once
// Resource strings of the main-event clock window and its level engine.
#include "core/resourcestring.h"
// Shared with the setup: rsErrorInvalidID, rsBlindLevel, rsPriceTable, rsGame.
#include "core/rsgame.h"

BX_RESOURCESTRING(rsTitleInvalidID, "Fehlendes Turnier-Set");
BX_RESOURCESTRING(rsErrorLoadPlayerNumber, "Fehler beim Ermitteln der Spieler-Anzahl!");
// This title and the question below each take one argument for their %s, shown in quotation marks.
BX_RESOURCESTRING(rsTitleExitTournament, "\"%s\" beenden");
BX_RESOURCESTRING(rsExitTournament, "Wollen Sie das Timer-Panel \"%s\" wirklich beenden?");

// The English captions come in pairs naming opposite actions (stop and start, hide and show,
// normal and full screen, minimize and maximize both), with the two edit captions for prices and
// points after them.
BX_RESOURCESTRING(rsPopStopGame, "Stop Game");
BX_RESOURCESTRING(rsPopStartGame, "Start Game");
BX_RESOURCESTRING(rsPopSeatOpen, "Seat Open");
BX_RESOURCESTRING(rsPopEditChips, "Edit Chips");
BX_RESOURCESTRING(rsPopHideMenu, "Hide Menu");
BX_RESOURCESTRING(rsPopShowMenu, "Show Menu");
BX_RESOURCESTRING(rsPopHidePrices, "Hide Prices");
BX_RESOURCESTRING(rsPopShowPrices, "Show Prices");
BX_RESOURCESTRING(rsPopHidePoints, "Hide Points");
BX_RESOURCESTRING(rsPopShowPoints, "Show Points");
BX_RESOURCESTRING(rsPopNormalScreen, "Normal Screen");
BX_RESOURCESTRING(rsPopFullScreen, "Full Screen");
BX_RESOURCESTRING(rsPopMinimize, "Min Both");
BX_RESOURCESTRING(rsPopMaximize, "Max Both");
BX_RESOURCESTRING(rsPriceStyle, "Edit Prices");
BX_RESOURCESTRING(rsPointsStyle, "Edit Points");

// The hints describe the buttons in German: prize distribution exact or rounded up to whole fives,
// tournament start, stop and exit, blind level back and forward, time corrections, add-ons,
// rebuys, knock-outs and new players.
BX_RESOURCESTRING(rsHintExactWin, "Exakte prozentuale Gewinnverteilung.");
BX_RESOURCESTRING(rsHintRoundWin, "Auf ganze 5er aufgerundete Gewinnverteilung.");
BX_RESOURCESTRING(rsHintEditWinStructure, "Bearbeiten der Gewinn-Struktur");
BX_RESOURCESTRING(rsHintStartStopTournament, "Starten bzw. Stoppen des Turniers");
BX_RESOURCESTRING(rsHintExitTournament, "Beenden des Turniers");
BX_RESOURCESTRING(rsHintLevelDec, "Blind-Level zurück");
BX_RESOURCESTRING(rsHintLevelInc, "Blind-Level vorstellen");
BX_RESOURCESTRING(rsHintEditBlinds, "Bearbeiten der Blind-Struktur");
BX_RESOURCESTRING(rsHintEditTime, "Zeit der aktuellen Blind-Stufe anpassen.");
BX_RESOURCESTRING(rsHintEditTimeSecond, "Sekundengenaues Einstellen der aktuellen Blndzeit");
BX_RESOURCESTRING(rsHintAddOn, "Ein vorhandener Spieler kauft zusätzlich ein Add-On.");
BX_RESOURCESTRING(rsHintAddOnInc, "Anzahl Add-Ons erhöhen");
BX_RESOURCESTRING(rsHintAddOnDec, "Anzahl Add-Ons reduzieren");
BX_RESOURCESTRING(rsHintSeatOpen, "Ausgeschiedenen Spieler erfassen");
BX_RESOURCESTRING(rsHintNewPlayer, "Einen ganz neuen Spieler erfassen.");
BX_RESOURCESTRING(rsHintReBuy, "Ein vorhandender Spieler kauft sich mit einem normalen Buy-In wieder ein.");
BX_RESOURCESTRING(rsHintReBuyDec, "Re-Buy-Anzahl verringern");
BX_RESOURCESTRING(rsRebuyInc, "Re-Buy-Anzahl erhöhen");
