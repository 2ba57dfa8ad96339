// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/connection.h"

#include "core/config/programdefaults.h"
#include "core/db/authprobe.h"
#include "core/db/failureexplanation.h"
#include "core/db/mysqlresults.h"
#include "core/platform/platform.h"
#include "core/worktoken.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

// Seconds to wait for a server that does not answer before giving up.
constexpr unsigned int ConnectTimeout = 10;

// Both ThreadScope and Connection come through here. The library's start-up is not thread-safe, so
// the once flag lets the first caller do it while the others wait for it to finish.
void initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

// Maps the client library's character set name to the encodings the program can convert. "tis620"
// must match exactly, while the prefix test takes "utf8", "utf8mb3" and "utf8mb4" alike; any other
// name, and a null one, falls through to Latin1.
TextEncoding encodingOf(const char *characterSet)
{
    const QByteArrayView name(characterSet ? characterSet : "");
    if (name == "tis620")
        return TextEncoding::Tis620;
    if (name.startsWith("utf8"))
        return TextEncoding::Utf8;
    return TextEncoding::Latin1;
}

// The authentication methods the client may answer with: both keep the password off the wire.
// mysql_clear_password and dialog send it as it is, sha256_password encrypts it to a key the
// server hands over (which a machine in the middle can hand over as well), and
// caching_sha2_password does the same on a plain link and sends it in clear over any TLS link.
constexpr const char *SafeAuthentication = "mysql_native_password,client_ed25519";
// Over a link whose certificate was verified against the configured CA, the password that
// caching_sha2_password sends reaches the server it names and nothing else, so MySQL 8 accounts
// may sign in there.
constexpr const char *VerifiedLinkAuthentication = "mysql_native_password,client_ed25519,caching_sha2_password";

const char *allowedAuthentication(const TlsPolicy &tls)
{
    return tls.verifies() ? VerifiedLinkAuthentication : SafeAuthentication;
}

// The library's text for a server that offers no TLS where a verified link was asked for.
constexpr QByteArrayView NoTlsOfferedText = "server does not support it";

// Asks for TLS when offerTls is set; with a CA the server's certificate must be signed by it and
// name the host connected to, and a server without TLS is refused before the login is sent.
void applyTls(MYSQL *mysql, const TlsPolicy &tls, bool offerTls)
{
    if (!offerTls)
        return;
    mysql_ssl_set(mysql, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!tls.verifies())
        return;
    const my_bool yes = 1;
    const QByteArray ca = QFile::encodeName(tls.serverCa);
    mysql_optionsv(mysql, MYSQL_OPT_SSL_CA, ca.constData());
    mysql_optionsv(mysql, MYSQL_OPT_SSL_ENFORCE, &yes);
    mysql_optionsv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
}

LinkState linkOf(MYSQL *mysql, const TlsPolicy &tls)
{
    LinkState link;
    link.encrypted = mysql_get_ssl_cipher(mysql) != nullptr;
    if (!link.encrypted)
        return link;
    const char *version = nullptr;
    if (mariadb_get_infov(mysql, MARIADB_CONNECTION_TLS_VERSION, &version) == 0 && version)
        link.tlsVersion = QString::fromLatin1(version);
    link.verified = tls.verifies();
    return link;
}

QString noTlsOffered()
{
    return QCoreApplication::translate("Database",
        "The database server offers no encrypted link (TLS), and this program requires one ([Connection] "
        "ServerCA or RequireTLS in ocumara-defaults.ini), so it did not connect.");
}

QString certificateRefused(const TlsPolicy &tls, const QString &host, const QString &detail)
{
    return QCoreApplication::translate("Database",
        "The database server's certificate could not be verified against the CA certificate %1 ([Connection] "
        "ServerCA in ocumara-defaults.ini): it is not signed by that CA, has expired, does not name the server "
        "as it is set here (%2), or the encrypted link could not be made (%3). The program did not connect.")
        .arg(QDir::toNativeSeparators(tls.serverCa), host, detail);
}

QString caUnreadable(const TlsPolicy &tls)
{
    return QCoreApplication::translate("Database",
        "The CA certificate %1 ([Connection] ServerCA in ocumara-defaults.ini) cannot be read, so the database "
        "server cannot be verified and the program did not connect.")
        .arg(QDir::toNativeSeparators(tls.serverCa));
}

// The client library's own text for a LOAD DATA LOCAL INFILE request it refused.
constexpr QByteArrayView InfileRefusedText = "Load data local infile forbidden";

