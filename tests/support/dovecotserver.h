#pragma once
// A private Dovecot (IMAP and POP3, TLS only) on 127.0.0.1 for the mail tests:
// its own configuration, certificates of a test CA made with openssl, and users
// who share one (hashed) password, each with a Maildir filled from raw mails. Stopped
// (and its folder removed) when the object goes.
//
// One server serves a whole test program: it is started once (in
// initTestCase), and each test case takes a user of its own with an empty
// inbox (newUser() in init), so that nothing a case leaves on the server, not
// even a session still closing, reaches the next one.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DovecotServer {
public:
    static constexpr const char* cPassword = "geheim:\"x'"; // every user's

    DovecotServer();
    ~DovecotServer();

    // Makes certificates and configuration, starts the server and makes the
    // first user; false with error() when something is missing or fails.
    bool start();
    QString error() const { return m_error; }

    // A user nobody has used, with an empty inbox, who from now on is user()
    // and whose inbox deliver(), mails() and seenCount() work on.
    bool newUser();
    QString user() const { return m_user; }

    quint16 imapPort() const { return m_imapPort; }
    quint16 pop3Port() const { return m_pop3Port; }
    QString caFile() const;        // the CA that signed the server's certificate
    QString foreignCaFile() const; // another CA, which must not be trusted
    QString serverCertFile() const; // the server's certificate (for 127.0.0.1) and its key
    QString serverKeyFile() const;

    // Puts a mail into the user's inbox as new and unseen; with Maildir flag
    // letters ("ST": \Seen \Deleted) as a mail another mail client flagged so.
    void deliver(const QByteArray& raw, const QByteArray& maildirFlags = {});
    // The raw mails in the inbox and how many are flagged \Seen, \Deleted.
    QList<QByteArray> mails() const;
    int seenCount() const;
    int deletedCount() const;

private:
    bool launch(const QString& dovecot, const QByteArray& passwordHash);
    bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr);
    QString maildir() const;
    int flaggedCount(QChar maildirFlag) const;
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_imapPort = 0;
    quint16 m_pop3Port = 0;
    int m_users = 0;
    QString m_user;
    int m_delivered = 0;
    QString m_error;
};
