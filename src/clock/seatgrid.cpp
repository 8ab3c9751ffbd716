/*
 * Implements SeatGrid. Show copies a SeatGridLayout and turns its row 0 and column 0 into the
 * horizontal and vertical headers, so layout cell (column c, row r) sits at widget item (r - 1, c
 * - 1); FitToFont or FillWidth then sizes the sections. A left press on a draggable name starts a
 * QDrag at once, carrying the cell as "x,y" under a private MIME type. Drag enter, move and drop
 * accept only drags from this same grid. Each check goes through AcceptsDrop, which asks the
 * layout and the CanDrop hook, and the Dropped hook runs later through the event queue. The grid
 * also filters its parent's events, so a parent resize asks for a new sizeHint.
 */
#include "seatgrid.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace {
// A private MIME type lets dragEnterEvent tell seat drags apart from any other dropped data.
const QString kMime = QStringLiteral("application/x-brelvantix-seat");
// Background of the dealer row's plain cells, the same silver as the header sections in the style
// sheet.
const QColor kSilver(0xC0, 0xC0, 0xC0);

// Right keeps right alignment, and every other value is centred horizontally; both are centred
// vertically.
Qt::Alignment alignmentOf(SeatGridLayout::Align a)
{
    return Qt::AlignVCenter | (a == SeatGridLayout::Align::Right ? Qt::AlignRight : Qt::AlignHCenter);
}
}

SeatGrid::SeatGrid(QWidget* parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(false); // the drag starts on press, below
    setAcceptDrops(true);
    // Drops arrive at the viewport, not at the table widget itself, so both accept them.
    viewport()->setAcceptDrops(true);
    setFont(QFont(QStringLiteral("Helvetica")));
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setStyleSheet(QStringLiteral("QHeaderView::section { background-color: silver; color: black; "
                                 "border: 1px solid gray; padding: 0px 4px; } "
                                 "QTableCornerButton::section { background-color: silver; border: 1px solid gray; }"));
    setCornerButtonEnabled(false);
    verticalHeader()->setDefaultSectionSize(32);
    // The parent passed to the constructor is watched from the start; event() keeps this in step
    // when the parent changes.
    watchParent();
}

void SeatGrid::watchParent()
{
    if (QWidget* p = parentWidget())
        p->installEventFilter(this);
}

bool SeatGrid::event(QEvent* event)
{
    // Before reparenting, parentWidget() still returns the old parent, so the filter is removed
    // from it here and its resizes no longer reach this grid.
    if (event->type() == QEvent::ParentAboutToChange) {
        if (QWidget* p = parentWidget())
            p->removeEventFilter(this);
    } else if (event->type() == QEvent::ParentChange) {
        // By now parentWidget() is the new parent.
        watchParent();
    }
    return QTableWidget::event(event);
}

bool SeatGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The room for the grid changed: whether it needs a scroll bar, too.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        updateGeometry();
    return QTableWidget::eventFilter(watched, event);
}

void SeatGrid::Show(const SeatGridLayout& layout)
{
    // The copy is kept so that later drag checks and FitToFont use what was shown, even if the
    // seating has changed since.
    m_layout = layout;
    // Painting is suspended while every item is replaced, and resumed at the end.
    setUpdatesEnabled(false);
    clear();
    // Layout row 0 is the title row, column 0 the row labels: both are headers.
    setColumnCount(layout.columnCount() - 1);
    setRowCount(layout.rowCount() - 1);
    QStringList titles, labels;
    for (int c = 1; c < layout.columnCount(); ++c)
        titles << layout.text(0, c);
    for (int r = 1; r < layout.rowCount(); ++r)
        labels << layout.text(r, 0);
    setHorizontalHeaderLabels(titles);
    setVerticalHeaderLabels(labels);
    // Widget row 0 is layout row 1, the dealer row, and its label takes alignment(1, 0), which is
    // right; the null check skips this when there is no header item.
    if (QTableWidgetItem* dealerLabel = verticalHeaderItem(0))
        dealerLabel->setTextAlignment(alignmentOf(layout.alignment(1, 0)));
    // The other labels, from widget row 1 on, are centred; the test skips r == 1, the dealer row.
    for (int r = 1; r < layout.rowCount(); ++r)
        if (r > 1)
            verticalHeaderItem(r - 1)->setTextAlignment(Qt::AlignCenter);
    for (int r = 1; r < layout.rowCount(); ++r) {
        for (int c = 1; c < layout.columnCount(); ++c) {
            auto* item = new QTableWidgetItem(layout.text(r, c));
            item->setTextAlignment(alignmentOf(layout.alignment(r, c)));
            // Only enabled: these items cannot be selected or edited.
            item->setFlags(Qt::ItemIsEnabled);
            // SeatGridLayout::paint gives something other than Plain only in row 1, so cream and
            // maroon appear only in the dealer row.
            switch (layout.paint(r, c)) {
            case SeatGridLayout::Paint::PlayingDealer:
                item->setBackground(SeatGridLayout::kCream);
                break;
            case SeatGridLayout::Paint::Closed:
                item->setBackground(SeatGridLayout::kMaroon);
                item->setForeground(Qt::white);
                break;
            case SeatGridLayout::Paint::Plain:
                if (r == 1)
                    item->setBackground(kSilver); // the dealer row is fixed like the titles
                break;
            }
            setItem(r - 1, c - 1, item);
        }
    }
    setUpdatesEnabled(true);
}

