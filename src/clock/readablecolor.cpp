/*
 * Computes the contrast ratio of two colours from their sRGB relative luminance, and finds a
 * disabled caption colour by trying mixes of the text towards the background, from halfway back
 * towards the text, taking the first that keeps the wanted contrast.
 */
#include "readablecolor.h"

#include <algorithm>
#include <cmath>

namespace {
double channel(double c)
{
    c /= 255.0;
    // Undoes the sRGB gamma for one 0..255 channel; values at or below 0.04045 lie on the linear
    // segment.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

QColor mix(const QColor& from, const QColor& to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    // A share of 0 gives from and 1 gives to; 0 and 255 at 0.5 give 128 after rounding.
    const auto m = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}
}

double ReadableColor::contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableColor::disabledText(const QColor& text, const QColor& back)
{
    // Capped by the text's own contrast, so a text with a ratio of 3 looks for 3, not 4.5, and a
    // match is found at a small step at the latest.
    const double wanted = std::min(cMinDisabledContrast, contrastRatio(text, back));
    // From halfway towards the background back to the text, in small steps,
    // until the caption keeps the contrast it needs.
    for (int step = 50; step > 0; step -= 2) {
        const QColor c = mix(text, back, step / 100.0);
        if (contrastRatio(c, back) >= wanted)
            return c;
    }
    // Reached only when no mix down to 2 % keeps the contrast; the undimmed text is used.
    return text.toRgb();
}
