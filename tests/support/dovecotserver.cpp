/*
 * Runs a private Dovecot for the mail tests out of one temporary folder, which holds its
 * configuration, certificates, log and each user's Maildir. start() checks the tools, makes the
 * certificates and a password hash, makes the first user, then calls launch() until the server
 * listens on two free ports. launch() writes dovecot.conf and waits until both TLS ports accept
 * connections. deliver(), mails() and the flag counts work straight on the files of the current
 * user's Maildir. That Maildir is the one newUser() picked last, because maildir() is built from
 * m_user.
 */
#include "dovecotserver.h"

#include "testcertificates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {
// Port 0 lets the system choose a free port; the listener closes on return, so the port is free
// again but not reserved, which is why start() retries.
quint16 freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The server reads and writes the mailboxes as nobody:nogroup.
bool giveToMailUser(const QString& path)
{
    const passwd* user = getpwnam("nobody");
    const group* grp = getgrnam("nogroup");
    return user && grp && ::chown(QFile::encodeName(path).constData(), user->pw_uid, grp->gr_gid) == 0;
}
}

DovecotServer::DovecotServer() = default;

// Asks the server to stop, kills it after 5 s, then waits up to 2 s more so no Dovecot outlives
// the test program.
DovecotServer::~DovecotServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

// Runs a helper in the temporary folder with a 30 s limit. A timeout, a crash or a nonzero exit
// all count as failure, and the message carries the helper's stderr. Stdout is returned only on
// success.
bool DovecotServer::run(const QString& program, const QStringList& args, QByteArray* out)
{
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

QString DovecotServer::caFile() const { return m_dir.filePath(QStringLiteral("ca.crt")); }
QString DovecotServer::foreignCaFile() const { return m_dir.filePath(QStringLiteral("foreign-ca.crt")); }
QString DovecotServer::serverCertFile() const { return m_dir.filePath(QStringLiteral("server.crt")); }
QString DovecotServer::serverKeyFile() const { return m_dir.filePath(QStringLiteral("server.key")); }
QString DovecotServer::maildir() const { return m_dir.filePath(QStringLiteral("home/%1/Maildir").arg(m_user)); }

bool DovecotServer::start()
{
    // Sbin is searched first for dovecot and bin first for doveadm.
    const QString dovecot = QStandardPaths::findExecutable(QStringLiteral("dovecot"), {"/usr/sbin", "/usr/bin"});
    const QString doveadm = QStandardPaths::findExecutable(QStringLiteral("doveadm"), {"/usr/bin", "/usr/sbin"});
    if (dovecot.isEmpty() || doveadm.isEmpty() || QStandardPaths::findExecutable("openssl").isEmpty()) {
        m_error = QStringLiteral("dovecot, doveadm or openssl is not installed (scripts/install-deps)");
        return false;
    }
    if (!m_dir.isValid())
        return false;
    // Group and others may read and enter the folder, because the server reaches the homes below
    // it as nobody:nogroup.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    // The certificates come before the configuration, which names server.crt and server.key in
    // this folder.
    if (!MakeTestCertificates(m_dir.path(), &m_error))
        return false;

    // A salted hash in base64: no '$' the configuration would read as a variable.
    QByteArray hash;
    if (!run(doveadm, {"pw", "-s", "SSHA512", "-p", QString::fromUtf8(cPassword)}, &hash))
        return false;
    QDir().mkpath(m_dir.filePath("home"));

    if (!newUser())
        return false;
    // A port found free may be taken before the server listens on it: then
    // the server stops, and starts again on other ports.
    for (int attempt = 0;; ++attempt) {
        // The doveadm output ends in a newline, which trimmed() keeps out of the passdb line.
        if (launch(dovecot, hash.trimmed()))
            return true;
        // At most five launches (attempt 0 to 4), and another attempt is made only for a port
        // clash. Any other error ends the start at once.
        if (attempt == 4 || !m_error.contains(QLatin1String("Address already in use")))
            return false;
    }
}

bool DovecotServer::launch(const QString& dovecot, const QByteArray& passwordHash)
{
    m_imapPort = freePort();
    m_pop3Port = freePort();
    const QByteArray d = m_dir.path().toUtf8();
    // The plain listeners get port 0, so only the TLS listeners take the chosen ports.
    const QByteArray conf =
        "base_dir = " + d + "/run\n"
        "state_dir = " + d + "/state\n"
        "log_path = " + d + "/dovecot.log\n"
        "protocols = imap pop3\n"
        "listen = 127.0.0.1\n"
        "ssl = required\n"
        "ssl_cert = <" + d + "/server.crt\n"
        "ssl_key = <" + d + "/server.key\n"
        "auth_mechanisms = plain login\n"
        "auth_failure_delay = 0\n"
        // Every user has the one password; newUser() makes the user's home.
        "passdb {\n  driver = static\n  args = password=" + passwordHash + "\n}\n"
        "userdb {\n  driver = static\n  args = uid=nobody gid=nogroup home=" + d + "/home/%u\n}\n"
        "mail_location = maildir:~/Maildir\n"
        "pop3_uidl_format = %08Xu%08Xv\n"
        "service imap-login {\n  inet_listener imap {\n    port = 0\n  }\n"
        "  inet_listener imaps {\n    port = " + QByteArray::number(m_imapPort) + "\n    ssl = yes\n  }\n}\n"
        "service pop3-login {\n  inet_listener pop3 {\n    port = 0\n  }\n"
        "  inet_listener pop3s {\n    port = " + QByteArray::number(m_pop3Port) + "\n    ssl = yes\n  }\n}\n"
        // Without its socket (mode 0) there is no auth penalty: failed logins
        // would otherwise delay every later login from 127.0.0.1 by seconds,
        // in the test cases that follow too.
        "service anvil {\n  chroot =\n  unix_listener anvil-auth-penalty {\n    mode = 0\n  }\n}\n";
    writeFile(m_dir.filePath("dovecot.conf"), conf);

    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(dovecot, {"-F", "-c", m_dir.filePath("dovecot.conf")});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("dovecot did not start");
        return false;
    }
    // Ready when both ports accept connections.
    QElapsedTimer timer;
    timer.start();
    // One timer covers both ports, so the whole wait is at most about 30 s. Each try connects for
    // up to 200 ms, then waits 100 ms for output before the next try.
    for (quint16 port : {m_imapPort, m_pop3Port}) {
        for (;;) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(200))
                break;
            // The server has exited or the wait ran out. The error joins the process output with
            // dovecot.log, which is where a clash shows as "Address already in use".
            if (m_process.state() == QProcess::NotRunning || timer.elapsed() > 30000) {
                if (m_process.state() != QProcess::NotRunning) {
                    m_process.kill();
                    m_process.waitForFinished(5000);
                }
                QFile log(m_dir.filePath("dovecot.log"));
                log.open(QIODevice::ReadOnly);
                m_error = QStringLiteral("dovecot is not listening: ") + QString::fromLocal8Bit(m_process.readAll())
                          + QString::fromLocal8Bit(log.readAll());
                log.close();
                QFile::remove(log.fileName()); // a next attempt logs afresh
                return false;
            }
            m_process.waitForReadyRead(100); // lets the server start up
        }
    }
    return true;
}

