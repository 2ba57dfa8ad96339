// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QUrl>

/// A small HTTP server on 127.0.0.1 for tests: each request gets the next scripted answer (the
/// last one repeats), after its delay; every request is recorded as received.
class HttpResponder final : public QTcpServer
{
    Q_OBJECT

public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        QList<QPair<QByteArray, QByteArray>> headers; ///< extra header lines, e.g. Location
        bool silent = false; ///< never answer, keep the connection open
        int trickleMs = 0; ///< send the body a byte at a time, this far apart
    };

    explicit HttpResponder(QObject *parent = nullptr);

    void script(QList<Answer> answers) { m_answers = std::move(answers); }
    /// http://127.0.0.1:<port><path>
    QUrl url(const QString &path) const;
    /// Each request's head (request line and header lines) as received.
    const QList<QByteArray> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Answer &answer);

    QList<Answer> m_answers;
    QList<QByteArray> m_requests;
};
