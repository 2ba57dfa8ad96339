// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <memory>

class QThread;

/// A TCP relay on 127.0.0.1 that passes every connection made to it on to the test server, until
/// stall() is called: from then on it stops passing bytes in either direction but keeps every
/// connection open, as a server that hangs or a network that drops packets would. Clients then
/// wait for an answer that never comes. Runs on a thread of its own (Qt's sockets in an event loop
/// there), so a test may block in a client call while it runs.
class StallingRelay final
{
public:
    StallingRelay(const QString &host, int port);
    ~StallingRelay();
    StallingRelay(const StallingRelay &) = delete;
    StallingRelay &operator=(const StallingRelay &) = delete;

    /// The port the relay listens on.
    int port() const { return m_port; }
    /// Stops passing bytes on (for good).
    void stall() { m_stalled = true; }

private:
    int m_port = 0;
    std::atomic<bool> m_stalled {false};
    std::unique_ptr<QThread> m_thread;
};