void SeatGrid::FitToFont(int fontSize)
{
    QFont f = font();
    f.setPointSize(fontSize);
    setFont(f);
    horizontalHeader()->setFont(f);
    verticalHeader()->setFont(f);
    const QFontMetrics fm(f);
    // Width 0 belongs to the label column and becomes the vertical header's width; widths 1 and up
    // go to widget columns 0 and up.
    const QList<int> widths = m_layout.columnWidths([&fm](const QString& t) { return fm.horizontalAdvance(t); });
    // Example: 96 dpi and 12 points give round(16) + 20 = 36 pixels for the header and for each
    // row.
    const int height = SeatGridLayout::rowHeight(logicalDpiY(), fontSize);
    verticalHeader()->setFixedWidth(widths.value(0));
    for (int c = 1; c < widths.size(); ++c)
        setColumnWidth(c - 1, widths[c]);
    horizontalHeader()->setFixedHeight(height);
    verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, height);
}

QSize SeatGrid::contentSize() const
{
    int w = verticalHeader()->width();
    for (int c = 0; c < columnCount(); ++c)
        w += columnWidth(c);
    int h = horizontalHeader()->height();
    for (int r = 0; r < rowCount(); ++r)
        h += rowHeight(r);
    return QSize(w + 4, h + 4);
}

QSize SeatGrid::sizeHint() const
{
    QSize s = contentSize();
    if (const QWidget* p = parentWidget()) {
        // A horizontal bar appears when the content is wider than the parent, and it costs height;
        // a vertical bar appears when the content is taller, and it costs width. Example: content
        // of 500×300 in a 400×600 parent, with a 17-pixel bar, gives 500×317.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (s.width() > p->width())
            s.rheight() += bar;
        if (s.height() > p->height())
            s.rwidth() += bar;
    }
    return s;
}

void SeatGrid::FillWidth(int firstColumnWidth)
{
    verticalHeader()->setFixedWidth(firstColumnWidth);
    // In Stretch mode the columns share the viewport, but none shrinks below 60 pixels.
    horizontalHeader()->setMinimumSectionSize(60);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

QTableWidgetItem* SeatGrid::itemAtCell(int row, int column) const
{
    // Takes layout coordinates and converts them to widget coordinates.
    return item(row - 1, column - 1);
}

QPoint SeatGrid::CellAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    // An invalid index means empty space; otherwise the +1 shift turns the widget index back into
    // layout coordinates, so a header is never returned as a cell.
    if (!index.isValid())
        return QPoint(-1, -1);
    return QPoint(index.column() + 1, index.row() + 1);
}

bool SeatGrid::AcceptsDrop(QPoint from, QPoint to) const
{
    // Header row 0, label column 0 and anything beyond the layout are refused before the hook is
    // asked. A QPoint holds x as the column and y as the row, while the layout takes (row,
    // column).
    if (to.x() < 1 || to.y() < 1 || to.x() >= m_layout.columnCount() || to.y() >= m_layout.rowCount())
        return false;
    if (!m_layout.draggable(from.y(), from.x()))
        return false;
    // Without a CanDrop hook every drop is refused.
    return CanDrop && CanDrop(from, to);
}

bool SeatGrid::DropAt(QPoint from, QPoint to)
{
    if (!AcceptsDrop(from, to))
        return false;
    // Dropped may be unset; the drop still counts as accepted.
    if (Dropped)
        Dropped(from, to);
    return true;
}

void SeatGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    const QPoint cell = CellAt(event->position().toPoint());
    // A press on a header, an empty or closed cell, or a blank area is consumed and does nothing.
    if (!m_layout.draggable(cell.y(), cell.x()))
        return;
    // Set before exec, because dragMoveEvent and dropEvent run inside exec and need the source
    // cell.
    m_from = cell;
    auto* mime = new QMimeData;
    mime->setData(kMime, QByteArray::number(cell.x()) + ',' + QByteArray::number(cell.y()));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec blocks in a local event loop until the drag ends; the QDrag has the grid as its parent.
    drag->exec(Qt::MoveAction);
    // Reset to the no-drag value once the drag has ended, whether it was dropped or cancelled.
    m_from = QPoint(0, -1);
}

void SeatGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that started here and carry the seat MIME type are entered.
    if (event->source() == this && event->mimeData()->hasFormat(kMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SeatGrid::dragMoveEvent(QDragMoveEvent* event)
{
    // Each move checks the hovered cell again, so the cursor shows cell by cell whether a drop is
    // allowed.
    if (event->source() == this && AcceptsDrop(m_from, CellAt(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SeatGrid::dropEvent(QDropEvent* event)
{
    // Copied now, because m_from is reset when exec returns, which happens before the queued call
    // runs.
    const QPoint from = m_from;
    const QPoint to = CellAt(event->position().toPoint());
    if (event->source() == this && AcceptsDrop(from, to)) {
        event->acceptProposedAction();
        // The drop may rebuild this grid; do it once the drag has ended.
        QMetaObject::invokeMethod(this, [this, from, to] { DropAt(from, to); }, Qt::QueuedConnection);
    } else {
        event->ignore();
    }
}
