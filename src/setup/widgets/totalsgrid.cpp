#include "setup/widgets/totalsgrid.h"

#include <QHeaderView>

TotalsGrid::TotalsGrid(int rows, const QList<int>& widths, QWidget* parent)
    : QTableWidget(rows, int(widths.size()), parent)
{
    constexpr int rowHeight = 20;
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    // Each row is 20 pixels high, plus 4 pixels for the whole table: 3 rows give a fixed height of
    // 64.
    setFixedHeight(rows * rowHeight + 4);
    for (int c = 0; c < widths.size(); ++c) {
        setColumnWidth(c, widths[c]);
        for (int r = 0; r < rows; ++r) {
            // Every cell gets an item at once, so callers can set texts later without creating
            // items.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(c == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter));
            setItem(r, c, item);
        }
    }
}
