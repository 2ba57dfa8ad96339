// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/readahead.h"

#include "core/db/connection.h"

namespace Db {

namespace {

// Copies rows on a reader thread into blocks that a consumer then steps through. Blocks circulate:
// read() takes one from m_free, fills it and queues it in m_full; next() takes the oldest and
// returns it once its rows are used. A block belongs to one side at a time, so its contents need
// no lock; m_lock guards the two lists and m_failure, and m_changed wakes either side.
constexpr quint32 NullBit = quint32(1) << 31;

} // namespace

ReadAheadRows::ReadAheadRows(RowSource &source, std::size_t blockBytes, int blocks)
    : m_source {source}
    , m_columns {source.columns()}
    , m_encoding {source.encoding()}
    , m_columnCount {std::size_t(source.columns().size())}
    , m_blockBytes {std::max<std::size_t>(blockBytes, 1)}
{
    // At least two blocks, so that one can be filled while the consumer holds another.
    for (int i = 0; i < std::max(blocks, 2); ++i) {
        auto block = std::make_unique<Block>();
        block->bytes.reserve(m_blockBytes + 4096);
        m_free.push_back(std::move(block));
    }
    // Started last, since the thread uses the free blocks at once.
    m_reader = std::thread([this] { read(); });
}

ReadAheadRows::~ReadAheadRows()
{
    {
        const std::lock_guard lock(m_lock);
        // Set under the lock, or the reader could test m_stop, miss the notification and then
        // sleep for good, hanging the join.
        m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

void ReadAheadRows::read()
{
    const ThreadScope database;
    for (bool last = false; !last;) {
        std::unique_ptr<Block> block;
        {
            std::unique_lock lock(m_lock);
            // This wait bounds the memory: with no block free, the reader stops fetching.
            m_changed.wait(lock, [this] { return m_stop || !m_free.empty(); });
            if (m_stop)
                return;
            block = std::move(m_free.back());
            m_free.pop_back();
        }
        block->bytes.clear();
        block->ends.clear();
        block->rows = 0;
        std::exception_ptr failure;
        try {
            // A block ends with the row that fills it: the rows of a block are whole.
            while (block->bytes.size() < m_blockBytes) {
                if (!m_source.next()) {
                    last = true;
                    break;
                }
                for (std::size_t column = 0; column < m_columnCount; ++column) {
                    if (m_source.isNull(int(column))) {
                        // A NULL adds no bytes and repeats the previous end, so the next cell
                        // still starts correctly: "ab", NULL, "c" gives the ends 2, 2 with
                        // NullBit, 3.
                        block->ends.push_back(quint32(block->bytes.size()) | NullBit);
                        continue;
                    }
                    const QByteArrayView cell = m_source.raw(int(column));
                    block->bytes.insert(block->bytes.end(), cell.begin(), cell.end());
                    block->ends.push_back(quint32(block->bytes.size()));
                }
                ++block->rows;
                // A stop is seen between rows too, not only between blocks.
                if ((block->rows & 255) == 0 && m_stop)
                    return;
            }
        } catch (...) {
            // An exception must not leave the thread. The block still goes out with its complete
            // rows; cells of an unfinished row are not counted in rows, so they stay out of reach.
            failure = std::current_exception();
            last = true;
        }
        block->last = last;
        {
            const std::lock_guard lock(m_lock);
            m_failure = failure;
            m_full.push_back(std::move(block));
        }
        m_changed.notify_all();
    }
}

bool ReadAheadRows::next()
{
    if (m_done)
        return false;
    // Moving within the held block takes no lock.
    if (m_current && m_row < m_current->rows) {
        ++m_row;
        if (m_row < m_current->rows) {
            m_ends += m_columnCount;
            return true;
        }
    }
    for (;;) {
        std::unique_lock lock(m_lock);
        if (m_current) {
            // Read before the block is handed back, as the move leaves m_current null.
            const bool last = m_current->last;
            m_free.push_back(std::move(m_current));
            m_changed.notify_all();
            if (last) {
                m_done = true;
                if (m_failure)
                    std::rethrow_exception(std::exchange(m_failure, nullptr));
                return false;
            }
        }
        m_changed.wait(lock, [this] { return !m_full.empty(); });
        m_current = std::move(m_full.front());
        m_full.pop_front();
        m_row = 0;
        m_ends = m_current->ends.data();
        if (m_current->rows > 0)
            return true;
        // An empty block is the last one; the loop above hands it back and ends.
    }
}

void ReadAheadRows::checkCell(int column) const
{
    // Before the first row and after the end m_current is null. The -1 for rows selects the
    // message that names only the column.
    if (!m_current || m_row >= m_current->rows || column < 0 || std::size_t(column) >= m_columnCount)
        Db::throwNoSuchCell(qint64(m_row), column, -1, int(m_columnCount));
}

bool ReadAheadRows::isNull(int column) const
{
    checkCell(column);
    return m_ends[column] & NullBit;
}

QByteArrayView ReadAheadRows::raw(int column) const
{
    checkCell(column);
    const quint32 end = m_ends[column] & ~NullBit;
    // A cell starts where the one before it ends; a row's first where the row before it ends (or
    // at the start of the block).
    const quint32 begin = column > 0 || m_row > 0 ? m_ends[column - 1] & ~NullBit : 0;
    // The view points into the current block, so it holds only until next() gives that block back
    // for refilling.
    return QByteArrayView(m_current->bytes.data() + begin, qsizetype(end - begin));
}

} // namespace Db
