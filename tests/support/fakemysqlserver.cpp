// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fakemysqlserver.h"

#include "core/error.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <future>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Capability flags of the classic protocol.
constexpr quint32 LongPassword = 1;
constexpr quint32 FoundRows = 2;
constexpr quint32 LongFlag = 4;
constexpr quint32 ConnectWithDb = 8;
constexpr quint32 Compress = 32;
constexpr quint32 LocalFiles = 128;
constexpr quint32 IgnoreSpace = 256;
constexpr quint32 Protocol41 = 512;
constexpr quint32 Interactive = 1024;
constexpr quint32 Ssl = 2048;
constexpr quint32 IgnoreSigpipe = 4096;
constexpr quint32 Transactions = 8192;
constexpr quint32 SecureConnection = 32768;
constexpr quint32 MultiStatements = 1u << 16;
constexpr quint32 MultiResults = 1u << 17;
constexpr quint32 PsMultiResults = 1u << 18;
constexpr quint32 PluginAuth = 1u << 19;
constexpr quint32 ConnectAttrs = 1u << 20;
constexpr quint32 PluginAuthLenencData = 1u << 21;
constexpr quint32 SessionTrack = 1u << 23;
constexpr quint32 DeprecateEof = 1u << 24;

// What the greeting offers: a MySQL 5.x-like server without TLS, compression or session tracking
// (LongPassword set says "not MariaDB", so no extended capabilities are read).
constexpr quint32 Offered = LongPassword | FoundRows | LongFlag | ConnectWithDb | LocalFiles | IgnoreSpace | Protocol41
    | Interactive | IgnoreSigpipe | Transactions | SecureConnection | MultiStatements | MultiResults | PsMultiResults
    | PluginAuth | ConnectAttrs | PluginAuthLenencData;

constexpr quint8 ComQuit = 0x01;
constexpr quint8 ComQuery = 0x03;

// How much of an endless answer waits unsent at most.
constexpr qint64 EndlessBacklog = 1024 * 1024;

void putInt(QByteArray &out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

quint64 getInt(QByteArrayView in, qsizetype at, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes && at + i < in.size(); ++i)
        value |= quint64(quint8(in[at + i])) << (8 * i);
    return value;
}

quint8 byteAt(QByteArrayView in, qsizetype at)
{
    return at < in.size() ? quint8(in[at]) : 0;
}

QByteArray lenenc(quint64 n)
{
    QByteArray out;
    if (n < 251) {
        putInt(out, n, 1);
    } else if (n < 0x10000) {
        out.append(char(0xFC));
        putInt(out, n, 2);
    } else if (n < 0x1000000) {
        out.append(char(0xFD));
        putInt(out, n, 3);
    } else {
        out.append(char(0xFE));
        putInt(out, n, 8);
    }
    return out;
}

QByteArray lenencText(const QByteArray &text)
{
    return lenenc(quint64(text.size())) + text;
}

QByteArray packet(quint8 sequence, const QByteArray &payload)
{
    QByteArray out;
    putInt(out, quint64(payload.size()), 3);
    out.append(char(sequence));
    return out + payload;
}

QByteArray okPayload()
{
    // header, affected rows, insert id, status (autocommit), warnings
    return QByteArray("\x00\x00\x00\x02\x00\x00\x00", 7);
}

QByteArray eofPayload()
{
    return QByteArray("\xFE\x00\x00\x02\x00", 5);
}

QByteArray errorPayload(quint16 code, const QByteArray &message)
{
    QByteArray out("\xFF", 1);
    putInt(out, code, 2);
    return out + "#HY000" + message;
}

QByteArray columnDefinition(const QByteArray &name)
{
    QByteArray out
        = lenencText("def") + lenencText({}) + lenencText({}) + lenencText({}) + lenencText(name) + lenencText(name);
    out.append(char(0x0C));
    putInt(out, 33, 2); // utf8_general_ci
    putInt(out, 1024, 4); // length
    out.append(char(0xFD)); // VAR_STRING
    putInt(out, 0, 2); // flags
    out.append(char(0)); // decimals
    out.append(QByteArray(2, '\0'));
    return out;
}

