// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/error.h"

#include <QString>

namespace Db {

/// A failure reported by the server or by the client library; message() is the library's text.
class DbError : public AppError
{
public:
    DbError(QString message, unsigned int code)
        : AppError {std::move(message)}
        , m_code {code}
    {
    }
    /// The MySQL error number (server errors from 1000, client errors from 2000).
    unsigned int code() const { return m_code; }

private:
    unsigned int m_code;
};

/// The client error number of an answer that could not be read (Connector/C's CR_MALFORMED_PACKET),
/// also given when a result lacks the row or column that is read.
inline constexpr unsigned int MalformedAnswer = 2027;

/// The error for a cell asked of a result that has no such row or column: a server that answers
/// otherwise than asked (or a fault of the caller) ends the work with a message, never reads past
/// the result. A row source read as it arrives, which knows no row count, passes rows -1.
[[noreturn]] void throwNoSuchCell(qint64 row, int column, qint64 rows, int columns);

} // namespace Db
