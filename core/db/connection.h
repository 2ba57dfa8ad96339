// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/dberror.h"
#include "core/db/linkcompression.h"
#include "core/db/resultset.h"
#include "core/error.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <QVariantList>

#include <atomic>
#include <memory>

class WorkToken;

struct st_mysql;
struct st_mysql_res;
struct st_mysql_stmt;

namespace Db {

/// How a connection protects its link to the server. TLS is always asked for when the server
/// offers it; without a CA the server's certificate is not checked, and a server without TLS, or
/// one whose TLS handshake fails, is reached over a plain link.
struct TlsPolicy
{
    /// Absolute path of the CA certificate (PEM) that the server's certificate must be signed by,
    /// its host name or IP address included; empty: the certificate is not verified.
    QString serverCa;
    /// A server without TLS is refused (always so when serverCa is set).
    bool required = false;

    bool verifies() const { return !serverCa.isEmpty(); }
    bool requiresTls() const { return required || verifies(); }

    friend bool operator==(const TlsPolicy &, const TlsPolicy &) = default;
};

/// What the link of an open connection is.
struct LinkState
{
    bool encrypted = false;
    /// The TLS version ("TLSv1.3"), empty on a plain link.
    QString tlsVersion;
    /// The server's certificate was verified against TlsPolicy::serverCa.
    bool verified = false;
    /// The compressed protocol is in use.
    bool compressed = false;

    friend bool operator==(const LinkState &, const LinkState &) = default;
};

/// The link in one line for the user, e.g. "TLSv1.3, certificate verified" or "not encrypted".
QString describeLink(const LinkState &link);

/// The bytes in which a session's user name and password go to the server. An account's name and
/// password are the bytes that created it: TIS-620 when a Thai program made it, UTF-8 when most
/// tools did. A login sends TIS-620 first; when that is refused and either text holds a character
/// outside ASCII, it tries UTF-8 once, and what worked is kept here for every later connection.
struct LoginEncoding
{
    std::atomic<TextEncoding> value {TextEncoding::Tis620};
};

/// Where a connection goes, who it is and how its link is protected.
struct ConnectionParams
{
    QString host;
    QString database;
    QString user;
    QString password;
    int port = 3306;
    TlsPolicy tls;
    /// Shared by every copy of one session's values (its connections, consoles, KILL QUERY);
    /// not part of what makes two values equal.
    std::shared_ptr<LoginEncoding> login = std::make_shared<LoginEncoding>();

