#pragma once
// Runs a routine on the GUI thread and blocks the calling (server) thread until
// it has run. Unlike a blocking queued call it can be abandoned: close() (GUI
// thread, at shut-down) wakes a waiting caller at once and refuses new calls, so
// the GUI thread may then wait for the server thread without a deadlock. A
// routine that has not started when its caller was abandoned never runs; its
// result lives in shared storage, never on the caller's stack.
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QWaitCondition>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class GuiHandOver {
public:
    // context: an object living on the GUI thread; the routines run in its
    // thread, and are dropped when it has been destroyed.
    explicit GuiHandOver(QObject* context);

    // Runs fn on the context's thread (directly when already there). Returns
    // false when the call was refused or abandoned. An exception thrown by fn is
    // rethrown here.
    bool run(std::function<void()> fn);

    // As run(), with a result; empty when refused or abandoned.
    template <typename R>
    std::optional<R> call(std::function<R()> fn)
    {
        auto result = std::make_shared<std::optional<R>>();
        if (!run([fn = std::move(fn), result] { *result = fn(); }))
            return std::nullopt;
        return std::move(*result);
    }

    // GUI thread: abandons the waiting call and refuses new ones.
    void close();
    // Accepts calls again (after close, for a restarted server).
    void open();
    bool isClosed() const;
    // Calls waiting for the GUI thread at this moment.
    int waitingCount() const;

private:
    struct Task {
        enum State { Pending, Running, Done, Abandoned };
        std::function<void()> fn;
        QMutex mutex;
        QWaitCondition cond;
        State state = Pending;
        std::exception_ptr error;
    };
    QPointer<QObject> m_context;
    mutable QMutex m_mutex;
    bool m_closed = false;
    QList<std::shared_ptr<Task>> m_waiting;
};
