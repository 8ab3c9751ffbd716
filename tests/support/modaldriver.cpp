/*
 * Polls every 5 ms on a timer owned by `context`; the timer stops and deletes itself at the first
 * match or once the timeout has passed, running the action only on a match.
 */
#include "modaldriver.h"

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

namespace ModalDriver {
QPointer<QTimer> onNextModal(QObject* context, std::function<QWidget*(QWidget*)> match,
                             std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, match, action, started, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal widget that is not yet visible is not offered to `match`, so polling goes on.
        QWidget* found = modal && modal->isVisible() ? match(modal) : nullptr;
        if (!found && started->elapsed() < timeoutMs)
            return;
        timer->stop();
        // deleteLater, because the timer is still inside its own timeout slot.
        timer->deleteLater();
        if (found)
            action(found);
    });
    timer->start();
    return timer;
}
}
