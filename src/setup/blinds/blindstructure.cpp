/*
 * Keeps a game's blind rows in memory as a Qt table model and applies the edit rules to them
 * before a view sees a change. read and Load fill the rows from the Blinds table in Nr order. Save
 * writes them back as Nr 1..n in one transaction and reuses the stored ID_Blind rows by position.
 * Row edits (insert, delete, level/break toggle) go through renumber, which can rewrite the level
 * text of any non-break row, so each is followed by emitAll to refresh the whole grid. The
 * selection boxes feed selectionCountChanged, which the page uses to enable its multi-select
 * controls.
 */
#include "setup/blinds/blindstructure.h"

#include "core/db.h"
#include "core/rscaptions.h"
#include "core/sqlfield.h"
#include "setup/blinds/rsblinds.h"

#include <QSqlRecord>

// A row is a break exactly when its level text equals csBreak; breaks get no number of their own.
bool BlindRowData::isBreak() const
{
    return level == BlindStructure::csBreak;
}

BlindStructure::BlindStructure(QObject* parent) : QAbstractTableModel(parent) {}

QList<BlindRowData> BlindStructure::read(Db& db, int idGame)
{
    QList<BlindRowData> result;
    // Columns are read by position, so the value(0)..value(6) indexes below follow this SELECT
    // list.
    const auto records = db.rows(QStringLiteral("SELECT Level, Time, SmallBlind, BigBlind, Ante, ReBuy, AddOn "
                                                "FROM Blinds WHERE ID_Game = ? ORDER BY Nr"),
                                 {idGame});
    for (const QSqlRecord& r : records) {
        BlindRowData row;
        row.level = r.value(0).toString();
        row.time = r.value(1).toString();
        row.smallBlind = r.value(2).toString();
        row.bigBlind = r.value(3).toString();
        row.ante = r.value(4).toString();
        // ReBuy and AddOn go through SqlField::flag; the other five columns are kept as text.
        row.reBuy = SqlField::flag(r.value(5));
        row.addOn = SqlField::flag(r.value(6));
        result.append(row);
    }
    return result;
}

void BlindStructure::Load(Db& db, int idGame)
{
    // When read throws DbError, setRows is never reached and the model keeps its previous rows.
    setRows(read(db, idGame));
}

namespace {
// An empty cell is stored as the empty text, as the preset rows hold it, never as NULL.
QString cellText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
}

