// SPDX-License-Identifier: GPL-3.0-or-later
// What a statement on a connection gives back: a cursor over its rows as they arrive, and a
// prepared statement with its values bound.
#include "core/db/connection.h"
#include "core/db/mysqlresults.h"

#include <QCoreApplication>

#include <errmsg.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Db {

namespace {

// Maps the column type the server reports to the program's own. Only the integer types look at the
// unsigned flag: an unsigned INT becomes UnsignedInteger, an unsigned DECIMAL stays Decimal. Types
// without a case, the string and blob family among them, are told apart by character set.
FieldType fieldType(const MYSQL_FIELD &field)
{
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
        return isUnsigned ? FieldType::UnsignedInteger : FieldType::Integer;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return FieldType::Decimal;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return FieldType::Float;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return FieldType::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return FieldType::DateTime;
    case MYSQL_TYPE_TIME:
        return FieldType::Time;
    case MYSQL_TYPE_YEAR:
        return FieldType::Year;
    case MYSQL_TYPE_BIT:
        return FieldType::Bit;
    case MYSQL_TYPE_NULL:
        return FieldType::Null;
    case MYSQL_TYPE_GEOMETRY:
        return FieldType::Binary;
    default:
        // Character set 63 is "binary": BLOB, BINARY and VARBINARY columns.
        return field.charsetnr == 63 ? FieldType::Binary : FieldType::Text;
    }
}

} // namespace

namespace Detail {

// Reads only the metadata and does not free the result, which stays with the caller. Both the
// cursor and PreparedStatement::query() describe their columns through it.
QList<Column> columnsOf(MYSQL_RES *result, TextEncoding encoding)
{
    QList<Column> columns;
    const unsigned int count = mysql_num_fields(result);
    const MYSQL_FIELD *fields = mysql_fetch_fields(result);
    columns.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        const MYSQL_FIELD &f = fields[i];
        columns.append({.name = decodeText(QByteArrayView(f.name, f.name_length), encoding),
            .type = fieldType(f),
            .nativeType = int(f.type),
            .size = qint64(f.length),
            .decimals = int(f.decimals),
            .nullable = !(f.flags & NOT_NULL_FLAG)});
    }
    return columns;
}

} // namespace Detail

using namespace Detail;

// A null result is allowed: the cursor then has no columns and next() returns false at once. The
// connection is kept by pointer and has to outlive the cursor.
RowCursor::RowCursor(Connection &connection, MYSQL_RES *result)
    : m_connection {&connection}
    , m_result {result}
    , m_columns {result ? columnsOf(result, connection.encoding()) : QList<Column>()}
    , m_encoding {connection.encoding()}
{
}

// Takes over the result and the current row, so that exactly one cursor frees them. The cursor
// moved from has a null result: its next() returns false and its destructor does nothing.
RowCursor::RowCursor(RowCursor &&other) noexcept
    : m_connection {other.m_connection}
    , m_result {std::exchange(other.m_result, nullptr)}
    , m_columns {std::move(other.m_columns)}
    , m_encoding {other.m_encoding}
    , m_row {std::exchange(other.m_row, nullptr)}
    , m_lengths {std::exchange(other.m_lengths, nullptr)}
{
}

RowCursor::~RowCursor()
{
    if (!m_result)
        return;
    mysql_free_result(m_result); // reads and drops the rows not fetched yet
    // The connection may have been closed while the cursor was open; its handle is then null and
    // there is nothing left to drain.
    if (m_connection->m_mysql)
        drainResults(m_connection->m_mysql);
}

// Steps to the next row. The previous row's pointers and lengths belong to the library and are
// replaced here, so views from raw() must not be kept across a call.
bool RowCursor::next()
{
    if (!m_result)
        return false;
    m_row = mysql_fetch_row(m_result);
    if (m_row) {
        m_connection->m_rowArrived = true;
        m_lengths = mysql_fetch_lengths(m_result);
        // The clock is restarted once per RowsPerClockRestart rows, not for each row.
        if (++m_rowsSinceClock == Connection::RowsPerClockRestart) {
            m_rowsSinceClock = 0;
            m_connection->m_lastHeard.start();
        }
        return true;
    }
    m_lengths = nullptr;
    // A null row means either the end of the rows or an error, and only the error code tells
    // which. On an error the result is freed and cleared before fail(), so a later next() or the
    // destructor does not touch it again.
    if (mysql_errno(m_connection->m_mysql) != 0) {
        mysql_free_result(std::exchange(m_result, nullptr));
        m_connection->fail();
    }
    return false;
}

