/*
 * Presents a QTableView to assistive technology as the user sees it. The factory answers a table
 * view and its viewport with a GridAccessible, which numbers its children row by row: row 0 holds
 * the corner and the column headers, and the first place of every later row holds that row's
 * header. Only shown columns are counted. Children are GridItem objects made on demand, registered
 * with QAccessible and cached by kind, row and column until the shape of the model changes. An
 * update handler runs ahead of the one installed before it and turns the view's own child numbers
 * in events into these numbers. install registers both the factory and the handler once.
 */
#include "gridaccessibility.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

namespace {

// Declared ahead because the cell's header and column methods look the table up through table()
// and cast it.
class GridAccessible;

// One child of a table: the corner, a header cell or a cell.
class GridItem : public QAccessibleInterface, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    // Corner is the first place of row 0. The header kinds carry their logical section, and Cell
    // carries a model index.
    enum Kind { Corner, ColumnHeader, RowHeader, Cell };

    // For a row header the section is the row, for every other kind the column; the corner is
    // given -1 and keeps it.
    GridItem(QTableView* view, Kind kind, int row, int column)
        : m_view(view), m_kind(kind), m_section(kind == RowHeader ? row : column)
    {
        // A cell keeps a persistent index so that it follows its data; without a model the index
        // stays invalid and isValid is false.
        if (kind == Cell && view->model())
            m_index = view->model()->index(row, column, view->rootIndex());
    }

    Kind kind() const { return m_kind; }
    QTableView* view() const { return m_view; }
    int section() const { return m_section; }
    QModelIndex index() const { return m_index; }

