/*
 * Holds the dealer rows in a QList and shows them through the Qt table model interface. Only the
 * salary column can be edited, and each edit emits salaryEdited so the page can update its total.
 * Single-row changes use the matching begin/end insert and remove calls, while setRows and
 * sortByColumn reset the whole model.
 */
#include "setup/entrants/dealersgamemodel.h"

#include "core/money.h"

#include <algorithm>

DealersGameModel::DealersGameModel(QObject* parent) : QAbstractTableModel(parent) {}

void DealersGameModel::setRows(QList<DealerRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void DealersGameModel::insertDealer(int row, const DealerRow& dealer)
{
    // Out-of-range positions are clamped: with 3 rows, row 9 appends at 3 and row -1 inserts at 0.
    row = std::clamp(row, 0, int(m_rows.size()));
    beginInsertRows({}, row, row);
    m_rows.insert(row, dealer);
    endInsertRows();
}

void DealersGameModel::removeDealer(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

// Linear search by dealer id; it returns -1 when the dealer is not listed.
int DealersGameModel::rowOf(int dealerId) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].dealerId == dealerId)
            return r;
    return -1;
}

int DealersGameModel::idAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].dealerId : -1;
}

void DealersGameModel::sortByColumn(int column)
{
    if (column < 0 || column >= cCount)
        return;
    beginResetModel();
    // stable_sort keeps equal rows in their present order, so sorting by name after forename keeps
    // equal names in forename order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [column](const DealerRow& a, const DealerRow& b) {
        if (column == cSalary) {
            bool okA = false, okB = false;
            const qint64 x = Money::parse(a.salary, &okA), y = Money::parse(b.salary, &okB);
            // Two parsable salaries compare as numbers, so 9,00 sorts before 10,00; otherwise the
            // texts themselves are compared.
            return okA && okB ? x < y : a.salary < b.salary;
        }
        const QString& x = column == cForename ? a.preName : a.name;
        const QString& y = column == cForename ? b.preName : b.name;
        // Names compare by the user's locale rather than by code points.
        return QString::localeAwareCompare(x, y) < 0;
    });
    endResetModel();
}

void DealersGameModel::setTitles(const QStringList& titles)
{
    m_titles = titles;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, cCount - 1);
}

int DealersGameModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DealersGameModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cCount;
}

QVariant DealersGameModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const DealerRow& r = m_rows[index.row()];
    if (role == Qt::TextAlignmentRole && index.column() == cSalary)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case cForename: return r.preName;
    case cName: return r.name;
    // Any column other than the two name columns shows the salary text.
    default: return r.salary;
    }
}

bool DealersGameModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only EditRole on the salary column is accepted; the text is stored unchecked and is parsed
    // only when DealerPayments saves it.
    if (!index.isValid() || role != Qt::EditRole || index.column() != cSalary || index.row() >= m_rows.size())
        return false;
    m_rows[index.row()].salary = value.toString();
    Q_EMIT dataChanged(index, index);
    Q_EMIT salaryEdited();
    return true;
}

QVariant DealersGameModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_titles.value(section);
}

Qt::ItemFlags DealersGameModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() != cSalary)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