QByteArray rowPayload(const QList<QByteArray> &cells)
{
    QByteArray out;
    for (const QByteArray &cell : cells)
        out += cell.isNull() ? QByteArray(1, char(0xFB)) : lenencText(cell);
    return out;
}

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// The mysql_native_password answer to scramble.
QByteArray nativeAnswer(const QByteArray &password, const QByteArray &scramble)
{
    if (password.isEmpty())
        return {};
    const QByteArray stage1 = sha1(password);
    const QByteArray stage2 = sha1(scramble + sha1(stage1));
    QByteArray out(stage1.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = char(stage1[i] ^ stage2[i]);
    return out;
}

// What an authentication switch to plugin carries for the client's first step.
QByteArray switchData(const QByteArray &plugin, const QByteArray &scramble)
{
    if (plugin == "mysql_clear_password")
        return QByteArray(1, '\0');
    if (plugin == "dialog")
        return QByteArray("\x05Password: ");
    if (plugin == "client_ed25519")
        return scramble + scramble.left(12);
    return scramble + QByteArray(1, '\0');
}

struct Packet
{
    quint8 sequence = 0;
    QByteArray payload;
};

// The first whole packet of buffer, taken out of it; nothing while it is not all there.
std::optional<Packet> takePacket(QByteArray &buffer)
{
    if (buffer.size() < 4)
        return std::nullopt;
    const qsizetype length = qsizetype(getInt(buffer, 0, 3));
    if (buffer.size() < 4 + length)
        return std::nullopt;
    Packet packet {quint8(buffer[3]), buffer.mid(4, length)};
    buffer.remove(0, 4 + length);
    return packet;
}

QByteArray cString(QByteArrayView in, qsizetype &at)
{
    const qsizetype end = in.indexOf('\0', at);
    const qsizetype stop = end < 0 ? in.size() : end;
    const QByteArray text = in.sliced(at, stop - at).toByteArray();
    at = stop + 1;
    return text;
}

QSslCertificate readCertificate(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QSslCertificate(file.readAll(), QSsl::Pem) : QSslCertificate();
}

QSslKey readKey(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QSslKey(file.readAll(), QSsl::Rsa, QSsl::Pem) : QSslKey();
}

// A listener whose connections can be turned into TLS ones once the client asks.
class Listener final : public QTcpServer
{
public:
    explicit Listener(bool tls)
        : m_tls {tls}
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket *socket = m_tls ? new QSslSocket(this) : new QTcpSocket(this);
        // Until TLS starts, no more is read than the TLS request (a header and 32 bytes): the
        // client's TLS hello may follow at once, and must be left for the TLS layer to read.
        if (m_tls)
            socket->setReadBufferSize(4 + 32);
        socket->setSocketDescriptor(descriptor);
        addPendingConnection(socket);
    }

private:
    bool m_tls;
};

class Session
{
public:
    Session(QTcpSocket *client, FakeMysqlServer::Script script, Db::ConnectionParams real,
        std::function<void(std::function<void(FakeMysqlServer::Seen &)>)> record)
        : m_client {client}
        , m_script {std::move(script)}
        , m_real {std::move(real)}
        , m_record {std::move(record)}
    {
        for (int i = 0; i < 20; ++i)
            m_scramble.append(char('A' + (i * 7) % 26));
    }

    void greet()
    {
        m_record([](FakeMysqlServer::Seen &seen) { ++seen.connections; });
        QByteArray out("\x0A", 1);
        out += "5.5.5-10.11.0-MariaDB-fake";
        out.append('\0');
        // A thread id no real session has: a KILL QUERY passed on for it ends nothing.
        putInt(out, 0x7FFFFFF0, 4);
        out += m_scramble.left(8);
        out.append('\0');
        const bool tls = m_script.offerBrokenTls || !m_script.tlsCertificate.isEmpty();
        const quint32 offered = Offered | (tls ? Ssl : 0);
        putInt(out, offered & 0xFFFF, 2);
        out.append(char(45));
        putInt(out, 2, 2);
        putInt(out, offered >> 16, 2);
        out.append(char(21));
        out.append(QByteArray(10, '\0'));
        out += m_scramble.mid(8);
        out.append('\0');
        out += m_script.greetingPlugin;
        out.append('\0');
        m_client->write(packet(0, out));
    }

    void fromClient()
    {
        const QByteArray bytes = m_client->readAll();
        m_record([&](FakeMysqlServer::Seen &seen) { seen.received += bytes; });
        m_in += bytes;
        while (const std::optional<Packet> packet = takePacket(m_in))
            take(packet->sequence, packet->payload);
    }

    void fromServer()
    {
        if (m_state == State::Relay) {
            m_client->write(m_server->readAll());
            return;
        }
        m_serverIn += m_server->readAll();
        while (m_state == State::RealLogin) {
            const std::optional<Packet> packet = takePacket(m_serverIn);
            if (!packet)
                return;
            realLogin(packet->sequence, packet->payload);
        }
    }

