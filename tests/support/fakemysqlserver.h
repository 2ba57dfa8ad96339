// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/connection.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

class QThread;

/// A MySQL server on 127.0.0.1 that a test sets up to answer as a hostile or broken server would.
/// It does the handshake itself (taking any user and password, or asking for the password by
/// another authentication method first), then either passes every statement on to the real test
/// server (its own login there, with the client's database and character set) or answers on its
/// own, and gives its scripted answer to the statements that match the trigger. It speaks the
/// classic protocol: no compression, no EOF-less results, and no TLS (a greeting may offer TLS, as a
/// server whose TLS handshake fails: a client that asks for it is refused as by an old server). Runs on a thread of
/// its own, so a test may block in a client call while it answers.
class FakeMysqlServer final
{
public:
    /// What the server answers a triggered statement with.
    enum class Answer {
        Pass, ///< nothing of its own: the statement goes on as untriggered ones do
        LocalInfile, ///< a LOAD DATA LOCAL INFILE request for `infileName`
        NoRows, ///< a result with one column and no row
        OkPacket, ///< an OK packet, as for a statement without a result
        Result, ///< the result of `columns` and `rows`
        EndlessRows, ///< one column and rows for ever, as fast as the client reads them
        EndlessColumns, ///< "one column", then column definitions for ever
        BadLength, ///< a row whose cell claims more bytes than the packet holds
        Hangup, ///< no answer: the connection is closed, as by a server that restarts
        RowsThenHangup, ///< the result's `columns` and first of `rows`, then the connection is closed
        RowsThenSilence, ///< the result's `columns` and `rows`, then nothing more: the connection stays
                         ///< open and the result never ends, as from a server that froze mid-result
    };

    struct Script
    {
        /// The authentication method the greeting names.
        QByteArray greetingPlugin = "mysql_native_password";
        /// When set, the login is answered with a switch to this method before it is taken.
        QByteArray switchTo;
        /// The greeting offers TLS; a client that asks for it gets the TLS alert of a server that
        /// speaks none of the client's TLS versions, and the connection is closed.
        bool offerBrokenTls = false;
        /// When set (PEM files), the greeting offers TLS and a client that asks for it gets a TLS
        /// link with this certificate.
        QString tlsCertificate;
        QString tlsKey;
        /// When set, the login is answered with this server error (as an overloaded server or
        /// one shutting down does), or, for 0, the connection is closed without an answer.
        std::optional<quint16> refuseLogin;
        QByteArray refusal = "refused";
        /// Statements go on to the real server (else the fake answers them: a sql_mode for the
        /// session query, OK for anything else).
        bool passThrough = true;
        /// A statement whose text contains this (case-insensitive) gets `answer`; empty: every one.
        QByteArray trigger;
        Answer answer = Answer::Pass;
        QByteArray infileName = "/etc/passwd";
        QList<QByteArray> columns;
        QList<QList<QByteArray>> rows;
    };

    /// What the server has seen, over every connection made to it.
    struct Seen
    {
        int connections = 0;
        /// The capability flags of the last login.
        quint32 clientFlags = 0;
        /// Every byte the clients sent after the greeting, logins and statements alike.
        QByteArray received;
        /// What came back after an authentication switch (for caching_sha2_password, its scramble
        /// and then what it sends when asked for the whole password), and after a LOCAL INFILE
        /// request (the packets' contents, without their headers).
        QByteArray afterSwitch;
        QByteArray afterInfile;
        bool infileRequested = false;
        /// Logins that asked for TLS.
        int tlsRequests = 0;
        QList<QByteArray> statements;
    };

    /// real: where statements pass on to (with its own user and password).
    FakeMysqlServer(Script script, Db::ConnectionParams real);
    ~FakeMysqlServer();
    FakeMysqlServer(const FakeMysqlServer &) = delete;
    FakeMysqlServer &operator=(const FakeMysqlServer &) = delete;

    int port() const { return m_port; }
    /// real's database, user and password at this server's address.
    Db::ConnectionParams params() const;
    Seen seen() const;

    /// The client capability that offers LOAD DATA LOCAL INFILE.
    static constexpr quint32 ClientLocalFiles = 128;

private:
    struct Shared
    {
        Script script;
        Db::ConnectionParams real;
        mutable std::mutex mutex;
        Seen seen;
    };

    std::shared_ptr<Shared> m_shared;
    int m_port = 0;
    std::unique_ptr<QThread> m_thread;
};
