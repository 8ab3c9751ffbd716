#include "smtptestserver.h"

#include "testcertificates.h"

#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>

namespace {
quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}
}

SmtpTestServer::SmtpTestServer() = default;

SmtpTestServer::~SmtpTestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel(); // the server stops when stdin closes
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

QString SmtpTestServer::caFile() const { return m_dir.filePath(QStringLiteral("ca.crt")); }
QString SmtpTestServer::foreignCaFile() const { return m_dir.filePath(QStringLiteral("foreign-ca.crt")); }

bool SmtpTestServer::start(Mode mode, const Refusals& refusals)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        m_error = QStringLiteral("/usr/bin/python3 is missing (scripts/install-deps)");
        return false;
    }
    if (!MakeTestCertificates(m_dir.path(), &m_error))
        return false;

    m_port = freePort();
    QStringList args = {QStringLiteral(BX_SOURCE_DIR "/tests/mail/smtp_test_server.py"),
                        "--port", QString::number(m_port),
                        "--mode", mode == Mode::StartTls ? "starttls" : mode == Mode::ImplicitTls ? "implicit" : "plain",
                        "--cert", m_dir.filePath("server.crt"), "--key", m_dir.filePath("server.key"),
                        "--user", QString::fromUtf8(cUser), "--password", QString::fromUtf8(cPassword),
                        "--out", m_dir.path()};
    for (const QString& s : refusals.senders)
        args << "--refuse-sender" << s;
    for (const QString& r : refusals.recipients)
        args << "--refuse-rcpt" << r;
    for (const QString& r : refusals.messagesTo)
        args << "--refuse-message-to" << r;
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("the SMTP test server did not start");
        return false;
    }
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(10000)) {
            m_error = QStringLiteral("the SMTP test server did not get ready: ")
                      + QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
    }
    if (m_process.readLine().trimmed() != "READY") {
        m_error = QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    return true;
}

QList<QJsonObject> SmtpTestServer::events() const
{
    QList<QJsonObject> list;
    QFile f(m_dir.filePath(QStringLiteral("events.jsonl")));
    if (!f.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            list.append(QJsonDocument::fromJson(line).object());
    }
    return list;
}

QList<QJsonObject> SmtpTestServer::events(const QString& kind) const
{
    QList<QJsonObject> list;
    for (const QJsonObject& e : events()) {
        if (e.value(QStringLiteral("event")).toString() == kind)
            list.append(e);
    }
    return list;
}
