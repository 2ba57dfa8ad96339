// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/linkcompression.h"

#include "core/config/usersettings.h"
#include "core/db/connection.h"

using namespace Qt::StringLiterals;

namespace Db {

// Decides whether a connection asks for compression, from a configured mode and the rate kept for
// its server. The text becomes a mode, a LinkRates object looks up the rate, and compressesLink()
// combines the two. The rate counts only in Auto, and it comes from callers through record();
// nothing here measures a link.
LinkCompression linkCompressionFrom(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value == u"on"_s)
        return LinkCompression::On;
    if (value == u"off"_s)
        return LinkCompression::Off;
    return LinkCompression::Auto;
}

bool compressesLink(LinkCompression mode, std::optional<double> measuredMbit)
{
    switch (mode) {
    case LinkCompression::On:
        return true;
    case LinkCompression::Off:
        return false;
    case LinkCompression::Auto:
        break;
    }
    // Without a rate the && stops before the dereference. The limit itself is not compressed:
    // 199.9 gives true, 200.0 false.
    return measuredMbit && *measuredMbit < CompressBelowMbit;
}

namespace {

QString serverKey(const ConnectionParams &server)
{
    // An empty host shares its entry with "localhost", and case is ignored: "DB1" with port 3306
    // gives "db1:3306".
    const QString host = server.host.isEmpty() ? u"localhost"_s : server.host;
    return host.toLower() + u':' + QString::number(server.port);
}

class UserLinkRates final : public LinkRates
{
public:
    std::optional<double> rate(const ConnectionParams &server) const override
    {
        const std::optional<UserSettings::LinkRate> known = UserSettings::linkRate(serverKey(server));
        // An age of exactly 7 days (604800 seconds) already counts as too old.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // one from the future (a clock put back) is as good as old
        if (!known || known->measured > now || known->measured.secsTo(now) >= qint64(LinkRateDays) * 24 * 3600)
            return std::nullopt;
        return known->mbit;
    }
    void record(const ConnectionParams &server, double mbit) override
    {
        UserSettings::setLinkRate(serverKey(server), mbit);
    }
};

} // namespace

LinkRates &userLinkRates()
{
    static UserLinkRates rates;
    return rates;
}

} // namespace Db
