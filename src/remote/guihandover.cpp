/*
 * Hands a routine from a server thread to the context object's thread through a queued call, then
 * waits on a per-task condition. The wait ends when the routine finishes or the call is abandoned.
 * Each task is a shared_ptr held by the caller, the queued lambda and m_waiting, so close() can
 * reach and wake every waiting caller. A task's state moves from Pending through Running to Done,
 * or to Abandoned when queueing fails or close() runs. The lambda runs fn only if it still finds
 * Pending.
 */
#include "guihandover.h"

#include <QThread>

GuiHandOver::GuiHandOver(QObject* context) : m_context(context) {}

bool GuiHandOver::run(std::function<void()> fn)
{
    QObject* context = m_context.data();
    if (!context)
        return false;
    // On the context's own thread the routine runs at once, because waiting there for a queued
    // call would never end.
    if (QThread::currentThread() == context->thread()) {
        if (isClosed())
            return false;
        fn();
        return true;
    }

    auto task = std::make_shared<Task>();
    task->fn = std::move(fn);
    {
        QMutexLocker lock(&m_mutex);
        // Checked under the mutex close() holds, so a call is either refused or lands in m_waiting
        // where close() will wake it.
        if (m_closed)
            return false;
        m_waiting.append(task);
    }
    const bool queued = QMetaObject::invokeMethod(
        context,
        [task] {
            {
                QMutexLocker lock(&task->mutex);
                // The call was abandoned before it started, so the routine is skipped.
                if (task->state != Task::Pending)
                    return;
                task->state = Task::Running;
            }
            std::exception_ptr error;
            try {
                task->fn();
            } catch (...) {
                error = std::current_exception();
            }
            QMutexLocker lock(&task->mutex);
            task->error = error;
            // An Abandoned state set while the routine ran is kept, so the caller reports false.
            if (task->state == Task::Running)
                task->state = Task::Done;
            task->cond.wakeAll();
        },
        Qt::QueuedConnection);

    bool done = false;
    std::exception_ptr error;
    {
        QMutexLocker lock(&task->mutex);
        // A call that could not be queued ends at once as abandoned.
        if (!queued)
            task->state = Task::Abandoned;
        while (task->state == Task::Pending || task->state == Task::Running)
            task->cond.wait(&task->mutex);
        done = task->state == Task::Done;
        error = task->error;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_waiting.removeOne(task);
    }
    // The routine's exception reaches the caller only when the call completed.
    if (done && error)
        std::rethrow_exception(error);
    return done;
}

void GuiHandOver::close()
{
    QMutexLocker lock(&m_mutex);
    m_closed = true;
    for (const auto& task : std::as_const(m_waiting)) {
        QMutexLocker taskLock(&task->mutex);
        if (task->state == Task::Pending || task->state == Task::Running)
            task->state = Task::Abandoned;
        task->cond.wakeAll();
    }
}

void GuiHandOver::open()
{
    QMutexLocker lock(&m_mutex);
    m_closed = false;
}

bool GuiHandOver::isClosed() const
{
    QMutexLocker lock(&m_mutex);
    return m_closed;
}

int GuiHandOver::waitingCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_waiting.size());
}
