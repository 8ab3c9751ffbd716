/*
 * Gives the program's windows their shared behaviour. Each window gets a localiser whose
 * OnLocalize signal calls LocalizeForm, and F1 opens help through ShowContextHelp. Help is reached
 * by window-wide shortcuts installed on first show or, without those, by keyPressEvent.
 */
#include "poform.h"

#include "gridaccessibility.h"
#include "helpviewer.h"
#include "poframe.h"
#include "polocalizer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

TPoForm::TPoForm(QWidget* AOwner) : QDialog(AOwner)
{
    POLocalizer = new TPOLocalizer(this);
    connect(POLocalizer, &TPOLocalizer::OnLocalize, this, [this](QObject*) { LocalizeForm(); });
    GridAccessibility::install();
}

void TPoForm::showEvent(QShowEvent* event)
{
    // The shortcuts are installed only once, on the first show, because showEvent runs again each
    // time the window reappears.
    if (KeyPreview && !m_helpKeysInstalled) {
        // F1 is taken before the focused control sees it, whatever the shift keys.
        m_helpKeysInstalled = true;
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_F1), QKeySequence(Qt::SHIFT | Qt::Key_F1)}) {
            auto* shortcut = new QShortcut(keys, this);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this, [this] { ShowContextHelp(); });
        }
    }
    QDialog::showEvent(event);
}

QString TPoForm::ShowContextHelp()
{
    QString keyword = HelpKeyword;
    if (keyword.isEmpty()) {
        // Walks from the focused widget up its parents and stops at this window, so frames of
        // other windows are not consulted.
        for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
            if (auto* frame = qobject_cast<TPoFrame*>(w); frame && !frame->HelpKeyword.isEmpty()) {
                keyword = frame->HelpKeyword;
                break;
            }
    }
    if (!keyword.isEmpty())
        HelpViewer::ShowHelpForKeyword(keyword);
    return keyword;
}

void TPoForm::keyPressEvent(QKeyEvent* event)
{
    // F1 with no keyword anywhere is passed on to QDialog like any other key.
    if (event->key() == Qt::Key_F1 && !ShowContextHelp().isEmpty()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