// Throws when there is no current row, that is before the first next() and after the last row, as
// well as for a column out of range.
bool RowCursor::isNull(int column) const
{
    if (!m_row || column < 0 || column >= m_columns.size())
        throwNoSuchCell(-1, column, -1, int(m_columns.size()));
    return m_row[column] == nullptr;
}

// The view points into the library's row buffer and copies nothing. Its size comes from the
// fetched lengths, so bytes of zero inside a value are kept; a NULL gives an empty view with a
// null pointer.
QByteArrayView RowCursor::raw(int column) const
{
    if (!m_row || column < 0 || column >= m_columns.size())
        throwNoSuchCell(-1, column, -1, int(m_columns.size()));
    return QByteArrayView(m_row[column], qsizetype(m_row[column] ? m_lengths[column] : 0));
}

PreparedStatement::PreparedStatement(Connection &connection, MYSQL_STMT *statement)
    : m_connection {&connection}
    , m_statement {statement}
{
}

PreparedStatement::PreparedStatement(PreparedStatement &&other) noexcept
    : m_connection {other.m_connection}
    , m_statement {std::exchange(other.m_statement, nullptr)}
{
}

PreparedStatement::~PreparedStatement()
{
    if (m_statement)
        mysql_stmt_close(m_statement);
}

// Throws the statement's last error. Code and message are read first, because closing the
// statement discards them. If the error costs the connection, the statement is closed before it
// and set to null, which bindAndRun() later reports as a lost connection.
void PreparedStatement::fail()
{
    const unsigned int code = mysql_stmt_errno(m_statement);
    m_connection->noteFailure(code);
    const QString message = decodeText(mysql_stmt_error(m_statement), m_connection->encoding());
    DbError error(m_connection->failureText(code, message), code);
    if (dropsConnection(code, message)) {
        mysql_stmt_close(std::exchange(m_statement, nullptr));
        m_connection->close();
    }
    throw error;
}

void PreparedStatement::bindAndRun(const QVariantList &values)
{
    if (!m_statement)
        throw DbError(QCoreApplication::translate("Database", "The statement's connection was lost"), CR_SERVER_LOST);
    const unsigned long count = mysql_stmt_param_count(m_statement);
    // Checked before startStatement(), so a wrong count, say three values for two placeholders,
    // throws without starting anything on the connection.
    if (qsizetype(count) != values.size())
        throw AppError(QCoreApplication::translate("Database", "The statement takes %1 values, %2 were given")
                           .arg(count)
                           .arg(values.size()));
    m_connection->startStatement();

    // The binds hold pointers into these vectors, so they get their full size here and must not
    // grow before the execute. They end with this call, which is why each run binds afresh.
    std::vector<MYSQL_BIND> binds(count);
    std::vector<QByteArray> buffers(count);
    std::vector<long long> integers(count);
    std::vector<double> reals(count);
    for (unsigned long i = 0; i < count; ++i) {
        const QVariant &value = values[qsizetype(i)];
        MYSQL_BIND &bind = binds[i];
        bind = {};
        // A null value is sent as NULL whatever its type. Types not listed go as text: an unsigned
        // 64-bit number such as 18446744073709551615 would not fit the signed integer slot, but
        // keeps its digits this way.
        switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
        case QMetaType::UnknownType:
            bind.buffer_type = MYSQL_TYPE_NULL;
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            integers[i] = value.toLongLong();
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &integers[i];
            break;
        case QMetaType::Double:
            reals[i] = value.toDouble();
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = &reals[i];
            break;
        case QMetaType::QByteArray:
            buffers[i] = value.toByteArray();
            bind.buffer_type = MYSQL_TYPE_BLOB;
            break;
        default:
            buffers[i] = m_connection->encode(value.toString());
            bind.buffer_type = MYSQL_TYPE_STRING;
            break;
        }
        if (bind.buffer_type == MYSQL_TYPE_STRING || bind.buffer_type == MYSQL_TYPE_BLOB) {
            bind.buffer = buffers[i].data();
            bind.buffer_length = static_cast<unsigned long>(buffers[i].size());
        }
    }
    // Without placeholders there is nothing to bind and the statement is executed directly.
    if ((count && mysql_stmt_bind_param(m_statement, binds.data())) || mysql_stmt_execute(m_statement))
        fail();
}

