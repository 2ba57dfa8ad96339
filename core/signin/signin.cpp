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

namespace {

// The first row whose name column holds exactly name, or -1. The server's own comparison ignores
// case and trailing blanks, and comparing bytes would hold only for tables in the connection's
// character set (a site whose tables are utf8 stores other bytes than TIS-620): the exact test is
// made here, on the decoded text.
qsizetype exactRow(const Db::ResultSet &rows, const QString &column, const QString &name)
{
    const int at = rows.requireColumn(column);
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        if (rows.text(row, at) == name)
            return row;
    }
    return -1;
}

} // namespace

Result signInHosxp(Db::Connection &connection, const QString &userName, const QString &password)
{
    if (!fitsTis620(userName))
        return {Outcome::UnknownUser, {}};
    // Only the columns used: a user's photograph (a longblob) is neither fetched nor held.
    const Db::ResultSet rows = connection.readAgainIfLost([&] {
        return connection.prepare(u"select loginname,name,passweb from opduser where loginname=?"_s).query({userName});
    });
    const qsizetype row = exactRow(rows, u"loginname"_s, userName);
    if (row < 0)
        return {Outcome::UnknownUser, {}};
    if (!fitsTis620(password) || rows.text(row, rows.requireColumn(u"passweb"_s)) != passwordDigest(password))
        return {Outcome::WrongPassword, {}};
    return {Outcome::SignedIn, rows.value(row, u"name"_s).toString()};
}

Result signInJhcis(Db::Connection &connection, const QString &userName, const QString &password)
{
    if (!fitsTis620(userName))
        return {Outcome::UnknownUser, {}};
    // The stored password is compared with the typed text itself rather than with the server's
    // echo of it, so a character that TIS-620 cannot carry (sent as "?") never matches a stored "?".
    const Db::ResultSet rows = connection.readAgainIfLost(
        [&] { return connection.prepare(u"select * from user where username=?"_s).query({userName}); });
    const qsizetype row = exactRow(rows, u"username"_s, userName);
    if (row < 0)
        return {Outcome::UnknownUser, {}};
    if (rows.text(row, rows.requireColumn(u"password"_s)) != password)
        return {Outcome::WrongPassword, {}};
    return {Outcome::SignedIn, rows.value(row, u"username"_s).toString()};
}

} // namespace SignIn
