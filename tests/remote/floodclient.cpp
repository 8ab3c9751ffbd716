// A client that holds many connections to the web remote with half-sent
// request heads, as an attacker would, and opens every connection the server
// closes again at once. It runs as a process of its own, so its descriptors
// do not count against those of the program under test.
//
// Usage: flood_client <port> <connections> <seconds>
// Prints "READY" once all connections are open and have sent their half head
// (or after 3 s), and "REOPENED <n>" when it ends: after <seconds>, or when
// its standard input closes.
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

const char kHalfHead[] = "GET /json/main HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: ";

struct Connection {
    int fd = -1;
    bool sent = false;
};

int openOne(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: flood_client <port> <connections> <seconds>\n");
        return 2;
    }
    const auto port = static_cast<unsigned short>(std::atoi(argv[1]));
    const int count = std::atoi(argv[2]);
    const int seconds = std::atoi(argv[3]);
    // The program under test may have lowered the limit this process inherits.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto until = start + std::chrono::seconds(seconds);
    std::vector<Connection> connections(static_cast<size_t>(count));
    long reopened = 0;
    bool ready = false;
    std::vector<pollfd> polls;
    char sink[4096];

    while (Clock::now() < until) {
        polls.clear();
        polls.push_back({STDIN_FILENO, POLLIN, 0});
        int sent = 0;
        for (Connection& c : connections) {
            if (c.fd < 0) {
                c.fd = openOne(port);
                c.sent = false;
            }
            sent += c.sent;
            polls.push_back({c.fd, short(c.fd < 0 ? 0 : (c.sent ? POLLIN : POLLOUT)), 0});
        }
        if (!ready && (sent == count || Clock::now() - start > std::chrono::seconds(3))) {
            ready = true;
            std::printf("READY\n");
            std::fflush(stdout);
        }
        if (::poll(polls.data(), polls.size(), 100) < 0 && errno != EINTR)
            break;
        if (polls[0].revents & (POLLIN | POLLHUP)) {
            if (::read(STDIN_FILENO, sink, sizeof sink) <= 0)
                break;
        }
        for (size_t i = 0; i < connections.size(); ++i) {
            Connection& c = connections[i];
            const short ev = polls[i + 1].revents;
            if (c.fd < 0 || ev == 0)
                continue;
            bool closed = (ev & (POLLERR | POLLHUP)) != 0;
            if (!closed && !c.sent && (ev & POLLOUT)) {
                closed = ::send(c.fd, kHalfHead, sizeof kHalfHead - 1, MSG_NOSIGNAL) < 0;
                c.sent = !closed;
            } else if (!closed && (ev & POLLIN)) {
                // An answer (a refusal) or the end: either way the server is
                // done with this connection.
                (void)::recv(c.fd, sink, sizeof sink, 0);
                closed = true;
            }
            if (closed) {
                ::close(c.fd);
                c.fd = -1;
                ++reopened;
            }
        }
    }
    std::printf("REOPENED %ld\n", reopened);
    std::fflush(stdout);
    for (Connection& c : connections)
        if (c.fd >= 0)
            ::close(c.fd);
    return 0;
}
