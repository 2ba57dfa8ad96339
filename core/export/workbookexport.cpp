// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/workbookexport.h"

#include "core/db/resultset.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Export {

namespace {

// Reads the rows of a held result in a given order.
class OrderedReader final : public Db::RowSource
{
public:
    // Both arguments are held by reference, so the result and the order must outlive the reader.
    OrderedReader(const Db::ResultSet &result, const QList<qsizetype> &order)
        : m_result {result}
        , m_order {order}
    {
    }
    const QList<Db::Column> &columns() const override { return m_result.columns(); }
    Db::TextEncoding encoding() const override { return m_result.encoding(); }
    // The position starts at -1, so next() has to succeed once before row() or a cell is read.
    bool next() override { return ++m_at < rowCount(); }
    bool isNull(int column) const override { return m_result.isNull(row(), column); }
    QByteArrayView raw(int column) const override { return m_result.raw(row(), column); }
    // With the order {4, 0}, the first next() makes this 4 and the second 0.
    qsizetype row() const { return m_order.isEmpty() ? m_at : m_order[m_at]; }

private:
    qsizetype rowCount() const { return m_order.isEmpty() ? m_result.rowCount() : m_order.size(); }

    const Db::ResultSet &m_result;
    const QList<qsizetype> &m_order;
    qsizetype m_at = -1;
};

} // namespace

// Only the text after the file name's last dot counts as the extension, so dots in folder names
// are ignored.
QString workbookPath(const QString &chosen, WorkbookFormat format)
{
    const QString extension = extensionOf(format);
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return chosen + u'.' + extension;
    // The dot stays with the left part: "list.txt" keeps its first 8 - 3 = 5 characters, "list.",
    // and gains "xls".
    return chosen.left(chosen.size() - suffix.size()) + extension;
}

qint64 writeWorkbook(Db::RowSource &rows, const DataSets::DataSetDefinition &definition, const QString &path,
    WorkbookFormat format, const std::function<qint64(qint64)> &rowNumber)
{
    QStringList captions {definition.rowNumberCaption};
    QList<int> columns;
    // Captions run one ahead of columns, because the row number takes the first cell.
    for (const DataSets::Column &column : definition.columns) {
        captions.append(column.header());
        // A column bound to no result column stays empty.
        columns.append(column.column.isEmpty() ? -1 : rows.requireColumn(column.column));
    }
    const std::unique_ptr<WorkbookWriter> writer = WorkbookWriter::create(format, path);
    writer->setHeader(captions);
    qint64 written = 0;
    while (rows.next()) {
        writer->addResultRow(rowNumber ? rowNumber(written) : written + 1, rows, columns);
        ++written;
    }
    // An exception before this point destroys the writer uncommitted, so path keeps what it had.
    writer->commit();
    return written;
}

qint64 writeWorkbook(const Db::ResultSet &result, const QList<qsizetype> &order,
    const DataSets::DataSetDefinition &definition, const QString &path, WorkbookFormat format)
{
    OrderedReader rows(result, order);
    // The running count is ignored: the order {4, 0} numbers its rows 5 and 1, their places in the
    // unsorted result.
    return writeWorkbook(rows, definition, path, format, [&rows](qint64) { return qint64(rows.row() + 1); });
}

} // namespace Export