void BlindStructure::Save(Db& db, int idGame) const
{
    // All updates, inserts and deletes are committed together, only after every statement ran; a
    // DbError thrown by exec leaves before commit.
    Transaction tx(db);
    // The game's stored ID_Blind values in their current Nr order; model row i reuses stored[i],
    // so ids are kept by position, not by content.
    const auto stored = db.rows(QStringLiteral("SELECT ID_Blind FROM Blinds WHERE ID_Game = ? ORDER BY Nr"), {idGame});
    for (int i = 0; i < m_rows.size(); ++i) {
        const BlindRowData& r = m_rows[i];
        const DbParams values{cellText(r.level), cellText(r.time), cellText(r.smallBlind), cellText(r.bigBlind),
                              cellText(r.ante), r.reBuy, r.addOn};
        // Example: 5 stored rows and 3 model rows update stored[0..2] with Nr 1..3, and the loop
        // below deletes stored[3] and stored[4]; 3 stored and 5 model rows update three and insert
        // Nr 4 and 5.
        if (i < stored.size()) {
            // A stored row of this game already carries its ID_Game.
            DbParams p{i + 1};
            // Parameter order is Nr, the seven values, then ID_Blind, matching the placeholders of
            // the UPDATE.
            p += values;
            p << stored[i].value(0);
            db.exec(QStringLiteral("UPDATE Blinds SET Nr = ?, Level = ?, Time = ?, SmallBlind = ?, "
                                   "BigBlind = ?, Ante = ?, ReBuy = ?, AddOn = ? WHERE ID_Blind = ?"),
                    p);
        } else {
            DbParams p{idGame, i + 1};
            p += values;
            db.exec(QStringLiteral("INSERT INTO Blinds (ID_Game, Nr, Level, Time, SmallBlind, BigBlind, Ante, ReBuy, "
                                   "AddOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    p);
        }
    }
    // Stored rows beyond the model's count are surplus and are removed.
    for (qsizetype i = m_rows.size(); i < stored.size(); ++i)
        db.exec(QStringLiteral("DELETE FROM Blinds WHERE ID_Blind = ?"), {stored[i].value(0)});
    tx.commit();
}

void BlindStructure::setRows(const QList<BlindRowData>& rows)
{
    // The reset makes attached views drop every index; incoming selection flags are cleared so a
    // new structure starts with nothing selected, and the count signal reports 0.
    beginResetModel();
    m_rows = rows;
    for (BlindRowData& r : m_rows)
        r.selected = false;
    endResetModel();
    Q_EMIT selectionCountChanged(0);
}

// Returns the focused row's length; a break borrows the length of the row above it. Example: rows
// [level "00:15:00", Pause "00:10:00"] with row 1 focused give "00:15:00"; a break in row 0, or no
// valid row, gives csDefaultTime.
QString BlindStructure::GetBlindTime(int focusedRow) const
{
    if (focusedRow < 0 || focusedRow >= m_rows.size())
        return csDefaultTime;
    const BlindRowData& r = m_rows[focusedRow];
    if (!r.isBreak())
        return r.time;
    if (focusedRow == 0)
        return csDefaultTime;
    return m_rows[focusedRow - 1].time;
}

void BlindStructure::renumber()
{
    // Numbers non-break rows 1, 2, 3 in table order and leaves breaks untouched: [level, Pause,
    // level] becomes "1", "Pause", "2". A row whose level was just cleared gets its number here.
    int n = 0;
    for (BlindRowData& r : m_rows)
        if (!r.isBreak())
            r.level = QString::number(++n);
}

void BlindStructure::emitAll()
{
    // Renumbering can change the level text of any row, so the whole table is reported changed;
    // with no rows there is no valid range.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, colCount - 1));
}

BlindStructure::EditResult BlindStructure::insertLevel(int at, int timeFrom)
{
    // Refused before anything changes once the structure holds cMaxRows rows.
    if (m_rows.size() >= cMaxRows)
        return erRowLimit;
    BlindRowData row;
    // The length is fetched before the insert, so timeFrom still indexes the rows as they were.
    row.time = GetBlindTime(timeFrom);
    beginInsertRows({}, at, at);
    m_rows.insert(at, row);
    // Renumbering after the insert gives the new row its number and shifts later ones: inserting
    // before level 3 makes the new row "3" and the old one "4".
    renumber();
    endInsertRows();
    emitAll();
    return erDone;
}

BlindStructure::EditResult BlindStructure::InsertRow(int focusedRow)
{
    // With no row focused the new level goes last with the default length.
    if (focusedRow < 0 || focusedRow >= m_rows.size())
        return insertLevel(count(), -1);
    // The new level takes the focused row's place and pushes it down; its length comes from that
    // row, or from the row above when the focused row is a break.
    return insertLevel(focusedRow, focusedRow);
}

BlindStructure::EditResult BlindStructure::AppendLevel()
{
    // On an empty table count() - 1 is -1, so the appended level gets csDefaultTime; otherwise it
    // takes the last row's length.
    return insertLevel(count(), count() - 1);
}

BlindStructure::EditResult BlindStructure::DeleteRow(int focusedRow)
{
    if (focusedRow < 0 || focusedRow >= m_rows.size())
        return erNothing;
    // Removing a row that sits between two breaks would put them side by side, so that delete is
    // refused; the first and last rows never have two neighbours.
    if (focusedRow > 0 && focusedRow + 1 < m_rows.size() && m_rows[focusedRow - 1].isBreak()
        && m_rows[focusedRow + 1].isBreak())
        return erAdjacentBreaks;
    // The count signal fires only when the removed row was selected; otherwise the count is
    // unchanged.
    const bool wasSelected = m_rows[focusedRow].selected;
    beginRemoveRows({}, focusedRow, focusedRow);
    m_rows.removeAt(focusedRow);
    renumber();
    endRemoveRows();
    emitAll();
    if (wasSelected)
        Q_EMIT selectionCountChanged(selectedCount());
    return erDone;
}

BlindStructure::EditResult BlindStructure::ToggleLevel(int row)
{
    if (row < 0 || row >= m_rows.size())
        return erNothing;
    BlindRowData& r = m_rows[row];
    // A break turns back into a level by clearing its text; renumber then gives it a number, and
    // its time is kept.
    if (r.isBreak()) {
        r.level.clear();
    } else {
        // A level becomes a break only when at least two rows exist and neither neighbour is a
        // break, so this toggle never creates a lone break or two adjacent breaks.
        if (m_rows.size() < 2)
            return erNothing;
        const bool breakAbove = row > 0 && m_rows[row - 1].isBreak();
        const bool breakBelow = row + 1 < m_rows.size() && m_rows[row + 1].isBreak();
        if (breakAbove || breakBelow)
            return erNothing;
        // The blinds of a break are cleared; its time is kept.
        r.level = csBreak;
        r.smallBlind.clear();
        r.bigBlind.clear();
        r.ante.clear();
    }
    renumber();
    emitAll();
    return erDone;
}

void BlindStructure::setSmallBlind(int row, const QString& value)
{
    // Break rows have no blinds, so the call is ignored there.
    if (row < 0 || row >= m_rows.size() || m_rows[row].isBreak())
        return;
    BlindRowData& r = m_rows[row];
    r.smallBlind = value.trimmed();
    bool ok = false;
    const qlonglong v = r.smallBlind.toLongLong(&ok);
    // The big blind follows only a whole number: "25" gives "50". An empty small blind empties it.
    // Text that is not an integer, such as "2,5", leaves the big blind as it was. The empty result
    // is a null string, which Save stores as "".
    r.bigBlind = r.smallBlind.isEmpty() ? QString() : ok ? QString::number(v * 2) : r.bigBlind;
    // Both columns may have changed, so the range spans small and big blind.
    Q_EMIT dataChanged(index(row, colSmallBlind), index(row, colBigBlind));
}

void BlindStructure::setRangeFlag(bool BlindRowData::*flag, int row, bool checked, int column)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The flag stays one range from the first row down. Rows above `row` are set when checking and
    // kept when unchecking, `row` itself takes checked, and rows below are cleared. With five
    // rows, checking row 2 sets 0..2 and clears 3..4; unchecking row 2 then clears 2..4 and keeps
    // 0..1.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i < row)
            m_rows[i].*flag = checked ? true : m_rows[i].*flag;
        else if (i == row)
            m_rows[i].*flag = checked;
        else
            m_rows[i].*flag = false;
    }
    Q_EMIT dataChanged(index(0, column), index(int(m_rows.size()) - 1, column));
}

