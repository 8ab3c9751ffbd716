#include "httpserverthread.h"

#include "hostcheck.h"
#include "rsremote.h"
#include "rsremotecommands.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <string_view>
#include <thread>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// Every answer forbids framing and content sniffing.
const char kSecurityHeaders[] = "X-Frame-Options: DENY\r\n"
                                "Content-Security-Policy: frame-ancestors 'none'\r\n"
                                "X-Content-Type-Options: nosniff\r\n";

QByteArray errorBody(const QString& message)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), message}}).toJson(QJsonDocument::Compact);
}

bool sameCoding(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

// Whether the body of a request with these headers can be framed without
// doubt: without Transfer-Encoding always (Content-Length or no body); with it
// only on HTTP/1.1, without Content-Length, and when its codings (all its
// fields, in order) end with the one chunked coding, which the parser then
// reads. Names of codings are compared without regard to case.
bool transferEncodingFramed(const http::request_header<>& head, bool parserChunked)
{
    if (head.count(http::field::transfer_encoding) == 0)
        return true;
    if (head.version() != 11 || head.count(http::field::content_length) > 0)
        return false;
    std::vector<std::string_view> codings;
    const auto fields = head.equal_range(http::field::transfer_encoding);
    for (auto f = fields.first; f != fields.second; ++f) {
        const std::string_view value(f->value().data(), f->value().size());
        size_t from = 0;
        while (from <= value.size()) {
            size_t to = value.find(',', from);
            if (to == std::string_view::npos)
                to = value.size();
            std::string_view coding = value.substr(from, to - from);
            while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t'))
                coding.remove_prefix(1);
            while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t'))
                coding.remove_suffix(1);
            if (!coding.empty())
                codings.push_back(coding);
            from = to + 1;
        }
    }
    if (codings.empty() || !sameCoding(codings.back(), "chunked"))
        return false;
    if (std::count_if(codings.begin(), codings.end(), [](std::string_view c) { return sameCoding(c, "chunked"); }) != 1)
        return false;
    return parserChunked;
}

// Writes the answer into `out` (its room is kept from one answer to the next).
void serialize(std::string& out, const WebAnswer& answer, bool head, bool close, bool keepAliveHeader)
{
    out.clear();
    out.reserve(320 + (head ? 0 : size_t(answer.body.size())));
    out += "HTTP/1.1 ";
    out += std::to_string(answer.status);
    out += ' ';
    const auto reason = http::obsolete_reason(http::int_to_status(unsigned(answer.status)));
    out.append(reason.data(), reason.size());
    out += "\r\n";
    if (!answer.contentType.isEmpty()) {
        out += "Content-Type: ";
        out.append(answer.contentType.constData(), size_t(answer.contentType.size()));
        out += "\r\n";
    }
    out += "Content-Length: ";
    out += std::to_string(answer.body.size());
    out += "\r\n";
    if (!answer.allow.isEmpty()) {
        out += "Allow: ";
        out.append(answer.allow.constData(), size_t(answer.allow.size()));
        out += "\r\n";
    }
    out += kSecurityHeaders;
    if (answer.clockLeftMs >= 0) {
        char number[24];
        const auto end = std::to_chars(number, number + sizeof number, answer.clockLeftMs).ptr;
        out += kClockLeftHeader;
        out += ": ";
        out.append(number, end);
        out += "\r\n";
    }
    if (close)
        out += "Connection: close\r\n";
    else if (keepAliveHeader)
        out += "Connection: keep-alive\r\n";
    out += "\r\n";
    if (!head)
        out.append(answer.body.constData(), size_t(answer.body.size()));
}

struct Job {
    WebRequest request;
    std::function<void(WebAnswer)> done;
};

}

struct THTTPServerThread::Impl {
    THTTPServerThread* owner;
    quint16 requestedPort;
    QHostAddress address;
    RequestHandler handler;
    WaitsPredicate waits;
    Limits limits;
    QSemaphore* ready = nullptr;

    std::unique_ptr<tcp::acceptor> acceptor;
    tcp protocol = tcp::v4();
    std::unique_ptr<asio::steady_timer> retryTimer;
    int open = 0; // io thread only
    int maxConnections = 0;
    // Closers of the connections that have not sent a whole request yet,
    // longest waiting first; connections being closed come before them (io
    // thread only). At the connection cap the first of them makes room.
    std::list<std::function<void()>> waiting;

    // The worker for requests that may wait for the GUI thread.
    std::mutex jobMutex;
    std::condition_variable jobReady;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread worker;