// The local-file callbacks: a request for a file is refused before any file is opened, so even a
// library that would honour LOAD DATA LOCAL INFILE sends no byte of one.
int refuseInfileInit(void **info, const char *, void *)
{
    *info = nullptr;
    return 1;
}

int refuseInfileRead(void *, char *, unsigned int)
{
    return -1;
}

void refuseInfileEnd(void *)
{
}

int refuseInfileError(void *, char *message, unsigned int length)
{
    if (length > 0) {
        const std::size_t n = std::min<std::size_t>(length - 1, InfileRefusedText.size());
        std::memcpy(message, InfileRefusedText.data(), n);
        message[n] = '\0';
    }
    return CR_UNKNOWN_ERROR;
}

QString infileRefused()
{
    return QCoreApplication::translate("Database",
        "The database server asked this computer for a file (LOAD DATA LOCAL INFILE). The program never "
        "sends a file of this computer to the server, so the statement was stopped.");
}

// A LOAD DATA LOCAL INFILE refused here, or by a server that was told the client sends no files
// (ER_NOT_ALLOWED_COMMAND on MySQL, ER_LOAD_INFILE_CAPABILITY_DISABLED on MariaDB).
bool isInfileRefusal(unsigned int code, const char *message)
{
    if (code == 1148 || code == 4166)
        return true;
    return code == CR_UNKNOWN_ERROR && message && QByteArrayView(message).contains(InfileRefusedText);
}

QString unreadableAnswer(const QString &detail)
{
    return QCoreApplication::translate(
        "Database", "The database server's answer could not be read; it is not what a MySQL server sends (%1).")
        .arg(detail);
}

// The message for a login that the restricted authentication refused, naming the method.
QString authenticationRefused(const QString &method)
{
    const QString plugin = method.isEmpty() ? QCoreApplication::translate("Database", "(not named)") : method;
    return QCoreApplication::translate("Database",
        "The database server asked for the password by the authentication method %1, which would let the "
        "password be read on its way to the server; the program does not send the password that way. For a "
        "MySQL 8 account (caching_sha2_password), name the server's CA certificate in [Connection] ServerCA of "
        "ocumara-defaults.ini, so that the link is verified, or give the account mysql_native_password.")
        .arg(plugin);
}

} // namespace

namespace Detail {

bool isUnreadableAnswer(unsigned int code, const QString &message)
{
    return code == CR_MALFORMED_PACKET || message.startsWith(QLatin1String("Unknown or undefined error code"));
}

bool dropsConnection(unsigned int code, const QString &message)
{
    return code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || isUnreadableAnswer(code, message);
}

// Reads and frees the further results of a statement (a stored procedure's status result).
void drainResults(MYSQL *mysql)
{
    // The library refuses a new statement while results of the last one are pending, so each has
    // to be stepped to and taken. mysql_next_result gives 0 only when there is another result; -1
    // (no more) and an error both end the loop.
    while (mysql_more_results(mysql) && mysql_next_result(mysql) == 0) {
        // A null here is a status result without rows, which leaves nothing to free.
        if (MYSQL_RES *extra = mysql_store_result(mysql))
            mysql_free_result(extra);
    }
}

} // namespace Detail

using namespace Detail;

QString describeLink(const LinkState &link)
{
    if (!link.encrypted)
        return QCoreApplication::translate("Database", "not encrypted");
    const QString version = link.tlsVersion.isEmpty() ? u"TLS"_s : link.tlsVersion;
    return link.verified ? QCoreApplication::translate("Database", "%1, certificate verified").arg(version)
                         : QCoreApplication::translate("Database", "%1, certificate not verified").arg(version);
}

ThreadScope::ThreadScope()
{
    initLibrary();
    mysql_thread_init();
}

ThreadScope::~ThreadScope()
{
    mysql_thread_end();
}

Connection::Connection(QByteArray characterSet)
    : m_characterSet {std::move(characterSet)}
    , m_maxHeldBytes {ProgramDefaults::DefaultMaxHeldMB * 1024 * 1024}
{
    initLibrary();
}

Connection::~Connection()
{
    close();
}

void Connection::setParams(const ConnectionParams &params)
{
    // Equal values keep the session's login encoding, found by an earlier connection.
    if (params == m_params)
        return;
    close();
    m_params = params;
}

bool Connection::isOpen() const
{
    return m_mysql != nullptr;
}