bool DovecotServer::newUser()
{
    // Names count up: the first user is anmeldung@test, the second anmeldung2@test, so each test
    // case gets a fresh, empty inbox.
    ++m_users;
    m_user = m_users == 1 ? QStringLiteral("anmeldung@test") : QStringLiteral("anmeldung%1@test").arg(m_users);
    const QString home = m_dir.filePath(QStringLiteral("home/") + m_user);
    // Making the Maildir subfolders also makes the home above them.
    bool ok = QDir().mkpath(maildir() + "/new") && QDir().mkpath(maildir() + "/cur") && QDir().mkpath(maildir() + "/tmp");
    // Once ok is false, the && stops later chown calls. Ownership goes to the home and all four
    // Maildir folders.
    for (const QString& path : {home, maildir(), maildir() + "/new", maildir() + "/cur", maildir() + "/tmp"})
        ok = ok && giveToMailUser(path);
    if (!ok)
        m_error = QStringLiteral("cannot make the mailbox of ") + m_user;
    return ok;
}

void DovecotServer::deliver(const QByteArray& raw, const QByteArray& maildirFlags)
{
    // The base number plus the counter gives each mail a unique name of equal length, so names
    // sort in delivery order. Without flags the mail goes to new/; with flags it goes to cur/ with
    // an info part ":2," and the letters, e.g. "cur/1700000002.M2.test:2,ST".
    QString name = QStringLiteral("%1/new/%2.M%3.test").arg(maildir()).arg(1700000000 + m_delivered).arg(m_delivered);
    if (!maildirFlags.isEmpty())
        name = QStringLiteral("%1/cur/%2.M%3.test:2,%4")
                   .arg(maildir())
                   .arg(1700000000 + m_delivered)
                   .arg(m_delivered)
                   .arg(QString::fromLatin1(maildirFlags));
    ++m_delivered;
    writeFile(name, raw);
    giveToMailUser(name);
}

QList<QByteArray> DovecotServer::mails() const
{
    QList<QByteArray> result;
    // Mails in new/ come first, then those in cur/, each folder sorted by name.
    for (const char* sub : {"/new", "/cur"}) {
        const QDir dir(maildir() + sub);
        for (const QString& f : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(f));
            file.open(QIODevice::ReadOnly);
            result.append(file.readAll());
        }
    }
    return result;
}

int DovecotServer::seenCount() const { return flaggedCount(u'S'); }
int DovecotServer::deletedCount() const { return flaggedCount(u'T'); }

// Only cur/ holds flags. A file counts when the letters after ":2," hold the flag, so "x:2,ST"
// counts for both S and T.
int DovecotServer::flaggedCount(QChar maildirFlag) const
{
    int n = 0;
    const QDir dir(maildir() + "/cur");
    for (const QString& f : dir.entryList(QDir::Files)) {
        const qsizetype info = f.indexOf(QLatin1String(":2,"));
        if (info >= 0 && f.mid(info + 3).contains(maildirFlag))
            ++n;
    }
    return n;
}