    // Last: it goes first, with the connections its handlers still hold,
    // while everything they use is still there.
    asio::io_context ioc{1};

    WebAnswer handle(const WebRequest& r)
    {
        try {
            return handler(r);
        } catch (...) {
            return WebAnswer{500, {}, {}, {}};
        }
    }

    void workerLoop()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(jobMutex);
                jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping)
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job.done(handle(job.request));
        }
    }

    void submit(Job job)
    {
        {
            std::lock_guard lock(jobMutex);
            jobs.push_back(std::move(job));
        }
        jobReady.notify_one();
    }

    void accept();
    void acceptWaiting();
    void take(int fd);
    void countOpen(int delta)
    {
        open += delta;
        owner->m_open.store(open);
    }
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, THTTPServerThread::Impl& server) : m_stream(std::move(socket)), m_server(server)
    {
        m_server.countOpen(1);
    }
    ~Session() { closeNow(); }

    void start() { awaitRequest(); }

private:
    using Ms = std::chrono::milliseconds;
    using Clock = std::chrono::steady_clock;

    // From now on (accepted, or the previous answer sent) the next request
    // head has the head timeout to arrive whole; until the request is read
    // the connection may be closed to make room for a new one.
    void awaitRequest()
    {
        m_headDeadline = Clock::now() + Ms(m_server.limits.headTimeoutMs);
        enterWaiting(false);
        readHead();
    }

    // first: in front of every connection still waiting (for one that is
    // being closed anyway). The session's entry moves between its own list and
    // the server's, so no request allocates one.
    void enterWaiting(bool first)
    {
        leaveWaiting();
        if (m_entry.empty()) {
            std::weak_ptr<Session> weak = weak_from_this();
            m_entry.emplace_back([weak] {
                if (const auto self = weak.lock())
                    self->closeNow();
            });
        }
        m_waiting = m_entry.begin();
        m_server.waiting.splice(first ? m_server.waiting.begin() : m_server.waiting.end(), m_entry, m_waiting);
        m_isWaiting = true;
    }

    void leaveWaiting()
    {
        if (m_isWaiting)
            m_entry.splice(m_entry.end(), m_server.waiting, m_waiting);
        m_isWaiting = false;
    }

    void readHead()
    {
        m_parser.emplace();
        m_parser->header_limit(std::uint32_t(THTTPServerThread::cMaxRequestBytes));
        m_parser->body_limit(std::uint64_t(THTTPServerThread::cMaxRequestBytes));
        m_stream.expires_at(m_headDeadline);
        http::async_read_header(m_stream, m_buffer, *m_parser,
                                [self = shared_from_this()](error_code ec, std::size_t) { self->onHead(ec); });
    }

    // A status for a read error; 0: close without an answer.
    static int statusFor(error_code ec)
    {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::eof
            || ec == asio::error::operation_aborted || ec == asio::error::connection_reset
            || ec == http::error::partial_message)
            return 0;
        if (ec == http::error::header_limit || ec == http::error::body_limit || ec == http::error::buffer_overflow)
            return 413;
        return 400;
    }

    void onHead(error_code ec)
    {
        if (ec)
            return failRead(ec);
        const auto& head = m_parser->get();
        if (head.version() != 10 && head.version() != 11)
            return refuse(400, rsWebErrorBadRequest);
        const auto hosts = head.count(http::field::host);
        if ((head.version() == 11 && hosts == 0) || hosts > 1)
            return refuse(400, rsWebErrorBadRequest);
        if (head.count(http::field::content_length) > 1)
            return refuse(400, rsWebErrorBadRequest);
        if (!transferEncodingFramed(head, m_parser->chunked()))
            return refuse(400, rsWebErrorBadRequest);
        if (hosts == 1) {
            const auto host = head[http::field::host];
            if (!HostNamesThisMachine(QByteArray(host.data(), qsizetype(host.size()))))
                return refuse(403, rsWebErrorForeignHost);
        }
        if (m_parser->is_done())
            return dispatch();
        m_stream.expires_after(Ms(m_server.limits.headTimeoutMs));
        http::async_read(m_stream, m_buffer, *m_parser, [self = shared_from_this()](error_code ec, std::size_t) {
            if (ec)
                return self->failRead(ec);
            self->dispatch();
        });
    }

    void failRead(error_code ec)
    {
        const int status = statusFor(ec);
        if (status == 0)
            return closeNow();
        refuse(status, status == 413 ? rsWebErrorTooLarge.text() : rsWebErrorBadRequest.text());
    }

    void dispatch()
    {
        leaveWaiting();
        const auto& msg = m_parser->get();
        WebRequest r;
        const auto method = msg.method_string();
        r.method = QByteArray(method.data(), qsizetype(method.size()));
        const auto target = msg.target();
        r.target = QByteArray(target.data(), qsizetype(target.size()));
        r.body = QByteArray(msg.body().data(), qsizetype(msg.body().size()));
        const auto value = [&msg](http::field f) {
            const auto v = msg[f];
            return QByteArray(v.data(), qsizetype(v.size()));
        };
        r.host = value(http::field::host);
        r.origin = value(http::field::origin);
        const auto site = msg.find("Sec-Fetch-Site");
        if (site != msg.end())
            r.fetchSite = QByteArray(site->value().data(), qsizetype(site->value().size()));
        m_head = msg.method() == http::verb::head;
        m_keepAlive = msg.keep_alive();
        m_keepAliveHeader = msg.version() == 10 && m_keepAlive;
        // No reading while the answer is being made: no timeout meanwhile.
        m_stream.expires_never();

        if (m_server.waits && m_server.waits(r)) {
            auto self = shared_from_this();
            m_server.submit(Job{std::move(r), [self](WebAnswer answer) {
                                    asio::post(self->m_stream.get_executor(),
                                               [self, answer = std::move(answer)] { self->answer(answer); });
                                }});
            return;
        }
        answer(m_server.handle(r));
    }

    void answer(const WebAnswer& a)
    {
        const bool close = !m_keepAlive;
        serialize(m_out, a, m_head, close, m_keepAliveHeader);
        m_stream.expires_after(Ms(m_server.limits.writeTimeoutMs));
        asio::async_write(m_stream, asio::buffer(m_out), [self = shared_from_this(), close](error_code ec, std::size_t) {
            if (ec)
                return self->closeNow();
            if (close)
                return self->lingerClose();
            self->awaitRequest();
        });
    }

    // Answers with a JSON message (only its head to a HEAD request) and
    // closes the connection.
    void refuse(int status, const QString& message)
    {
        leaveWaiting();
        m_head = m_parser && m_parser->get().method() == http::verb::head;
        serialize(m_out, WebAnswer{status, QByteArrayLiteral("application/json"), errorBody(message), {}}, m_head, true,
                  false);
        m_stream.expires_after(Ms(m_server.limits.writeTimeoutMs));
        asio::async_write(m_stream, asio::buffer(m_out),
                          [self = shared_from_this()](error_code ec, std::size_t) {
                              if (ec)
                                  return self->closeNow();
                              self->lingerClose();
                          });
    }

    // Ends sending and drops what the client still sends, so that it reads the
    // answer before the connection goes; at most one second.
    void lingerClose()
    {
        enterWaiting(true);
        error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_stream.expires_after(Ms(1000));
        drain();
    }

    void drain()
    {
        m_stream.async_read_some(asio::buffer(m_sink), [self = shared_from_this()](error_code ec, std::size_t) {
            if (ec)
                return self->closeNow();
            self->drain();
        });
    }

    void closeNow()
    {
        leaveWaiting();
        error_code ignored;
        m_stream.socket().close(ignored);
        if (m_counted)
            m_server.countOpen(-1);
        m_counted = false;
    }

    beast::tcp_stream m_stream;
    THTTPServerThread::Impl& m_server;
    // Room for a whole head of the largest size and what follows it.
    beast::flat_buffer m_buffer{2 * std::size_t(THTTPServerThread::cMaxRequestBytes)};
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::string m_out;
    char m_sink[4096];
    Clock::time_point m_headDeadline;
    std::list<std::function<void()>> m_entry; // its closer while not waiting
    std::list<std::function<void()>>::iterator m_waiting;
    bool m_isWaiting = false;
    bool m_counted = true; // counted as open until its socket is closed
    bool m_head = false;
    bool m_keepAlive = false;
    bool m_keepAliveHeader = false;
};

}

