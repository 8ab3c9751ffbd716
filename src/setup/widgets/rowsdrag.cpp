/*
 * Collects the distinct valid rows of the indexes, sorts them ascending, and appends idAt of each
 * row to the items of a new drag object owned by control.
 */
#include "setup/widgets/rowsdrag.h"

#include "core/stringsdragobject.h"

#include <algorithm>

QMimeData* RowsDragObject(QWidget* control, const QModelIndexList& indexes, const std::function<int(int row)>& idAt)
{
    QList<int> rows;
    for (const QModelIndex& i : indexes)
        if (i.isValid() && !rows.contains(i.row()))
            rows << i.row();
    std::sort(rows.begin(), rows.end());
    auto* drag = new TStringsDragObject(control);
    for (int r : rows)
        drag->Items() << QString::number(idAt(r));
    return drag;
}
