#pragma once
// Acts in a modal window that the code under test opens with exec(): the
// action runs inside the window's own event loop as soon as the window is the
// active modal widget and visible, as a director's key press or click would.
//
//   onNextModal<QMessageBox>(&page, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
//   page.bbnLoad->click(); // opens the box; the action answers it
//
// The returned waiter ends by itself after acting or after the timeout, and
// with `context` (whose life should cover what the action refers to);
// deleting it (a test that no longer expects the window) ends it at once.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ModalDriver {
// Polls for a visible modal widget accepted by `match` and runs `action` on it
// once; gives up after `timeoutMs` (the test then fails on what it checks).
QPointer<QTimer> onNextModal(QObject* context, std::function<QWidget*(QWidget*)> match,
                             std::function<void(QWidget*)> action, int timeoutMs);
}

template <class Window>
QPointer<QTimer> onNextModal(QObject* context, std::function<void(Window*)> action, int timeoutMs = 5000)
{
    return ModalDriver::onNextModal(context, [](QWidget* w) -> QWidget* { return qobject_cast<Window*>(w); },
                                    [action](QWidget* w) { action(qobject_cast<Window*>(w)); }, timeoutMs);
}
