#include "mailfetcher.h"

#include "mailstore.h"
#include "pendingexpunge.h"
#include "rsregistration.h"

#include "core/constants.h"
#include "core/db.h"
#include "core/pasformat.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <curl/curl.h>
#include <memory>
#include <optional>

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// One libcurl connection: every perform reuses it (login once).
class Session {
public:
    Session(const MailFetcher::Options& options, const std::atomic<bool>& cancel) : m_cancel(cancel)
    {
        static CurlGlobal global;
        m_curl = curl_easy_init();
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, options.account.user.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, options.password.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.extraCaFile.isEmpty())
            curl_easy_setopt(m_curl, CURLOPT_CAINFO, options.extraCaFile.toLocal8Bit().constData());
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeout);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, options.idleTimeout);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &Session::write);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &Session::progress);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    }
    ~Session() { curl_easy_cleanup(m_curl); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs one request; the answer's data is in data().
    CURLcode perform(const QString& url, const QByteArray& custom = {}, bool noBody = false)
    {
        m_data.clear();
        m_errorBuffer[0] = 0;
        curl_easy_setopt(m_curl, CURLOPT_URL, url.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, custom.isEmpty() ? nullptr : custom.constData());
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, noBody ? 1L : 0L);
        return curl_easy_perform(m_curl);
    }
    const QByteArray& data() const { return m_data; }
    QString errorText(CURLcode code) const
    {
        const QString detail = QString::fromUtf8(m_errorBuffer);
        return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
    }

private:
    static size_t write(char* ptr, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Session*>(user);
        const size_t bytes = size * count;
        if (self->m_data.size() + static_cast<qint64>(bytes) > RegistrationParser::cMaxMailBytes + 65536)
            return 0; // more than announced: stop this transfer
        self->m_data.append(ptr, static_cast<qsizetype>(bytes));
        return bytes;
    }
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<Session*>(user)->m_cancel.load() ? 1 : 0;
    }

    CURL* m_curl = nullptr;
    const std::atomic<bool>& m_cancel;
    QByteArray m_data;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

// What a failed request means for the fetch.
MailFetcher::Summary failure(CURLcode code, const Session& session, bool cancelled)
{
    MailFetcher::Summary s;
    if (cancelled || code == CURLE_ABORTED_BY_CALLBACK) {
        s.outcome = MailFetcher::FetchResult::Cancelled;
        return s;
    }
    switch (code) {
    case CURLE_LOGIN_DENIED:
        s.outcome = MailFetcher::FetchResult::LoginRefused;
        s.error = rsMailLoginErrorText;
        break;
    case CURLE_QUOTE_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_REMOTE_FILE_NOT_FOUND:
        s.outcome = MailFetcher::FetchResult::ServerError;
        s.error = pasFormat(rsMailServerError, {session.errorText(code)});
        break;
    default:
        s.outcome = MailFetcher::FetchResult::ConnectFailed;
        s.error = pasFormat(rsMailConnectFailed, {session.errorText(code)});
        break;
    }
    return s;
}

QList<qint64> searchResult(const QByteArray& data)
{
    QList<qint64> uids;
    for (const QByteArray& line : data.split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.startsWith("* SEARCH"))
            continue;
        for (const QByteArray& word : l.mid(8).split(' ')) {
            bool ok = false;
            const qint64 uid = word.toLongLong(&ok);
            if (ok && uid > 0)
                uids.append(uid);
        }
    }
    return uids;
}

// The UIDVALIDITY of a SELECT or EXAMINE answer (0: none given).
qint64 uidValidity(const QByteArray& data)
{
    static const QRegularExpression re(QStringLiteral("\\[UIDVALIDITY (\\d+)\\]"));
    const auto match = re.match(QString::fromLatin1(data));
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// "17,18,20" for an IMAP command.
QByteArray uidSet(const QList<qint64>& uids)
{
    QByteArrayList words;
    for (qint64 uid : uids)
        words << QByteArray::number(uid);
    return words.join(',');
}

// IMAP mails marked read (or deleted) on the server together.
constexpr qsizetype cMarkBatch = 50;
// IMAP mails whose sizes are asked for in one request.
constexpr qsizetype cSizeBatch = 100;

// The sizes of a "UID FETCH ... (RFC822.SIZE)" answer by UID.
QHash<qint64, qint64> imapSizes(const QByteArray& data)
{
    static const QRegularExpression uidRe(QStringLiteral("\\bUID (\\d+)"));
    static const QRegularExpression sizeRe(QStringLiteral("\\bRFC822\\.SIZE (\\d+)"));
    QHash<qint64, qint64> sizes;
    for (const QByteArray& line : data.split('\n')) {
        if (!line.startsWith("* "))
            continue;
        const QString text = QString::fromLatin1(line);
        const auto uid = uidRe.match(text);
        const auto size = sizeRe.match(text);
        if (uid.hasMatch() && size.hasMatch())
            sizes.insert(uid.captured(1).toLongLong(), size.captured(1).toLongLong());
    }
    return sizes;
}

// One line of the list of mails left on the server: who sent it, what it is
// about and why it was left, so that the director can find it.
QString skippedText(const RegistrationParser::Result& mail, const QString& reason)
{
    const QString sender = mail.sender.isEmpty() ? QString(rsMailUnknownSender) : mail.sender;
    if (mail.subject.isEmpty())
        return pasFormat(rsMailSkippedNoSubject, {sender, reason});
    return pasFormat(rsMailSkippedMail, {sender, mail.subject, reason});
}

} // namespace

