/*
 * A four-column table whose rows are built only by InsertChip, so each row has a number, a value,
 * a hidden id and a checkable show item. SetChips replaces all rows from a loaded list and Chips
 * reads them back, with each value as text. Dropped data is checked by Accepts on enter, move and
 * drop; it needs OnDrop, and CanDrop when set, before the ids are handed to OnDrop.
 */
#include "setup/catalogues/gamechipsgrid.h"

#include "core/rscaptions.h"
#include "core/stringsdragobject.h"
#include "setup/catalogues/rscatalogues.h"

#include <QDragEnterEvent>
#include <QHeaderView>

GameChipsGrid::GameChipsGrid(QWidget* parent) : QTableWidget(0, 4, parent)
{
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing is edited in place; only the check boxes change, through their checkable items.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnHidden(colId, true);
    setColumnWidth(colNumber, 25);
    horizontalHeader()->setSectionResizeMode(colValue, QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    // Drops are delivered to the viewport, so it must accept them as well as the table.
    viewport()->setAcceptDrops(true);
    LocalizeTitles();
}

void GameChipsGrid::LocalizeTitles()
{
    setHorizontalHeaderLabels({rsNumber, rsChipValue, QStringLiteral("ID"), rsDisplay});
}

void GameChipsGrid::SetChips(const QList<GameChip>& chips)
{
    // Clearing first makes the list replace, rather than extend, the rows shown.
    setRowCount(0);
    for (const GameChip& c : chips)
        InsertChip(-1, c);
    if (rowCount() > 0)
        setCurrentCell(0, colValue);
}

int GameChipsGrid::InsertChip(int at, const GameChip& chip)
{
    // Out-of-range positions append: with three rows, at = 7 or at = -1 becomes 3.
    if (at < 0 || at > rowCount())
        at = rowCount();
    insertRow(at);
    setItem(at, colNumber, new QTableWidgetItem);
    auto* value = new QTableWidgetItem(chip.value.isNull() ? QString() : chip.value.toString());
    value->setTextAlignment(Qt::AlignCenter);
    setItem(at, colValue, value);
    setItem(at, colId, new QTableWidgetItem(QString::number(chip.id)));
    auto* show = new QTableWidgetItem;
    // The show cell is checkable but not editable, so no text can be typed into it.
    show->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    setItem(at, colShow, show);
    SetShown(at, chip.shown);
    // Every row is renumbered because an insert in the middle shifts all rows below it.
    Renumber();
    return at;
}

void GameChipsGrid::Renumber()
{
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* n = item(r, colNumber))
            n->setText(QString::number(r + 1));
}

QList<GameChip> GameChipsGrid::Chips() const
{
    QList<GameChip> chips;
    for (int r = 0; r < rowCount(); ++r)
        chips.append({IdAt(r), item(r, colValue)->text(), Shown(r)});
    return chips;
}

int GameChipsGrid::IdAt(int row) const
{
    const QTableWidgetItem* id = item(row, colId);
    return id ? id->text().toInt() : -1;
}

int GameChipsGrid::RowOf(int chipId) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (IdAt(r) == chipId)
            return r;
    return -1;
}

QList<int> GameChipsGrid::Ids() const
{
    QList<int> ids;
    for (int r = 0; r < rowCount(); ++r)
        ids << IdAt(r);
    return ids;
}

void GameChipsGrid::SetShown(int row, bool shown)
{
    if (QTableWidgetItem* show = item(row, colShow))
        show->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
}

bool GameChipsGrid::Shown(int row) const
{
    const QTableWidgetItem* show = item(row, colShow);
    return show && show->checkState() == Qt::Checked;
}

bool GameChipsGrid::Accepts(const QMimeData* data) const
{
    // Without OnDrop the grid takes no drop at all; without CanDrop any strings drag is taken.
    if (!OnDrop || !TStringsDragObject::IsStringsDrag(data))
        return false;
    return !CanDrop || CanDrop(TStringsDragObject::ItemsOf(data));
}

void GameChipsGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GameChipsGrid::dragMoveEvent(QDragMoveEvent* event)
{
    // Checking each move as well keeps the cursor showing whether the drop would be taken.
    if (Accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void GameChipsGrid::dropEvent(QDropEvent* event)
{
    if (!Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    const QStringList ids = TStringsDragObject::ItemsOf(event->mimeData());
    event->acceptProposedAction();
    OnDrop(ids);
}
