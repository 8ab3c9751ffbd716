#include "localfileserver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

#include <memory>

namespace {
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Unknown codes get the reason "Status"; only the number matters to a client.
    default: return "Status";
    }
}

// Streams one answer's body, keeping at most a few blocks in the socket's buffer.
struct BodySender {
    QTcpSocket* socket;
    std::unique_ptr<QFile> file;
    QByteArray memory;
    qint64 sent = 0;
    qint64 limit; // bytes of body to send before closing

    // Keeps under 1 MiB queued and is called again on every bytesWritten. For example, with limit
    // 1000 and a 5000-byte file, one read of 1000 bytes goes out, then the socket closes, so the
    // client sees a short body.
    void pump()
    {
        constexpr qint64 block = 256 * 1024;
        while (sent < limit && socket->bytesToWrite() < 4 * block) {
            const qint64 n = qMin(block, limit - sent);
            QByteArray data = file ? file->read(n) : memory.mid(sent, n);
            if (data.isEmpty())
                break;
            socket->write(data);
            sent += data.size();
        }
        if (sent >= limit || (file && file->atEnd()))
            socket->disconnectFromHost();
    }
};
}

LocalFileServer::LocalFileServer()
{
    // Port 0 lets the system pick a free port.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { onConnection(); });
}

LocalFileServer::~LocalFileServer()
{
    // The QPointer is null for sockets already deleted after a disconnect.
    for (const QPointer<QTcpSocket>& s : m_sockets)
        if (s)
            s->abort();
    m_server.close();
}

QString LocalFileServer::url(const QString& folder) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port()) + folder;
}

void LocalFileServer::serve(const QByteArray& path, const QByteArray& body, int status)
{
    Route r;
    r.status = status;
    r.body = body;
    setRoute(path, r);
}

void LocalFileServer::serveFile(const QByteArray& path, const QString& file)
{
    Route r;
    r.file = file;
    setRoute(path, r);
}

void LocalFileServer::publishUpdate(const QString& version, const QString& zipFile)
{
    QFile f(zipFile);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly))
        sha.addData(&f);
    serve("/version.ini", "[Version]\r\nRepository=" + version.toUtf8() + "\r\nSize=" +
                              QByteArray::number(QFileInfo(zipFile).size()) + "\r\nSHA256=" + sha.result().toHex() + "\r\n");
    serveFile("/updates/brelvantix.zip", zipFile);
}

// The probe's port is free but taken by nothing, so a connection to it is refused.
quint16 LocalFileServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // nothing listens once the probe is gone
}

void LocalFileServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Parented to the server so sockets still open go when it goes.
        socket->setParent(&m_server);
        m_sockets.append(socket);
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // Waits for the blank line ending the head, possibly across several reads. Only the
            // request line is parsed; a query is cut off, so "/version.ini?x=1" counts as
            // "/version.ini".
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            QByteArray path = requestLine.value(1);
            const int query = path.indexOf('?');
            if (query >= 0)
                path.truncate(query);
            // Later bytes on this connection are ignored: one request per connection.
            QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
            ++m_total;
            ++m_counts[path];
            answer(socket, path);
        });
    }
}

void LocalFileServer::answer(QTcpSocket* socket, const QByteArray& path)
{
    Route route;
    if (m_routes.contains(path)) {
        route = m_routes.value(path);
    } else {
        route.status = 404;
        route.body = "not found";
    }
    // A silent route sends nothing and leaves the connection open.
    if (route.silent)
        return;

    auto sender = std::make_shared<BodySender>();
    sender->socket = socket;
    qint64 size = route.body.size();
    if (!route.file.isEmpty()) {
        sender->file = std::make_unique<QFile>(route.file);
        // A file that cannot be opened becomes a 500 with "cannot read", and Content-Length then
        // gives the length of that text.
        if (!sender->file->open(QIODevice::ReadOnly)) {
            route.status = 500;
            sender->file.reset();
            route.body = "cannot read";
        }
        size = sender->file ? sender->file->size() : route.body.size();
    }
    sender->memory = route.body;
    // A dropAfter of 0 or more caps the bytes sent, while Content-Length still gives the full
    // size.
    sender->limit = route.dropAfter >= 0 ? qMin(route.dropAfter, size) : size;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status) + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    if (route.contentLength)
        head += "Content-Length: " + QByteArray::number(size) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [sender] { sender->pump(); });
    sender->pump();
}
