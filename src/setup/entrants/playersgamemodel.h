#pragma once
// The entered players of a game as the players page shows them: the two name
// columns (surname first unless forenameFirst), the cash buy-in and the six
// token columns, which are editable; the running number in the vertical
// header. The header has two title rows (TwoRowHeader).
#include "setup/entrants/playerpayments.h"

#include <QAbstractTableModel>
#include <QStringList>

class PlayersGameModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { cFirst, cSecond, cCash, cCoin1, cCount = cCoin1 + 6 };

    explicit PlayersGameModel(QObject* parent = nullptr);

    void setRows(QList<PlayerPaymentRow> rows);
    const QList<PlayerPaymentRow>& rows() const { return m_rows; }
    void setForenameFirst(bool forenameFirst);
    bool forenameFirst() const { return m_forenameFirst; }
    // Captions of the three token denominations (second title row).
    void setCoinCaptions(const QStringList& captions);
    void setTitles(const QString& nameTitle, const QString& forenameTitle, const QString& cashTitle,
                   const QString& coinTitle);
    int idAt(int row) const;
    int rowOf(int playerId) const;

    // The payment cell an Enter moves to: buy-in, then the six token columns,
    // then the buy-in of the next row (of the first after the last).
    static QModelIndex nextPaymentCell(const QAbstractItemModel* model, const QModelIndex& current);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void paymentEdited();

private:
    QString* cell(int row, int column);
    QList<PlayerPaymentRow> m_rows;
    bool m_forenameFirst = false;
    QStringList m_coins{QString(), QString(), QString()};
    QString m_nameTitle, m_forenameTitle, m_cashTitle, m_coinTitle;
};
