/*
 * Gives a grid cell an OptionalDateEdit with the delegate's format and strictness, loads it with
 * the cell's text and stores the trimmed text back, so a cleared field stores an empty cell.
 */
#include "setup/widgets/optionaldatedelegate.h"

#include "setup/widgets/optionaldateedit.h"

OptionalDateDelegate::OptionalDateDelegate(const QString& format, bool strict, QObject* parent)
    : QStyledItemDelegate(parent), m_format(format), m_strict(strict)
{
}

QWidget* OptionalDateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new OptionalDateEdit(m_format, m_strict, parent);
    edit->setFrame(false);
    // A date picked in the calendar is stored at once.
    connect(edit, &OptionalDateEdit::datePicked, this, [this, edit] {
        // commitData is a signal of the delegate, which this const method sees as const; the cast
        // lets the lambda emit it, so a calendar pick reaches the model before the editor closes.
        auto* self = const_cast<OptionalDateDelegate*>(this);
        Q_EMIT self->commitData(edit);
    });
    return edit;
}

void OptionalDateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<OptionalDateEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void OptionalDateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<OptionalDateEdit*>(editor)->text().trimmed(), Qt::EditRole);
}
