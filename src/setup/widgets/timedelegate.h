/*
 * Declares a delegate whose editor, read and write all use csFormat; beyond that constant it keeps
 * no state and takes the base class's constructors.
 */
#pragma once
// Grid cell editor for a length "hh:mm:ss" (24 hours, leading zeros).
#include <QStyledItemDelegate>

class TimeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static inline const QString csFormat = QStringLiteral("HH:mm:ss");

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
