// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/signin/signin.h"

#include "core/db/connection.h"

using namespace Qt::StringLiterals;

namespace SignIn {

Result signInHosxp(Db::Connection &connection, const QString &userName, const QString &password)
{
    const Db::ResultSet rows =
        connection
            .prepare(u"select *,md5(?) As passwd from opduser where loginname=? and binary loginname=binary ?"_s)
            .query({password, userName, userName});
    if (rows.rowCount() == 0)
        return {Outcome::UnknownUser, {}};
    if (rows.text(0, rows.requireColumn(u"passweb"_s)) != rows.text(0, rows.requireColumn(u"passwd"_s)))
        return {Outcome::WrongPassword, {}};
    return {Outcome::SignedIn, rows.value(0, u"name"_s).toString()};
}

Result signInJhcis(Db::Connection &connection, const QString &userName, const QString &password)
{
    // The stored password is compared with the typed text itself rather than with the server's
    // echo of it, so a character that TIS-620 cannot carry (sent as "?") never matches a stored "?".
    const Db::ResultSet rows =
        connection.prepare(u"select * from user where username=? and binary username=binary ?"_s).query({userName, userName});
    if (rows.rowCount() == 0)
        return {Outcome::UnknownUser, {}};
    if (rows.text(0, rows.requireColumn(u"password"_s)) != password)
        return {Outcome::WrongPassword, {}};
    return {Outcome::SignedIn, rows.value(0, u"username"_s).toString()};
}

} // namespace SignIn
