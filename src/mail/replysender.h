#pragma once
// Sends prepared replies by SMTP with libcurl on a worker thread: STARTTLS
// required (smtp://) or TLS from the first byte (smtps://, port 465), the
// server's certificate and name verified. One login, then one transaction
// (MAIL FROM, RCPT TO, DATA) per recipient on the kept connection, so each
// player gets a message addressed to himself.
//
// Right after the server took a message, the worker waits until the GUI
// thread has recorded it (MarkReplied, committed) before it goes on: a crash
// may send a reply twice, but never marks one that was not sent.
//
// A bad address, a refused recipient or a refused message is reported for
// that recipient (RecipientFailed, answered before the worker goes on) and
// the others are sent; a refused login or sender, a TLS or connection failure
// ends the run (Finished says which). Cancel stops between recipients.
#include "core/outcome.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class SendingAccount;

class ReplySender : public QObject {
    Q_OBJECT
public:
    struct Account {
        QString host;
        int port = 587;
        bool implicitTls = false; // TLS from the first byte (smtps://), else STARTTLS required
        QString user;       // login name and sender address
        QString password;
        QString extraCaFile; // tests only: a further trusted CA certificate
        long connectTimeout = 20; // seconds
        long idleTimeout = 60;    // seconds without data
    };
    struct Recipient {
        qint64 mailId = 0;
        QString address;
        QByteArray message; // the whole mail, CR LF lines
    };
    enum class SendResult {
        Done,          // every recipient was tried
        Cancelled,     // Cancel() stopped it between recipients
        LoginRefused,  // user name or password refused
        SenderRefused, // the server refused the sender address
        ConnectFailed, // connection, TLS (no STARTTLS, untrusted certificate) or time-out
        MarkFailed,    // the GUI thread could not record a sent reply
    };
    enum class Refusal {
        BadAddress, // not a mail address; nothing was sent to it
        Recipient,  // the server refused the recipient
        Message,    // the server refused the message
    };
    struct Summary {
        SendResult outcome = SendResult::Done;
        QString error; // the server's or library's text; empty when none
        int accepted = 0;
        int total = 0;
    };

    // The account a send uses: the outgoing account's server, port (587 when
    // none is set) and login with `password`; TLS from the first byte on port
    // 465, else STARTTLS.
    static Account AccountFor(const SendingAccount& sending, const QString& password);

    ReplySender(Account account, QList<Recipient> recipients, QObject* parent = nullptr);
    ~ReplySender() override; // cancels and waits for the worker

    void Start();
    void Cancel();
    bool Running() const;

    // One "@", no blank, control character or <>()[],;:"\ and a dotted
    // domain: "a.b@c.de" passes, "a@b", "a b@c.de", "<a@c.de>" do not.
    static bool AddressValid(const QString& address);

    // Run on the GUI thread while the worker waits. MarkReplied records a
    // sent reply (a failure stops the run, its reason becomes the summary's
    // error); ShowRefusal tells the user about one recipient. Unset hooks are
    // skipped.
    std::function<Outcome(const Recipient& recipient)> MarkReplied;
    std::function<void(const Recipient& recipient, Refusal refusal, const QString& detail)> ShowRefusal;

Q_SIGNALS:
    // A status panel (0 counts, 1 step, 2 recipient) gets `text`.
    void Status(int panel, const QString& text);
    void Finished(const ReplySender::Summary& summary);

private:
    void run();
    bool onGui(std::function<void()> work); // false when cancelled meanwhile

    Account m_account;
    QList<Recipient> m_recipients;
    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_abort{false}; // the object goes: stop even inside a transfer
    std::mutex m_mutex;
    std::condition_variable m_wake;
    quint64 m_posted = 0;
    quint64 m_done = 0;
};

Q_DECLARE_METATYPE(ReplySender::Summary)
