/*
 * Serves a loaded participant list to Qt views as a read-only table of forename, name and e-mail,
 * with each row's id under IdRole. setRows swaps the whole list inside a model reset, so views
 * drop their selection and read everything again. rowOf and idAt translate between ids and row
 * positions. Header titles are kept apart from the rows, and dragged rows leave as their ids.
 */
#include "setup/participants/participantmodel.h"

#include "core/stringsdragobject.h"
#include "setup/widgets/rowsdrag.h"

ParticipantModel::ParticipantModel(QObject* parent) : QAbstractTableModel(parent) {}

void ParticipantModel::setRows(QList<ParticipantRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ParticipantModel::rowOf(int id) const
{
    // A linear search; if an id were listed twice, the first row would win.
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].id == id)
            return r;
    return -1;
}

int ParticipantModel::idAt(int row) const
{
    // Rows out of range, including -1, give -1, the same answer rowOf gives for an id that is not
    // listed.
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : -1;
}

void ParticipantModel::setHeaders(const QStringList& titles)
{
    m_headers = titles;
    // Every column's title is announced as changed, so views repaint the whole header.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, cCount - 1);
}

int ParticipantModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ParticipantModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cCount;
}

QVariant ParticipantModel::data(const QModelIndex& index, int role) const
{
    // Guards against an index that outlived a setRows call which shortened the list.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ParticipantRow& r = m_rows[index.row()];
    if (role == IdRole)
        return r.id;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case cForename: return r.preName;
    case cName: return r.name;
    case cEmail: return r.email;
    default: return {};
    }
}

QVariant ParticipantModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ParticipantModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList ParticipantModel::mimeTypes() const
{
    return {TStringsDragObject::MimeType};
}

QMimeData* ParticipantModel::mimeData(const QModelIndexList& indexes) const
{
    // The drag object gets the dragged indexes and a callback that turns each row into its
    // participant id.
    return RowsDragObject(nullptr, indexes, [this](int row) { return idAt(row); });
}
