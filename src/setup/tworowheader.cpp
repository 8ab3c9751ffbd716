/*
 * Paints a horizontal header whose sections show two centred rows of text: the model's
 * TopTitleRole title above its DisplayRole title. The style first draws each section's background
 * with no text of its own. Then the two titles are drawn into the upper and lower halves.
 */
#include "tworowheader.h"

#include <QPainter>
#include <QStyleOptionHeader>

TwoRowHeader::TwoRowHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

QSize TwoRowHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Two text lines plus a 10-pixel margin: at a font height of 13 the header is 2*13+10 = 36
    // pixels tall.
    s.setHeight(2 * fontMetrics().height() + 10);
    return s;
}

QSize TwoRowHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    s.setHeight(2 * fontMetrics().height() + 10);
    return s;
}

void TwoRowHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    // With the text cleared, the style draws only the section's frame and background, and the two
    // rows are drawn over it.
    opt.text.clear();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    const QAbstractItemModel* m = model();
    if (!m)
        return;
    const QString top = m->headerData(logicalIndex, Qt::Horizontal, TopTitleRole).toString();
    const QString bottom = m->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    // With an odd height the lower row gets the extra pixel: for 37 pixels the halves are 18 and
    // 19.
    const int half = rect.height() / 2;
    const QRect upper(rect.left() + 2, rect.top(), rect.width() - 4, half);
    const QRect lower(rect.left() + 2, rect.top() + half, rect.width() - 4, rect.height() - half);
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(upper, Qt::AlignCenter, top);
    painter->drawText(lower, Qt::AlignCenter, bottom);
    painter->restore();
}
