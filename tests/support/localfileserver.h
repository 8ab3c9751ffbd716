#pragma once
// A small HTTP/1.1 file server on 127.0.0.1 for tests of downloads: each path
// answers with a chosen status and body (in memory or streamed from a file),
// with or without Content-Length, or stays silent, or drops the connection
// after a number of body bytes. It counts the requests per path. It runs on
// the thread that creates it, so a client waiting in a local event loop of
// that thread is served meanwhile. Unknown paths answer 404.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class LocalFileServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;          // sent when file is empty
        QString file;             // streamed from disk when set
        bool contentLength = true;
        bool silent = false;      // reads the request, never answers
        qint64 dropAfter = -1;    // closes the connection after this many body bytes
    };

    LocalFileServer();
    ~LocalFileServer();

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>/" plus `folder` (which ends with '/' when set).
    QString url(const QString& folder = QString()) const;

    void setRoute(const QByteArray& path, const Route& route) { m_routes.insert(path, route); }
    void serve(const QByteArray& path, const QByteArray& body, int status = 200);
    void serveFile(const QByteArray& path, const QString& file);
    void remove(const QByteArray& path) { m_routes.remove(path); }
    // An update source: /version.ini offering `version` with the archive's size
    // and SHA-256, and the archive itself at /updates/brelvantix.zip.
    void publishUpdate(const QString& version, const QString& zipFile);

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort();

    int requests(const QByteArray& path) const { return m_counts.value(path); }
    int totalRequests() const { return m_total; }

private:
    void onConnection();
    void answer(QTcpSocket* socket, const QByteArray& path);

    QTcpServer m_server;
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, int> m_counts;
    int m_total = 0;
    QList<QPointer<QTcpSocket>> m_sockets;
};
