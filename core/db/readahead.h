// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Db {

/// Reads another row source on a thread of its own, a few blocks of rows ahead of the one using
/// it, so that waiting for the server and working on the rows overlap: an export writes one block
/// while the next arrives. The rows, their bytes and NULLs, are the source's own, in its order; a
/// failure of the source (a lost connection) is thrown from next() once the rows before it are
/// used. Memory stays bounded: at most `blocks` blocks of about blockBytes each (a row larger than
/// that makes its block larger). The source must not be used while this reads it; a source on a
/// connection is read under a ThreadScope. Destroying it stops the reading after the row being read.
class ReadAheadRows final : public RowSource
{
public:
    explicit ReadAheadRows(RowSource &source, std::size_t blockBytes = 256 * 1024, int blocks = 4);
    ~ReadAheadRows() override;
    ReadAheadRows(const ReadAheadRows &) = delete;
    ReadAheadRows &operator=(const ReadAheadRows &) = delete;

    const QList<Column> &columns() const override { return m_columns; }
    TextEncoding encoding() const override { return m_encoding; }
    bool next() override;
    bool isNull(int column) const override;
    QByteArrayView raw(int column) const override;

private:
    // Throws DbError when there is no current row or no such column.
    void checkCell(int column) const;
    struct Block
    {
        std::vector<char> bytes;
        std::vector<quint32> ends; // end of each cell in bytes, top bit set for NULL
        std::size_t rows = 0;
        bool last = false; // the source has no more rows (or failed: see m_failure)
    };

    void read();

    RowSource &m_source;
    const QList<Column> m_columns;
    const TextEncoding m_encoding;
    const std::size_t m_columnCount;
    const std::size_t m_blockBytes;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Block>> m_full; // read, in order, waiting to be used
    std::vector<std::unique_ptr<Block>> m_free; // used, to be filled again
    std::exception_ptr m_failure;
    std::atomic<bool> m_stop = false;

    // Used by the consumer only.
    std::unique_ptr<Block> m_current;
    std::size_t m_row = 0; // the current row within m_current
    const quint32 *m_ends = nullptr;
    bool m_done = false;

    std::thread m_reader;
};

} // namespace Db
