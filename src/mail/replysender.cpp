/*
 * Runs ReplySender's work. Start puts run() on a QThread. There, one SmtpSession (a libcurl easy
 * handle that keeps the connection plus the message being uploaded) logs in once and then makes
 * one SMTP transaction per recipient. Results reach the GUI as Status and Finished signals. Hooks
 * that must run on the GUI thread go through onGui, which queues the work and blocks the worker on
 * m_mutex and m_wake until m_done reaches its ticket or m_abort is set. Cancel sets m_cancel,
 * which run reads before each recipient. The destructor also sets m_abort, which the progress
 * callback reads inside a transfer.
 */
#include "replysender.h"

#include "rsregistration.h"
#include "rsreplies.h"
#include "sendingaccount.h"

#include "core/pasformat.h"

#include <QMetaObject>
#include <curl/curl.h>

namespace {

// Built through the static in the SmtpSession constructor, so curl_global_init runs once, before
// the first handle is made.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// One libcurl handle: its connection is kept between transactions, so the
// login happens once (again only after a failure closed the connection).
class SmtpSession {
public:
    SmtpSession(const ReplySender::Account& account, const std::atomic<bool>& abort) : m_abort(abort)
    {
        static CurlGlobal global;
        m_curl = curl_easy_init();
        m_url = (account.implicitTls ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) + account.host.toUtf8()
                + ':' + QByteArray::number(account.port);
        m_user = account.user.toUtf8();
        m_password = account.password.toUtf8();
        m_from = '<' + account.user.toUtf8() + '>';
        curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.constData());
        curl_easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!account.extraCaFile.isEmpty()) {
            m_caFile = account.extraCaFile.toLocal8Bit();
            curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_caFile.constData());
        }
        // A server silent for idleTimeout seconds, or a transfer below 1 byte per second for as
        // long, aborts the transfer.
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, account.connectTimeout);
        curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, account.idleTimeout);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, account.idleTimeout);
        // Keeps libcurl from using signals for time-outs, which do not work on a worker thread.
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        // libcurl writes failure text into this member during each perform; login and send clear
        // it first, so it holds only the latest failure.
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &SmtpSession::discard);
        curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &SmtpSession::read);
        curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
        // Turning progress on makes libcurl call progress during a transfer, which is how m_abort
        // stops one already running.
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &SmtpSession::progress);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    }
    ~SmtpSession() { curl_easy_cleanup(m_curl); } // says QUIT on a kept connection
    SmtpSession(const SmtpSession&) = delete;
    SmtpSession& operator=(const SmtpSession&) = delete;

    // Connects and logs in (a NOOP after the login), so a refused login is
    // known before any message goes out.
    CURLcode login()
    {
        m_errorBuffer[0] = 0;
        // No upload and no recipients, so the perform only connects, logs in and sends NOOP; the
        // custom command is reset afterwards so later performs make mail transactions.
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(m_curl, CURLOPT_MAIL_RCPT, nullptr);
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "NOOP");
        const CURLcode code = curl_easy_perform(m_curl);
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, nullptr);
        return code;
    }

    // One transaction: MAIL FROM, RCPT TO `address`, DATA `message`.
    CURLcode send(const QString& address, const QByteArray& message)
    {
        m_errorBuffer[0] = 0;
        // read feeds the upload from m_message starting at m_offset; messageSent later compares
        // the two.
        m_message = message;
        m_offset = 0;
        const QByteArray rcpt = '<' + address.toUtf8() + '>';
        // A one-entry list per transaction; the option is unset before the list is freed, so the
        // handle keeps no pointer to freed memory.
        curl_slist* recipients = curl_slist_append(nullptr, rcpt.constData());
        curl_easy_setopt(m_curl, CURLOPT_MAIL_FROM, m_from.constData());
        curl_easy_setopt(m_curl, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
        const CURLcode code = curl_easy_perform(m_curl);
        curl_easy_setopt(m_curl, CURLOPT_MAIL_RCPT, nullptr);
        curl_slist_free_all(recipients);
        return code;
    }

    // Whether the whole message went out (a refusal then came after DATA).
    bool messageSent() const { return m_offset >= m_message.size(); }
    QString errorText(CURLcode code) const
    {
        const QString detail = QString::fromUtf8(m_errorBuffer);
        // The buffer's detail, usually the server's reply, is preferred over libcurl's generic
        // text for the code.
        return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
    }
    QByteArray errorBuffer() const { return QByteArray(m_errorBuffer); }

private:
    // Server output is not needed; returning the full size tells libcurl all of it was taken, and
    // any other value would fail the transfer.
    static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }
    static size_t read(char* buffer, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<SmtpSession*>(user);
        // Hands out at most what fits: a 10000-byte message with a 4096-byte buffer goes as 4096,
        // 4096 and 1808, then 0 ends the upload.
        const qsizetype n = qMin<qsizetype>(static_cast<qsizetype>(size * count), self->m_message.size() - self->m_offset);
        if (n <= 0)
            return 0;
        memcpy(buffer, self->m_message.constData() + self->m_offset, static_cast<size_t>(n));
        self->m_offset += n;
        return static_cast<size_t>(n);
    }
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which stopResult
        // maps to Cancelled.
        return static_cast<SmtpSession*>(user)->m_abort.load() ? 1 : 0;
    }

    CURL* m_curl = nullptr;
    const std::atomic<bool>& m_abort;
    QByteArray m_url, m_user, m_password, m_from, m_caFile;
    QByteArray m_message;
    qsizetype m_offset = 0;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