MailFetcher::MailFetcher(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_pendingExpungeFile(pnDatabase + fnPendingExpunge)
{
    qRegisterMetaType<RegistrationParser::Result>();
    qRegisterMetaType<MailFetcher::Summary>();
}

MailFetcher::~MailFetcher()
{
    Cancel();
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void MailFetcher::Start()
{
    if (m_thread)
        return;
    if (Store)
        connect(this, &MailFetcher::Registration, this, &MailFetcher::storeOne, Qt::QueuedConnection);
    m_thread = QThread::create([this] { run(); });
    m_thread->start();
}

void MailFetcher::Cancel()
{
    m_cancel = true;
    std::lock_guard lock(m_mutex);
    m_wake.notify_all();
}

bool MailFetcher::Running() const
{
    return m_thread && m_thread->isRunning();
}

void MailFetcher::Acknowledge(Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_answer = answer;
    m_wake.notify_all();
}

void MailFetcher::storeOne(const RegistrationParser::Result& mail)
{
    const StoreAnswer stored = Store(mail);
    if (stored.answer == Answer::AlreadyStored)
        Q_EMIT Status(QString(), rsMailStatusAlreadyLoaded);
    std::lock_guard lock(m_mutex);
    m_storeError = stored.error;
    m_answer = stored.answer;
    m_wake.notify_all();
}

MailFetcher::Answer MailFetcher::waitForAnswer()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_answer != Answer::None || m_cancel.load(); });
    const Answer answer = m_answer;
    m_answer = Answer::None;
    return answer;
}

std::function<MailFetcher::StoreAnswer(const RegistrationParser::Result&)> MailFetcher::StoreInto(MailStore& store,
                                                                                                  qint64 game)
{
    return [&store, game](const RegistrationParser::Result& mail) {
        try {
            return StoreAnswer{store.Store(game, mail) == MailStore::StoreResult::Stored ? Answer::Stored
                                                                                          : Answer::AlreadyStored,
                               QString()};
        } catch (const DbError& e) {
            return StoreAnswer{Answer::Failed, e.text()};
        }
    };
}

QString MailFetcher::EndText(int stored)
{
    if (stored == 0)
        return rsMailStatusNoneNew;
    if (stored == 1)
        return rsMailStatusOneNew;
    return QString(rsMailStatusManyNew).replace(QLatin1String("%d"), QString::number(stored));
}

void MailFetcher::run()
{
    // Finished only once the connection is closed: a POP3 server applies the
    // deletions at that moment.
    const Summary summary = fetchAll();
    Q_EMIT Finished(summary);
}