// Connections are taken with accept4 so that they are close-on-exec from
// their first moment (another thread may start a program at any time).
void THTTPServerThread::Impl::accept()
{
    acceptor->async_wait(tcp::acceptor::wait_read, [this](error_code ec) {
        if (ec == asio::error::operation_aborted || !acceptor || !acceptor->is_open())
            return;
        acceptWaiting();
    });
}

void THTTPServerThread::Impl::acceptWaiting()
{
    // A few at a time, so that the heads of those just taken are read before
    // a burst of newer ones could push them out.
    for (int taken = 0; taken < 16; ++taken) {
        const int fd = ::accept4(acceptor->native_handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            take(fd);
            continue;
        }
        const int error = errno;
        if (error == EINTR || error == ECONNABORTED || error == EPROTO)
            continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            accept();
            return;
        }
        // Out of descriptors or memory: the connection stays queued; try again
        // a little later, never spin.
        retryTimer->expires_after(std::chrono::milliseconds(100));
        retryTimer->async_wait([this](error_code tec) {
            if (!tec)
                acceptWaiting();
        });
        return;
    }
    asio::post(ioc, [this] {
        if (acceptor && acceptor->is_open())
            acceptWaiting();
    });
}

void THTTPServerThread::Impl::take(int fd)
{
    if (open >= maxConnections && !waiting.empty()) {
        // The connection that has waited longest for its request makes room.
        const auto close = waiting.front();
        close();
    }
    if (open >= maxConnections) {
        ::close(fd);
        return;
    }
    tcp::socket socket(ioc);
    error_code ec;
    socket.assign(protocol, fd, ec);
    if (ec) {
        ::close(fd);
        return;
    }
    // Each answer goes out in one write: send it at once.
    socket.set_option(tcp::no_delay(true), ec);
    std::make_shared<Session>(std::move(socket), *this)->start();
}

