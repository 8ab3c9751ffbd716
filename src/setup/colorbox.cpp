/*
 * Lets the user choose a TColor from a combo box: a fixed palette with small swatch icons, plus a
 * final entry that asks for any colour through PickCustom, which by default opens a QColorDialog.
 * Activating an entry goes through onActivated to setColor, which selects the item, keeps the
 * colour and emits colorChanged only when it differs from the one held. A colour not yet in the
 * list is added before the final entry when it is selected.
 */
#include "colorbox.h"

#include "core/colors.h"
#include "rsprogramoptions.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {
// Item data of the final "custom" entry; every other item holds its colour as a qint64.
constexpr int kCustomEntry = -1;

// Returns a 16×12 icon filled with the colour and framed in black; a colour that converts to an
// invalid or fully transparent QColor leaves it empty inside.
QIcon swatch(TColor color)
{
    QPixmap p(16, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    const QColor c = ColorToQColor(color);
    if (c.isValid() && c.alpha() > 0)
        painter.fillRect(p.rect(), c);
    painter.setPen(Qt::black);
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return QIcon(p);
}
}

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(24);
    for (TColor c : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime,
                     clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray, clNone,
                     clDefault})
        addColor(c);
    addItem(QString(), QVariant(kCustomEntry));
    Localize();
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
    insertItem(at, swatch(color), ColorToString(color), QVariant(qint64(color)));
}

void ColorBox::Localize()
{
    const int custom = findData(QVariant(kCustomEntry));
    if (custom >= 0)
        setItemText(custom, rsColorCustom);
}

void ColorBox::selectColor(TColor color)
{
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
    if (m_hasColor && m_color == color)
        return;
    m_color = color;
    m_hasColor = true;
    Q_EMIT colorChanged(this, color);
}

void ColorBox::onActivated(int index)
{
    std::optional<TColor> chosen;
    // Cancelling the dialog yields nothing, and the combo box then goes back to the item of the
    // held colour.
    if (itemData(index).toLongLong() == kCustomEntry)
        chosen = PickCustom ? PickCustom(m_color) : std::nullopt;
    else
        chosen = TColor(itemData(index).toLongLong());
    if (!chosen) {
        selectColor(m_color);
        return;
    }
    setColor(*chosen);
}
