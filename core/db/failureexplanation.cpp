// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/failureexplanation.h"

#include "core/config/translations.h"

#include <QCoreApplication>
#include <QStringList>

#include <errmsg.h>
#include <mysqld_error.h>

namespace Db {

// Turns a database error code, the stage it came in and a timeout flag into one translated
// sentence of advice, joins that sentence to the raw message, and takes it out again later.
// explainedFailure() puts the sentence and a line break in front of the text.
// separateExplanation() builds the same sentences afresh and searches for them, as the message
// carries no other mark. Both must therefore run under the same translation, and a new group of
// codes in the switch needs one of its codes in the Codes list too.
QString failureExplanation(unsigned int code, FailureStage stage, bool timedOut)
{
    if (!Translations::thaiInstalled())
        return {};
    // Tested before the code, because the client library reports a read timeout as a lost
    // connection, whose advice would be the wrong one here.
    if (timedOut)
        return QCoreApplication::translate("DatabaseFailure",
            "The database server took too long to answer. Try again later, or with a shorter date range; if "
            "it happens often, ask whoever looks after the server whether it is overloaded.");
    switch (code) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
        return QCoreApplication::translate("DatabaseFailure",
            "The program cannot reach the database server. Check the server's name or address and the port "
            "in the connection settings, that the server computer is switched on with its MySQL service "
            "running, and the network.");
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
        // The same two codes during login suggest a wrong port or a firewall; in an open session
        // they mean that a working link broke.
        if (stage == FailureStage::Login)
            return QCoreApplication::translate("DatabaseFailure",
                "The database server did not answer the login. Check that the port in the connection "
                "settings is the MySQL server's and that no firewall blocks it, then try again.");
        return QCoreApplication::translate("DatabaseFailure",
            "The connection to the database server was lost (the server restarted, or the network broke "
            "off). Try again; if it fails again, check that the server is running and the network.");
    case ER_ACCESS_DENIED_ERROR:
        return QCoreApplication::translate("DatabaseFailure",
            "The database server refused the user name or password. Check them in the connection settings "
            "(capital and small letters count).");
    case ER_BAD_DB_ERROR:
        return QCoreApplication::translate("DatabaseFailure",
            "The database named in the connection settings does not exist on this server. Check the "
            "database name.");
    case ER_NO_SUCH_TABLE:
    case ER_BAD_FIELD_ERROR:
        return QCoreApplication::translate("DatabaseFailure",
            "The database lacks a table or column that the program reads. Check that the connection "
            "settings name the database of the right system (HOSxP or JHCIS), and that its version is "
            "current.");
    case ER_CON_COUNT_ERROR:
        return QCoreApplication::translate("DatabaseFailure",
            "The database server has as many connections open as it allows. Close the programs that use it "
            "and are not needed, wait a moment and try again, or ask whoever looks after the server to "
            "allow more connections.");
    case ER_SERVER_SHUTDOWN:
        return QCoreApplication::translate("DatabaseFailure",
            "The database server is shutting down. Wait until it has started again, then try again.");
    default:
        return {};
    }
}

// One code for each group of the switch is enough, since its codes share a text:
// CR_CONNECTION_ERROR also covers CR_UNKNOWN_HOST.
std::pair<QString, QString> separateExplanation(const QString &message)
{
    // Every explanation there is: each code's, at login and in a statement, and the timeout's.
    static constexpr unsigned int Codes[] = {CR_CONNECTION_ERROR, CR_SERVER_GONE_ERROR, ER_ACCESS_DENIED_ERROR,
        ER_BAD_DB_ERROR, ER_NO_SUCH_TABLE, ER_CON_COUNT_ERROR, ER_SERVER_SHUTDOWN};
    QStringList lines {failureExplanation(CR_SERVER_LOST, FailureStage::Statement, true)};
    for (const unsigned int code : Codes) {
        // Only CR_SERVER_GONE_ERROR differs by stage; the other codes add their line twice, which
        // does not matter as the first match returns.
        for (const FailureStage stage : {FailureStage::Login, FailureStage::Statement})
            lines.append(failureExplanation(code, stage));
    }
    for (const QString &line : std::as_const(lines)) {
        const QString marked = line + u'\n';
        // Without the empty check, a program not speaking Thai would search for a bare line break
        // and cut the first one out of the message.
        if (const qsizetype at = message.indexOf(marked); !line.isEmpty() && at >= 0)
            return {line, QString(message).remove(at, marked.size())};
    }
    return {{}, message};
}

QString explainedFailure(unsigned int code, FailureStage stage, const QString &text, bool timedOut)
{
    const QString line = failureExplanation(code, stage, timedOut);
    // separateExplanation() matches the line together with this line break, so the two must change
    // together.
    return line.isEmpty() ? text : line + u'\n' + text;
}

} // namespace Db
