/*
 * Implements the test HTTP client. requestBytes builds the request text. sendAll opens one socket
 * per call, writes the bytes once connected and feeds everything read into parseHttpReply until
 * each answer is whole or its connection ends, all inside one local event loop bounded by a single
 * timer. send, get and post each wrap one call in sendAll.
 */
#include "localhttpclient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

HttpReply parseHttpReply(const QByteArray& data, bool connectionClosed)
{
    HttpReply reply;
    // Without the blank line that ends the head the reply stays incomplete; an error is set only
    // once the connection is closed, so an open connection just waits for more bytes.
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        reply.error = connectionClosed ? QStringLiteral("connection closed before the head") : QString();
        return reply;
    }
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    // The status is the second word of the status line, e.g. "HTTP/1.1 404 Not Found" gives 404; a
    // missing or non-numeric word gives 0.
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    reply.status = statusLine.value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The split on '\n' leaves a '\r' on each line, which trimmed() removes; a line with no
        // colon, or one at position 0, is skipped, and a repeated name keeps its last value
        // because QMap::insert replaces.
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            reply.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const QByteArray rest = data.mid(headEnd + 4);
    if (reply.headers.contains("content-length")) {
        const qsizetype length = reply.headers.value("content-length").toLongLong();
        // Bytes beyond Content-Length are dropped: with length 5 and 7 bytes read, the body is the
        // first 5 and the reply is complete.
        if (rest.size() >= length) {
            reply.body = rest.left(length);
            reply.complete = true;
        } else if (connectionClosed) {
            reply.error = QStringLiteral("connection closed inside the body");
        }
    } else if (connectionClosed) {
        reply.body = rest;
        reply.complete = true;
    }
    return reply;
}

QByteArray LocalHttpClient::requestBytes(const HttpCall& call) const
{
    if (!call.raw.isEmpty())
        return call.raw;
    // Connection: close makes the server end the connection after answering, which is how
    // parseHttpReply sees the end of a body sent without Content-Length.
    QByteArray r = call.method + ' ' + call.target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port)
        + "\r\nConnection: close\r\n";
    for (const auto& h : call.headers)
        r += h.first + ": " + h.second + "\r\n";
    // A POST always carries Content-Length, "Content-Length: 0" when its body is empty.
    if (!call.body.isEmpty() || call.method == "POST")
        r += "Content-Length: " + QByteArray::number(call.body.size()) + "\r\n";
    r += "\r\n" + call.body;
    return r;
}

QList<HttpReply> LocalHttpClient::sendAll(const QList<HttpCall>& calls) const
{
    // Each Pending is held by shared_ptr so its address stays fixed while the list grows; the
    // socket lambdas keep only this raw pointer.
    struct Pending {
        std::unique_ptr<QTcpSocket> socket;
        QByteArray data;
        HttpReply reply;
        bool finished = false;
    };
    QList<std::shared_ptr<Pending>> pending;
    QEventLoop loop;
    int open = int(calls.size());
    // Each call re-parses all bytes read so far; the finished flag counts a reply once, since
    // readyRead, disconnected and errorOccurred may all reach it.
    auto finish = [&](Pending& p, bool closed) {
        if (p.finished)
            return;
        p.reply = parseHttpReply(p.data, closed);
        if (p.reply.complete || closed) {
            p.finished = true;
            if (--open == 0)
                loop.quit();
        }
    };
    for (const HttpCall& call : calls) {
        auto p = std::make_shared<Pending>();
        p->socket = std::make_unique<QTcpSocket>();
        Pending* raw = p.get();
        QObject::connect(raw->socket.get(), &QTcpSocket::readyRead, raw->socket.get(), [raw, &finish] {
            raw->data += raw->socket->readAll();
            finish(*raw, false);
        });
        QObject::connect(raw->socket.get(), &QTcpSocket::disconnected, raw->socket.get(), [raw, &finish] {
            raw->data += raw->socket->readAll();
            finish(*raw, true);
        });
        QObject::connect(raw->socket.get(), &QTcpSocket::errorOccurred, raw->socket.get(),
                         [raw, &finish](QAbstractSocket::SocketError e) {
                             // The remote close is left to disconnected(), which finishes the
                             // reply as closed.
                             if (e == QAbstractSocket::RemoteHostClosedError)
                                 return; // disconnected() follows
                             raw->data += raw->socket->readAll();
                             finish(*raw, true);
                             // The socket's error text is used only when parsing found neither an
                             // error nor a whole answer, e.g. for a refused connection.
                             if (raw->reply.error.isEmpty() && !raw->reply.complete)
                                 raw->reply.error = raw->socket->errorString();
                         });
        const QByteArray bytes = requestBytes(call);
        // The request bytes are captured by value because `call` is gone by the time the socket
        // connects.
        QObject::connect(raw->socket.get(), &QTcpSocket::connected, raw->socket.get(),
                         [raw, bytes] { raw->socket->write(bytes); });
        raw->socket->connectToHost(QHostAddress::LocalHost, m_port);
        pending.append(p);
    }
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(m_timeoutMs);
    // With no calls, open is 0 and the loop is skipped, so an empty list is returned at once.
    if (open > 0)
        loop.exec();

    QList<HttpReply> replies;
    for (const auto& p : pending) {
        // After the timeout an unfinished reply is parsed as still open; one whose Content-Length
        // is already satisfied counts as complete, any other gets "timed out".
        if (!p->finished) {
            p->reply = parseHttpReply(p->data, false);
            if (!p->reply.complete)
                p->reply.error = QStringLiteral("timed out");
        }
        // Signals are cut before abort() so that a disconnected signal it raises cannot re-run
        // finish and overwrite the reply already decided.
        QObject::disconnect(p->socket.get(), nullptr, nullptr, nullptr);
        p->socket->abort();
        replies.append(p->reply);
    }
    return replies;
}

HttpReply LocalHttpClient::send(const HttpCall& call) const
{
    // sendAll returns one reply per call, so the single call's reply is at index 0.
    return sendAll({call}).value(0);
}

HttpReply LocalHttpClient::get(const QByteArray& target) const
{
    HttpCall c;
    c.target = target;
    return send(c);
}

HttpReply LocalHttpClient::post(const QByteArray& target, const QByteArray& body, const QByteArray& contentType) const
{
    HttpCall c;
    c.method = "POST";
    c.target = target;
    c.body = body;
    c.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(contentType)));
    return send(c);
}
