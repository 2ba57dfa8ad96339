// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console/consolestatement.h"

#include "core/db/sqltext.h"
#include "core/error.h"
#include "core/worktoken.h"

#include <QCoreApplication>
#include <QStringView>

#include <mysql.h>

using namespace Qt::StringLiterals;

namespace Console {

namespace {

// What the ceiling counts for a held cell besides its bytes; the result itself takes less (see
// Db::ResultSet), so a statement cut at the ceiling holds no more than it says.
constexpr qint64 CellOverhead = 8;

// Ends the statement the connection is running and breaks off its wait, as a stop does.
void endOnServer(Db::Connection &connection)
{
    const quint64 id = connection.serverThreadId();
    if (id != 0) {
        try {
            Db::killQuery(connection.params(), id);
        } catch (const AppError &) {
            // Breaking off the wait below still ends the statement for this program.
        }
    }
    connection.interrupt();
}

QString describe(char32_t c)
{
    return u"\"%1\" (U+%2)"_s.arg(QString::fromUcs4(&c, 1), QString::number(c, 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

std::optional<char32_t> firstUncarriedCharacter(QStringView text, Db::TextEncoding encoding)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype width = QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size()
                && QChar::isLowSurrogate(text[i + 1].unicode())
            ? 2
            : 1;
        const QStringView one = text.sliced(i, width);
        if (Db::decodeText(Db::encodeText(one, encoding), encoding) != one)
            return width == 2 ? QChar::surrogateToUcs4(one[0], one[1]) : char32_t(one[0].unicode());
        i += width;
    }
    return std::nullopt;
}

ConsoleOutcome runConsoleStatement(Db::Connection &connection, const QString &text, qint64 maxBytes, WorkToken &token)
{
    if (const std::optional<char32_t> c = firstUncarriedCharacter(text, connection.encoding()))
        throw AppError(QCoreApplication::translate("ConsoleStatement",
            "The statement holds the character %1, which the database connection cannot carry; "
            "it was not sent.")
                           .arg(describe(*c)));

    const QString sql = ConvertQuotes(text);
    ConsoleOutcome outcome;
    connection.open();
    Db::StopOnCancel stop(token, connection);

    if (Db::isModifyingStatement(text)) {
        try {
            outcome.affectedRows = connection.execute(sql);
        } catch (const AppError &) {
            if (!token.isCancelled())
                throw;
            outcome.stopped = true;
        }
        if (outcome.stopped || token.isCancelled()) {
            outcome.stopped = true;
            connection.close();
        }
        return outcome;
    }

    std::optional<Db::ResultSet::Builder> builder;
    qint64 held = 0;
    qint64 rows = 0;
    try {
        Db::RowCursor cursor = connection.cursor(sql);
        if (cursor.columns().isEmpty()) {
            outcome.affectedRows = mysql_affected_rows(connection.handle());
        } else {
            builder.emplace(cursor.columns(), cursor.encoding());
            const int columns = int(cursor.columns().size());
            while (cursor.next()) {
                for (int i = 0; i < columns; ++i) {
                    if (cursor.isNull(i)) {
                        builder->addNull();
                    } else {
                        const QByteArrayView cell = cursor.raw(i);
                        builder->addCell(cell.data(), std::size_t(cell.size()));
                        held += cell.size();
                    }
                }
                held += CellOverhead * columns;
                // The count is shown about ten times a second: passing on every 64th row is plenty.
                if ((++rows & 63) == 0)
                    token.report(rows, 0);
                if (held > maxBytes) {
                    outcome.ceilingReached = true;
                    // The rows the server still sends would be read and dropped: end the statement
                    // there instead, before the cursor goes.
                    endOnServer(connection);
                    break;
                }
            }
        }
    } catch (const AppError &) {
        if (!token.isCancelled() && !outcome.ceilingReached)
            throw;
    }
    token.report(rows, 0);
    if (token.isCancelled())
        outcome.stopped = true;
    if (outcome.stopped || outcome.ceilingReached)
        connection.close();
    if (builder)
        outcome.rows = builder->finish();
    return outcome;
}

} // namespace Console
