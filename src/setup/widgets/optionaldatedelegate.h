#pragma once
// Grid cell editor for a date cell that may stay empty (OptionalDateEdit).
#include <QStyledItemDelegate>

class OptionalDateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    OptionalDateDelegate(const QString& format, bool strict, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString m_format;
    bool m_strict;
};