void BlindStructure::setReBuy(int row, bool checked)
{
    setRangeFlag(&BlindRowData::reBuy, row, checked, colReBuy);
}

void BlindStructure::setAddOn(int row, bool checked)
{
    setRangeFlag(&BlindRowData::addOn, row, checked, colAddOn);
}

void BlindStructure::setSelected(int row, bool checked)
{
    // A repeated value changes nothing and emits no signal.
    if (row < 0 || row >= m_rows.size() || m_rows[row].selected == checked)
        return;
    m_rows[row].selected = checked;
    Q_EMIT dataChanged(index(row, colSelect), index(row, colSelect));
    Q_EMIT selectionCountChanged(selectedCount());
}

int BlindStructure::selectedCount() const
{
    // Counted afresh on every call; multiSelectEnabled relies on it.
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const BlindRowData& r) { return r.selected; }));
}

void BlindStructure::clearSelection()
{
    for (BlindRowData& r : m_rows)
        r.selected = false;
    // Emits 0 even when nothing was selected, so the page always disables its multi-select group.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, colSelect), index(int(m_rows.size()) - 1, colSelect));
    Q_EMIT selectionCountChanged(0);
}

void BlindStructure::setTimeOfSelected(const QString& time)
{
    // Only the time cell of each selected row changes; the selection stays, so the same rows can
    // be changed again.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].selected) {
            m_rows[i].time = time;
            Q_EMIT dataChanged(index(i, colTime), index(i, colTime));
        }
    }
}

