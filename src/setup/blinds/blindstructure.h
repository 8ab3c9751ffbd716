#pragma once
// The blind structure of one game as an editable table: levels and breaks with
// their lengths, blinds and the rebuy/add-on flags, and every editing rule of
// the structure (insert, delete, level/break toggle, renumbering, the row
// limit, rebuy and add-on ranges, multi-select). No widgets: the blind page
// shows it in a view, tests drive it directly.
#include <QAbstractTableModel>
#include <QList>
#include <QString>

class Db;

struct BlindRowData {
    bool selected = false;
    QString level;
    QString time;
    QString smallBlind;
    QString bigBlind;
    QString ante;
    bool reBuy = false;
    bool addOn = false;

    bool isBreak() const;
    bool operator==(const BlindRowData&) const = default;
};

class BlindStructure : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colSelect, colLevel, colTime, colSmallBlind, colBigBlind, colAnte, colReBuy, colAddOn, colCount };

    // Outcome of an editing operation; the page turns the refusals into messages.
    enum EditResult { erDone, erNothing, erRowLimit, erAdjacentBreaks };

    // The clocks index level rows with 8 bits.
    static constexpr int cMaxRows = 256;
    static inline const QString csBreak = QStringLiteral("Pause");
    static inline const QString csDefaultTime = QStringLiteral("00:20:00");

    explicit BlindStructure(QObject* parent = nullptr);

    // Database: the rows of game idGame in Nr order (throws DbError).
    static QList<BlindRowData> read(Db& db, int idGame);
    void Load(Db& db, int idGame);
    // Writes the rows as Nr 1..n of idGame in one transaction: stored rows are
    // reused in Nr order, missing ones inserted, surplus ones deleted.
    void Save(Db& db, int idGame) const;

    const QList<BlindRowData>& rows() const { return m_rows; }
    void setRows(const QList<BlindRowData>& rows);
    int count() const { return int(m_rows.size()); }

    // Length given to a new row when `focusedRow` (-1 = none) has the focus.
    QString GetBlindTime(int focusedRow) const;

    // Inserts a level before `focusedRow` (-1: appends one after the last row).
    EditResult InsertRow(int focusedRow);
    // Appends a level numbered after the last one (Enter in the last ante cell).
    EditResult AppendLevel();
    // Deletes the focused row; refused when two breaks would end up side by side.
    EditResult DeleteRow(int focusedRow);
    // Typing a digit, "P" or "T" in the level column.
    EditResult ToggleLevel(int row);

    // Small blind; the big blind becomes twice the value (empty when empty).
    void setSmallBlind(int row, const QString& value);
    // Rebuys / add-ons are sold from the first level up to a chosen level.
    void setReBuy(int row, bool checked);
    void setAddOn(int row, bool checked);

    // Selection boxes and Multi-Select.
    void setSelected(int row, bool checked);
    int selectedCount() const;
    bool multiSelectEnabled() const { return selectedCount() > 1; }
    void clearSelection();
    void setTimeOfSelected(const QString& time);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void selectionCountChanged(int count);

private:
    void renumber();
    // A new level at `at`, its length taken from row `timeFrom`.
    EditResult insertLevel(int at, int timeFrom);
    void setRangeFlag(bool BlindRowData::*flag, int row, bool checked, int column);
    void emitAll();
    QList<BlindRowData> m_rows;
};

// Success spelled as for every result: ok(result).
constexpr bool ok(BlindStructure::EditResult result)
{
    return result == BlindStructure::erDone;
}
