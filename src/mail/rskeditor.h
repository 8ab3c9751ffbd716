#pragma once
// Texts of the reply template editor and its text-style dialog.
#include "core/resourcestring.h"

BX_RESOURCESTRING(rsSubjectLine, "Betreff-Zeile");
BX_RESOURCESTRING(rsHintEditSubject, "Hier die Betreffzeile der Mail erfassen");
BX_RESOURCESTRING(rsMessage, "Nachricht");
BX_RESOURCESTRING(rsHintEditMessageBody, "Hier den eigentlichen Text der Mail erfassen");
BX_RESOURCESTRING(rsHintBold, "Fett");
BX_RESOURCESTRING(rsHintItalic, "Kursiv");
BX_RESOURCESTRING(rsHintUnderline, "Unterstrichen");
BX_RESOURCESTRING(rsHintStrikeThrough, "Durchgestrichen");
BX_RESOURCESTRING(rsHintFontSizeColor, "Schriftart, -größe und -farbe...");
// The letters on the style buttons (German: Fett, Kursiv, Unterstrichen, Durchgestrichen).
BX_RESOURCESTRING(rsBtnBold, "F");
BX_RESOURCESTRING(rsBtnItalic, "K");
BX_RESOURCESTRING(rsBtnUnderline, "U");
BX_RESOURCESTRING(rsBtnStrikeThrough, "D");
BX_RESOURCESTRING(rsBtnFontStyle, "Schrift...");
BX_RESOURCESTRING(rsTextStyleTitle, "Schriftart");
BX_RESOURCESTRING(rsLblFontName, "Schriftart:");
BX_RESOURCESTRING(rsLblFontSize, "Größe:");
BX_RESOURCESTRING(rsLblFontColor, "Farbe:");
BX_RESOURCESTRING(rsBtnChooseColor, "Farbe wählen...");