TextEncoding Connection::encoding() const
{
    // An open connection is asked for its present character set. A closed one can only go by the
    // name given to the constructor, where everything but "tis620", the empty name included,
    // counts as UTF-8.
    if (m_mysql)
        return encodingOf(mysql_character_set_name(m_mysql));
    return m_characterSet == "tis620" ? TextEncoding::Tis620 : TextEncoding::Utf8;
}

void Connection::open()
{
    if (m_mysql)
        return;
    m_lostBeforeRows = false;
    // Given no user name, the client library logs in as the operating system's account, and the
    // server's refusal would then name an account nobody chose.
    if (m_params.user.trimmed().isEmpty())
        throw DbError(QCoreApplication::translate(
                          "Database", "No user name is given for the database server; nothing was sent to it."),
            CR_UNKNOWN_ERROR);
    const TlsPolicy &tls = m_params.tls;
    if (tls.verifies() && !QFileInfo(tls.serverCa).isFile())
        throw DbError(caUnreadable(tls), CR_SSL_CONNECTION_ERROR);
    try {
        login(true);
    } catch (const DbError &error) {
        // A TLS handshake that fails (a server that speaks only TLS versions too old for the library)
        // is tried once more over a plain link, unless TLS is required; a certificate is verified
        // only where it is, so no failed verification ever gets here.
        if (error.code() != CR_SSL_CONNECTION_ERROR || tls.requiresTls())
            throw;
        login(false);
    }
}

void Connection::login(bool offerTls)
{
    const TextEncoding first = m_params.login->value;
    try {
        connect(offerTls, first);
    } catch (const DbError &error) {
        const auto isAscii = [](const QString &text) {
            return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        };
        if (error.code() != ER_ACCESS_DENIED_ERROR || (isAscii(m_params.user) && isAscii(m_params.password)))
            throw;
        const TextEncoding other = first == TextEncoding::Utf8 ? TextEncoding::Tis620 : TextEncoding::Utf8;
        connect(offerTls, other);
        m_params.login->value = other;
    }
}