    // A header or the corner stays valid as long as the view lives; a cell also needs its
    // persistent index, which becomes invalid when its row or column is removed.
    bool isValid() const override { return m_view && (m_kind != Cell || m_index.isValid()); }
    // The item has no QObject of its own and is reached only through the table's interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table() ? table()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    // Items are leaves; the table answers for every place.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The corner has no header role, so it reports itself as a plain pane.
    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Corner: return QAccessible::Pane;
        case ColumnHeader: return QAccessible::ColumnHeader;
        case RowHeader: return QAccessible::RowHeader;
        case Cell: break;
        }
        return QAccessible::Cell;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || !m_view->model())
            return QString();
        const QAbstractItemModel* model = m_view->model();
        if (m_kind == Cell) {
            if (t == QAccessible::Name) {
                // A model's AccessibleTextRole takes precedence; otherwise the cell is read as it
                // is displayed.
                const QString given = m_index.data(Qt::AccessibleTextRole).toString();
                return given.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : given;
            }
            if (t == QAccessible::Description)
                return m_index.data(Qt::AccessibleDescriptionRole).toString();
            return QString();
        }
        // The corner has no text, and headers report only a name.
        if (m_kind == Corner || t != QAccessible::Name)
            return QString();
        const Qt::Orientation o = m_kind == ColumnHeader ? Qt::Horizontal : Qt::Vertical;
        const QString given = model->headerData(m_section, o, Qt::AccessibleTextRole).toString();
        return given.isEmpty() ? model->headerData(m_section, o, Qt::DisplayRole).toString() : given;
    }

    void setText(QAccessible::Text, const QString& text) override
    {
        // Only an editable cell takes text, and the text goes to the model with setData's default
        // edit role.
        if (m_kind == Cell && isValid() && (m_index.flags() & Qt::ItemIsEditable))
            m_view->model()->setData(m_index, text);
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        QTableView* v = m_view;
        switch (m_kind) {
        case Cell: {
            // visualRect is in viewport coordinates: the viewport's offset inside the view is
            // added first, then the view's position on screen.
            QRect r = v->visualRect(m_index);
            // visualRect gives a null rect for an index it does not place, and then the cell
            // reports no rect.
            if (r.isNull())
                return QRect();
            r.translate(v->viewport()->mapTo(v, QPoint(0, 0)));
            r.translate(v->mapToGlobal(QPoint(0, 0)));
            return r;
        }
        case ColumnHeader: {
            const QHeaderView* h = v->horizontalHeader();
            // sectionViewportPosition allows for scrolling, so a section scrolled out of sight
            // gets a rect outside the header.
            const QRect r(h->sectionViewportPosition(m_section), 0, h->sectionSize(m_section), h->height());
            return r.translated(h->mapToGlobal(QPoint(0, 0)));
        }
        case RowHeader: {
            const QHeaderView* h = v->verticalHeader();
            const QRect r(0, h->sectionViewportPosition(m_section), h->width(), h->sectionSize(m_section));
            return r.translated(h->mapToGlobal(QPoint(0, 0)));
        }
        case Corner: break;
        }
        // The corner sits above the row header. Example: with a column header 24 high and a row
        // header 40 wide, it is 40 by 24 and starts 24 pixels above the row header's top.
        const QHeaderView* top = v->horizontalHeader();
        const QHeaderView* side = v->verticalHeader();
        // With either header hidden there is no corner area.
        if (top->isHidden() || side->isHidden())
            return QRect();
        return QRect(side->mapToGlobal(QPoint(0, -top->height())), QSize(side->width(), top->height()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        QTableView* v = m_view;
        // The view's area on screen: an item outside it, or in a view that is not visible, is
        // reported invisible.
        QRect shown = v->rect();
        shown.translate(v->mapToGlobal(QPoint(0, 0)));
        if (!v->isVisible() || !shown.intersects(rect()))
            st.invisible = true;
        // A header is also invisible when its header view or its own section is hidden.
        if (m_kind == ColumnHeader && (v->horizontalHeader()->isHidden() || v->isColumnHidden(m_section)))
            st.invisible = true;
        if (m_kind == RowHeader && (v->verticalHeader()->isHidden() || v->isRowHidden(m_section)))
            st.invisible = true;
        // The selection, check and edit states below concern cells only.
        if (m_kind != Cell)
            return st;
        const QItemSelectionModel* selection = v->selectionModel();
        if (selection && selection->isSelected(m_index))
            st.selected = true;
        // The selection model's current index marks the focused cell, whether or not the view
        // itself has focus.
        if (selection && selection->currentIndex() == m_index)
            st.focused = true;
        const QVariant check = m_index.data(Qt::CheckStateRole);
        // A missing check value converts to 0, which is Qt::Unchecked, so such a cell is not
        // checked.
        if (check.toInt() == Qt::Checked)
            st.checked = true;
        const Qt::ItemFlags flags = m_index.flags();
        // Checkable needs both the flag and a check value, so a flagged cell without a check state
        // is not offered as checkable.
        if ((flags & Qt::ItemIsUserCheckable) && check.isValid())
            st.checkable = true;
        // Selectable cells are also focusable, and the view's selection mode adds the multi or
        // extended selection state.
        if (flags & Qt::ItemIsSelectable) {
            st.selectable = true;
            st.focusable = true;
            if (v->selectionMode() == QAbstractItemView::MultiSelection)
                st.multiSelectable = true;
            if (v->selectionMode() == QAbstractItemView::ExtendedSelection)
                st.extSelectable = true;
        }
        if (flags & Qt::ItemIsEditable)
            st.editable = true;
        return st;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Only cells offer the table-cell and action interfaces; headers and the corner answer as
        // plain items.
        if (m_kind != Cell)
            return nullptr;
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        // The cell's own index is tested, so a cell counts as selected only when that index is in
        // the selection.
        return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override { return isValid() ? m_index.row() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The table is looked up from the view on each call, so an item never keeps a pointer to it.
    QAccessibleInterface* table() const override { return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr; }

    // QAccessibleActionInterface: the toggle action selects or unselects the cell.
    QStringList actionNames() const override { return {toggleAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        // Only the toggle action on a valid cell of a view with a selection model does anything.
        if (name != toggleAction() || !isValid() || !m_view->selectionModel())
            return;
        const QAbstractItemView::SelectionMode mode = m_view->selectionMode();
        if (mode == QAbstractItemView::NoSelection)
            return;
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::NoUpdate;
        // Selection follows the view's behaviour: in a SelectRows view a cell toggles its whole
        // row, and in a SelectColumns view its whole column.
        if (m_view->selectionBehavior() == QAbstractItemView::SelectRows)
            how |= QItemSelectionModel::Rows;
        else if (m_view->selectionBehavior() == QAbstractItemView::SelectColumns)
            how |= QItemSelectionModel::Columns;
        // A selected cell is deselected in any mode; in SingleSelection, selecting a cell first
        // clears the rest of the selection.
        if (isSelected()) {
            m_view->selectionModel()->select(m_index, how | QItemSelectionModel::Deselect);
            return;
        }
        if (mode == QAbstractItemView::SingleSelection)
            m_view->clearSelection();
        m_view->selectionModel()->select(m_index, how | QItemSelectionModel::Select);
    }

private:
    // QPointer becomes null when the view is destroyed, which makes every item invalid instead of
    // leaving it pointing at a deleted view.
    QPointer<QTableView> m_view;
    Kind m_kind;
    int m_section; // the logical row (row header) or column (column header, cell)
    // Persistent, so that it tracks the model's moves of rows and columns; only cells use it.
    QPersistentModelIndex m_index;
};

// The interface of one table view. Child numbers and the row and column arguments of the table
// interface count shown columns only, while rows are all model rows under the root.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // Unregisters every cached item together with the table.
    ~GridAccessible() override { forgetChildren(); }

    // The widget is always the view that was given to the constructor, so the static cast holds.
    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }

    // The logical columns the user sees, left to right.
    QList<int> shownColumns() const
    {
        // Example: five columns with column 2 hidden give 0, 1, 3, 4.
        QList<int> out;
        if (!model())
            return out;
        const int n = model()->columnCount(view()->rootIndex());
        for (int c = 0; c < n; ++c)
            if (!view()->isColumnHidden(c))
                out << c;
        return out;
    }
    // Counts all model rows under the root, hidden rows included.
    int rows() const { return model() ? model()->rowCount(view()->rootIndex()) : 0; }

    // Child numbers: row 0 is the corner and the column headers, the first
    // place of every further row its row header.
    int childNumber(int row, int place) const { return row * (int(shownColumns().size()) + 1) + place; }
    // Example with shown columns 0, 1, 3, so 4 places a row: the cell at row 2, column 3 is place
    // 3 of row 3, giving 3 * 4 + 3 = 15.
    int cellNumber(int logicalRow, int logicalColumn) const
    {
        const QList<int> shown = shownColumns();
        qsizetype place = shown.indexOf(logicalColumn);
        if (place < 0) // a hidden column: its row's first shown cell
            place = shown.isEmpty() ? -1 : 0;
        // Only a table with no shown columns gives -1.
        if (place < 0)
            return -1;
        return (logicalRow + 1) * (int(shown.size()) + 1) + int(place) + 1;
    }

    // The child that the view's own number (counted over all columns) means.
    int childFromViewNumber(int number) const
    {
        if (!model() || number < 0)
            return -1;
        // The view's numbers count every column plus one header place per row. Example with 5
        // columns: number 14 is row 2, place 2, which is the cell at model row 1, column 1.
        const int all = model()->columnCount(view()->rootIndex()) + 1;
        const int row = number / all;
        const int place = number % all;
        // Row 0 holds the corner and the column headers; the header of a hidden column gives -1.
        if (row == 0) {
            if (place == 0)
                return 0;
            const qsizetype at = shownColumns().indexOf(place - 1);
            return at < 0 ? -1 : int(at) + 1;
        }
        // A row header keeps its row; only the width of the row changes.
        if (place == 0)
            return childNumber(row, 0);
        return cellNumber(row - 1, place - 1);
    }

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Adds the table interface and leaves every other kind to the widget's own implementation.
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // A table without a name of its own or a label is named by the caption
    // of the group box around it, else by its window's title.
    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !s.isEmpty())
            return s;
        // The search stops at the first group box with a caption or at the window, and the '&'
        // mnemonic marker is dropped from a group caption.
        for (QWidget* w = view()->parentWidget(); w; w = w->parentWidget()) {
            if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty())
                return group->title().remove(QLatin1Char('&'));
            if (w->isWindow())
                return w->windowTitle();
        }
        return s;
    }

    QAccessible::State state() const override
    {
        // The widget's own state, plus the multi or extended selection state taken from the view's
        // selection mode.
        QAccessible::State st = QAccessibleWidget::state();
        if (view()->selectionMode() == QAbstractItemView::MultiSelection)
            st.multiSelectable = true;
        if (view()->selectionMode() == QAbstractItemView::ExtendedSelection)
            st.extSelectable = true;
        return st;
    }

    int childCount() const override
    {
        if (!model())
            return 0;
        // One extra row holds the headers and one extra place per row holds its header. Example:
        // 10 rows and 3 shown columns give 11 * 4 = 44 children.
        return (rows() + 1) * (int(shownColumns().size()) + 1);
    }

    QAccessibleInterface* child(int number) const override
    {
        // A number outside the table gives no child.
        if (number < 0 || number >= childCount())
            return nullptr;
        const QList<int> shown = shownColumns();
        const int width = int(shown.size()) + 1;
        // Example with shown columns 0 and 2, so 3 places a row: number 4 is row 1, place 1, the
        // cell at model row 0, column 0; number 3 is the header of model row 0.
        const int row = number / width;
        const int place = number % width;
        if (row == 0)
            return place == 0 ? item(GridItem::Corner, -1, -1) : item(GridItem::ColumnHeader, -1, shown.at(place - 1));
        if (place == 0)
            return item(GridItem::RowHeader, row - 1, -1);
        return item(GridItem::Cell, row - 1, shown.at(place - 1));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only a valid item of this very view has a number; the dynamic_cast turns away interfaces
        // of any other kind.
        const auto* it = dynamic_cast<const GridItem*>(child);
        if (!it || !it->isValid() || it->view() != view())
            return -1;
        switch (it->kind()) {
        case GridItem::Corner: return 0;
        case GridItem::ColumnHeader: {
            // A column header whose column is now hidden has no number.
            const qsizetype at = shownColumns().indexOf(it->section());
            return at < 0 ? -1 : int(at) + 1;
        }
        case GridItem::RowHeader: return childNumber(it->section() + 1, 0);
        case GridItem::Cell: break;
        }
        // A cell in a hidden column has no number; without this test cellNumber would give its
        // row's first shown cell.
        if (view()->isColumnHidden(it->index().column()))
            return -1;
        return cellNumber(it->index().row(), it->index().column());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // indexAt wants viewport coordinates, so the global point is made relative to the view and
        // then shifted by the viewport's offset.
        const QPoint offset = view()->viewport()->mapTo(view(), QPoint(0, 0));
        const QModelIndex index = view()->indexAt(view()->mapFromGlobal(QPoint(x, y) - offset));
        // A point with no model index under it gives no child.
        return index.isValid() ? child(cellNumber(index.row(), index.column())) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        // The view's current index is the focused child, taken from the same cache as any other
        // child.
        return current.isValid() ? child(cellNumber(current.row(), current.column())) : nullptr;
    }

    // QAccessibleTableInterface: rows and columns as the user sees them.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The column counts shown columns only: with column 1 hidden, column 1 here means model column
    // 2.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QList<int> shown = shownColumns();
        if (row < 0 || row >= rows() || column < 0 || column >= shown.size())
            return nullptr;
        return item(GridItem::Cell, row, shown.at(column));
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> out;
        if (!view()->selectionModel())
            return out;
        // Selected indexes in hidden columns are left out, which matches the numbering by shown
        // columns.
        for (const QModelIndex& i : view()->selectionModel()->selectedIndexes())
            if (!view()->isColumnHidden(i.column()))
                out << item(GridItem::Cell, i.row(), i.column());
        return out;
    }
    QString columnDescription(int column) const override
    {
        const QList<int> shown = shownColumns();
        if (column < 0 || column >= shown.size())
            return QString();
        // The description of a column is the display header text of the shown column at that
        // place.
        return model()->headerData(shown.at(column), Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override
    {
        return model() && row >= 0 && row < rows() ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return int(shownColumns().size()); }
    int rowCount() const override { return rows(); }
    // Lists the places among shown columns whose whole column is selected.
    QList<int> selectedColumns() const override
    {
        QList<int> out;
        const QList<int> shown = shownColumns();
        for (int c = 0; c < shown.size(); ++c)
            if (isColumnSelected(c))
                out << c;
        return out;
    }
    QList<int> selectedRows() const override
    {
        QList<int> out;
        if (!view()->selectionModel())
            return out;
        // selectedRows gives only the rows selected in every column, in no promised order, hence
        // the sort.
        for (const QModelIndex& i : view()->selectionModel()->selectedRows())
            out << i.row();
        std::sort(out.begin(), out.end());
        return out;
    }
    bool isColumnSelected(int column) const override
    {
        const QList<int> shown = shownColumns();
        return view()->selectionModel() && column >= 0 && column < shown.size() &&
               view()->selectionModel()->isColumnSelected(shown.at(column), view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    // Each of the four calls goes through selectLine, a row with column -1 or a column with row
    // -1.
    bool selectRow(int row) override { return selectLine(row, -1, true); }
    bool selectColumn(int column) override { return selectLine(-1, column, true); }
    bool unselectRow(int row) override { return selectLine(row, -1, false); }
    bool unselectColumn(int column) override { return selectLine(-1, column, false); }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Cells keep their model index; rows and columns that come or go renumber them all.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetChildren();
    }

private:
    // One row (column < 0) or one shown column (row < 0) selected or unselected,
    // as the view's selection mode and behaviour allow.
    bool selectLine(int row, int column, bool select)
    {
        QItemSelectionModel* selection = view()->selectionModel();
        // Refused without a selection model, in NoSelection mode, or for a row or shown column out
        // of range.
        if (!selection || view()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        const bool isRow = column < 0;
        const QList<int> shown = shownColumns();
        if ((isRow && (row < 0 || row >= rows())) || (!isRow && (column >= shown.size() || shown.isEmpty())))
            return false;
        const QAbstractItemView::SelectionBehavior behaviour = view()->selectionBehavior();
        // A view that selects whole columns cannot select a single row, and the reverse.
        if ((isRow && behaviour == QAbstractItemView::SelectColumns) ||
            (!isRow && behaviour == QAbstractItemView::SelectRows))
            return false;
        // One index on the line is enough, because the Rows or Columns flag widens it to the whole
        // line.
        const QModelIndex index =
            isRow ? model()->index(row, shown.first(), view()->rootIndex())
                  : model()->index(0, shown.at(column), view()->rootIndex());
        if (!index.isValid())
            return false;
        const QItemSelectionModel::SelectionFlags line = isRow ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
        // Unselecting is allowed in every selection mode that selects at all.
        if (!select) {
            selection->select(index, QItemSelectionModel::Deselect | line);
            return true;
        }
        if (view()->selectionMode() == QAbstractItemView::SingleSelection) {
            // SingleSelection holds one item, so a line is selected only when it is one item.
            // Example: a row under SelectRows, or any row of a table with one shown column.
            const bool wholeLine = isRow ? behaviour == QAbstractItemView::SelectRows || shown.size() == 1
                                         : behaviour == QAbstractItemView::SelectColumns || rows() == 1;
            if (!wholeLine)
                return false;
            view()->clearSelection();
        }
        selection->select(index, QItemSelectionModel::Select | line);
        return true;
    }

    QAccessibleInterface* item(GridItem::Kind kind, int row, int column) const
    {
        // The kind sits in the top two bits, and row + 1 and column + 1 below it, so -1 packs as
        // 0. Example: a cell at row 2, column 4 gives (3 << 62) | (3 << 31) | 5.
        const quint64 key = (quint64(kind) << 62) | (quint64(quint32(row + 1)) << 31) | quint64(quint32(column + 1));
        if (const auto found = m_children.constFind(key); found != m_children.constEnd()) {
            // A cached item is reused only while it is valid and, for a cell, still at the same
            // row and column; a persistent index moved with its data makes the entry stale.
            auto* known = static_cast<GridItem*>(QAccessible::accessibleInterface(found.value()));
            if (known && known->isValid() &&
                (kind != GridItem::Cell || (known->index().row() == row && known->index().column() == column)))
                return known;
            // A stale item is unregistered and replaced, so a key never maps to a deleted
            // interface.
            QAccessible::deleteAccessibleInterface(found.value());
            m_children.remove(key);
        }
        auto* made = new GridItem(view(), kind, row, column);
        // Registering hands the item to QAccessible; only its id is kept.
        m_children.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void forgetChildren()
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
        m_children.clear();
    }

    // mutable because the const child lookups fill the cache.
    mutable QHash<quint64, QAccessible::Id> m_children;
};

// The header of a cell's column is place column + 1 of row 0; a cell in a hidden column has none.
QList<QAccessibleInterface*> GridItem::columnHeaderCells() const
{
    auto* grid = dynamic_cast<GridAccessible*>(table());
    if (!grid || m_kind != Cell || !isValid())
        return {};
    const qsizetype at = grid->shownColumns().indexOf(m_index.column());
    if (at < 0)
        return {};
    return {grid->child(int(at) + 1)};
}

// The row header is the first place of the cell's row, one row below its model row because of the
// header row.
QList<QAccessibleInterface*> GridItem::rowHeaderCells() const
{
    auto* grid = dynamic_cast<GridAccessible*>(table());
    if (!grid || m_kind != Cell || !isValid())
        return {};
    return {grid->child(grid->childNumber(m_index.row() + 1, 0))};
}

// For a cell, the place of its column among shown columns, or -1 when that column is hidden; for
// the other kinds the section is looked up the same way.
int GridItem::columnIndex() const
{
    auto* grid = dynamic_cast<GridAccessible*>(table());
    if (!grid || !isValid())
        return -1;
    return int(grid->shownColumns().indexOf(m_kind == Cell ? m_index.column() : m_section));
}

// Qt asks the factory with each class name up an object's hierarchy, so subclasses of QTableView
// also reach the QTableView test.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QTableView"))
        if (auto* view = qobject_cast<QTableView*>(object))
            return new GridAccessible(view);
    // Qt describes an item view's viewport by its view too.
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String("qt_scrollarea_viewport"))
        if (auto* view = qobject_cast<QTableView*>(static_cast<QWidget*>(object)->parentWidget()))
            return new GridAccessible(view);
    return nullptr;
}

// The update handler installed before renumber, or null when there was none.
QAccessible::UpdateHandler s_platformHandler = nullptr;

// Puts the view's own child number into ours, then lets the event go on as it
// would have without us.
void renumber(QAccessibleEvent* event)
{
    // Only events about a child of a table view whose interface is a GridAccessible are
    // renumbered.
    if (event->child() >= 0 && event->object())
        if (auto* view = qobject_cast<QTableView*>(event->object()))
            if (auto* grid = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(view)))
                event->setChild(grid->childFromViewNumber(event->child()));
    if (s_platformHandler) {
        s_platformHandler(event);
        return;
    }
    // No handler before ours: the platform gets the event from Qt itself.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

}

void GridAccessibility::install()
{
    // The static initializer runs once, so repeated calls add neither a second factory nor a
    // handler that would call itself.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        s_platformHandler = QAccessible::installUpdateHandler(renumber);
        return true;
    }();
    Q_UNUSED(installed);
}
