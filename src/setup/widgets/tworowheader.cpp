/*
 * Draws each header section as one centred two-line label, joined from the model's TopTitleRole
 * and DisplayRole texts. The header and each section report a height of two text lines plus 10
 * pixels, so neither row is cut off.
 */
#include "setup/widgets/tworowheader.h"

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
    // With a font 15 pixels high this gives 2 * 15 + 10 = 40.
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
    opt.textAlignment = Qt::AlignCenter;
    // Without a model the section is drawn with no text.
    if (const QAbstractItemModel* m = model()) {
        const QString top = m->headerData(logicalIndex, Qt::Horizontal, TopTitleRole).toString();
        const QString bottom = m->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
        // The style draws both rows as one centred two-line label.
        opt.text = top + QLatin1Char('\n') + bottom;
    }
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
}
