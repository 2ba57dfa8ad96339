// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

/// The one way the core reports a failure: an exception whose message is meant for the user
/// as it stands (a server's own message, a conversion error naming the row, ...).
/// Windows catch it in one helper per command and show it; the exporter prints it and exits 1.
class AppError : public std::exception
{
public:
    explicit AppError(QString message)
        : m_message {std::move(message)}
        , m_what {m_message.toUtf8()}
    {
    }

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