    friend bool operator==(const ConnectionParams &a, const ConnectionParams &b)
    {
        return a.host == b.host && a.database == b.database && a.user == b.user && a.password == b.password
            && a.port == b.port && a.tls == b.tls;
    }
};

/// The statements that put a new session in the program's state, in as few as the server takes:
/// setMode (a SET clause for the session's sql_mode, empty when it is right already) and the
/// statement run after connecting (Connection::setAfterConnect); a "set names" goes into the same
/// SET as the sql_mode.
QStringList sessionSetUp(const QString &setMode, const QString &afterConnect);

/// Calls mysql_thread_init/mysql_thread_end for a thread other than the one that created the
/// connections; construct one at the top of such a thread's work.
class ThreadScope final
{
public:
    ThreadScope();
    ~ThreadScope();
    ThreadScope(const ThreadScope &) = delete;
    ThreadScope &operator=(const ThreadScope &) = delete;
};

class RowCursor;
class PreparedStatement;

/// One MySQL connection (MariaDB Connector/C), closed when destroyed. Not thread-safe: it may be
/// used from any thread, one thread at a time (see ThreadScope).
///
/// Every open sets the session's sql_mode without ONLY_FULL_GROUP_BY, ANSI_QUOTES (and the
/// combined modes that include them) and NO_BACKSLASH_ESCAPES: the program's SQL writes string
/// literals between double quotes and selects columns outside a GROUP BY, which a server with
/// either of the first two switched on globally would refuse, and escape() can only keep a double
/// quote inside such a literal with backslash escapes on.
class Connection final
{
public:
    /// characterSet: the character set named when connecting ("tis620"), or empty for the
    /// library's default.
    explicit Connection(QByteArray characterSet = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const ConnectionParams &params() const { return m_params; }
    /// Sets where to connect; an open connection whose parameters change is closed and takes over
    /// their login encoding, equal parameters keep the one it has.
    void setParams(const ConnectionParams &params);
    const QByteArray &characterSet() const { return m_characterSet; }
    /// A statement run after every connect, before anything else (e.g. "set names tis620"), so a
    /// connection that is opened again is in the same state as the first time.
    void setAfterConnect(const QString &statement) { m_afterConnect = statement; }

    /// Seconds the connection waits for the server to answer a read (or take a write) before it gives
    /// the statement up with a DbError saying so; 0, the default, waits for ever. Takes effect at
    /// the next connect. The program's own connections take the defaults file's value; a console,
    /// whose user's statement may rightly run for minutes, takes none.
    void setReadTimeout(int seconds) { m_readTimeout = seconds; }
    int readTimeout() const { return m_readTimeout; }

    /// The most a held result (query(), PreparedStatement::query()) may take, counted as its rows
    /// arrive: cell bytes plus 8 a cell. A server that sends more ends the statement with a DbError
    /// that says so, and the connection is closed. ProgramDefaults::DefaultMaxHeldMB until set.
    void setMaxHeldBytes(qint64 bytes) { m_maxHeldBytes = bytes; }
    qint64 maxHeldBytes() const { return m_maxHeldBytes; }
    /// Whether the connection asks for the compressed protocol; takes effect at the next connect.
    /// With Auto, rates says how fast the link to the server was measured before; a connection to a
    /// server it knows no rate for measures it once connected (measureLink()) and records it there.
    /// Off until set.
    void setCompression(LinkCompression mode, LinkRates *rates = nullptr)
    {
        m_compression = mode;
        m_rates = rates;
    }

    /// Connects when closed; throws DbError with the server's message on failure. No local file is
    /// ever offered or sent, and the login answers only authentication that keeps the password off
    /// the wire (mysql_native_password, client_ed25519, and over a link verified against
    /// params().tls.serverCa caching_sha2_password); a server that asks for another way is refused
    /// with a message that names it. The link is TLS whenever the server offers it (see TlsPolicy);
    /// a certificate that fails verification, or a server without TLS where TLS is required, is
    /// refused with a message that says why. Without a user name nothing is sent: a DbError says so.
    void open();
    void close();
    bool isOpen() const;
    /// The link of the open connection; a plain one while closed.
    const LinkState &link() const { return m_link; }

    /// Runs a statement and discards whatever it returns. Returns the number of affected rows.
    quint64 execute(const QString &sql);
    /// Runs a statement and returns its whole result; a statement without a result set gives an
    /// empty ResultSet without columns.
    ResultSet query(const QString &sql);
    /// Runs a statement and hands its rows over one at a time, without holding the result. The
    /// connection serves nothing else until the cursor is destroyed.
    RowCursor cursor(const QString &sql);
    /// A server-side prepared statement with "?" placeholders.
    PreparedStatement prepare(const QString &sql);

    /// Runs work, one of the program's own reading statements on this connection (a data set's
    /// check or export, a picker list, a sign-in or report query), and runs it once more, on a
    /// fresh connection with the same settings, when the connection was found lost before any row
    /// of it arrived: a server that restarted or dropped the session, a socket found broken when
    /// sending. Never again after a row arrived, after interrupt() or endStatement() (a stop
    /// shuts the socket, which reads as a lost connection too), or after the read timeout gave the
    /// statement up. Not for a statement a user typed, which is never sent twice.
    template <typename Work> auto readAgainIfLost(Work &&work) -> decltype(work())
    {
        // A stop at any moment of the work counts, also one that came before its statement was sent.
        const unsigned int interrupts = m_interrupts;
        try {
            return work();
        } catch (const DbError &) {
            if (!m_lostBeforeRows || m_interrupts != interrupts)
                throw;
        }
        return work();
    }

    /// The text as a string literal's content, escaped by the connection in its character set
    /// (quotes, backslashes, NUL and line breaks). Needs an open connection.
    QString escape(const QString &text);

    /// The character set in which text currently passes (changes with SET NAMES).
    TextEncoding encoding() const;
    QByteArray encode(QStringView text) const { return encodeText(text, encoding()); }

    /// Overwrites the password the connection keeps for connecting again, its own copy and the
    /// client library's, so that memory no longer holds it. The open session carries on; once
    /// closed or lost, the connection cannot connect again until setParams() gives the password.
    void forgetPassword();

    /// The Connector/C handle, for the few calls not wrapped here; null while closed.
    st_mysql *handle() const { return m_mysql; }

    /// The server's id of this connection's session, for ending its statement from another
    /// connection (killQuery); 0 while closed. May be read from any thread.
    quint64 serverThreadId() const { return m_threadId.load(); }
    /// May be called from any thread: breaks off what the connection is waiting for by shutting its
    /// socket down, so a statement blocked on the server (or on a server that stopped answering)
    /// returns at once with a lost-connection error. The connection is opened again by its next
    /// statement. Does nothing while closed.
    void interrupt();
    /// May be called from any thread: ends the running statement, on the server (killQuery over a
    /// connection of its own, from a thread of its own) and here (interrupt()).
    void endStatement();

private:
    friend class RowCursor;
    friend class PreparedStatement;

    [[noreturn]] void fail();
    // One connection made with TLS offered or not: the login's bytes as the session last found
    // them, and once more in the other encoding after Access denied (see LoginEncoding).
    void login(bool offerTls);
    // One login attempt, asking for TLS when offerTls is set, with the user name, password and
    // database name in these bytes.
    void connect(bool offerTls, TextEncoding credentials);
    // Asks for the compressed protocol on a connection being made, when setCompression() says so.
    void applyCompression(st_mysql *mysql);
    // The options of a new handle: TCP, no local files, the authentication and TLS allowed, ...
    void applyOptions(st_mysql *mysql, bool offerTls);
    // The message for a login the server or the library refused.
    QString loginFailure(
        st_mysql *mysql, TextEncoding credentials, const QByteArray &host, const QByteArray &user) const;
    // The session's set-up after the login, and the link's measurement where it is wanted.
    void startSession();
    // The link's rate, from a result the server sends at once (so its own work does not count):
    // the time between its first and its last row.
    void measureLink();
    // Closes the connection and throws the held-result ceiling's DbError.
    [[noreturn]] void failHeldCeiling();
    void run(const QByteArray &sql);
    void applySessionMode();
    // Whether a lost connection came from the read timeout: nothing arrived for that long.
    bool timedOut() const;
    // The message of a failure; a lost connection that timed out says so.
    QString failureText(unsigned int code, const QString &message) const;
    // Before a statement is sent: nothing has arrived for it, nothing has failed.
    void startStatement();
    // Notes whether a failure with this code lost the connection before a row of the statement
    // arrived, for readAgainIfLost(); called before the connection is closed.
    void noteFailure(unsigned int code);

    // Restarted when a statement is sent and every RowsPerClockRestart rows read, so that it tells
    // how long the server has been silent, give or take the time of those rows.
    static constexpr int RowsPerClockRestart = 1024;

    QByteArray m_characterSet;
    QString m_afterConnect;
    ConnectionParams m_params;
    st_mysql *m_mysql = nullptr;
    std::atomic<quint64> m_threadId {0};
    std::atomic<qintptr> m_socket {-1};
    std::atomic<bool> m_interrupted {false};
    std::atomic<unsigned int> m_interrupts {0};
    int m_readTimeout = 0;
    qint64 m_maxHeldBytes;
    QElapsedTimer m_lastHeard;
    LinkState m_link;
    bool m_rowArrived = false;
    bool m_lostBeforeRows = false;
    LinkCompression m_compression = LinkCompression::Off;
    LinkRates *m_rates = nullptr;
};

/// While it lives, cancelling token ends the statement connection is running: the server is asked
/// to end it (killQuery over a connection of its own) and the connection's wait is broken off
/// (Connection::interrupt), so the work returns at once even when the server cannot answer.
class StopOnCancel final
{
public:
    StopOnCancel(WorkToken &token, Connection &connection);
    ~StopOnCancel();
    StopOnCancel(const StopOnCancel &) = delete;
    StopOnCancel &operator=(const StopOnCancel &) = delete;

private:
    WorkToken &m_token;
};

/// Ends the statement that the server session threadId is running (KILL QUERY), over a short-lived
/// connection of its own made with params; the session itself stays. Throws DbError.
void killQuery(const ConnectionParams &params, quint64 threadId);

/// The rows of one statement, read from the server as they are asked for.
class RowCursor final : public RowSource
{
public:
    RowCursor(RowCursor &&other) noexcept;
    RowCursor &operator=(RowCursor &&) = delete;
    ~RowCursor() override;

