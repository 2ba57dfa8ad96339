// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console/consolestatement.h"

#include "core/db/hosxpdm.h"
#include "core/error.h"

#include <QCoreApplication>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace Console {

namespace {

// Runs one console statement once its text is known to fit the connection's character set.
// runConsoleStatement() has firstUncarriedCharacter() test the text, and a character found there
// ends in an AppError worded by describe(). Otherwise OpenQueryData does the work, and the run
// object carries back the count and flags that go with the rows.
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
        // A character passes when it survives encoding and decoding unchanged. One replaced by "?"
        // comes back different, while a real "?" comes back as itself.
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

    // The query service's rule, on the console's own connection.
    QueryDataRun run(token, maxBytes);
    ConsoleOutcome outcome;
    outcome.rows = OpenQueryData(connection, text, run);
    // OpenQueryData fills run as it works, so these are copied only after it returns.
    outcome.affectedRows = run.affectedRows;
    outcome.ceilingReached = run.ceilingReached;
    outcome.stopped = run.stopped;
    return outcome;
}

} // namespace Console
