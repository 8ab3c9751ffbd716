/*
 * Edits a cell's text through a QTimeEdit in csFormat, reading and writing the same format, so an
 * untouched cell stores back its unchanged text.
 */
#include "setup/widgets/timedelegate.h"

#include <QTimeEdit>

QWidget* TimeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new QTimeEdit(parent);
    edit->setDisplayFormat(csFormat);
    edit->setFrame(false);
    return edit;
}

void TimeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A cell whose text is no time in csFormat, an empty one for instance, opens at 00:00:00 and
    // is stored as "00:00:00" when the editor closes.
    const QTime t = QTime::fromString(index.data(Qt::EditRole).toString(), csFormat);
    static_cast<QTimeEdit*>(editor)->setTime(t.isValid() ? t : QTime(0, 0));
}

void TimeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QTimeEdit*>(editor)->time().toString(csFormat), Qt::EditRole);
}
