/*
 * Turns a one-column tree widget into a flat, read-only catalogue list: Fill rebuilds it from
 * CatalogueItem values, the id lookups read each item's IdRole, and a drag first calls OnStartDrag
 * and then hands out the selected ids through a TStringsDragObject.
 */
#include "setup/catalogues/cataloguelistview.h"

#include "core/stringsdragobject.h"

#include <QHeaderView>

CatalogueListView::CatalogueListView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setRootIsDecorated(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DragOnly);
    header()->setSectionsClickable(true);
    header()->setDefaultAlignment(Qt::AlignCenter);
    header()->setStretchLastSection(true);
}

void CatalogueListView::Fill(const QList<CatalogueItem>& items, int focusId)
{
    // Signals stay blocked while the list is rebuilt and focused, so currentItemChanged listeners
    // see none of the intermediate changes.
    const QSignalBlocker block(this);
    clear();
    QTreeWidgetItem* focus = nullptr;
    for (const CatalogueItem& i : items) {
        auto* node = new QTreeWidgetItem(this);
        node->setData(0, IdRole, i.id);
        // A NULL value is shown as an empty cell.
        node->setText(0, i.value.isNull() ? QString() : i.value.toString());
        node->setTextAlignment(0, Qt::AlignCenter);
        // With duplicate ids the last matching item gets the focus; with no match nothing is
        // focused.
        if (i.id == focusId)
            focus = node;
    }
    if (focus) {
        setCurrentItem(focus);
        focus->setSelected(true);
    }
}

int CatalogueListView::IdAt(int row) const
{
    const QTreeWidgetItem* node = topLevelItem(row);
    return node ? node->data(0, IdRole).toInt() : -1;
}

int CatalogueListView::FocusedId() const
{
    const QTreeWidgetItem* node = currentItem();
    return node ? node->data(0, IdRole).toInt() : -1;
}

int CatalogueListView::NextId() const
{
    const QTreeWidgetItem* node = currentItem();
    // One past the last row makes topLevelItem return null, so IdAt yields -1; the const_cast only
    // satisfies indexOfTopLevelItem's non-const parameter.
    return node ? IdAt(indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node)) + 1) : -1;
}

int CatalogueListView::PreviousId() const
{
    const QTreeWidgetItem* node = currentItem();
    return node ? IdAt(indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node)) - 1) : -1;
}

void CatalogueListView::FocusRow(int row)
{
    if (QTreeWidgetItem* node = topLevelItem(row)) {
        setCurrentItem(node);
        node->setSelected(true);
    }
}

QStringList CatalogueListView::mimeTypes() const
{
    return {TStringsDragObject::MimeType};
}

QMimeData* CatalogueListView::mimeData(const QList<QTreeWidgetItem*>&) const
{
    auto* data = new TStringsDragObject(const_cast<CatalogueListView*>(this));
    // The items argument is ignored; the ids come from the current selection.
    data->Items() = TStringsDragObject::SelectedIds(this, 0, IdRole);
    return data;
}

void CatalogueListView::startDrag(Qt::DropActions supportedActions)
{
    // OnStartDrag runs before the base class asks mimeData for the drag's data.
    if (OnStartDrag)
        OnStartDrag();
    QTreeWidget::startDrag(supportedActions);
}
