#pragma once
// The thread that owns the HTTP transport (Boost.Beast over Boost.Asio on one
// thread). It listens on its port, reads each request strictly (HTTP/1.0 and
// 1.1, bounded in size and time), checks the Host header and hands the request
// to the request handler. Requests that may wait for the GUI thread run one
// after another on a worker thread of their own, so that reads (the state route,
// the static files) are answered on this thread while a command waits. The
// listening attempt is made before the constructor returns, so Listening(),
// Port() and ErrorString() are valid at once.
//
// Framing: a body is read by Content-Length, or on HTTP/1.1 by a
// Transfer-Encoding whose last coding is chunked; any other Transfer-Encoding
// ("gzip", "chunked, identity", any on HTTP/1.0) is answered 400 and the
// connection closed, so bytes behind it never run as a request of their own.
//
// Descriptors: the listening socket and every accepted one are opened
// close-on-exec, so a program started meanwhile (an installer, a browser)
// never holds the port. At most MaxConnections() are open, a quarter of the
// process's descriptor limit at most, so the rest of the program always finds
// descriptors; at the cap the connection that has waited longest without
// sending a whole request is closed to make room.
#include "webmessage.h"

#include <QHostAddress>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// How long a connection may take and how many may be open.
struct HttpServerLimits {
    // A request head must be complete this long after the connection was
    // accepted, or after the previous answer on it was sent (so a kept
    // connection that stays silent is closed after this as well); its body
    // must follow within as long again.
    int headTimeoutMs = 10'000;
    int writeTimeoutMs = 30'000; // the client must take an answer within this
    // Connections open at most; never more than a quarter of the descriptor
    // limit (RLIMIT_NOFILE) at the start.
    int maxConnections = 256;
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
    // The connection cap in force (see HttpServerLimits::maxConnections).
    int MaxConnections() const { return m_maxConnections; }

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
    int m_maxConnections = 0;
    quint16 m_port = 0;
    QString m_error;
};