// The affected count is read before the result is freed; the statement can then be run again with
// other values.
quint64 PreparedStatement::execute(const QVariantList &values)
{
    bindAndRun(values);
    const quint64 affected = mysql_stmt_affected_rows(m_statement);
    mysql_stmt_free_result(m_statement);
    return affected;
}

ResultSet PreparedStatement::query(const QVariantList &values)
{
    bindAndRun(values);
    MYSQL_RES *meta = mysql_stmt_result_metadata(m_statement);
    // A statement that yields no rows, such as an UPDATE, has no metadata. It has already been
    // executed by now, and the caller gets an empty result.
    if (!meta)
        return ResultSet();
    const std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> metaGuard(meta, &mysql_free_result);
    const TextEncoding encoding = m_connection->encoding();
    ResultSet::Builder builder(columnsOf(meta, encoding), encoding);

    // Every column is fetched as the text the server would send for it, so the result reads the
    // same as one fetched without a prepared statement. The rows are read as they arrive (not
    // stored by the library first), so that the held-result ceiling counts them: a buffer of the
    // column's declared size up to BufferCap, and a longer value fetched whole on its own.
    constexpr unsigned long BufferCap = 64 * 1024;
    const unsigned int count = mysql_num_fields(meta);
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    std::vector<MYSQL_BIND> binds(count);
    std::vector<QByteArray> buffers(count);
    std::vector<unsigned long> lengths(count);
    std::vector<my_bool> nulls(count);
    std::vector<my_bool> truncated(count);
    for (unsigned int i = 0; i < count; ++i) {
        // A declared length of 40 gives 65 bytes (raised to 64, plus 1), and one of 4294967295
        // gives 65537. A value that does not fit is marked in truncated, while lengths still holds
        // its full size.
        buffers[i].resize(qsizetype(std::clamp<unsigned long>(fields[i].length, 64, BufferCap) + 1));
        binds[i] = {};
        binds[i].buffer_type = MYSQL_TYPE_STRING;
        binds[i].buffer = buffers[i].data();
        binds[i].buffer_length = static_cast<unsigned long>(buffers[i].size());
        binds[i].length = &lengths[i];
        binds[i].is_null = &nulls[i];
        binds[i].error = &truncated[i];
    }
    if (count && mysql_stmt_bind_result(m_statement, binds.data()))
        fail();
    qint64 held = 0;
    for (;;) {
        const int status = mysql_stmt_fetch(m_statement);
        if (status == MYSQL_NO_DATA)
            break;
        // The remaining nonzero status reports truncated data. It is no failure here: the loop
        // below deals with it column by column.
        if (status == 1)
            fail();
        m_connection->m_rowArrived = true;
        // Each cell costs CellOverhead, NULL or not, and its bytes come on top: a row of three
        // cells with 5 bytes, NULL and 100 bytes adds three overheads and 105.
        held += CellOverhead * count;
        for (unsigned int i = 0; i < count; ++i) {
            if (nulls[i]) {
                builder.addNull();
                continue;
            }
            held += qint64(lengths[i]);
            if (truncated[i]) {
                QByteArray whole(qsizetype(lengths[i]), Qt::Uninitialized);
                MYSQL_BIND one {};
                one.buffer_type = MYSQL_TYPE_STRING;
                one.buffer = whole.data();
                one.buffer_length = lengths[i];
                // Fetches the value again from offset 0 into a buffer of its exact size. This
                // works only while its row is current, so it has to come before the next fetch.
                if (mysql_stmt_fetch_column(m_statement, &one, i, 0))
                    fail();
                builder.addCell(whole.constData(), std::size_t(whole.size()));
                continue;
            }
            // The buffer is reused for each row and may hold the tail of a longer earlier value,
            // so the length decides where the cell ends.
            builder.addCell(buffers[i].constData(), lengths[i]);
        }
        // Tested after the whole row was added, so the held bytes can pass the ceiling by up to
        // one row; reaching it exactly is allowed.
        if (held > m_connection->m_maxHeldBytes) {
            // Freeing the statement would read the rest: end it on the server and drop the link.
            m_connection->endStatement();
            mysql_stmt_close(std::exchange(m_statement, nullptr));
            m_connection->failHeldCeiling();
        }
    }
    mysql_stmt_free_result(m_statement);
    return builder.finish();
}

} // namespace Db
