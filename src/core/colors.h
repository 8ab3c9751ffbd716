#pragma once
// Colours as the program stores them: a 32-bit TColor $00BBGGRR (red in the low
// byte), written in the INI file as a name (clLime) or "$" and 8 hex digits.
// The conversion to QColor happens here and nowhere else.
#include "constants.h"

#include <QColor>
#include <QString>

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0,
                 clNone = 0x1FFFFFFF, clDefault = 0x20000000;
// System colours: $80000000 plus the index of the platform colour.
constexpr TColor clSystemColorBase = 0x80000000;

// The colour's name, or "$" followed by 8 upper-case hex digits.
QString ColorToString(TColor color);
// Accepts a colour name (any case) or a number (decimal, "$" or "0x" hex).
// Anything else sets *ok to false and returns clBlack.
TColor StringToColor(const QString& text, bool* ok = nullptr);

// clNone gives a transparent colour, clDefault an invalid QColor (the widget's
// own), a system colour the matching colour of the application palette.
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);
