#pragma once
// Colours of text that must stay readable: the contrast of two colours as
// screen-reading guidelines measure it, and the colour a disabled caption is
// drawn in so that it looks disabled (less contrast than the enabled text) yet
// can still be read from across the room.
#include <QColor>

namespace ReadableColor {
// Contrast ratio of two colours by their relative luminance: 1 (same) to 21.
double contrastRatio(const QColor& a, const QColor& b);
// The least contrast a disabled caption keeps.
inline constexpr double cMinDisabledContrast = 4.5;
// `text` dimmed towards `back` for a disabled control: about halfway, but never
// below cMinDisabledContrast (nor above the enabled text's own contrast).
QColor disabledText(const QColor& text, const QColor& back);
}
