#pragma once
// A TLS proxy on 127.0.0.1 in front of the test Dovecot's IMAP port, with the
// server's own certificate, so a fetch through it looks as one straight to the
// server. It passes everything on until a client sends a command line that
// contains `cutAt` (say "UID EXPUNGE"): then it drops both connections before
// the server sees that line, as if the client had been killed just before it.
// Works on the event loop of the thread that owns it (the test's).
//
//   CuttingImapProxy proxy(server, "UID EXPUNGE");
//   QVERIFY(proxy.listen());
//   options.account.port = QString::number(proxy.port());
#include <QByteArray>
#include <QObject>
#include <QSslServer>
#include <QString>

class DovecotServer;

class CuttingImapProxy : public QObject {
    Q_OBJECT
public:
    CuttingImapProxy(const DovecotServer& server, QByteArray cutAt);
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // Connections dropped so far.
    int cuts() const { return m_cuts; }

private:
    void accept();

    QSslServer m_server;
    QByteArray m_cutAt;
    quint16 m_upstreamPort = 0;
    QString m_caFile;
    int m_cuts = 0;
};