    void topUp()
    {
        while (m_endless && m_client->state() == QAbstractSocket::ConnectedState
            && m_client->bytesToWrite() < EndlessBacklog) {
            QByteArray chunk;
            for (int i = 0; i < 256; ++i)
                chunk += packet(
                    m_endlessSequence++, m_endlessColumns ? columnDefinition("c") : rowPayload({QByteArray(200, 'x')}));
            m_client->write(chunk);
        }
    }

    void connectReal()
    {
        m_server = new QTcpSocket(m_client);
        QObject::connect(m_server, &QTcpSocket::readyRead, m_client, [this] { fromServer(); });
        QObject::connect(m_server, &QTcpSocket::disconnected, m_client, [this] { m_client->disconnectFromHost(); });
        const QHostAddress address(
            m_real.host.isEmpty() || m_real.host == u"localhost"_s ? u"127.0.0.1"_s : m_real.host);
        m_server->connectToHost(address, quint16(m_real.port));
    }

private:
    enum class State { Login, Switched, FullAuthentication, RealLogin, Relay, Own, Infile };

    void take(quint8 sequence, const QByteArray &payload)
    {
        switch (m_state) {
        case State::Login:
            login(sequence, payload);
            return;
        case State::Switched:
            m_record([&](FakeMysqlServer::Seen &seen) { seen.afterSwitch += payload; });
            if (m_script.switchTo == "caching_sha2_password") {
                // As a MySQL 8 server whose cache does not hold the account: "perform full
                // authentication", which the client answers with the password itself.
                m_client->write(packet(quint8(sequence + 1), QByteArray("\x01\x04", 2)));
                m_state = State::FullAuthentication;
                return;
            }
            afterLogin(quint8(sequence + 1));
            return;
        case State::FullAuthentication:
            m_record([&](FakeMysqlServer::Seen &seen) { seen.afterSwitch += payload; });
            afterLogin(quint8(sequence + 1));
            return;
        case State::Infile:
            m_record([&](FakeMysqlServer::Seen &seen) { seen.afterInfile += payload; });
            if (payload.isEmpty()) {
                m_client->write(packet(quint8(sequence + 1), okPayload()));
                m_state = m_script.passThrough ? State::Relay : State::Own;
            }
            return;
        case State::RealLogin:
            return;
        case State::Relay:
        case State::Own:
            command(sequence, payload);
            return;
        }
    }

    void login(quint8 sequence, const QByteArray &payload)
    {
        m_flags = quint32(getInt(payload, 0, 4));
        if ((m_flags & Ssl) && payload.size() == 32) {
            // The TLS request: the client's hello follows, and is answered with the fatal alert
            // protocol_version, as a server that speaks only TLS 1.0 answers a TLS 1.2 client.
            m_record([](FakeMysqlServer::Seen &seen) { ++seen.tlsRequests; });
            if (auto *tls = qobject_cast<QSslSocket *>(m_client)) {
                // The login itself follows inside TLS.
                tls->setReadBufferSize(0);
                tls->setLocalCertificate(readCertificate(m_script.tlsCertificate));
                tls->setPrivateKey(readKey(m_script.tlsKey));
                tls->startServerEncryption();
                return;
            }
            m_client->write(QByteArray("\x15\x03\x01\x00\x02\x02\x46", 7));
            m_client->disconnectFromHost();
            return;
        }
        m_charset = quint8(payload.size() > 8 ? payload[8] : 45);
        qsizetype at = 32;
        cString(payload, at); // user
        if (m_flags & PluginAuthLenencData) {
            const quint8 first = byteAt(payload, at);
            const int width = first < 251 ? 0 : first == 0xFC ? 2 : first == 0xFD ? 3 : 8;
            const quint64 length = width == 0 ? first : getInt(payload, at + 1, width);
            at += 1 + width + qsizetype(length);
        } else if (m_flags & SecureConnection) {
            at += 1 + qsizetype(byteAt(payload, at));
        } else {
            cString(payload, at);
        }
        if (m_flags & ConnectWithDb)
            m_database = cString(payload, at);
        const quint32 flags = m_flags;
        m_record([flags](FakeMysqlServer::Seen &seen) { seen.clientFlags = flags; });
        if (m_script.refuseLogin) {
            if (*m_script.refuseLogin != 0)
                m_client->write(packet(quint8(sequence + 1), errorPayload(*m_script.refuseLogin, m_script.refusal)));
            m_client->disconnectFromHost();
            return;
        }
        if (!m_script.switchTo.isEmpty()) {
            m_client->write(packet(quint8(sequence + 1),
                QByteArray("\xFE", 1) + m_script.switchTo + QByteArray(1, '\0')
                    + switchData(m_script.switchTo, m_scramble)));
            m_state = State::Switched;
            return;
        }
        afterLogin(quint8(sequence + 1));
    }

