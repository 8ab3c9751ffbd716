/*
 * Table model for the placing rows of one tournament (place, points and win share), each held as
 * text in m_rows. Load reads the rows from Ranking in place order. Save writes them back in one
 * transaction: it reuses the existing Record_IDs by position, inserts the rest, then lets TPlayers
 * recompute rankings and places. Inserting or deleting a row renumbers the places of the later
 * rows through UpdateList. ApplyShares and ApplyPoints fill a column from computed lists and add
 * rows when needed. totalChanged is emitted wherever the share total may change.
 */
#include "pointsgrid.h"

#include "core/db.h"
#include "core/money.h"
#include "core/players.h"
#include "core/rscaptions.h"
#include "core/rsseating.h"
#include "rsscoring.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace {
// A NULL column reads as an empty string, so empty cells stay empty.
QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
}

PointsGrid::PointsGrid(QObject* parent) : QAbstractTableModel(parent) {}

QList<PointsRow> PointsGrid::read(Db& db, int idGame)
{
    QList<PointsRow> rows;
    // Same order as the Record_ID query in Save, so the row at index i is later written back to
    // stored[i].
    for (const QSqlRecord& r :
         db.rows(QStringLiteral("SELECT Place, Points, WinPercent FROM Ranking WHERE ID_Game = ? ORDER BY Place, Record_ID"),
                 {idGame}))
        rows.append({textOf(r.value(0)), textOf(r.value(1)), textOf(r.value(2))});
    return rows;
}

int PointsGrid::CountPlayers(Db& db, int idGame)
{
    const int entrants =
        db.value(QStringLiteral("SELECT COUNT(*) FROM PlayersGame WHERE ID_Game = ?"), {idGame}).toInt();
    const QVariant rebuys = db.value(QStringLiteral("SELECT ReBuyCount FROM Games WHERE ID_Game = ?"), {idGame});
    // Entries plus rebuys, e.g. 20 players with ReBuyCount 3 give 23. A NULL ReBuyCount counts as
    // 0.
    return entrants + (rebuys.isNull() ? 0 : rebuys.toInt());
}

void PointsGrid::Load(Db& db, int idGame)
{
    setRows(read(db, idGame));
}

void PointsGrid::Save(Db& db, int idGame, TPlayers& players) const
{
    // A blank cell becomes NULL. A non-integer throws a DbError naming the field and the text,
    // which ends Save before commit.
    const auto whole = [](const QString& text, const char* what) -> QVariant {
        if (text.trimmed().isEmpty())
            return QVariant();
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        if (!ok)
            throw DbError(QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(what), text));
        return v;
    };
    Transaction tx(db);
    QList<qint64> stored;
    for (const QSqlRecord& r :
         db.rows(QStringLiteral("SELECT Record_ID FROM Ranking WHERE ID_Game = ? ORDER BY Place, Record_ID"), {idGame}))
        stored.append(r.value(0).toLongLong());
    for (int i = 0; i < m_rows.size(); ++i) {
        const PointsRow& row = m_rows[i];
        const QVariant place = whole(row.place, "Place");
        if (place.isNull())
            throw DbError(QStringLiteral("Place \"\""));
        const QVariant points = whole(row.points, "Points");
        // The share is stored as the text shown, e.g. "12,50", and an empty share as NULL.
        const QVariant share = row.share.isEmpty() ? QVariant() : QVariant(row.share);
        // Rows are matched to stored records by position. Rows past the stored count become new
        // records.
        if (i < stored.size())
            db.exec(QStringLiteral("UPDATE Ranking SET ID_Game = ?, Place = ?, Points = ?, WinPercent = ? WHERE Record_ID = ?"),
                    {idGame, place, points, share, stored[i]});
        else
            db.exec(QStringLiteral("INSERT INTO Ranking (ID_Game, Place, Points, WinPercent) VALUES (?, ?, ?, ?)"),
                    {idGame, place, points, share});
    }
    // Runs before commit, so the player updates belong to the same transaction as the ranking
    // rows.
    players.UpdateRanking(int(m_rows.size()));
    players.UpdatePlaces();
    players.UpdateIDPlace();
    tx.commit();
}

void PointsGrid::setRows(const QList<PointsRow>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
    Q_EMIT totalChanged();
}

int PointsGrid::InsertRow(int row)
{
    // In an empty model the first row always gets place 1, whatever row was asked for.
    if (m_rows.isEmpty()) {
        beginInsertRows({}, 0, 0);
        m_rows.append({QStringLiteral("1"), {}, {}});
        endInsertRows();
        return 0;
    }
    // A row out of range appends a row whose place is one more than the last place.
    if (row < 0 || row >= m_rows.size()) {
        AppendNextPlace();
        return count() - 1;
    }
    // The new row takes the place of the row it pushes down; then UpdateList moves the later rows
    // up by one. E.g. places 1,2,3 with an insert at row 1 give 1,2,3,4, where the new row is "2".
    const QString place = row == 0 ? QStringLiteral("1") : m_rows[row].place;
    beginInsertRows({}, row, row);
    m_rows.insert(row, {place, {}, {}});
    endInsertRows();
    UpdateList(row + 1, count(), uoInsert);
    return row;
}

