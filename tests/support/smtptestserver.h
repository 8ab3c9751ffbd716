#pragma once
// A private SMTP server (aiosmtpd, run by /usr/bin/python3) on 127.0.0.1 for
// the reply tests: certificates of a test CA made with openssl, one user, and
// chosen senders, recipients and messages to refuse. What arrives is parsed
// with Python's email package and read back as JSON events.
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
    bool start(Mode mode = Mode::StartTls, const Refusals& refusals = {});
    QString error() const { return m_error; }

    quint16 port() const { return m_port; }
    QString caFile() const;        // the CA that signed the server's certificate
    QString foreignCaFile() const; // another CA, which must not be trusted

    // Every event so far ("auth", "message", "refused"), oldest first.
    QList<QJsonObject> events() const;
    QList<QJsonObject> events(const QString& kind) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
