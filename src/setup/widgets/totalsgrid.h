#pragma once
// The read-only totals under a payments list: fixed rows of cells, the first
// column left-aligned (its caption), the others right-aligned numbers; no
// headers, no selection, no scrolling.
#include <QList>
#include <QTableWidget>

class TotalsGrid : public QTableWidget {
    Q_OBJECT
public:
    TotalsGrid(int rows, const QList<int>& widths, QWidget* parent = nullptr);
};
