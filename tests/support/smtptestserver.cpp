/*
 * Runs the Python SMTP test server as a child process and talks to it over stdin and stdout. start
 * writes the test certificates into a temporary folder, launches the script and reads the three
 * ports from its READY line. reset sends a numbered set of refusals as JSON and waits for the
 * matching OK. events reads the JSON lines the server wrote under the current number.
 */
#include "smtptestserver.h"

#include "testcertificates.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
QJsonArray array(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}
}

SmtpTestServer::SmtpTestServer() = default;

SmtpTestServer::~SmtpTestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel(); // the server stops when stdin closes
        // The process gets 5 s to end after stdin closes, then it is killed and waited on for 2 s
        // more.
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

QString SmtpTestServer::caFile() const { return m_dir.filePath(QStringLiteral("ca.crt")); }
QString SmtpTestServer::foreignCaFile() const { return m_dir.filePath(QStringLiteral("foreign-ca.crt")); }
// The enum order StartTls, ImplicitTls, Plain gives indexes 0 to 2, the order of the ports in the
// READY line.
quint16 SmtpTestServer::port(Mode mode) const { return m_ports[int(mode)]; }

QByteArray SmtpTestServer::readLine(const QByteArray& expected)
{
    while (!m_process.canReadLine()) {
        // Each wait allows 30 s for more output; on a timeout the error quotes what the server
        // wrote to stderr.
        if (!m_process.waitForReadyRead(30000)) {
            m_error = QStringLiteral("the SMTP test server did not answer ") + QString::fromLatin1(expected) + ": "
                      + QString::fromLocal8Bit(m_process.readAllStandardError());
            return {};
        }
    }
    const QByteArray line = m_process.readLine().trimmed();
    // trimmed() has removed the newline, so the prefix is checked on the bare line; a different
    // first line fails at once.
    if (!line.startsWith(expected)) {
        m_error = QString::fromLocal8Bit(line + '\n' + m_process.readAllStandardError());
        return {};
    }
    return line;
}

bool SmtpTestServer::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // The interpreter is expected at this fixed path; PATH is not searched.
    if (!QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        m_error = QStringLiteral("/usr/bin/python3 is missing (scripts/install-deps)");
        return false;
    }
    if (!MakeTestCertificates(m_dir.path(), &m_error))
        return false;

    const QStringList args = {QStringLiteral(BX_SOURCE_DIR "/tests/mail/smtp_test_server.py"),
                              "--cert", m_dir.filePath("server.crt"), "--key", m_dir.filePath("server.key"),
                              "--user", QString::fromUtf8(cUser), "--password", QString::fromUtf8(cPassword),
                              "--out", m_dir.path()};
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("the SMTP test server did not start");
        return false;
    }
    // "READY <STARTTLS port> <implicit TLS port> <plain port>"
    const QList<QByteArray> ready = readLine("READY ").split(' ');
    if (ready.size() != 4) {
        m_error += QStringLiteral(" (no ports in its answer)");
        return false;
    }
    // A port word that is not a number becomes 0.
    for (int i = 0; i < 3; ++i)
        m_ports[i] = quint16(ready.at(i + 1).toUInt());
    return true;
}

bool SmtpTestServer::reset(const Refusals& refusals)
{
    // Each reset gets a new number, and events are read from the file of that number, so events
    // from earlier resets are no longer seen.
    ++m_generation;
    const QJsonObject r{{"senders", array(refusals.senders)},
                        {"recipients", array(refusals.recipients)},
                        {"messages_to", array(refusals.messagesTo)}};
    const QByteArray n = QByteArray::number(m_generation);
    m_process.write(n + ' ' + QJsonDocument(r).toJson(QJsonDocument::Compact) + '\n');
    // The whole line must equal "OK <n>", so an answer to another reset fails, as does a failed
    // read, which gives empty bytes.
    return m_process.waitForBytesWritten(5000) && readLine("OK " + n) == "OK " + n;
}

QList<QJsonObject> SmtpTestServer::events() const
{
    QList<QJsonObject> list;
    QFile f(m_dir.filePath(QStringLiteral("events-%1.jsonl").arg(m_generation)));
    // No file yet, e.g. before the first event, gives an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Blank lines are skipped; a line that is not a JSON object yields an empty object.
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