// What ended a run, for a failure that is not about one recipient.
ReplySender::SendResult stopResult(CURLcode code)
{
    // Every code other than a denied login or an abort, TLS errors and time-outs included, counts
    // as ConnectFailed.
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return ReplySender::SendResult::LoginRefused;
    case CURLE_ABORTED_BY_CALLBACK:
        return ReplySender::SendResult::Cancelled;
    default:
        return ReplySender::SendResult::ConnectFailed;
    }
}

} // namespace

ReplySender::Account ReplySender::AccountFor(const SendingAccount& sending, const QString& password)
{
    Account account;
    account.host = sending.host;
    account.port = sending.port.value_or(587);
    // Only port 465 uses TLS from the first byte; 587, 25 or any other port uses required
    // STARTTLS. The CA file and time-outs keep their defaults.
    account.implicitTls = account.port == 465;
    account.user = sending.user;
    account.password = password;
    return account;
}

ReplySender::ReplySender(Account account, QList<Recipient> recipients, QObject* parent)
    : QObject(parent), m_account(std::move(account)), m_recipients(std::move(recipients))
{
    // Registered so Finished, emitted on the worker thread, can carry a Summary through a queued
    // connection.
    qRegisterMetaType<ReplySender::Summary>();
}

ReplySender::~ReplySender()
{
    // m_abort first, so a running transfer aborts through progress and a waiting onGui returns;
    // the wait then lets the worker end before the members it uses go.
    m_abort = true;
    Cancel();
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void ReplySender::Start()
{
    // A second Start does nothing, even after the run ended, because m_thread stays set.
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    m_thread->start();
}

void ReplySender::Cancel()
{
    // The lock is taken for the notify, so a thread about to wait on m_wake cannot miss the
    // wake-up between its check and its wait.
    m_cancel = true;
    std::lock_guard lock(m_mutex);
    m_wake.notify_all();
}

bool ReplySender::Running() const
{
    return m_thread && m_thread->isRunning();
}

bool ReplySender::AddressValid(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // at is -1 without "@" and 0 for a leading "@"; first and last index differ when there are
    // two.
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')))
        return false;
    static const QString forbidden = QStringLiteral("<>()[],;:\"\\");
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || forbidden.contains(c))
            return false;
    }
    const QString domain = address.mid(at + 1);
    if (domain.isEmpty() || domain.startsWith(QLatin1Char('.')) || domain.endsWith(QLatin1Char('.'))
        || !domain.contains(QLatin1Char('.')) || domain.contains(QLatin1String("..")))
        return false;
    return true;
}

bool ReplySender::onGui(std::function<void()> work)
{
    // Tickets rise by one per call and queued calls run in order on the GUI thread, so m_done
    // reaching the ticket means this work has run. The function returns false only when m_abort
    // ends the wait first.
    quint64 ticket;
    {
        std::lock_guard lock(m_mutex);
        ticket = ++m_posted;
    }
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work)] {
            work();
            std::lock_guard lock(m_mutex);
            ++m_done;
            m_wake.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return m_done >= ticket || m_abort.load(); });
    return m_done >= ticket;
}

