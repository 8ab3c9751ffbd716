/*
 * Accepts TLS clients on a local port and opens one TLS connection upstream for each. Server bytes
 * go straight back to the client, while client bytes go upstream a complete line at a time. Each
 * batch of lines is first searched for m_cutAt. A match counts a cut and aborts both sockets, so
 * the line never reaches the server.
 */
#include "cuttingimapproxy.h"

#include "dovecotserver.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <memory>

namespace {
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

CuttingImapProxy::CuttingImapProxy(const DovecotServer& server, QByteArray cutAt)
    : m_cutAt(std::move(cutAt)), m_upstreamPort(server.imapPort()), m_caFile(server.caFile())
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(QSslCertificate(readFile(server.serverCertFile()), QSsl::Pem));
    config.setPrivateKey(QSslKey(readFile(server.serverKeyFile()), QSsl::Ec, QSsl::Pem));
    // Clients are not asked for a certificate.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(config);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &CuttingImapProxy::accept);
}

bool CuttingImapProxy::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void CuttingImapProxy::accept()
{
    while (auto* client = qobject_cast<QSslSocket*>(m_server.nextPendingConnection())) {
        // With client as parent, the client's deleteLater also frees the upstream socket.
        auto* upstream = new QSslSocket(client);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates(QSslCertificate::fromPath(m_caFile));
        upstream->setSslConfiguration(config);

        // The client's bytes are passed on a whole line at a time, each line
        // looked at first.
        auto pending = std::make_shared<QByteArray>();
        // dropped is shared by the three callers of drop, so the aborts run once even when a cut
        // and both disconnected signals all fire.
        auto dropped = std::make_shared<bool>(false);
        auto drop = [client, upstream, dropped] {
            if (*dropped)
                return;
            *dropped = true;
            upstream->abort();
            client->abort();
            client->deleteLater();
        };
        connect(client, &QIODevice::readyRead, this, [this, client, upstream, pending, drop] {
            *pending += client->readAll();
            // Only bytes up to the last newline go on. With "a1 NOOP\r\na2 UI" pending, the first
            // line is sent and "a2 UI" waits, so a cut string split across reads is still found
            // once its line is complete.
            const qsizetype end = pending->lastIndexOf('\n') + 1;
            if (end == 0)
                return;
            const QByteArray lines = pending->left(end);
            pending->remove(0, end);
            if (lines.contains(m_cutAt)) {
                ++m_cuts;
                drop();
                return;
            }
            upstream->write(lines);
        });
        connect(upstream, &QIODevice::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QAbstractSocket::disconnected, upstream, drop);
        connect(upstream, &QAbstractSocket::disconnected, client, drop);
        upstream->connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_upstreamPort);
    }
}