int BlindStructure::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invalid root index has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BlindStructure::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colCount;
}

QVariant BlindStructure::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const BlindRowData& r = m_rows[index.row()];
    const int c = index.column();
    // Only the three check-box columns answer the check-state role, so the view draws boxes just
    // there.
    if (role == Qt::CheckStateRole) {
        switch (c) {
        case colSelect: return r.selected ? Qt::Checked : Qt::Unchecked;
        case colReBuy: return r.reBuy ? Qt::Checked : Qt::Unchecked;
        case colAddOn: return r.addOn ? Qt::Checked : Qt::Unchecked;
        default: return {};
        }
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (c) {
        case colLevel: return r.level;
        case colTime: return r.time;
        case colSmallBlind: return r.smallBlind;
        case colBigBlind: return r.bigBlind;
        case colAnte: return r.ante;
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole)
        return c == colLevel || c == colTime ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool BlindStructure::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Cells without an editable or checkable flag refuse writes, which covers the level column and
    // the blind cells of breaks.
    if (!index.isValid() || index.row() >= m_rows.size() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int row = index.row();
    BlindRowData& r = m_rows[row];
    if (role == Qt::CheckStateRole) {
        // A check box arrives as its Qt::CheckState value, compared as int.
        const bool checked = value.toInt() == Qt::Checked;
        switch (index.column()) {
        case colSelect: setSelected(row, checked); return true;
        case colReBuy: setReBuy(row, checked); return true;
        case colAddOn: setAddOn(row, checked); return true;
        default: return false;
        }
    }
    if (role != Qt::EditRole)
        return false;
    const QString text = value.toString().trimmed();
    switch (index.column()) {
    case colTime: r.time = text; break;
    // setSmallBlind emits its own dataChanged over both blind columns, so it returns here instead
    // of reaching the single-cell signal below.
    case colSmallBlind: setSmallBlind(row, text); return true;
    case colBigBlind: r.bigBlind = text; break;
    case colAnte: r.ante = text; break;
    default: return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags BlindStructure::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    const BlindRowData& r = m_rows[index.row()];
    switch (index.column()) {
    case colSelect:
    case colReBuy:
    // Check boxes are toggled, not edited, so they carry the user-checkable flag instead of the
    // editable one.
    case colAddOn: return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    // Not editable: the level text changes only through ToggleLevel and renumber.
    case colLevel: return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    case colTime: return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    default:
        // The blinds of a break cannot be selected.
        return r.isBreak() ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
}

QVariant BlindStructure::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The check box column shows no title; assistive technology reads its purpose.
    if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal && section == colSelect)
        return rsBtnSelect.text();
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case colLevel: return rsLevel.text();
    case colTime: return rsDuration.text();
    case colSmallBlind: return rsSmallBlind.text();
    case colBigBlind: return rsBigBlind.text();
    case colAnte: return rsAnte.text();
    case colReBuy: return rsReBuy.text();
    case colAddOn: return rsAddOn.text();
    default: return QString();
    }
}
