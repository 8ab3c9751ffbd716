#pragma once
// The thread that owns the HTTP transport (Boost.Beast over Boost.Asio on one
// thread). It listens on its port, reads each request strictly (HTTP/1.0 and
// 1.1, bounded in size and time), checks the Host header and hands the request
// to the request handler. Requests that may wait for the GUI thread run one
// after another on a worker thread of their own, so that reads (the state route,
// the static files) are answered on this thread while a command waits. The
// listening attempt is made before the constructor returns, so Listening(),
// Port() and ErrorString() are valid at once.
#include "webmessage.h"

#include <QHostAddress>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// How long a connection may take and how many may be open.
struct HttpServerLimits {
    int headTimeoutMs = 10'000;  // a request head (and its body) must arrive within this
    int idleTimeoutMs = 30'000;  // an idle keep-alive connection is closed after this
    int maxConnections = 256;    // a connection beyond this is accepted and closed at once
};

class THTTPServerThread : public QThread {
    Q_OBJECT
public:
    using RequestHandler = std::function<WebAnswer(const WebRequest&)>;
    // True for a request whose answer may wait for the GUI thread.
    using WaitsPredicate = std::function<bool(const WebRequest&)>;

    // Largest request head and largest body accepted; a larger one is answered
    // 413 and its connection closed.
    static constexpr qint64 cMaxRequestBytes = 64 * 1024;

    using Limits = HttpServerLimits;

    // APort 0 picks a free port. The handler runs on this thread for requests
    // the predicate leaves out, else on the worker thread.
    THTTPServerThread(quint16 APort, RequestHandler OnRequest, WaitsPredicate waitsForGui,
                      const QHostAddress& address = QHostAddress::Any, const Limits& limits = Limits(),
                      QObject* parent = nullptr);
    // Stops the server (DoTerminate) when still running.
    ~THTTPServerThread() override;

    bool Listening() const { return m_listening; }
    quint16 Port() const { return m_port; }
    QString ErrorString() const { return m_error; }
    // Connections open at this moment.
    int OpenConnections() const { return m_open.load(); }

    // Closes the listening socket and every connection, ends the thread's loop
    // and waits for the thread and its worker. The handler must not be waiting
    // for the caller's thread at that moment (the poker server abandons such a
    // wait first).
    void DoTerminate();

protected:
    void run() override;

public:
    struct Impl; // the transport's state (in the source file)

private:
    std::unique_ptr<Impl> d;
    std::atomic<bool> m_listening{false};
    std::atomic<int> m_open{0};
    quint16 m_port = 0;
    QString m_error;
};
