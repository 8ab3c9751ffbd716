/*
 * Turns what a page shows into one byte array by streaming a value for the page itself, then for
 * each descendant widget its class name and its value, in the order findChildren returns them.
 * Equal arrays mean the widgets held the same texts, states and cells; list and grid views
 * contribute their whole model tree.
 */
#include "setup/gamesettings/pagecontent.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDataStream>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// Writes the row and column counts under `parent`, then each cell's display, edit and check-state
// data. A nested count block follows any column 0 cell that has children, so the tree's shape is
// part of the stream.
void addModel(QDataStream& out, const QAbstractItemModel* model, const QModelIndex& parent)
{
    const int rows = model->rowCount(parent);
    const int columns = model->columnCount(parent);
    out << rows << columns;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model->index(r, c, parent);
            out << model->data(index, Qt::DisplayRole) << model->data(index, Qt::EditRole)
                << model->data(index, Qt::CheckStateRole);
            // Only column 0 is asked for children, so children hung under other columns are not
            // written.
            if (c == 0 && model->hasChildren(index))
                addModel(out, model, index);
        }
}

void addWidget(QDataStream& out, const QWidget* w)
{
    // A widget of none of these kinds writes nothing here. A non-checkable button also writes
    // nothing. A spin box contributes its whole text, and a combo box both its index and its
    // current text.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
        if (view->model())
            addModel(out, view->model(), view->rootIndex());
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        out << edit->text();
    } else if (const auto* text = qobject_cast<const QTextEdit*>(w)) {
        out << text->toHtml();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
        out << plain->toPlainText();
    } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
        out << box->currentIndex() << box->currentText();
    } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) {
        out << spin->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->isCheckable())
            out << button->isChecked();
    }
}
}

QByteArray PageContent(const QWidget* page)
{
    QByteArray content;
    if (!page)
        return content;
    QDataStream out(&content, QIODevice::WriteOnly);
    addWidget(out, page);
    // In creation order, which does not change while the page lives; editors
    // opened in a list or grid come and go and count with what they hold.
    const QList<QWidget*> children = page->findChildren<QWidget*>();
    for (const QWidget* w : children) {
        // The class name before each child's value makes a child that appears or disappears, such
        // as a cell editor, change the stream even when that child writes no value.
        out << QByteArray(w->metaObject()->className());
        addWidget(out, w);
    }
    return content;
}
