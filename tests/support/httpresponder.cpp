// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/httpresponder.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

// Answers HTTP requests from a script, all on the event loop of the thread it lives in. Each
// connection collects bytes until a request head is complete, records the head, picks an answer by
// the number of requests seen on all connections, and sends it after its delay. Since nothing is
// served while that loop is blocked, a test has to keep events running.
HttpResponder::HttpResponder(QObject *parent)
    : QTcpServer {parent}
{
    // Port 0 lets the system choose a free port, which url() then reports.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection())
            serve(socket);
    });
}

QUrl HttpResponder::url(const QString &path) const
{
    return QUrl {u"http://127.0.0.1:%1%2"_s.arg(serverPort()).arg(path)};
}

void HttpResponder::serve(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Outlives this call because a head may arrive over several readyRead signals; it is freed
    // with the socket.
    auto *head = new QByteArray;
    connect(socket, &QObject::destroyed, [head] { delete head; });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
        *head += socket->readAll();
        const qsizetype end = head->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        m_requests << head->left(end);
        head->remove(0, end + 4);
        // With two answers, the third request gets min(2, 1) = 1, the last one again. An empty
        // script gives -1 and so a default Answer.
        const int index = qMin(int(m_requests.size()) - 1, int(m_answers.size()) - 1);
        const Answer a = index >= 0 ? m_answers[index] : Answer {};
        if (a.silent)
            return;
        // The client may hang up during the delay, and the socket is then deleted before the timer
        // fires.
        QPointer<QTcpSocket> alive {socket};
        QTimer::singleShot(a.delayMs, this, [this, alive, a] {
            if (alive)
                answer(alive, a);
        });
    });
}

void HttpResponder::answer(QTcpSocket *socket, const Answer &a)
{
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status)
        + (a.status < 300        ? " OK"
                : a.status < 400 ? " Moved"
                                 : " Not Found")
        + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(a.body.size())
        + "\r\nConnection: close\r\n";
    for (const auto &[name, value] : a.headers)
        reply += name + ": " + value + "\r\n";
    reply += "\r\n";
    if (a.trickleMs <= 0) {
        socket->write(reply + a.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(reply);
    auto *timer = new QTimer {socket};
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = a.body] {
        // The connection closes one tick after the last byte: a body of 3 bytes takes four ticks.
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(a.trickleMs);
}
