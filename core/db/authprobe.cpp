// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/authprobe.h"

#include <QTcpSocket>

#include <cctype>

namespace Db {

namespace {

constexpr quint32 LongPassword = 1;
constexpr quint32 Protocol41 = 512;
constexpr quint32 SecureConnection = 32768;
constexpr quint32 PluginAuth = 1u << 19;

// A method's name as the protocol carries it: letters, digits and underscores, NUL-terminated.
QString methodName(QByteArrayView bytes)
{
    QString name;
    for (const char c : bytes) {
        if (c == '\0')
            return name;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return {};
        name += QLatin1Char(c);
    }
    return {};
}

// Reads one packet's payload; empty when none arrives in time.
QByteArray readPacket(QTcpSocket &socket, int timeoutMs)
{
    while (socket.bytesAvailable() < 4)
        if (!socket.waitForReadyRead(timeoutMs))
            return {};
    const QByteArray header = socket.read(4);
    const qint64 length = quint8(header[0]) | (quint8(header[1]) << 8) | (quint8(header[2]) << 16);
    // A switch request is short; a longer packet is not read whole.
    const qint64 wanted = std::min<qint64>(length, 1024);
    while (socket.bytesAvailable() < wanted)
        if (!socket.waitForReadyRead(timeoutMs))
            return {};
    return socket.read(wanted);
}

} // namespace

QString requestedAuthentication(const ConnectionParams &params, const QByteArray &user, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(params.host.isEmpty() ? QStringLiteral("localhost") : params.host, quint16(params.port));
    if (!socket.waitForConnected(timeoutMs))
        return {};
    const QByteArray greeting = readPacket(socket, timeoutMs);
    if (greeting.isEmpty() || greeting[0] != '\x0A')
        return {};
    // The greeting's capabilities: after the version, the thread id, 8 bytes of scramble and a filler.
    const qsizetype versionEnd = greeting.indexOf('\0', 1);
    const qsizetype caps = versionEnd + 1 + 4 + 8 + 1;
    if (versionEnd < 0 || greeting.size() < caps + 7)
        return {};
    const quint32 offered = quint8(greeting[caps]) | (quint8(greeting[caps + 1]) << 8)
        | (quint32(quint8(greeting[caps + 5])) << 16) | (quint32(quint8(greeting[caps + 6])) << 24);
    if (!(offered & PluginAuth) || !(offered & Protocol41))
        return {};

    QByteArray answer;
    const quint32 flags = LongPassword | Protocol41 | SecureConnection | PluginAuth;
    for (int i = 0; i < 4; ++i)
        answer.append(char((flags >> (8 * i)) & 0xFF));
    answer.append(QByteArray("\x00\x00\x00\x01", 4)); // largest packet: 16 MiB
    answer.append(char(8)); // latin1: only the user name's ASCII matters
    answer.append(QByteArray(23, '\0'));
    answer.append(user);
    answer.append('\0');
    answer.append('\0'); // no answer to the scramble: nothing of the password
    answer.append("mysql_native_password");
    answer.append('\0');
    QByteArray packet;
    for (int i = 0; i < 3; ++i)
        packet.append(char((answer.size() >> (8 * i)) & 0xFF));
    packet.append(char(1));
    socket.write(packet + answer);
    if (!socket.waitForBytesWritten(timeoutMs))
        return {};

    const QByteArray reply = readPacket(socket, timeoutMs);
    socket.abort();
    if (reply.size() < 2 || reply[0] != '\xFE')
        return {};
    return methodName(QByteArrayView(reply).sliced(1));
}

} // namespace Db
