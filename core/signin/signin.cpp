// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/signin/signin.h"

#include "core/db/connection.h"
#include "core/text/tis620.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace SignIn {

QString passwordDigest(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(Text::toCp874(password), QCryptographicHash::Md5).toHex());
}

bool fitsTis620(QStringView text)
{
    return Text::fromTis620(Text::toCp874(text)) == text;
}

Result signInHosxp(Db::Connection &connection, const QString &userName, const QString &password)
{
    if (!fitsTis620(userName))
        return {Outcome::UnknownUser, {}};
    const Db::ResultSet rows = connection.readAgainIfLost([&] {
        return connection.prepare(u"select * from opduser where loginname=? and binary loginname=binary ?"_s)
            .query({userName, userName});
    });
    if (rows.rowCount() == 0)
        return {Outcome::UnknownUser, {}};
    if (!fitsTis620(password) || rows.text(0, rows.requireColumn(u"passweb"_s)) != passwordDigest(password))
        return {Outcome::WrongPassword, {}};
    return {Outcome::SignedIn, rows.value(0, u"name"_s).toString()};
}

Result signInJhcis(Db::Connection &connection, const QString &userName, const QString &password)
{
    if (!fitsTis620(userName))
        return {Outcome::UnknownUser, {}};
    // The stored password is compared with the typed text itself rather than with the server's
    // echo of it, so a character that TIS-620 cannot carry (sent as "?") never matches a stored "?".
    const Db::ResultSet rows = connection.readAgainIfLost([&] {
        return connection.prepare(u"select * from user where username=? and binary username=binary ?"_s)
            .query({userName, userName});
    });
    if (rows.rowCount() == 0)
        return {Outcome::UnknownUser, {}};
    if (rows.text(0, rows.requireColumn(u"password"_s)) != password)
        return {Outcome::WrongPassword, {}};
    return {Outcome::SignedIn, rows.value(0, u"username"_s).toString()};
}

} // namespace SignIn