    const QList<Column> &columns() const override { return m_columns; }
    TextEncoding encoding() const override { return m_encoding; }
    /// Fetches the next row; throws DbError when the connection fails on the way.
    bool next() override;
    bool isNull(int column) const override;
    QByteArrayView raw(int column) const override;

private:
    friend class Connection;
    RowCursor(Connection &connection, st_mysql_res *result);

    Connection *m_connection;
    st_mysql_res *m_result;
    QList<Column> m_columns;
    TextEncoding m_encoding;
    char **m_row = nullptr;
    unsigned long *m_lengths = nullptr;
    int m_rowsSinceClock = 0;
};

/// A prepared statement. Parameters bind as QVariants: strings pass in the connection's character
/// set, so a typed text can never change what the statement does.
class PreparedStatement final
{
public:
    PreparedStatement(PreparedStatement &&other) noexcept;
    PreparedStatement &operator=(PreparedStatement &&) = delete;
    ~PreparedStatement();

    /// Runs with these parameter values and returns the whole result (empty for a statement
    /// without one). Throws DbError.
    ResultSet query(const QVariantList &values = {});
    /// Runs with these parameter values; returns the number of affected rows.
    quint64 execute(const QVariantList &values = {});

private:
    friend class Connection;
    PreparedStatement(Connection &connection, st_mysql_stmt *statement);
    void bindAndRun(const QVariantList &values);
    [[noreturn]] void fail();

    Connection *m_connection;
    st_mysql_stmt *m_statement;
};

} // namespace Db
