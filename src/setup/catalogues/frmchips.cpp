/*
 * Builds the chip catalogue window on CatalogueWindow and adds a value editor for column 1 of its
 * grid. The captions are passed as functions, so each call reads the resource text current at that
 * moment. The delegate's Enter handling commits the typed value, closes the editor and then calls
 * the callback the window gave it, NextRow.
 */
#include "setup/catalogues/frmchips.h"

#include "setup/catalogues/rscatalogues.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>

TfrmChips* frmChips = nullptr;

namespace {
// The value editor: digits only, at most nine; Enter commits and moves on.
class ChipValueDelegate : public QStyledItemDelegate {
public:
    ChipValueDelegate(std::function<void()> onEnter, QObject* parent)
        : QStyledItemDelegate(parent), m_onEnter(std::move(onEnter)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignCenter);
        // The pattern allows an empty value and at most nine digits, so the largest value,
        // 999999999, stays below the 32-bit int limit; the validator is parented to the editor and
        // is deleted with it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
        return edit;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(object);
                // The data is committed before the editor is closed, because closing with NoHint
                // does not commit the typed value.
                Q_EMIT const_cast<ChipValueDelegate*>(this)->commitData(editor);
                Q_EMIT const_cast<ChipValueDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_onEnter();
                // Consuming the key keeps the base handler from committing and closing a second
                // time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void()> m_onEnter;
};
}

TfrmChips::TfrmChips(QWidget* AOwner)
    : CatalogueWindow(CatalogueKind::Chips(),
                      {[] { return rsFrmChip.text(); }, [] { return rsChipValue.text(); },
                       [] { return rsChip.text(); }, [] { return rsChipImage.text(); },
                       [] { return rsFilterPictures.text() + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp)"); }},
                      AOwner)
{
    HelpKeyword = QStringLiteral("HTML/chipsmgm.html");
    setMinimumSize(740, 470);
    resize(740, 470);
    sgItems->setItemDelegateForColumn(1, new ChipValueDelegate([this] { NextRow(); }, sgItems));
    LocalizeForm();
}

TfrmChips::~TfrmChips()
{
    // Only clears the global when it still points to this window.
    if (frmChips == this)
        frmChips = nullptr;
}