bool PointsGrid::DeleteRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    // Later rows move down by one, e.g. deleting row 1 of places 1,2,3,4 leaves 1,2,3.
    UpdateList(row, count(), uoDelete);
    Q_EMIT totalChanged();
    return true;
}

void PointsGrid::AppendNextPlace()
{
    // A non-numeric last place counts as 0, so the new row gets place 1.
    const int last = m_rows.isEmpty() ? 0 : m_rows.last().place.toInt();
    beginInsertRows({}, count(), count());
    m_rows.append({QString::number(last + 1), {}, {}});
    endInsertRows();
}

void PointsGrid::AppendRow()
{
    beginInsertRows({}, count(), count());
    // The number comes from the row count, not from existing places: with 3 rows the new row is
    // "4".
    m_rows.append({QString::number(count() + 1), {}, {}});
    endInsertRows();
}

void PointsGrid::UpdateList(int aRow, int aRowCount, TUpdateStatusOptions status)
{
    const int delta = status == uoInsert ? 1 : -1;
    // Every place from aRow up to the smaller of aRowCount and count() changes by delta.
    // dataChanged then covers the place column through the last row.
    for (int i = qMax(0, aRow); i < qMin(aRowCount, count()); ++i)
        m_rows[i].place = QString::number(m_rows[i].place.toInt() + delta);
    if (aRow < aRowCount && aRow < count())
        Q_EMIT dataChanged(index(qMax(0, aRow), colPlace), index(count() - 1, colPlace));
}

void PointsGrid::ResetWinPercent()
{
    for (PointsRow& r : m_rows)
        r.share.clear();
    changedAll();
}

void PointsGrid::ResetPoints()
{
    for (PointsRow& r : m_rows)
        r.points.clear();
    changedAll();
}

void PointsGrid::ApplyShares(const QList<qint64>& shares)
{
    for (PointsRow& r : m_rows)
        r.share.clear();
    // Rows are added until every share has one. Rows past the list end up with an empty share.
    while (count() < shares.size())
        AppendRow();
    for (int i = 0; i < shares.size(); ++i)
        m_rows[i].share = Money::format(shares[i]);
    changedAll();
}

void PointsGrid::ApplyPoints(const QList<int>& points)
{
    for (PointsRow& r : m_rows)
        r.points.clear();
    while (count() < points.size())
        AppendRow();
    for (int i = 0; i < points.size(); ++i)
        m_rows[i].points = QString::number(points[i]);
    changedAll();
}

qint64 PointsGrid::TotalHundredths() const
{
    qint64 sum = 0;
    for (const PointsRow& r : m_rows)
        if (!r.share.isEmpty())
            sum += Money::parse(r.share);
    return sum;
}

QString PointsGrid::TotalText() const
{
    // An empty grid shows no total instead of a formatted zero.
    return m_rows.isEmpty() ? QString() : Money::format(TotalHundredths());
}

bool PointsGrid::Acceptable(int column, const QString& text)
{
    static const QRegularExpression points(QStringLiteral("^\\d{0,4}$"));
    // Points take at most 4 digits. A share takes 1 to 3 digits with an optional comma and up to 2
    // decimals, e.g. "12,5". Empty text passes for any column.
    static const QRegularExpression share(QStringLiteral("^\\d{1,3}(,\\d{0,2})?$"));
    if (text.isEmpty())
        return true;
    if (column == colPoints)
        return points.match(text).hasMatch();
    if (column == colShare)
        return share.match(text).hasMatch();
    return false;
}

void PointsGrid::changedAll()
{
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(count() - 1, colCount - 1));
    Q_EMIT totalChanged();
}

int PointsGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int PointsGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colCount;
}

QVariant PointsGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    // Every valid cell is centered.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const PointsRow& r = m_rows[index.row()];
    switch (index.column()) {
    case colPlace:
        return r.place;
    case colPoints:
        return r.points;
    case colShare:
        return r.share;
    default:
        return {};
    }
}

bool PointsGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The place column is never edited here; places come only from insert, delete and the append
    // methods.
    if (!index.isValid() || role != Qt::EditRole || index.column() == colPlace || index.row() >= count())
        return false;
    QString text = value.toString().trimmed();
    if (index.column() == colShare) {
        // A period counts as the decimal comma, and a trailing comma is dropped: "12." becomes
        // "12".
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    if (!Acceptable(index.column(), text))
        return false;
    PointsRow& r = m_rows[index.row()];
    (index.column() == colPoints ? r.points : r.share) = text;
    Q_EMIT dataChanged(index, index);
    // Only a share edit changes the total.
    if (index.column() == colShare)
        Q_EMIT totalChanged();
    return true;
}

Qt::ItemFlags PointsGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Place cells show but cannot be selected or edited.
    if (index.column() == colPlace)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant PointsGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colPlace:
        return rsPlace.text();
    case colPoints:
        return rsPoints.text();
    case colShare:
        return rsPricePerc.text();
    default:
        return {};
    }
}