void Connection::connect(bool offerTls, TextEncoding credentials)
{
    MYSQL *mysql = mysql_init(nullptr);
    if (!mysql)
        throw DbError(QCoreApplication::translate("Database", "Out of memory"), CR_OUT_OF_MEMORY);
    applyOptions(mysql, offerTls);

    const QByteArray host = m_params.host.isEmpty() ? QByteArray("localhost") : m_params.host.toUtf8();
    const QByteArray user = encodeText(m_params.user, credentials);
    const QByteArray password = encodeText(m_params.password, credentials);
    const QByteArray database = encodeText(m_params.database, credentials);
    if (!mysql_real_connect(mysql, host.constData(), user.constData(), password.constData(),
            database.isEmpty() ? nullptr : database.constData(), unsigned(m_params.port), nullptr,
            CLIENT_MULTI_RESULTS)) {
        const unsigned int code = mysql_errno(mysql);
        const QString message = loginFailure(mysql, credentials, host, user);
        mysql_close(mysql);
        throw DbError(message, code);
    }
    LinkState link = linkOf(mysql, m_params.tls);
    // The server may not offer compression; the link is then as it would be without.
    link.compressed = mysql->net.compress != 0;
    if (m_params.tls.requiresTls() && !link.encrypted) {
        mysql_close(mysql);
        throw DbError(noTlsOffered(), CR_SSL_CONNECTION_ERROR);
    }
    m_link = link;
    m_mysql = mysql;
    m_threadId = mysql_thread_id(mysql);
    m_socket = qintptr(mysql_get_socket(mysql));
    try {
        startSession();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::applyOptions(MYSQL *mysql, bool offerTls)
{
    // Always TCP, as the settings name a server and a port; an empty server means this machine.
    const unsigned int protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(mysql, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &ConnectTimeout);
    // No local file is ever sent: the handshake does not offer LOAD DATA LOCAL INFILE (the library
    // reads this option as an unsigned int), and a request that comes anyway is refused by
    // callbacks that open nothing.
    const unsigned int noLocalFiles = 0;
    mysql_optionsv(mysql, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);
    mysql_set_local_infile_handler(
        mysql, refuseInfileInit, refuseInfileRead, refuseInfileEnd, refuseInfileError, nullptr);
    mysql_optionsv(mysql, MARIADB_OPT_RESTRICTED_AUTH, allowedAuthentication(m_params.tls));
    applyTls(mysql, m_params.tls, offerTls);
    // The first answer is always mysql_native_password's, whatever method the greeting names: a
    // MySQL 8 server names caching_sha2_password there and switches for an account on
    // mysql_native_password, which a login refused at the greeting would never reach.
    mysql_optionsv(mysql, MYSQL_DEFAULT_AUTH, "mysql_native_password");
    if (m_readTimeout > 0) {
        const unsigned int seconds = unsigned(m_readTimeout);
        mysql_optionsv(mysql, MYSQL_OPT_READ_TIMEOUT, &seconds);
        mysql_optionsv(mysql, MYSQL_OPT_WRITE_TIMEOUT, &seconds);
    }
    if (!m_characterSet.isEmpty())
        mysql_optionsv(mysql, MYSQL_SET_CHARSET_NAME, m_characterSet.constData());
    applyCompression(mysql);
}

QString Connection::loginFailure(
    MYSQL *mysql, TextEncoding credentials, const QByteArray &host, const QByteArray &user) const
{
    const unsigned int code = mysql_errno(mysql);
    const QString text = decodeText(mysql_error(mysql), credentials);
    // The method is asked for again on a plain socket (the user name alone crosses it), which a
    // deployment that requires TLS does not want: its message leaves the method unnamed.
    if (code == CR_PLUGIN_NOT_ALLOWED)
        return authenticationRefused(m_params.tls.requiresTls() ? QString() : requestedAuthentication(m_params, user));
    if (isUnreadableAnswer(code, text))
        return unreadableAnswer(text);
    if (code == CR_SSL_CONNECTION_ERROR && m_params.tls.verifies())
        return QByteArrayView(mysql_error(mysql)).contains(NoTlsOfferedText)
            ? noTlsOffered()
            : certificateRefused(m_params.tls, QString::fromUtf8(host), text);
    return explainedFailure(code, FailureStage::Login, text);
}

void Connection::startSession()
{
    applySessionMode();
    if (m_compression == LinkCompression::Auto && m_rates && !m_link.compressed && !m_rates->rate(m_params)) {
        try {
            measureLink();
        } catch (const DbError &) {
            // A server that refuses the measurement is simply not measured; a link that broke on the
            // way fails the connect, as any statement of the set-up would.
            if (!isOpen())
                throw;
        }
    }
}

void Connection::applyCompression(MYSQL *mysql)
{
    const std::optional<double> measured
        = m_compression == LinkCompression::Auto && m_rates ? m_rates->rate(m_params) : std::nullopt;
    if (compressesLink(m_compression, measured))
        mysql_optionsv(mysql, MYSQL_OPT_COMPRESS, nullptr);
}

void Connection::measureLink()
{
    // Rows of 64 KiB, which the server has ready at once: from the first row's arrival to the
    // last's, the time is the link's. Neither a sequence table nor a recursive query: any server
    // of the units runs it.
    constexpr int Rows = 16;
    constexpr int RowBytes = 64 * 1024;
    QString sql = u"SELECT REPEAT('0', %1) AS probe FROM (SELECT 1 AS n"_s.arg(RowBytes);
    for (int row = 2; row <= Rows; ++row)
        sql += u" UNION ALL SELECT %1"_s.arg(row);
    sql += u") AS probe_rows"_s;
    RowCursor rows = cursor(sql);
    if (!rows.next())
        return;
    QElapsedTimer clock;
    clock.start();
    qint64 bytes = 0;
    while (rows.next())
        bytes += rows.raw(0).size();
    const qint64 ns = clock.nsecsElapsed();
    if (bytes > 0 && ns > 0)
        m_rates->record(m_params, double(bytes) * 8.0 * 1000.0 / double(ns));
}

void Connection::forgetPassword()
{
    Platform::wipeSecret(m_params.password);
    if (m_mysql && m_mysql->passwd)
        Platform::wipeMemory(m_mysql->passwd, std::strlen(m_mysql->passwd));
}

void Connection::interrupt()
{
    ++m_interrupts;
    m_interrupted = true;
    const qintptr socket = m_socket.load();
    if (socket >= 0)
        Platform::shutdownSocket(socket);
}

StopOnCancel::StopOnCancel(WorkToken &token, Connection &connection)
    : m_token {token}
{
    // Read now, on the work's thread: the action runs on the thread that cancels (the UI thread).
    token.setCancelAction([&connection] { connection.endStatement(); });
}

StopOnCancel::~StopOnCancel()
{
    // Removes the action, and with it the reference to the connection, before the connection can
    // go away.
    m_token.setCancelAction({});
}

void killQuery(const ConnectionParams &params, quint64 threadId)
{
    Connection killer("tis620");
    killer.setParams(params);
    killer.execute(u"KILL QUERY "_s + QString::number(threadId));
}

void Connection::close()
{
    m_link = {};
    m_socket = -1;
    m_threadId = 0;
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

void Connection::applySessionMode()
{
    // Combined modes are listed beside their parts; the ones that include ANSI_QUOTES go too,
    // or setting the list back would switch it on again. Under NO_BACKSLASH_ESCAPES the client's
    // escaping only doubles single quotes, so a double quote in a value would end the program's
    // double-quoted literals; no combined mode includes it.
    static const QSet<QString> Unwanted = {u"ONLY_FULL_GROUP_BY"_s, u"ANSI_QUOTES"_s, u"NO_BACKSLASH_ESCAPES"_s,
        u"ANSI"_s, u"DB2"_s, u"MAXDB"_s, u"MSSQL"_s, u"ORACLE"_s, u"POSTGRESQL"_s};
    const QString statement = u"SELECT @@SESSION.sql_mode"_s;
    const ResultSet answer = query(statement);
    if (answer.columnCount() == 0 || answer.rowCount() == 0)
        throw DbError(unreadableAnswer(QCoreApplication::translate("Database", "%1 gave no value").arg(statement)),
            MalformedAnswer);
    const QString current = answer.text(0, 0);
    QStringList modes = current.split(u',', Qt::SkipEmptyParts);
    const qsizetype before = modes.size();
    modes.removeIf([](const QString &mode) { return Unwanted.contains(mode.toUpper()); });
    const QString setMode
        = modes.size() != before ? u"SESSION sql_mode = '"_s + escape(modes.join(u',')) + u"'"_s : QString();
    for (const QString &statement : sessionSetUp(setMode, m_afterConnect))
        execute(statement);
}

QStringList sessionSetUp(const QString &setMode, const QString &afterConnect)
{
    static const QRegularExpression SetNames(
        u"^\\s*set\\s+names\\s+(\\w+)\\s*;?\\s*$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch names = SetNames.match(afterConnect);
    if (setMode.isEmpty())
        return afterConnect.isEmpty() ? QStringList() : QStringList {afterConnect};
    // One statement for both, one round trip: SET takes NAMES beside variables. The "set names" is
    // kept also where the connection named that character set when connecting: it changes nothing
    // there, and it is the statement the program has always sent after connecting.
    if (names.hasMatch())
        return {u"SET NAMES "_s + names.captured(1) + u", "_s + setMode};
    QStringList statements {u"SET "_s + setMode};
    if (!afterConnect.isEmpty())
        statements.append(afterConnect);
    return statements;
}

bool Connection::timedOut() const
{
    // A second's grace: the client's own clock and this one start a little apart.
    return m_readTimeout > 0 && !m_interrupted && m_lastHeard.isValid()
        && m_lastHeard.elapsed() >= qint64(m_readTimeout) * 1000 - 1000;
}

QString Connection::failureText(unsigned int code, const QString &message) const
{
    if (isUnreadableAnswer(code, message))
        return unreadableAnswer(message);
    if ((code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST) && timedOut())
        return explainedFailure(code, FailureStage::Statement,
            QCoreApplication::translate(
                "Database", "The database server did not answer for %1 seconds, so the statement was given up (%2).")
                .arg(QString::number(m_readTimeout), message),
            true);
    return explainedFailure(code, FailureStage::Statement, message);
}

void Connection::startStatement()
{
    m_interrupted = false;
    m_rowArrived = false;
    m_lostBeforeRows = false;
    m_lastHeard.start();
}

void Connection::noteFailure(unsigned int code)
{
    m_lostBeforeRows
        = (code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST) && !m_rowArrived && !m_interrupted && !timedOut();
}

void Connection::fail()
{
    const unsigned int code = mysql_errno(m_mysql);
    const char *text = mysql_error(m_mysql);
    noteFailure(code);
    if (isInfileRefusal(code, text)) {
        // A server that asks for local files is not trusted with the session any further.
        close();
        throw DbError(infileRefused(), code);
    }
    const QString message = decodeText(text, encoding());
    DbError error(failureText(code, message), code);
    // A connection that broke is dropped, so that the next statement connects again.
    if (dropsConnection(code, message))
        close();
    throw error;
}

void Connection::endStatement()
{
    const quint64 id = serverThreadId();
    if (id != 0) {
        // Connecting to send the KILL may take up to the connect timeout when the server is in
        // trouble; the thread that stops the statement must not wait for that.
        std::thread([params = m_params, id] {
            const ThreadScope scope;
            try {
                killQuery(params, id);
            } catch (const AppError &) {
                // A server that cannot take the KILL: breaking off the wait below still ends it.
            }
        }).detach();
    }
    interrupt();
}

void Connection::failHeldCeiling()
{
    close();
    throw DbError(QCoreApplication::translate("Database",
                      "The database server sent more than the program holds for one result (%1 MB, "
                      "[Connection] MaxHeldMB in ocumara-defaults.ini), so the statement was stopped.")
                      .arg(m_maxHeldBytes / (1024 * 1024)),
        CR_OUT_OF_MEMORY);
}

void Connection::run(const QByteArray &sql)
{
    open();
    startStatement();
    if (mysql_real_query(m_mysql, sql.constData(), sql.size()) != 0)
        fail();
}

quint64 Connection::execute(const QString &sql)
{
    run(encode(sql));
    quint64 affected = 0;
    // A null result is ambiguous: if the statement should have had columns, fetching them failed;
    // if not, it was an INSERT, UPDATE or the like and has a count of rows. A statement that
    // returns rows reports 0.
    if (MYSQL_RES *result = mysql_store_result(m_mysql))
        mysql_free_result(result);
    else if (mysql_field_count(m_mysql) != 0)
        fail();
    else
        affected = mysql_affected_rows(m_mysql);
    drainResults(m_mysql);
    return affected;
}

ResultSet Connection::query(const QString &sql)
{
    std::optional<ResultSet::Builder> builder;
    {
        RowCursor rows = cursor(sql);
        builder.emplace(rows.columns(), rows.encoding());
        const int count = int(rows.columns().size());
        qint64 held = 0;
        while (rows.next()) {
            for (int i = 0; i < count; ++i) {
                if (rows.m_row[i]) {
                    builder->addCell(rows.m_row[i], rows.m_lengths[i]);
                    held += qint64(rows.m_lengths[i]);
                } else {
                    builder->addNull();
                }
            }
            held += CellOverhead * count;
            if (held > m_maxHeldBytes) {
                // The rest would be read and dropped when the cursor goes: end the statement first.
                endStatement();
                builder.reset();
                break;
            }
        }
    }
    if (!builder)
        failHeldCeiling();
    return builder->finish();
}

RowCursor Connection::cursor(const QString &sql)
{
    run(encode(sql));
    // Rows stay on the server's side of the connection until next() asks for them. A null result
    // with no columns expected is a statement without rows and gives a cursor whose next() is
    // false at once.
    MYSQL_RES *result = mysql_use_result(m_mysql);
    if (!result && mysql_field_count(m_mysql) != 0)
        fail();
    return RowCursor(*this, result);
}

QString Connection::escape(const QString &text)
{
    open();
    const QByteArray bytes = encode(text);
    // The library asks for this size: at worst each byte gains a backslash, and a closing NUL is
    // added. For a"b that is 3 * 2 + 1 = 7 bytes, of which the 4 of a\"b remain after truncating.
    QByteArray escaped(bytes.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long length = mysql_real_escape_string(m_mysql, escaped.data(), bytes.constData(), bytes.size());
    escaped.truncate(qsizetype(length));
    return decodeText(escaped, encoding());
}

PreparedStatement Connection::prepare(const QString &sql)
{
    open();
    MYSQL_STMT *statement = mysql_stmt_init(m_mysql);
    if (!statement)
        fail();
    const QByteArray bytes = encode(sql);
    startStatement();
    if (mysql_stmt_prepare(statement, bytes.constData(), bytes.size()) != 0) {
        const unsigned int code = mysql_stmt_errno(statement);
        noteFailure(code);
        const QString message = decodeText(mysql_stmt_error(statement), encoding());
        DbError error(failureText(code, message), code);
        mysql_stmt_close(statement);
        // As for any statement: a connection that broke is dropped, so the next one connects again.
        if (dropsConnection(code, message))
            close();
        throw error;
    }
    return PreparedStatement(*this, statement);
}

} // namespace Db
