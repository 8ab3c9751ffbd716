#pragma once
// The seating grid of the seat distribution and table balancing windows: shows a
// SeatGridLayout (the title row and the row labels stay in place while the
// grid scrolls), starts a drag as soon as a name is pressed with the left
// button, and asks its owner whether a hovered cell takes the drop and what a
// drop does. It holds no seating rule: the owner answers through the hooks,
// which the windows connect to TSeats::CanMove and TSeats::MoveOccupant.
#include "clock/seatgridlayout.h"

#include <QPoint>
#include <QTableWidget>
#include <functional>

class SeatGrid : public QTableWidget {
    Q_OBJECT
public:
    // A grid cell as (column, row) = (table, seat + 1) of the layout.
    using DropCheck = std::function<bool(QPoint from, QPoint to)>;
    using DropAction = std::function<void(QPoint from, QPoint to)>;

    explicit SeatGrid(QWidget* parent = nullptr);

    // Shows the layout: texts, alignment, colours.
    void Show(const SeatGridLayout& layout);
    const SeatGridLayout& layout() const { return m_layout; }
    // Sizes columns to their widest text + 30 and rows to the font (seat
    // distribution window); `fontSize` in points.
    void FitToFont(int fontSize);
    // The sum of column widths and row heights + 4, as the grid wants to be.
    QSize contentSize() const;
    // The content size, with room for a scroll bar where the parent is smaller:
    // a layout that aligns the grid gives it no more. It changes with the
    // parent's size, however that comes (the window resized, the side panel
    // shown), so the grid watches its parent and asks for a new layout.
    QSize sizeHint() const override;
    // Columns share the viewport's width (table balancing window), column 0 fixed.
    void FillWidth(int firstColumnWidth);

    // Whether a drag that started at `from` may be dropped at `to`; the drop.
    DropCheck CanDrop;
    DropAction Dropped;
    // The drag in progress: where it started; (0, -1) when none.
    QPoint dragSource() const { return m_from; }
    // What the drag events do, callable without a drag: `to` accepts the drop
    // of `from` / the drop happens. Both false/nothing outside the table cells.
    bool AcceptsDrop(QPoint from, QPoint to) const;
    bool DropAt(QPoint from, QPoint to);
    // The layout cell under a viewport position; (-1, -1) for a header or nothing.
    QPoint CellAt(const QPoint& viewportPos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QTableWidgetItem* itemAtCell(int row, int column) const;
    void watchParent();
    SeatGridLayout m_layout;
    QPoint m_from{0, -1};
};
