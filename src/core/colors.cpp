/*
 * Converts between TColor values, their INI text and QColor. kNamed maps the fixed colours to
 * names. kSystem maps each system colour number to a name and to the palette group and role it is
 * read from. ColorToString and StringToColor try the names first and fall back to numeric text.
 * ColorToQColor reads system colours from the application palette at each call, so they follow
 * palette changes.
 */
#include "colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {
struct NamedColor {
    TColor value;
    const char* name;
};

// The list is searched in order, and ColorToString returns the name of the first entry whose value
// matches.
constexpr std::array<NamedColor, 22> kNamed{{
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clNone, "clNone"}, {clDefault, "clDefault"},
}};

struct SystemColor {
    const char* name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index = the system colour number (value - clSystemColorBase); 25 is unused.
constexpr std::array<SystemColor, 32> kSystem{{
    {"clScrollBar", QPalette::Active, QPalette::Button},
    {"clBackground", QPalette::Active, QPalette::Window},
    {"clActiveCaption", QPalette::Active, QPalette::Highlight},
    {"clInactiveCaption", QPalette::Inactive, QPalette::Highlight},
    {"clMenu", QPalette::Active, QPalette::Window},
    {"clWindow", QPalette::Active, QPalette::Base},
    {"clWindowFrame", QPalette::Active, QPalette::Shadow},
    {"clMenuText", QPalette::Active, QPalette::WindowText},
    {"clWindowText", QPalette::Active, QPalette::Text},
    {"clCaptionText", QPalette::Active, QPalette::HighlightedText},
    {"clActiveBorder", QPalette::Active, QPalette::Button},
    {"clInactiveBorder", QPalette::Inactive, QPalette::Button},
    {"clAppWorkspace", QPalette::Active, QPalette::Mid},
    {"clHighlight", QPalette::Active, QPalette::Highlight},
    {"clHighlightText", QPalette::Active, QPalette::HighlightedText},
    {"clBtnFace", QPalette::Active, QPalette::Button},
    {"clBtnShadow", QPalette::Active, QPalette::Dark},
    {"clGrayText", QPalette::Disabled, QPalette::Text},
    {"clBtnText", QPalette::Active, QPalette::ButtonText},
    {"clInactiveCaptionText", QPalette::Inactive, QPalette::HighlightedText},
    {"clBtnHighlight", QPalette::Active, QPalette::Light},
    {"cl3DDkShadow", QPalette::Active, QPalette::Shadow},
    {"cl3DLight", QPalette::Active, QPalette::Midlight},
    {"clInfoText", QPalette::Active, QPalette::ToolTipText},
    {"clInfoBk", QPalette::Active, QPalette::ToolTipBase},
    {nullptr, QPalette::Active, QPalette::Window},
    {"clHotLight", QPalette::Active, QPalette::Link},
    {"clGradientActiveCaption", QPalette::Active, QPalette::Highlight},
    {"clGradientInactiveCaption", QPalette::Inactive, QPalette::Highlight},
    {"clMenuHighlight", QPalette::Active, QPalette::Highlight},
    {"clMenuBar", QPalette::Active, QPalette::Window},
    {"clForm", QPalette::Active, QPalette::Window},
}};

// True only for numbers in the system range whose kSystem slot has a name, so slot 25 counts as an
// ordinary colour.
bool isSystem(TColor c)
{
    return c >= clSystemColorBase && c - clSystemColorBase < kSystem.size()
           && kSystem[c - clSystemColorBase].name != nullptr;
}
}

QString ColorToString(TColor color)
{
    for (const NamedColor& n : kNamed)
        if (n.value == color)
            return QLatin1String(n.name);
    if (isSystem(color))
        return QLatin1String(kSystem[color - clSystemColorBase].name);
    // Example: $00FF8040 gives the text "$00FF8040", padded to 8 digits.
    return QLatin1Char('$') + QString::number(color, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

TColor StringToColor(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    // Every failure sets *ok to false, when ok is given, and returns clBlack.
    auto result = [ok](TColor c, bool good) {
        if (ok)
            *ok = good;
        return good ? c : clBlack;
    };
    for (const NamedColor& n : kNamed)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return result(n.value, true);
    // A system name returns the base plus its index; clWindow, at index 5, gives $80000005.
    for (std::size_t i = 0; i < kSystem.size(); ++i)
        if (kSystem[i].name && t.compare(QLatin1String(kSystem[i].name), Qt::CaseInsensitive) == 0)
            return result(clSystemColorBase + TColor(i), true);

    QString digits = t;
    bool negative = false;
    // The minus sign is taken off before the prefix, so "-$10" is hex 16, negated.
    if (digits.startsWith(QLatin1Char('-'))) {
        negative = true;
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    // A second sign after the prefix is refused here, because toLongLong would otherwise accept
    // it.
    if (digits.isEmpty() || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        return result(0, false);
    bool good = false;
    const qint64 v = digits.toLongLong(&good, base);
    // Positive values up to $FFFFFFFF pass, and negative ones down to -$80000000; the 64-bit parse
    // catches anything larger.
    if (!good || v > qint64(0xFFFFFFFF) || (negative && v > qint64(0x80000000)))
        return result(0, false);
    return result(TColor(negative ? -v : v), true);
}

QColor ColorToQColor(TColor color)
{
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return QColor();
    if (isSystem(color)) {
        const SystemColor& s = kSystem[color - clSystemColorBase];
        return QGuiApplication::palette().color(s.group, s.role);
    }
    // The low byte is red. Example: $000080FF gives red 255, green 128, blue 0.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& color)
{
    if (!color.isValid())
        return clDefault;
    // Any fully transparent colour becomes clNone and loses its RGB; the alpha of every other
    // colour is dropped.
    if (color.alpha() == 0)
        return clNone;
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}
