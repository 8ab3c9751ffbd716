#pragma once
// Resource strings of the blind structure page, its copy picker and the blind editor opened from the clocks.
#include "core/resourcestring.h"

// Captions shared with the main window, the clocks and every window (rsGame, rsBtnCancel, ...)
#include "core/rscaptions.h"
#include "core/rsgame.h"
#include "core/rsmain.h"

BX_RESOURCESTRING(rsFrmEditBlinds, "Blind-Struktur bearbeiten");

// Game settings window
BX_RESOURCESTRING(rsTbsBlinds, "Blinds-Struktur");

// Blind structure page and its copy picker
BX_RESOURCESTRING(rsLevel, "Level");
BX_RESOURCESTRING(rsDuration, "Dauer");
BX_RESOURCESTRING(rsSmallBlind, "Small Blind");
BX_RESOURCESTRING(rsBigBlind, "Big Blind");
BX_RESOURCESTRING(rsAnte, "Ante");
BX_RESOURCESTRING(rsGrpPresets, "Vorlagen");
BX_RESOURCESTRING(rsBtnPreset, "Vorlage");
BX_RESOURCESTRING(rsGrpMultiSelect, "Multi-Select");
BX_RESOURCESTRING(rsNewBlindTime, "Neue Blind-Zeit:");
BX_RESOURCESTRING(rsHintLoadBlindStructure, "Blind-Struktur eines alten Turniers kopieren");
BX_RESOURCESTRING(rsHintPresetBlind, "Eine Standard-Blind-Struktur einfügen");
BX_RESOURCESTRING(rsHintGrpPresets, "Laden Sie die Blind-Struktur eines alten Turnier-Sets oder verwenden Sie eine Standard-Blind-Struktur, die danach noch bearbeitet werden kann.");
BX_RESOURCESTRING(rsHintDtpBlind, "Zeit-Vorgabe für neu eingefügte Blind-Stufe");
BX_RESOURCESTRING(rsErrorSavingBlinds, "Änderungen der Blinds konnten nicht gespeichert werden!");
BX_RESOURCESTRING(rsTitleDeleteBlinds, "Blind-Struktur überschreiben");
BX_RESOURCESTRING(rsMsgDeleteBlinds, "Wollen Sie die bestehende Blind-Struktur löschen %0:sund durch die Standard-Blind-Struktur ersetzen?%1:s Dies kann nicht widerrufen werden!");
BX_RESOURCESTRING(rsMsgCopyBlindsNoGame, "Es wurde kein Turnier mit einer Blind-Struktur gewählt. Soll die bestehende Blind-Struktur trotzdem gelöscht werden?");
BX_RESOURCESTRING(rsMsgMaxBlindRows, "Eine Blind-Struktur kann höchstens %d Zeilen haben.");
BX_RESOURCESTRING(rsMsgAdjacentBreaks, "Diese Blind-Stufe kann nicht gelöscht werden, weil sonst zwei Pausen aufeinander folgen würden.");
BX_RESOURCESTRING(rsFrmBlindsMgmt, "Blind-Struktur kopieren");
