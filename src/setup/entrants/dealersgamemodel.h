#pragma once
// The paid dealers of a game as the dealers page shows them: forename, name
// and the editable salary; the running number in the vertical header.
#include "setup/entrants/dealerpayments.h"

#include <QAbstractTableModel>

class DealersGameModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { cForename, cName, cSalary, cCount };

    explicit DealersGameModel(QObject* parent = nullptr);

    void setRows(QList<DealerRow> rows);
    const QList<DealerRow>& rows() const { return m_rows; }
    void insertDealer(int row, const DealerRow& dealer);
    void removeDealer(int row);
    int rowOf(int dealerId) const;
    int idAt(int row) const;
    // Sorts the rows by the text of `column`, ascending.
    void sortByColumn(int column);
    void setTitles(const QStringList& titles);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void salaryEdited();

private:
    QList<DealerRow> m_rows;
    QStringList m_titles;
};
