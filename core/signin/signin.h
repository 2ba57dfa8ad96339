// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace Db {
class Connection;
}

/// Verifying a user against the back end's own user table, on the main connection.
///
/// The typed user name reaches the server only as the bound value of a prepared statement, so
/// quotes or "^^" in it cannot change the statement. The password never leaves the program: the
/// user's row is read and its stored password (HOSxP: an MD5 digest) is compared here. The login
/// name must equal the typed text exactly (compared here on the decoded text, not by the table's
/// case-insensitive collation); when several rows match, the first one returned counts.
///
/// The server speaks TIS-620, in which a character it cannot carry (a Latin accent, an emoji)
/// would arrive as "?". A user name holding one therefore signs nobody in, rather than matching a
/// user whose name holds "?" in its place; a password holding one matches no stored password.
namespace SignIn {

enum class Outcome { SignedIn, UnknownUser, WrongPassword };

struct Result
{
    Outcome outcome = Outcome::UnknownUser;
    QString displayName; ///< set when signed in
};

/// HOSxP: finds the opduser row by loginname; signed in when its passweb equals the lower-case MD5
/// digest of the password's TIS-620 bytes (what the server's md5() gives for it), compared exactly
/// (an upper-case digest never matches). The digest is computed here: the password never travels
/// to the server, whose general log records statements with their values. The display name is the
/// row's name. Only name and passweb are read: the table holds other columns, a photograph among
/// them, that sign-in has no use for. Throws Db::DbError when the statement fails.
Result signInHosxp(Db::Connection &connection, const QString &userName, const QString &password);

/// JHCIS: finds the user row by username; signed in when its password equals the typed text
/// exactly. The display name is the username. Throws Db::DbError when the statement fails.
Result signInJhcis(Db::Connection &connection, const QString &userName, const QString &password);

/// The lower-case hexadecimal MD5 digest of the text's TIS-620 bytes.
QString passwordDigest(const QString &password);

/// Whether every character of the text has a TIS-620 byte, so that it reaches the server unchanged.
bool fitsTis620(QStringView text);

} // namespace SignIn
