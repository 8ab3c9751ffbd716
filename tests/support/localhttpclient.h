#pragma once
// A small HTTP/1.1 client for tests against a server on 127.0.0.1. It writes
// the request bytes itself (so tests can send what a browser would not) and
// waits for the answer while the calling thread's event loop keeps running, so
// a server that hands work to this (GUI) thread is served meanwhile.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

struct HttpReply {
    bool complete = false;        // a whole answer arrived
    int status = 0;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QString error;                // why no whole answer arrived
};

struct HttpCall {
    QByteArray method = "GET";
    QByteArray target = "/";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers
    QByteArray raw; // when set, sent as it is instead of a built request
};

class LocalHttpClient {
public:
    explicit LocalHttpClient(quint16 port, int timeoutMs = 20000) : m_port(port), m_timeoutMs(timeoutMs) {}

    HttpReply send(const HttpCall& call) const;
    // All calls on their own connections at once; answers in call order.
    QList<HttpReply> sendAll(const QList<HttpCall>& calls) const;

    HttpReply get(const QByteArray& target) const;
    HttpReply post(const QByteArray& target, const QByteArray& body,
                   const QByteArray& contentType = "application/x-www-form-urlencoded") const;

    // The request bytes of a call (Host 127.0.0.1:port, Content-Length, Connection: close).
    QByteArray requestBytes(const HttpCall& call) const;

private:
    quint16 m_port;
    int m_timeoutMs;
};

// Parses an answer read so far; complete is true once it is whole.
HttpReply parseHttpReply(const QByteArray& data, bool connectionClosed);
