/*
 * Holds the rows of one list as LayoutEntry values, each an id and a text: the display role gives
 * the text, IdRole gives the id. setEntries replaces all rows in one reset, while insertAtTop and
 * removeEntry change a single row with insert and remove notifications. Rows become draggable only
 * once a view has been set; mimeData passes that view, the dragged indexes and a row-to-id lookup
 * to RowsDragObject.
 */
#include "setup/entrants/layoutlistmodel.h"

#include "core/stringsdragobject.h"
#include "setup/widgets/rowsdrag.h"

LayoutListModel::LayoutListModel(QObject* parent) : QAbstractListModel(parent) {}

void LayoutListModel::setEntries(QList<LayoutEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

QList<int> LayoutListModel::ids() const
{
    QList<int> out;
    for (const LayoutEntry& e : m_entries)
        out << e.id;
    return out;
}

void LayoutListModel::insertAtTop(const LayoutEntry& entry)
{
    beginInsertRows({}, 0, 0);
    m_entries.prepend(entry);
    endInsertRows();
}

void LayoutListModel::removeEntry(int row)
{
    // An out-of-range row is ignored, with no notification.
    if (row < 0 || row >= m_entries.size())
        return;
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    endRemoveRows();
}

int LayoutListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant LayoutListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_entries[index.row()].text;
    if (role == IdRole)
        return m_entries[index.row()].id;
    return {};
}

Qt::ItemFlags LayoutListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_view)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList LayoutListModel::mimeTypes() const
{
    return {TStringsDragObject::MimeType};
}

QMimeData* LayoutListModel::mimeData(const QModelIndexList& indexes) const
{
    return RowsDragObject(m_view, indexes, [this](int row) { return m_entries[row].id; });
}