MailFetcher::Summary MailFetcher::fetchAll()
{
    const bool pop3 = m_options.account.pop3;
    const QString base = m_options.account.Url();
    const QString inbox = base + QStringLiteral("INBOX");
    const RegistrationParser parser(m_options.account.keys);
    const QDateTime fetchTime = QDateTime::currentDateTime();
    Session session(m_options, m_cancel);
    Summary summary;

    auto finish = [&](Summary s) {
        s.stored = summary.stored;
        s.skipped = summary.skipped;
        return s;
    };

    Q_EMIT Status(pop3 ? QString() : QStringLiteral(" "), rsMailStatusLogin);

    // The list of mails to look at: POP3 message numbers with their sizes, or
    // IMAP UIDs of unseen mails. IMAP reads with INBOX opened read-only
    // (EXAMINE), so that fetching a mail does not mark it read.
    QList<qint64> ids;
    QHash<qint64, qint64> sizes;
    CURLcode code = pop3 ? session.perform(base) : session.perform(inbox, "EXAMINE INBOX");
    if (code != CURLE_OK) {
        if (code == CURLE_LOGIN_DENIED)
            Q_EMIT Status(QString(), rsMailStatusLoginFailed);
        return finish(failure(code, session, m_cancel));
    }
    Q_EMIT Status(QString(), rsMailStatusLoginOk);

    // IMAP UIDs this program flagged \Deleted and did not expunge (a fetch
    // cut off in between): with "delete" they go first, exactly those the
    // server still has flagged; without, they stay as they are. A note that
    // cannot be forgotten now is tried again by the next fetch: the server
    // then has none of its UIDs flagged any more.
    PendingExpunge pendingExpunge(m_pendingExpungeFile, m_options.account.host, m_options.account.user);
    if (!pop3 && m_options.deleteMails) {
        const PendingExpunge::Uids left = pendingExpunge.Load();
        if (!left.uids.isEmpty()) {
            code = session.perform(inbox, "SELECT INBOX");
            if (code != CURLE_OK)
                return finish(failure(code, session, m_cancel));
            if (uidValidity(session.data()) != left.uidValidity) {
                // The mailbox was made anew: those UIDs name no mail of ours.
                pendingExpunge.Clear();
            } else {
                code = session.perform(inbox, "UID SEARCH UID " + uidSet(left.uids) + " DELETED");
                const QList<qint64> flagged = code == CURLE_OK ? searchResult(session.data()) : QList<qint64>();
                if (code == CURLE_OK && !flagged.isEmpty())
                    code = session.perform(inbox, "UID EXPUNGE " + uidSet(flagged));
                if (code != CURLE_OK)
                    return finish(failure(code, session, m_cancel));
                pendingExpunge.Remove(left.uids);
            }
            code = session.perform(inbox, "EXAMINE INBOX");
            if (code != CURLE_OK)
                return finish(failure(code, session, m_cancel));
        }
    }

    if (pop3) {
        for (const QByteArray& line : session.data().split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            bool ok = false;
            const qint64 n = words.value(0).toLongLong(&ok);
            if (ok && n > 0 && words.size() >= 2) {
                ids.append(n);
                sizes.insert(n, words[1].toLongLong());
            }
        }
    } else {
        code = session.perform(inbox, "UID SEARCH UNSEEN");
        if (code != CURLE_OK)
            return finish(failure(code, session, m_cancel));
        ids = searchResult(session.data());
    }
    Q_EMIT Status(QStringLiteral(" %1").arg(ids.size()), pop3 ? rsMailStatusNew : rsMailStatusUnseen);

    // IMAP UIDs not yet marked on the server: committed registrations (read,
    // and deleted with "delete") and mails that are no registration (read
    // only, they have nothing to wait for). Marked together, a few round
    // trips for many mails. Gives the failure, if any.
    QList<qint64> committed;
    QList<qint64> noRegistrations;
    auto markOnServer = [&]() -> std::optional<Summary> {
        if (committed.isEmpty() && noRegistrations.isEmpty())
            return std::nullopt;
        const QList<qint64> uids = committed;
        const QList<qint64> others = noRegistrations;
        committed.clear();
        noRegistrations.clear();
        const bool expunge = m_options.deleteMails && !uids.isEmpty();
        CURLcode marked = session.perform(inbox, "SELECT INBOX");
        if (marked == CURLE_OK && expunge) {
            // Noted before they are flagged: whatever cuts this off, the
            // next fetch knows which flagged mails are ours to expunge.
            const Outcome noted = pendingExpunge.Add(uidValidity(session.data()), uids);
            if (!noted.ok()) {
                Summary s;
                s.outcome = FetchResult::RecordFailed;
                s.error = pasFormat(rsMailRecordFailed, {noted.error()});
                return s;
            }
        }
        if (marked == CURLE_OK && !uids.isEmpty())
            marked = session.perform(inbox, "UID STORE " + uidSet(uids)
                                                + (m_options.deleteMails ? " +FLAGS.SILENT (\\Seen \\Deleted)"
                                                                         : " +FLAGS.SILENT (\\Seen)"));
        if (marked == CURLE_OK && !others.isEmpty())
            marked = session.perform(inbox, "UID STORE " + uidSet(others) + " +FLAGS.SILENT (\\Seen)");
        if (marked == CURLE_OK && expunge) {
            marked = session.perform(inbox, "UID EXPUNGE " + uidSet(uids));
            // Should the note stay (the file not written), the next fetch
            // finds none of these UIDs flagged any more and forgets them:
            // a mailbox never gives a UID twice.
            if (marked == CURLE_OK)
                pendingExpunge.Remove(uids);
        }
        if (marked == CURLE_OK)
            marked = session.perform(inbox, "EXAMINE INBOX");
        if (marked != CURLE_OK)
            return failure(marked, session, false);
        return std::nullopt;
    };
    auto batchFull = [&] { return committed.size() + noRegistrations.size() >= cMarkBatch; };
    // The registration handed to the GUI thread and not yet answered (0: none).
    // Its mail changes on the server only after the answer says it is
    // committed, and before anything else is done on the server.
    qint64 pending = 0;
    auto settle = [&]() -> std::optional<Summary> {
        if (pending == 0)
            return std::nullopt;
        const qint64 id = pending;
        pending = 0;
        const Answer answer = waitForAnswer();
        if (m_cancel && answer == Answer::None)
            return finish(failure(CURLE_ABORTED_BY_CALLBACK, session, true));
        if (answer == Answer::Failed) {
            Summary s;
            s.outcome = FetchResult::StoreFailed;
            {
                std::lock_guard lock(m_mutex);
                s.error = m_storeError;
            }
            // What was committed before may still change on the server.
            if (const auto unmarked = markOnServer())
                s.error += QStringLiteral("\n") + unmarked->error;
            return finish(s);
        }
        if (answer == Answer::Stored)
            ++summary.stored;
        if (pop3) {
            // Applied only when the connection is closed with QUIT.
            const CURLcode deleted = session.perform(base + QString::number(id), "DELE", true);
            if (deleted != CURLE_OK)
                return finish(failure(deleted, session, false));
        } else {
            committed << id;
            if (batchFull())
                if (const auto unmarked = markOnServer())
                    return finish(*unmarked);
        }
        return std::nullopt;
    };

    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (m_cancel)
            return finish(failure(CURLE_ABORTED_BY_CALLBACK, session, true));
        const qint64 id = ids[i];
        Q_EMIT Status(QStringLiteral(" %1 / %2").arg(i + 1).arg(ids.size()), rsMailStatusLoading);

        if (!pop3 && i % cSizeBatch == 0) {
            // The sizes of the next mails in one request (libcurl limits
            // the length of one answer, so not all at once).
            QByteArrayList batch;
            for (qsizetype j = i; j < ids.size() && j < i + cSizeBatch; ++j)
                batch << QByteArray::number(ids[j]);
            code = session.perform(inbox, "UID FETCH " + batch.join(',') + " (RFC822.SIZE)");
            if (code != CURLE_OK)
                return finish(failure(code, session, m_cancel));
            sizes = imapSizes(session.data());
        }
        const qint64 size = sizes.value(id, -1);
        if (size > RegistrationParser::cMaxMailBytes) {
            // Not downloaded; only its header, to name it.
            RegistrationParser::Result header;
            code = pop3 ? session.perform(base, "TOP " + QByteArray::number(id) + " 0")
                        : session.perform(inbox + QStringLiteral(";UID=") + QString::number(id)
                                          + QStringLiteral(";SECTION=HEADER.FIELDS%20(FROM%20SUBJECT)"));
            if (code == CURLE_OK)
                header = parser.Parse(session.data(), fetchTime);
            summary.skipped.append(skippedText(header, rsMailTooLarge));
            continue;
        }
        code = pop3 ? session.perform(base + QString::number(id))
                    : session.perform(inbox + QStringLiteral(";UID=%1").arg(id));
        if (code != CURLE_OK)
            return finish(failure(code, session, m_cancel));

        const RegistrationParser::Result mail = parser.Parse(session.data(), fetchTime);
        if (!mail.error.isEmpty()) {
            summary.skipped.append(skippedText(mail, mail.error));
            continue;
        }
        if (!mail.isRegistration) {
            Q_EMIT Status(QString(), rsMailStatusNoRegistration);
            // Read on the server, so that the next fetch does not load it
            // again (POP3 has no such mark: it is read at every fetch).
            if (!pop3) {
                noRegistrations << id;
                if (batchFull())
                    if (const auto unmarked = markOnServer())
                        return finish(*unmarked);
            }
            continue;
        }
        // One registration at a time waits for its commit; meanwhile the
        // next mail is downloaded and parsed.
        if (auto ended = settle())
            return *ended;
        if (m_cancel) // no new registration once cancelled
            return finish(failure(CURLE_ABORTED_BY_CALLBACK, session, true));
        Q_EMIT Status(QString(), rsMailStatusReading);
        Q_EMIT Registration(mail);
        pending = id;
    }
    if (auto ended = settle())
        return *ended;
    if (const auto unmarked = markOnServer())
        return finish(*unmarked);
    Q_EMIT Status(QString(), EndText(summary.stored));
    return summary;
}