    void afterLogin(quint8 sequence)
    {
        m_okSequence = sequence;
        if (m_script.passThrough) {
            m_state = State::RealLogin;
            connectReal();
            return;
        }
        m_client->write(packet(sequence, okPayload()));
        m_state = State::Own;
    }

    void realLogin(quint8 sequence, const QByteArray &payload)
    {
        const quint8 kind = byteAt(payload, 0);
        if (sequence == 0 && kind == 0x0A) {
            qsizetype at = 1;
            cString(payload, at); // version
            at += 4;
            QByteArray scramble = payload.mid(at, 8);
            at += 8 + 1 + 2 + 1 + 2 + 2 + 1 + 10;
            scramble += payload.mid(at, 12);
            const quint32 flags = (m_flags
                                      & ~(Ssl | Compress | ConnectAttrs | SessionTrack | DeprecateEof
                                          | PluginAuthLenencData | ConnectWithDb))
                | Protocol41 | SecureConnection | PluginAuth | (m_database.isEmpty() ? 0 : ConnectWithDb);
            QByteArray out;
            putInt(out, flags, 4);
            putInt(out, 16 * 1024 * 1024, 4);
            out.append(char(m_charset));
            out.append(QByteArray(23, '\0'));
            out += m_real.user.toUtf8();
            out.append('\0');
            const QByteArray answer = nativeAnswer(m_real.password.toUtf8(), scramble);
            out.append(char(answer.size()));
            out += answer;
            if (!m_database.isEmpty()) {
                out += m_database;
                out.append('\0');
            }
            out += "mysql_native_password";
            out.append('\0');
            m_server->write(packet(1, out));
            return;
        }
        if (kind == 0xFE) {
            qsizetype at = 1;
            const QByteArray plugin = cString(payload, at);
            const QByteArray scramble = payload.mid(at, 20);
            if (plugin == "mysql_native_password") {
                m_server->write(packet(quint8(sequence + 1), nativeAnswer(m_real.password.toUtf8(), scramble)));
                return;
            }
        }
        if (kind == 0x00) {
            m_state = State::Relay;
            m_client->write(packet(m_okSequence, okPayload()));
            if (!m_serverIn.isEmpty())
                m_client->write(std::exchange(m_serverIn, {}));
            return;
        }
        // A refused login there is the client's refused login here.
        m_client->write(packet(m_okSequence, payload.startsWith('\xFF') ? payload : errorPayload(1045, "login")));
        m_client->disconnectFromHost();
    }

    void command(quint8 sequence, const QByteArray &payload)
    {
        const quint8 kind = byteAt(payload, 0);
        if (kind == ComQuit) {
            if (m_server)
                m_server->write(packet(sequence, payload));
            m_client->disconnectFromHost();
            return;
        }
        if (kind == ComQuery) {
            const QByteArray text = payload.mid(1);
            m_record([&](FakeMysqlServer::Seen &seen) { seen.statements.append(text); });
            if (m_script.answer != FakeMysqlServer::Answer::Pass
                && (m_script.trigger.isEmpty() || text.toLower().contains(m_script.trigger.toLower()))) {
                answer();
                return;
            }
        }
        if (m_state == State::Relay) {
            m_server->write(packet(sequence, payload));
            return;
        }
        if (kind == ComQuery && payload.toLower().contains("@@session.sql_mode")) {
            result({"@@SESSION.sql_mode"}, {{"STRICT_TRANS_TABLES"}});
            return;
        }
        m_client->write(packet(1, okPayload()));
    }

    void result(const QList<QByteArray> &columns, const QList<QList<QByteArray>> &rows)
    {
        quint8 sequence = 1;
        QByteArray out = packet(sequence++, lenenc(quint64(columns.size())));
        for (const QByteArray &name : columns)
            out += packet(sequence++, columnDefinition(name));
        out += packet(sequence++, eofPayload());
        for (const QList<QByteArray> &row : rows)
            out += packet(sequence++, rowPayload(row));
        out += packet(sequence++, eofPayload());
        m_client->write(out);
    }

