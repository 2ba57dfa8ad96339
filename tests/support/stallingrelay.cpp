// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/stallingrelay.h"

#include "core/error.h"

#include <QHostAddress>

#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Relays TCP connections between local clients and a target server on one background thread. The
// constructor opens the listener and a wake pipe, then starts serve(), which polls them along with
// both sockets of each pair and lets pass() copy whatever is readable. Other threads steer the
// loop through two atomic flags: one takes the pairs out of the poll set, the other ends the loop.
// The list of pairs belongs to the serving thread alone, so it needs no lock.
int connectTo(const QString &host, int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    // QHostAddress parses numeric addresses and looks up no names, so an empty host and localhost
    // are mapped by hand.
    const QHostAddress ip(host.isEmpty() || host == u"localhost"_s ? u"127.0.0.1"_s : host);
    address.sin_addr.s_addr = htonl(ip.toIPv4Address());
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Passes what one side has to say on to the other; false when either side is gone.
bool pass(int from, int to)
{
    char buffer[64 * 1024];
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got <= 0)
        return false;
    // A write may take only part of the buffer: of 100 bytes it might accept 60, and the next
    // round sends the other 40.
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n = ::write(to, buffer + sent, size_t(got - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace

StallingRelay::StallingRelay(const QString &host, int port)
    : m_targetPort {port}
    , m_targetHost {host}
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so the system picks a free one at bind; getsockname reads back
    // which.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe(m_wake) != 0)
        throw AppError(u"The relay cannot listen on 127.0.0.1"_s);
    m_port = ntohs(address.sin_port);
    // Started last, since serve() uses the listener and the pipe at once.
    m_thread = std::thread([this] { serve(); });
}

StallingRelay::~StallingRelay()
{
    // Set before the byte is written, so that the woken loop finds the flag already true. The
    // descriptors are closed only after the join, when the thread no longer polls them.
    m_stopping = true;
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(m_wake[1], &byte, 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void StallingRelay::serve()
{
    struct Pair
    {
        int client;
        int server;
    };
    std::vector<Pair> pairs;
    while (!m_stopping) {
        // Slots 0 and 1 are fixed; pair n sits at 2 + 2n (client) and 3 + 2n (server), which the
        // loop below relies on to get back to its pair.
        std::vector<pollfd> watched {{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        // Once stalled, nothing is read, so nothing is passed on; the sockets stay open.
        if (!m_stalled) {
            for (const Pair &pair : pairs) {
                watched.push_back({pair.client, POLLIN, 0});
                watched.push_back({pair.server, POLLIN, 0});
            }
        }
        // The timeout makes the loop look at its flags again even when no socket stirs, as stall()
        // does not write to the pipe.
        if (::poll(watched.data(), watched.size(), 100) <= 0)
            continue;
        if (watched[1].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            const int server = client >= 0 ? connectTo(m_targetHost, m_targetPort) : -1;
            // Appended behind the pairs already being watched, so their indexes still match this
            // round's poll results; the new pair is polled from the next round on.
            if (server >= 0)
                pairs.push_back({client, server});
            else if (client >= 0)
                ::close(client);
        }
        for (size_t i = 2; i + 1 < watched.size(); i += 2) {
            const Pair pair = pairs[(i - 2) / 2];
            bool alive = true;
            if (watched[i].revents & (POLLIN | POLLHUP | POLLERR))
                alive = pass(pair.client, pair.server);
            if (alive && (watched[i + 1].revents & (POLLIN | POLLHUP | POLLERR)))
                alive = pass(pair.server, pair.client);
            if (!alive) {
                // Closed at once would shift the pairs under this loop; marked and swept below.
                ::shutdown(pair.client, SHUT_RDWR);
                ::shutdown(pair.server, SHUT_RDWR);
                // Negative marks a dead pair, and the extra 1 keeps descriptor 0 distinguishable:
                // 0 becomes -1, 7 becomes -8, and the sweep turns -8 back into 7.
                pairs[(i - 2) / 2].client = -pair.client - 1;
            }
        }
        std::erase_if(pairs, [](const Pair &pair) {
            if (pair.client >= 0)
                return false;
            ::close(-pair.client - 1);
            ::close(pair.server);
            return true;
        });
    }
    for (const Pair &pair : pairs) {
        ::close(pair.client);
        ::close(pair.server);
    }
}
