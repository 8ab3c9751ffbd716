#pragma once
// Fetches the registration mails of one mailbox (IMAP or POP3 over TLS with
// libcurl) on a worker thread. The worker downloads and parses each mail and
// hands every registration to the GUI thread (signal Registration), which
// stores and commits it (Acknowledge); while it does, the worker downloads the
// next mail. A registration's mail is changed on the server only once it is
// committed: POP3 deletes it (applied at QUIT), IMAP marks it read, and with
// "delete" flags and expunges exactly those UIDs (a batch of committed mails
// at a time). So a fetch that is cut off at any point loses no registration:
// what was not committed is still unchanged on the server, and what was
// committed but not yet marked is recognised as stored by the next fetch.
// The UIDs flagged \Deleted are noted (PendingExpunge, in DataBase/) before
// the flags are set and forgotten once expunged: a fetch cut off in between
// leaves them flagged, and the next fetch with "delete" expunges them first.
// An IMAP mail that is no registration is marked read in the same batches, so
// that the next fetch does not load it again; POP3 leaves it as it is.
#include "mailaccount.h"
#include "registrationparser.h"

class MailStore;

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class MailFetcher : public QObject {
    Q_OBJECT
public:
    enum class FetchResult {
        Done,           // every mail was looked at
        Cancelled,      // Cancel() stopped it
        LoginRefused,   // the server refused user name or password
        ConnectFailed,  // connection, TLS or time-out; `error` says which
        ServerError,    // the server answered a command with an error
        StoreFailed,    // the GUI thread could not store a registration
        RecordFailed,   // the UIDs to be deleted could not be noted; `error` says why
    };
    struct Options {
        MailAccount account;
        QString password;
        bool deleteMails = false;   // IMAP: remove stored registrations, and those a fetch
                                    // before flagged and did not expunge (POP3 always does)
        QString extraCaFile;        // tests only: a further trusted CA certificate
        long connectTimeout = 20;   // seconds
        long idleTimeout = 60;      // seconds without data
    };
    struct Summary {
        FetchResult outcome = FetchResult::Done;
        QString error;       // plain text for the user
        int stored = 0;      // registrations acknowledged as stored
        QStringList skipped; // mails left untouched: sender, subject and why
    };

    explicit MailFetcher(Options options, QObject* parent = nullptr);
    ~MailFetcher() override; // cancels and waits for the worker

    void Start();
    void Cancel();
    bool Running() const;
    enum class Answer { None, Stored, AlreadyStored, Failed };
    // The GUI thread's answer to Registration: stored now, stored before (both
    // let the worker mark or delete the mail), or failed (the fetch ends and
    // leaves this mail and the rest alone).
    void Acknowledge(Answer answer);
    // What Store says: the answer, and on Failed why (may be empty).
    struct StoreAnswer {
        Answer answer = Answer::None;
        QString error;
    };

    // Stores one registration on the thread that owns this object (the GUI
    // thread) and says how it went. When set, Start connects it to
    // Registration and acknowledges with its answer.
    std::function<StoreAnswer(const RegistrationParser::Result& mail)> Store;

    // The usual Store: the registration becomes an open row of `game`
    // (MailStore::Store, committed); a database error gives Failed with its text.
    static std::function<StoreAnswer(const RegistrationParser::Result&)> StoreInto(MailStore& store, qint64 game);

    // The closing status text for `stored` new registrations.
    static QString EndText(int stored);

Q_SIGNALS:
    // Panel 0 (counts, progress) and panel 1 (the step); an empty text leaves
    // that panel as it is.
    void Status(const QString& counts, const QString& step);
    // A registration to store; answer with Acknowledge.
    void Registration(const RegistrationParser::Result& mail);
    void Finished(const MailFetcher::Summary& summary);

private:
    void run();
    Summary fetchAll();
    Answer waitForAnswer();
    void storeOne(const RegistrationParser::Result& mail);

    Options m_options;
    QString m_pendingExpungeFile; // PendingExpunge's file, in DataBase/
    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Answer m_answer = Answer::None;
    QString m_storeError;
};

Q_DECLARE_METATYPE(RegistrationParser::Result)
Q_DECLARE_METATYPE(MailFetcher::Summary)
