#pragma once
// The per-place structure of one game as the points page edits it: rows of
// place, points and prize share (a text with a decimal comma), the renumbering
// rules of insert, delete and Enter at the last row, the presets and resets,
// and the total of the shares. No widgets: the page shows it in a view, tests
// drive it directly. Saving writes table Ranking and brings the entrants'
// places in line in one transaction.
#include <QAbstractTableModel>
#include <QList>
#include <QString>

class Db;
class TPlayers;

enum TUpdateStatusOptions { uoDelete, uoInsert };

struct PointsRow {
    QString place;
    QString points; // whole points, "" when none
    QString share;  // percent with a decimal comma, "" when none
    bool operator==(const PointsRow&) const = default;
};

class PointsGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colPlace, colPoints, colShare, colCount };

    explicit PointsGrid(QObject* parent = nullptr);

    // The Ranking rows of a game in place order (throws DbError).
    static QList<PointsRow> read(Db& db, int idGame);
    // The entry count the presets work with: entrants plus the game's
    // re-buys (0 when the game or the value is missing). Throws DbError.
    static int CountPlayers(Db& db, int idGame);

    void Load(Db& db, int idGame);
    // Writes the rows as the Ranking rows of idGame in place order (stored
    // rows are reused in place order, missing ones appended), then
    // UpdateRanking(row count) and UpdatePlaces of `players` (which must be
    // set to idGame), all in one transaction. Throws DbError (also for a
    // place or points text that is no whole number); nothing is then changed.
    void Save(Db& db, int idGame, TPlayers& players) const;

    const QList<PointsRow>& rows() const { return m_rows; }
    void setRows(const QList<PointsRow>& rows);
    int count() const { return int(m_rows.size()); }

    // A new empty row at `row` carrying that row's place; the rows below move
    // one place down. With no rows a row of place 1 is made; with `row` < 0
    // (no current row) the row is appended after the last. Returns the new row.
    int InsertRow(int row);
    // Deletes `row`; the rows below move one place up. False when there is no such row.
    bool DeleteRow(int row);
    // Enter in the share cell of the last row: a row with the next place.
    void AppendNextPlace();
    // A row whose place is its own row number (1-based), cells empty.
    void AppendRow();
    // Adds +1 (uoInsert) or -1 (uoDelete) to the places of rows aRow..aRowCount-1.
    void UpdateList(int aRow, int aRowCount, TUpdateStatusOptions status);

    void ResetWinPercent();
    void ResetPoints();
    // The share presets (hundredths of a percent for places 1..k) and the
    // points presets: the column is emptied, rows appended up to k, places
    // 1..k written. The other column stays as it is.
    void ApplyShares(const QList<qint64>& shares);
    void ApplyPoints(const QList<int>& points);

    // Sum of the non-empty shares in hundredths (unreadable ones count 0).
    qint64 TotalHundredths() const;
    // "" with no row, else the sum with two decimals ("100,00").
    QString TotalText() const;
    // The total turns red above 100 % (exactly 100 stays silver).
    bool TotalExceeds() const { return TotalHundredths() > 10000; }

    // Whether a typed text may stand in a column: points up to four digits,
    // shares up to three digits before and two after the comma; "" always.
    static bool Acceptable(int column, const QString& text);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // The rows or the shares changed: the total is to be shown again.
    void totalChanged();

private:
    void changedAll();
    QList<PointsRow> m_rows;
};
