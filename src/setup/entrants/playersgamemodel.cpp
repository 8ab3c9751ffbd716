/*
 * Presents PlayerPaymentRow values as a table. It has two name columns, whose order
 * m_forenameFirst swaps, then the buy-in and six token columns. Only the payment columns can be
 * edited: setData writes through cell into the row's texts and then emits paymentEdited.
 * headerData supplies a two-row horizontal header (TwoRowHeader::TopTitleRole over the coin
 * captions) and a 1-based row number on the vertical header.
 */
#include "setup/entrants/playersgamemodel.h"

#include "setup/widgets/tworowheader.h"

PlayersGameModel::PlayersGameModel(QObject* parent) : QAbstractTableModel(parent) {}

void PlayersGameModel::setRows(QList<PlayerPaymentRow> rows)
{
    // A full reset, because the row count and every cell may change at once.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PlayersGameModel::setForenameFirst(bool forenameFirst)
{
    m_forenameFirst = forenameFirst;
    // Every caption may swap, but among the cells only the two name columns change, so dataChanged
    // covers just cFirst to cSecond.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, cCount - 1);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, cFirst), index(rowCount() - 1, cSecond));
}

void PlayersGameModel::setCoinCaptions(const QStringList& captions)
{
    m_coins = captions;
    // Pads the list to three captions so that each token group has a caption slot, even when fewer
    // captions are given.
    while (m_coins.size() < 3)
        m_coins << QString();
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, cCount - 1);
}

void PlayersGameModel::setTitles(const QString& nameTitle, const QString& forenameTitle, const QString& cashTitle,
                                 const QString& coinTitle)
{
    m_nameTitle = nameTitle;
    m_forenameTitle = forenameTitle;
    m_cashTitle = cashTitle;
    m_coinTitle = coinTitle;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, cCount - 1);
}

int PlayersGameModel::idAt(int row) const
{
    // Returns -1 for a row outside the list, so a stale or invalid row never yields an id.
    return row >= 0 && row < m_rows.size() ? m_rows[row].playerId : -1;
}

int PlayersGameModel::rowOf(int playerId) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].playerId == playerId)
            return r;
    return -1;
}

// Takes the model as a parameter, so the row count and the indexes come from whichever model the
// view shows. With cCash = 2 and cCount = 9, column 4 moves to 5. Column 8 on the last of 3 rows
// wraps to row 0, column 2. A name column moves to its own row's buy-in.
QModelIndex PlayersGameModel::nextPaymentCell(const QAbstractItemModel* model, const QModelIndex& current)
{
    if (!current.isValid() || model->rowCount() == 0)
        return {};
    const int column = current.column();
    if (column >= cCash && column < cCount - 1)
        return model->index(current.row(), column + 1);
    const int next = column == cCount - 1 ? (current.row() + 1) % model->rowCount() : current.row();
    return model->index(next, cCash);
}

int PlayersGameModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PlayersGameModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cCount;
}

// Returns a pointer into m_rows for the buy-in and token columns. It returns null for the name
// columns, which makes setData refuse them. The caller must pass a row inside the list.
QString* PlayersGameModel::cell(int row, int column)
{
    PlayerPaymentRow& r = m_rows[row];
    if (column == cCash)
        return &r.buyIn;
    if (column >= cCoin1 && column < cCount)
        return &r.coins[column - cCoin1];
    return nullptr;
}

QVariant PlayersGameModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const PlayerPaymentRow& r = m_rows[index.row()];
    // Every column from the buy-in on is right-aligned, including the empty ones.
    if (role == Qt::TextAlignmentRole && index.column() >= cCash)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case cFirst: return m_forenameFirst ? r.preName : r.name;
    case cSecond: return m_forenameFirst ? r.name : r.preName;
    case cCash: return r.buyIn;
    // Columns cCoin1 to cCount-1 map to coins[0] to coins[5].
    default: return r.coins[index.column() - cCoin1];
    }
}

bool PlayersGameModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    QString* target = cell(index.row(), index.column());
    if (!target)
        return false;
    *target = value.toString();
    // The cell's own dataChanged goes out first. paymentEdited then tells listeners that the
    // payment texts differ from what was loaded.
    Q_EMIT dataChanged(index, index);
    Q_EMIT paymentEdited();
    return true;
}

QVariant PlayersGameModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Both title rows, for assistive technology: "+ Jetons 5".
    if (role == Qt::AccessibleTextRole && section >= cCoin1 && section < cCount) {
        const QString top = headerData(section, orientation, TwoRowHeader::TopTitleRole).toString();
        const QString sign = section - cCoin1 < 3 ? QStringLiteral("+") : QStringLiteral("-");
        const QString title = headerData(section, orientation, Qt::DisplayRole).toString();
        // The top row shows the sign over the first and third column of each token group and the
        // coin title over the middle one. A sign in the top row is therefore replaced by
        // m_coinTitle, so every token column reads sign, coin title, caption.
        return QStringList{sign, top == sign ? m_coinTitle : top, title}.join(QLatin1Char(' '));
    }
    if (role == TwoRowHeader::TopTitleRole) {
        if (section >= cCoin1 && section < cCount) {
            // Within each group of three, index 1 carries the coin title, and the others show "+"
            // for CoinIn and "-" for CoinOut.
            const int i = (section - cCoin1) % 3;
            if (i == 1)
                return m_coinTitle;
            return section - cCoin1 < 3 ? QStringLiteral("+") : QStringLiteral("-");
        }
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case cFirst: return m_forenameFirst ? m_forenameTitle : m_nameTitle;
    case cSecond: return m_forenameFirst ? m_nameTitle : m_forenameTitle;
    case cCash: return m_cashTitle;
    // Token column 3 + i takes caption i % 3, so CoinIn_2 and CoinOut_2 share one caption.
    default: return m_coins.value((section - cCoin1) % 3);
    }
}

Qt::ItemFlags PlayersGameModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The names can be neither edited nor selected.
    if (index.column() < cCash)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
