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

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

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

std::string serialize(const WebAnswer& answer, bool head, bool close, bool keepAliveHeader)
{
    std::string out;
    out.reserve(256 + (head ? 0 : answer.body.size()));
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
    if (close)
        out += "Connection: close\r\n";
    else if (keepAliveHeader)
        out += "Connection: keep-alive\r\n";
    out += "\r\n";
    if (!head)
        out.append(answer.body.constData(), size_t(answer.body.size()));
    return out;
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
    std::unique_ptr<asio::steady_timer> retryTimer;
    int open = 0; // io thread only
    // Connections waiting for the first byte of a request, oldest first (io
    // thread only): at the connection cap the oldest of them makes room.
    std::list<std::function<void()>> idle;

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
    ~Session()
    {
        leaveIdle();
        closeNow();
    }

    void start() { waitFirstByte(m_server.limits.headTimeoutMs); }

private:
    using Ms = std::chrono::milliseconds;

    // Waits for the first byte of a request: on a new connection as long as a
    // head may take, on a kept one as long as it may stay idle. Meanwhile the
    // connection may be closed to make room for a new one.
    void waitFirstByte(int timeoutMs)
    {
        if (m_buffer.size() > 0) {
            readHead();
            return;
        }
        std::weak_ptr<Session> weak = weak_from_this();
        m_idle = m_server.idle.insert(m_server.idle.end(), [weak] {
            if (const auto self = weak.lock()) {
                self->leaveIdle();
                self->closeNow();
            }
        });
        m_isIdle = true;
        m_stream.expires_after(Ms(timeoutMs));
        m_stream.async_read_some(m_buffer.prepare(4096), [self = shared_from_this()](error_code ec, std::size_t n) {
            self->leaveIdle();
            if (ec)
                return self->closeNow();
            self->m_buffer.commit(n);
            self->readHead();
        });
    }

    void leaveIdle()
    {
        if (m_isIdle)
            m_server.idle.erase(m_idle);
        m_isIdle = false;
    }

    void readHead()
    {
        m_parser.emplace();
        m_parser->header_limit(std::uint32_t(THTTPServerThread::cMaxRequestBytes));
        m_parser->body_limit(std::uint64_t(THTTPServerThread::cMaxRequestBytes));
        m_stream.expires_after(Ms(m_server.limits.headTimeoutMs));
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
        if (head.count(http::field::content_length) == 1 && head.count(http::field::transfer_encoding) > 0)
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
        m_out = serialize(a, m_head, close, m_keepAliveHeader);
        m_stream.expires_after(Ms(m_server.limits.idleTimeoutMs));
        asio::async_write(m_stream, asio::buffer(m_out), [self = shared_from_this(), close](error_code ec, std::size_t) {
            if (ec)
                return self->closeNow();
            if (close)
                return self->lingerClose();
            self->waitFirstByte(self->m_server.limits.idleTimeoutMs);
        });
    }

    // Answers with a JSON message and closes the connection.
    void refuse(int status, const QString& message)
    {
        m_head = false;
        m_out = serialize(WebAnswer{status, QByteArrayLiteral("application/json"), errorBody(message), {}}, false, true,
                          false);
        m_stream.expires_after(Ms(m_server.limits.headTimeoutMs));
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
        error_code ignored;
        m_stream.socket().close(ignored);
        if (m_counted)
            m_server.countOpen(-1);
        m_counted = false;
    }

    beast::tcp_stream m_stream;
    THTTPServerThread::Impl& m_server;
    beast::flat_buffer m_buffer{8192};
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::string m_out;
    char m_sink[4096];
    std::list<std::function<void()>>::iterator m_idle;
    bool m_isIdle = false;
    bool m_counted = true; // counted as open until its socket is closed
    bool m_head = false;
    bool m_keepAlive = false;
    bool m_keepAliveHeader = false;
};

}

void THTTPServerThread::Impl::accept()
{
    acceptor->async_accept([this](error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor->is_open())
            return;
        if (ec) {
            // Out of descriptors or similar: try again a little later, never spin.
            retryTimer->expires_after(std::chrono::milliseconds(100));
            retryTimer->async_wait([this](error_code tec) {
                if (!tec)
                    accept();
            });
            return;
        }
        if (open >= limits.maxConnections && !idle.empty()) {
            // The oldest idle connection makes room for the new one.
            const auto close = idle.front();
            close();
        }
        if (open >= limits.maxConnections) {
            error_code ignored;
            socket.close(ignored);
        } else {
            std::make_shared<Session>(std::move(socket), *this)->start();
        }
        accept();
    });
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
        if (!ec)
            acceptor->open(endpoint.protocol(), ec);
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
        d->acceptor = std::move(acceptor);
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