THTTPServerThread::THTTPServerThread(quint16 APort, RequestHandler OnRequest, WaitsPredicate waitsForGui,
                                     const QHostAddress& address, const Limits& limits, QObject* parent)
    : QThread(parent), d(std::make_unique<Impl>())
{
    d->owner = this;
    d->requestedPort = APort;
    d->address = address;
    d->handler = std::move(OnRequest);
    d->waits = std::move(waitsForGui);
    d->limits = limits;
    setObjectName(QStringLiteral("HTTP server"));
    setStackSize(4 * 1024 * 1024);
    QSemaphore ready;
    d->ready = &ready;
    start();
    ready.acquire();
    d->ready = nullptr;
}

THTTPServerThread::~THTTPServerThread()
{
    DoTerminate();
    d.reset();
}

void THTTPServerThread::DoTerminate()
{
    if (!isRunning())
        return;
    d->ioc.stop();
    wait();
}

void THTTPServerThread::run()
{
    {
        error_code ec;
        asio::ip::address ip;
        if (d->address == QHostAddress::Any || d->address == QHostAddress::AnyIPv4)
            ip = asio::ip::address_v4::any();
        else if (d->address == QHostAddress::AnyIPv6)
            ip = asio::ip::address_v6::any();
        else
            ip = asio::ip::make_address(d->address.toString().toStdString(), ec);
        auto acceptor = std::make_unique<tcp::acceptor>(d->ioc);
        const tcp::endpoint endpoint(ip, d->requestedPort);
        if (!ec) {
            // Close-on-exec from the start: a program started by another
            // thread never inherits the listening socket.
            const int fd = ::socket(endpoint.protocol().family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK,
                                    endpoint.protocol().protocol());
            if (fd < 0)
                ec = error_code(errno, boost::system::system_category());
            else {
                acceptor->assign(endpoint.protocol(), fd, ec);
                if (ec)
                    ::close(fd);
            }
        }
        if (!ec)
            acceptor->set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec)
            acceptor->bind(endpoint, ec);
        if (!ec)
            acceptor->listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            m_error = QString::fromStdString(ec.message());
            d->ready->release();
            return;
        }
        m_port = acceptor->local_endpoint().port();
        d->protocol = endpoint.protocol();
        d->acceptor = std::move(acceptor);
        d->maxConnections = std::max(1, d->limits.maxConnections);
        rlimit files{};
        if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
            d->maxConnections = int(std::max<rlim_t>(1, std::min<rlim_t>(rlim_t(d->maxConnections), files.rlim_cur / 4)));
        m_maxConnections = d->maxConnections;
        d->retryTimer = std::make_unique<asio::steady_timer>(d->ioc);
        m_listening = true;
    }
    d->worker = std::thread([this] { d->workerLoop(); });
    d->accept();
    d->ready->release();

    d->ioc.run();

    m_listening = false;
    {
        std::lock_guard lock(d->jobMutex);
        d->stopping = true;
    }
    d->jobReady.notify_all();
    d->worker.join();
    d->jobs.clear();
    error_code ignored;
    d->acceptor->close(ignored);
    d->acceptor.reset();
    d->retryTimer.reset();
    // The connections go with the I/O context (their handlers hold them).
}