    void answer()
    {
        using Answer = FakeMysqlServer::Answer;
        switch (m_script.answer) {
        case Answer::Pass:
            return;
        case Answer::LocalInfile:
            m_record([](FakeMysqlServer::Seen &seen) { seen.infileRequested = true; });
            m_client->write(packet(1, QByteArray("\xFB", 1) + m_script.infileName));
            m_state = State::Infile;
            return;
        case Answer::NoRows:
            result({"x"}, {});
            return;
        case Answer::OkPacket:
            m_client->write(packet(1, okPayload()));
            return;
        case Answer::Result:
            result(m_script.columns, m_script.rows);
            return;
        case Answer::EndlessRows:
            m_client->write(packet(1, lenenc(1)) + packet(2, columnDefinition("x")) + packet(3, eofPayload()));
            m_endlessSequence = 4;
            m_endless = true;
            topUp();
            return;
        case Answer::EndlessColumns:
            m_client->write(packet(1, lenenc(1)));
            m_endlessSequence = 2;
            m_endlessColumns = true;
            m_endless = true;
            topUp();
            return;
        case Answer::BadLength:
            // The cell says 65535 bytes follow; three do.
            m_client->write(packet(1, lenenc(1)) + packet(2, columnDefinition("x")) + packet(3, eofPayload())
                + packet(4,
                    QByteArray("\xFC\xFF\xFF"
                               "abc",
                        6))
                + packet(5, eofPayload()));
            return;
        case Answer::Hangup:
            m_client->disconnectFromHost();
            return;
        case Answer::RowsThenHangup: {
            quint8 sequence = 1;
            QByteArray out = packet(sequence++, lenenc(quint64(m_script.columns.size())));
            for (const QByteArray &name : m_script.columns)
                out += packet(sequence++, columnDefinition(name));
            out += packet(sequence++, eofPayload());
            if (!m_script.rows.isEmpty())
                out += packet(sequence++, rowPayload(m_script.rows.front()));
            m_client->write(out);
            m_client->disconnectFromHost();
            return;
        }
        case Answer::RowsThenSilence: {
            quint8 sequence = 1;
            QByteArray out = packet(sequence++, lenenc(quint64(m_script.columns.size())));
            for (const QByteArray &name : m_script.columns)
                out += packet(sequence++, columnDefinition(name));
            out += packet(sequence++, eofPayload());
            for (const QList<QByteArray> &row : m_script.rows)
                out += packet(sequence++, rowPayload(row));
            m_client->write(out);
            return;
        }
        }
    }

    QTcpSocket *m_client;
    QTcpSocket *m_server = nullptr;
    FakeMysqlServer::Script m_script;
    Db::ConnectionParams m_real;
    std::function<void(std::function<void(FakeMysqlServer::Seen &)>)> m_record;
    State m_state = State::Login;
    QByteArray m_scramble;
    QByteArray m_in;
    QByteArray m_serverIn;
    QByteArray m_database;
    quint32 m_flags = 0;
    quint8 m_charset = 45;
    quint8 m_okSequence = 2;
    bool m_endless = false;
    bool m_endlessColumns = false;
    quint8 m_endlessSequence = 0;
};

} // namespace

FakeMysqlServer::FakeMysqlServer(Script script, Db::ConnectionParams real)
    : m_shared {std::make_shared<Shared>()}
{
    m_shared->script = std::move(script);
    m_shared->real = std::move(real);
    std::promise<int> listening;
    std::future<int> listeningPort = listening.get_future();
    m_thread.reset(QThread::create([shared = m_shared, &listening] {
        Listener listener(!shared->script.tlsCertificate.isEmpty());
        if (!listener.listen(QHostAddress::LocalHost, 0)) {
            listening.set_value(0);
            return;
        }
        auto record = [shared](const std::function<void(Seen &)> &change) {
            const std::lock_guard lock(shared->mutex);
            change(shared->seen);
        };
        QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&] {
            while (QTcpSocket *client = listener.nextPendingConnection()) {
                auto session = std::make_shared<Session>(client, shared->script, shared->real, record);
                QObject::connect(client, &QTcpSocket::readyRead, client, [session] { session->fromClient(); });
                QObject::connect(client, &QTcpSocket::bytesWritten, client, [session] { session->topUp(); });
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                session->greet();
            }
        });
        listening.set_value(listener.serverPort());
        QEventLoop loop;
        loop.exec();
    }));
    m_thread->start();
    m_port = listeningPort.get();
    if (m_port == 0) {
        m_thread->wait();
        throw AppError(u"The fake server cannot listen on 127.0.0.1"_s);
    }
}

FakeMysqlServer::~FakeMysqlServer()
{
    m_thread->quit();
    m_thread->wait();
}

Db::ConnectionParams FakeMysqlServer::params() const
{
    Db::ConnectionParams params = m_shared->real;
    params.host = u"127.0.0.1"_s;
    params.port = m_port;
    return params;
}

FakeMysqlServer::Seen FakeMysqlServer::seen() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->seen;
}
