// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace Db {

struct ConnectionParams;

/// Whether a connection asks for the compressed protocol ([Connection] Compress in the defaults
/// file). Compression is agreed in the handshake, so Auto decides before connecting, from how fast
/// earlier results came from the same server: compressing costs the server and the client CPU time
/// (on a fast link more than it saves), and saves most of the bytes of a listing (a slow link's
/// time).
enum class LinkCompression { Auto, On, Off };

/// "auto", "on" or "off" (any case, around spaces); anything else gives Auto.
LinkCompression linkCompressionFrom(const QString &text);

/// Below this rate (Mbit/s) Auto compresses: a 100 Mbit/s LAN already carries a listing slower than
/// the compressed protocol does.
constexpr double CompressBelowMbit = 200.0;

/// Whether a connection in the given mode asks for compression, given the rate measured on the link
/// to its server (none measured yet: not compressed; the connection measures it).
bool compressesLink(LinkCompression mode, std::optional<double> measuredMbit);

/// Where measured rates are kept between connections and runs, by server.
class LinkRates
{
public:
    virtual ~LinkRates() = default;
    /// The rate last measured to this server, none when it has not been or is too old to go by.
    virtual std::optional<double> rate(const ConnectionParams &server) const = 0;
    virtual void record(const ConnectionParams &server, double mbit) = 0;
};

/// The rates kept in the user's own settings file (UserSettings), by server name and port; one
/// measured more than LinkRateDays ago is measured again (a PC that moved from a VPN to the LAN).
constexpr int LinkRateDays = 7;
LinkRates &userLinkRates();

} // namespace Db
