// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/stallingrelay.h"

#include "core/error.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>

using namespace Qt::StringLiterals;

namespace {

// Each side reads at most this much ahead of what it passes on, so a stalled relay holds little.
constexpr qint64 ReadAhead = 64 * 1024;

// Passes what `from` has received on to `to`, unless the relay is stalled.
void pass(QTcpSocket *from, QTcpSocket *to, const std::atomic<bool> &stalled)
{
    if (stalled || to->state() != QAbstractSocket::ConnectedState)
        return;
    while (from->bytesAvailable() > 0)
        to->write(from->read(ReadAhead));
}

// One client connection and its connection to the server; gone with either side.
void relay(QTcpSocket *client, const QString &host, int port, const std::atomic<bool> &stalled)
{
    auto *server = new QTcpSocket(client);
    client->setReadBufferSize(ReadAhead);
    server->setReadBufferSize(ReadAhead);
    QObject::connect(client, &QTcpSocket::readyRead, client, [=, &stalled] { pass(client, server, stalled); });
    QObject::connect(server, &QTcpSocket::readyRead, client, [=, &stalled] { pass(server, client, stalled); });
    QObject::connect(server, &QTcpSocket::connected, client, [=, &stalled] { pass(client, server, stalled); });
    // Either side gone: the other is closed, unless the relay is stalled (it keeps everything open).
    auto close = [=, &stalled] {
        if (stalled)
            return;
        server->disconnectFromHost();
        client->disconnectFromHost();
        client->deleteLater();
    };
    QObject::connect(client, &QTcpSocket::disconnected, client, close);
    QObject::connect(server, &QTcpSocket::disconnected, client, close);
    QObject::connect(server, &QTcpSocket::errorOccurred, client, close);
    const QHostAddress address(host.isEmpty() || host == u"localhost"_s ? u"127.0.0.1"_s : host);
    server->connectToHost(address, quint16(port));
}

} // namespace

StallingRelay::StallingRelay(const QString &host, int port)
{
    std::promise<int> listening;
    std::future<int> listeningPort = listening.get_future();
    m_thread.reset(QThread::create([this, host, port, &listening] {
        QTcpServer listener;
        if (!listener.listen(QHostAddress::LocalHost, 0)) {
            listening.set_value(0);
            return;
        }
        QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&] {
            while (QTcpSocket *client = listener.nextPendingConnection())
                relay(client, host, port, m_stalled);
        });
        listening.set_value(listener.serverPort());
        // Runs until the destructor's quit(), which ends every event loop of this thread (also
        // one that has not started yet).
        QEventLoop loop;
        loop.exec();
    }));
    m_thread->start();
    m_port = listeningPort.get();
    if (m_port == 0) {
        m_thread->wait();
        throw AppError(u"The relay cannot listen on 127.0.0.1"_s);
    }
}

StallingRelay::~StallingRelay()
{
    m_thread->quit();
    m_thread->wait();
}
