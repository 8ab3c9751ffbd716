#pragma once
// A private SMTP server (aiosmtpd, run by /usr/bin/python3) on 127.0.0.1 for
// the reply tests: certificates of a test CA made with openssl, one user, and
// chosen senders, recipients and messages to refuse. It listens on one port
// per mode. What arrives is parsed with Python's email package and read back
// as JSON events.
//
// One server serves a whole test program: it is started once (in
// initTestCase), and each test case starts over with reset() (in init): no
// events, nothing refused.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SmtpTestServer {
public:
    static constexpr const char* cUser = "turnier@club.test";
    static constexpr const char* cPassword = "geheim:\"x'";

    enum class Mode { StartTls, ImplicitTls, Plain };
    struct Refusals {
        QStringList senders;
        QStringList recipients;
        QStringList messagesTo; // the message (after DATA) to these is refused
    };

    SmtpTestServer();
    ~SmtpTestServer();

    // Makes the certificates and starts the server; false with error().
    bool start();
    QString error() const { return m_error; }

    // Forgets the events so far and refuses `refusals` from now on; false
    // with error() when the server does not answer.
    bool reset(const Refusals& refusals = {});

    // STARTTLS required, TLS from the first byte, or no TLS offered at all.
    quint16 port(Mode mode = Mode::StartTls) const;
    QString caFile() const;        // the CA that signed the server's certificate
    QString foreignCaFile() const; // another CA, which must not be trusted

    // Every event since the last reset ("auth", "message", "refused"), oldest first.
    QList<QJsonObject> events() const;
    QList<QJsonObject> events(const QString& kind) const;

private:
    // The next line of the server, when it starts with `expected`; else
    // empty, with error().
    QByteArray readLine(const QByteArray& expected);
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_ports[3] = {0, 0, 0};
    int m_generation = 0;
    QString m_error;
};
