// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <thread>

/// A TCP relay on 127.0.0.1 that passes every connection made to it on to the test server, until
/// stall() is called: from then on it stops passing bytes in either direction but keeps every
/// connection open, as a server that hangs or a network that drops packets would. Clients then
/// wait for an answer that never comes. Runs on a thread of its own, so a test may block in a
/// client call while it runs.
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
    void serve();

    int m_listener = -1;
    int m_wake[2] {-1, -1};
    int m_port = 0;
    int m_targetPort = 0;
    QString m_targetHost;
    std::atomic<bool> m_stalled {false};
    std::atomic<bool> m_stopping {false};
    std::thread m_thread;
};
