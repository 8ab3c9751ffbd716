#pragma once
// The thread that owns the HTTP server. It listens on its port, reads each
// request completely (bounded in size), hands it to the request handler on this
// thread and sends the answer; requests are answered one after another. The
// listening attempt is made before the constructor returns, so Listening(),
// Port() and ErrorString() are valid at once.
#include "webmessage.h"

#include <QHostAddress>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

class QSemaphore;

class THTTPServerThread : public QThread {
    Q_OBJECT
public:
    using RequestHandler = std::function<WebAnswer(const WebRequest&)>;

    // Largest request (head and body) accepted; a larger one is answered 413
    // and its connection closed.
    static constexpr qint64 cMaxRequestBytes = 64 * 1024;

    // APort 0 picks a free port. The handler runs on this thread.
    THTTPServerThread(quint16 APort, RequestHandler OnRequest,
                      const QHostAddress& address = QHostAddress::Any, QObject* parent = nullptr);
    // Stops the server (DoTerminate) when still running.
    ~THTTPServerThread() override;

    bool Listening() const { return m_listening; }
    quint16 Port() const { return m_port; }
    QString ErrorString() const { return m_error; }

    // Closes the listening socket and every connection, ends the thread's loop
    // and waits for the thread. The handler must not be waiting for the caller's
    // thread at that moment (the poker server abandons such a wait first).
    void DoTerminate();

protected:
    void run() override;

private:
    quint16 m_requestedPort;
    QHostAddress m_address;
    RequestHandler m_handler;
    std::atomic<bool> m_listening{false};
    QSemaphore* m_readySignal = nullptr;
    quint16 m_port = 0;
    QString m_error;
};
