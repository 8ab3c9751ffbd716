#include "httpserverthread.h"

#include "rsremote.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

const char* const kPendingBytes = "bxPendingBytes";

// Counts the bytes of the request being read on each connection. The HTTP
// server itself buffers a request until it is complete, so a request that grows
// past the limit is cut off here: it is answered 413, the rest of what the
// client sends is read and dropped, and the connection is closed.
class GuardedTcpServer : public QTcpServer {
public:
    explicit GuardedTcpServer(QObject* parent) : QTcpServer(parent) {}
    QObject* httpServer = nullptr;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setProperty(kPendingBytes, qint64(0));
        // Connected before the HTTP server's own handler, so it runs first.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { guard(socket); });
        addPendingConnection(socket);
    }

private:
    void guard(QTcpSocket* socket)
    {
        if (socket->property("bxRefused").toBool()) {
            socket->readAll();
            return;
        }
        const qint64 pending = socket->property(kPendingBytes).toLongLong() + socket->bytesAvailable();
        socket->setProperty(kPendingBytes, pending);
        if (pending <= THTTPServerThread::cMaxRequestBytes)
            return;

        QObject::disconnect(socket, &QTcpSocket::readyRead, httpServer, nullptr);
        socket->setProperty("bxRefused", true);
        if (socket->isTransactionStarted())
            socket->commitTransaction();
        socket->readAll();
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("error"), QString(rsWebErrorTooLarge)}})
                                    .toJson(QJsonDocument::Compact);
        socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Let the client finish sending (what it sends is dropped) so that it
        // reads the answer; close after a quiet second or when it closes.
        auto* quiet = new QTimer(socket);
        quiet->setSingleShot(true);
        quiet->setInterval(1000);
        connect(quiet, &QTimer::timeout, socket, [socket] { socket->disconnectFromHost(); });
        connect(socket, &QTcpSocket::readyRead, quiet, qOverload<>(&QTimer::start));
        quiet->start();
    }
};

class RemoteHttpServer : public QAbstractHttpServer {
public:
    explicit RemoteHttpServer(THTTPServerThread::RequestHandler handler) : m_handler(std::move(handler)) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        socket->setProperty(kPendingBytes, qint64(0));
        WebRequest req;
        const QUrl url = request.url();
        req.target = url.path(QUrl::FullyEncoded).toUtf8();
        if (url.hasQuery())
            req.target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
        if (url.hasFragment())
            req.target += '#' + url.fragment(QUrl::FullyEncoded).toUtf8();
        req.body = request.body();
        req.host = request.value("host");
        req.origin = request.value("origin");
        req.fetchSite = request.value("sec-fetch-site");

        WebAnswer answer;
        try {
            answer = m_handler(req);
        } catch (...) {
            answer = WebAnswer{500, {}, {}};
        }
        auto responder = makeResponder(request, socket);
        const auto status = static_cast<QHttpServerResponder::StatusCode>(answer.status);
        if (answer.contentType.isEmpty() && answer.body.isEmpty())
            responder.write(status);
        else
            responder.write(answer.body, answer.contentType, status);
        return true;
    }

    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    THTTPServerThread::RequestHandler m_handler;
};

}

THTTPServerThread::THTTPServerThread(quint16 APort, RequestHandler OnRequest, const QHostAddress& address,
                                     QObject* parent)
    : QThread(parent), m_requestedPort(APort), m_address(address), m_handler(std::move(OnRequest))
{
    setObjectName(QStringLiteral("HTTP server"));
    setStackSize(4 * 1024 * 1024);
    QSemaphore ready;
    m_readySignal = &ready;
    start();
    ready.acquire();
    m_readySignal = nullptr;
}

THTTPServerThread::~THTTPServerThread()
{
    DoTerminate();
}

void THTTPServerThread::DoTerminate()
{
    if (!isRunning())
        return;
    quit();
    wait();
}

void THTTPServerThread::run()
{
    RemoteHttpServer http(m_handler);
    auto* tcp = new GuardedTcpServer(&http);
    tcp->httpServer = &http;
    if (tcp->listen(m_address, m_requestedPort)) {
        http.bind(tcp);
        m_port = tcp->serverPort();
        m_listening = true;
    } else {
        m_error = tcp->errorString();
    }
    m_readySignal->release();
    if (!m_listening)
        return;
    exec();
    m_listening = false;
}
