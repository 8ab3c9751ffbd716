#pragma once
// Raw HTTP connections to the web remote on 127.0.0.1 for the transport
// tests: what one connection got back, and the Host line they send.
#include "support/localhttpclient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

// What came back on one raw connection.
struct RawAnswer {
    QByteArray data;
    bool closed = false;
    int answers() const { return int(data.count("HTTP/1.1 ")); }
    int status() const { return data.startsWith("HTTP/1.1 ") ? data.mid(9, 3).toInt() : 0; }
    QByteArray body() const
    {
        const qsizetype at = data.indexOf("\r\n\r\n");
        return at < 0 ? QByteArray() : data.mid(at + 4);
    }
};

inline bool connectTo(QTcpSocket& s, quint16 port)
{
    s.connectToHost(QHostAddress::LocalHost, port);
    return QTest::qWaitFor([&s] { return s.state() == QAbstractSocket::ConnectedState; }, 5000);
}

// Sends the bytes and waits until the server closes the connection, or until
// a whole answer arrived and the connection stayed open for a moment after.
inline RawAnswer exchange(quint16 port, const QByteArray& bytes)
{
    RawAnswer a;
    QTcpSocket s;
    if (!connectTo(s, port))
        return a;
    s.write(bytes);
    QElapsedTimer since;
    // Whatever came back within the time is the answer; the callers check it.
    (void)QTest::qWaitFor(
        [&] {
            a.data += s.readAll();
            if (s.state() != QAbstractSocket::ConnectedState) {
                a.data += s.readAll();
                a.closed = true;
                return true;
            }
            // An answer to HEAD is whole with its head.
            const bool whole = bytes.startsWith("HEAD ") ? a.data.contains("\r\n\r\n") : parseHttpReply(a.data, false).complete;
            if (whole && !since.isValid())
                since.start();
            return since.isValid() && since.elapsed() > 300;
        },
        5000);
    return a;
}

inline QByteArray host(quint16 port)
{
    return "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
}