void ReplySender::run()
{
    Summary summary;
    // total counts every recipient, including those later refused or skipped as bad addresses.
    summary.total = static_cast<int>(m_recipients.size());
    // The session lives on the worker's stack: its handle is created and cleaned up on this
    // thread, and leaving run closes the connection.
    SmtpSession session(m_account, m_abort);

    // Every early return goes through stop and the normal end emits Finished, so each run emits
    // Finished once. MarkFailed and Done show no step text.
    auto stop = [&](SendResult result, const QString& error) {
        summary.outcome = result;
        summary.error = error;
        switch (result) {
        case SendResult::LoginRefused:
            Q_EMIT Status(1, rsMailStatusLoginFailed);
            break;
        case SendResult::SenderRefused:
            Q_EMIT Status(1, rsReplySenderBad);
            break;
        case SendResult::ConnectFailed:
            Q_EMIT Status(1, rsReplyConnectFailed);
            break;
        case SendResult::Cancelled:
            Q_EMIT Status(1, rsReplyCancelled);
            break;
        default:
            break;
        }
        Q_EMIT Finished(summary);
    };

    Q_EMIT Status(1, rsMailStatusLogin);
    CURLcode code = session.login();
    if (code != CURLE_OK)
        return stop(stopResult(code), session.errorText(code));
    Q_EMIT Status(1, rsMailStatusLoginOk);

    for (int i = 0; i < m_recipients.size(); ++i) {
        // Checked only between recipients; a transaction already begun runs to its end.
        if (m_cancel)
            return stop(SendResult::Cancelled, QString());
        const Recipient& r = m_recipients[i];
        // Panel 0 shows the count, e.g. " 3 / 10" for the third of ten recipients.
        Q_EMIT Status(0, QStringLiteral(" %1 / %2").arg(i + 1).arg(m_recipients.size()));
        Q_EMIT Status(1, pasFormat(rsReplySendingTo, {r.address}));
        Q_EMIT Status(2, QString());

        // Returns false only when a ShowRefusal hook is set and onGui reports the object going
        // away; the caller then ends the run as Cancelled.
        auto refuse = [&](Refusal refusal, const QString& detail) {
            Q_EMIT Status(2, refusal == Refusal::Message ? rsReplyTextFailed : rsReplyAddressBad);
            if (ShowRefusal && !onGui([&] { ShowRefusal(r, refusal, detail); }))
                return false;
            return true;
        };

        if (!AddressValid(r.address)) {
            if (!refuse(Refusal::BadAddress, QString()))
                return stop(SendResult::Cancelled, QString());
            continue;
        }
        code = session.send(r.address, r.message);
        if (code == CURLE_OK) {
            // Counted before marking, so a MarkFailed summary still counts the message the server
            // took.
            ++summary.accepted;
            Outcome marked;
            if (MarkReplied && !onGui([&] { marked = MarkReplied(r); }))
                return stop(SendResult::Cancelled, QString());
            if (!marked.ok())
                return stop(SendResult::MarkFailed, marked.error());
            continue;
        }
        const QByteArray detail = session.errorBuffer();
        // The order of tests decides the case: a refused MAIL ends the run as SenderRefused, and a
        // refused RCPT skips this recipient. A refused DATA, or an odd reply after the whole
        // message was uploaded, counts as a refused message. Any other failure ends the run
        // through stopResult.
        const bool refused = code == CURLE_SEND_ERROR || code == CURLE_WEIRD_SERVER_REPLY;
        if (code == CURLE_SEND_ERROR && detail.startsWith("MAIL failed"))
            return stop(SendResult::SenderRefused, session.errorText(code));
        if (refused && detail.startsWith("RCPT failed")) {
            if (!refuse(Refusal::Recipient, session.errorText(code)))
                return stop(SendResult::Cancelled, QString());
            continue;
        }
        if ((code == CURLE_SEND_ERROR && detail.startsWith("DATA failed"))
            || (code == CURLE_WEIRD_SERVER_REPLY && session.messageSent())) {
            if (!refuse(Refusal::Message, session.errorText(code)))
                return stop(SendResult::Cancelled, QString());
            continue;
        }
        // For example a time-out here ends the run as ConnectFailed, and the recipients after this
        // one are not tried.
        return stop(stopResult(code), session.errorText(code));
    }

    if (summary.accepted > 0) {
        // One accepted reply uses the singular text; 3 of 5 fills the plural one with 3 and 5.
        // With none accepted no text is shown.
        const QString pattern = summary.accepted < 2 ? rsReplySentOne : rsReplySentMany;
        Q_EMIT Status(1, pasFormat(pattern, {summary.accepted, summary.total}));
    }
    Q_EMIT Finished(summary);
}
