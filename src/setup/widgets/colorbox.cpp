/*
 * A combo box of named colour constants with swatches, followed by a "custom" entry that asks for
 * any colour. Each item holds its colour as a 64-bit value, and the custom entry holds -1. A click
 * goes through onActivated to setColor, which selects the matching item and emits colorChanged
 * when the colour differs from the last one set. A colour that is not listed yet is added just
 * before the custom entry.
 */
#include "setup/widgets/colorbox.h"

#include "core/colors.h"
#include "setup/widgets/rswidgets.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {
// Compared with each item's data to tell the custom entry apart from the colours.
constexpr int kCustomEntry = -1;

struct ColorName {
    TColor color;
    const ResourceString* name;
};
const ColorName kColorNames[] = {
    {clBlack, &rsColorNameBlack},     {clMaroon, &rsColorNameMaroon},   {clGreen, &rsColorNameGreen},
    {clOlive, &rsColorNameOlive},     {clNavy, &rsColorNameNavy},       {clPurple, &rsColorNamePurple},
    {clTeal, &rsColorNameTeal},       {clGray, &rsColorNameGray},       {clSilver, &rsColorNameSilver},
    {clRed, &rsColorNameRed},         {clLime, &rsColorNameLime},       {clYellow, &rsColorNameYellow},
    {clBlue, &rsColorNameBlue},       {clFuchsia, &rsColorNameFuchsia}, {clAqua, &rsColorNameAqua},
    {clWhite, &rsColorNameWhite},     {clMoneyGreen, &rsColorNameMoneyGreen}, {clSkyBlue, &rsColorNameSkyBlue},
    {clCream, &rsColorNameCream},     {clMedGray, &rsColorNameMedGray}, {clNone, &rsColorNameNone},
    {clDefault, &rsColorNameDefault},
};

QIcon swatch(TColor color)
{
    QPixmap p(16, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    const QColor c = ColorToQColor(color);
    // An invalid or fully transparent colour leaves the inside transparent, so only the black
    // frame shows.
    if (c.isValid() && c.alpha() > 0)
        painter.fillRect(p.rect(), c);
    painter.setPen(Qt::black);
    // The -1 shrink keeps the 1-pixel frame inside the 16x12 pixmap.
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return QIcon(p);
}
}

QString ColorBox::Caption(TColor color)
{
    for (const ColorName& n : kColorNames)
        if (n.color == color)
            return n.name->text();
    const QString stored = ColorToString(color);
    // A system colour keeps its constant; any other colour shows its value.
    if (stored.startsWith(QLatin1String("cl")))
        return stored;
    return ColorToQColor(color).name().toUpper();
}

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent)
{
    // 24 rows leave room for all 22 named colours plus the custom entry without scrolling.
    setMaxVisibleItems(24);
    for (const ColorName& n : kColorNames)
        addColor(n.color);
    // Added last and without text; Localize gives it its caption.
    addItem(QString(), QVariant(kCustomEntry));
    Localize();
    // The default picker opens QColorDialog on the current colour and returns nothing when it is
    // cancelled; the member can be replaced.
    PickCustom = [this](TColor current) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(ColorToQColor(current), this);
        if (!chosen.isValid())
            return std::nullopt;
        return QColorToColor(chosen);
    };
    connect(this, &QComboBox::activated, this, &ColorBox::onActivated);
}

void ColorBox::addColor(TColor color)
{
    // A custom colour goes before the "custom..." entry.
    const int at = count() > 0 && itemData(count() - 1).toLongLong() == kCustomEntry ? count() - 1 : count();
    // While the constructor builds the list there is no custom entry yet, so the named colours are
    // appended in table order.
    insertItem(at, swatch(color), Caption(color), QVariant(qint64(color)));
}

void ColorBox::Localize()
{
    for (int i = 0; i < count(); ++i) {
        const qint64 value = itemData(i).toLongLong();
        // Captions are applied again, for instance after a language change; the custom entry gets
        // rsColorCustom.
        setItemText(i, value == kCustomEntry ? rsColorCustom.text() : Caption(TColor(value)));
    }
}

void ColorBox::selectColor(TColor color)
{
    // The lookup is by stored value; a missing colour is added first, so a matching item always
    // exists by the time it is selected.
    int index = findData(QVariant(qint64(color)));
    if (index < 0) {
        addColor(color);
        index = findData(QVariant(qint64(color)));
    }
    setCurrentIndex(index);
}

void ColorBox::setColor(TColor color)
{
    selectColor(color);
    // The item is selected even when the colour is unchanged, but the signal fires only on the
    // first set or on a change.
    if (m_hasColor && m_color == color)
        return;
    m_color = color;
    m_hasColor = true;
    Q_EMIT colorChanged(this, color);
}

void ColorBox::onActivated(int index)
{
    std::optional<TColor> chosen;
    if (itemData(index).toLongLong() == kCustomEntry)
        chosen = PickCustom ? PickCustom(m_color) : std::nullopt;
    else
        chosen = TColor(itemData(index).toLongLong());
    if (!chosen) {
        // A cancelled choice puts the box back on the item of the colour held before.
        selectColor(m_color);
        return;
    }
    setColor(*chosen);
}
