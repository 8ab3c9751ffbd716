#pragma once
// Grid cell editor for numbers typed with a decimal comma whatever the system's
// locale: up to `intDigits` digits before and `decimals` after the comma. A
// point typed as separator is taken as the comma. The stored text is
// normalised: money always carries its two decimals ("12,50"), whole numbers
// none ("5000").
#include <QStyledItemDelegate>

class CommaDecimalDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CommaDecimalDelegate(int intDigits, int decimals, QObject* parent = nullptr);

    // The stored form of a typed text; empty stays empty.
    static QString normalise(const QString& typed, int decimals);
    // Whether `typed` is a (possibly unfinished) entry of this shape.
    static bool acceptable(const QString& typed, int intDigits, int decimals);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_intDigits;
    int m_decimals;
};
