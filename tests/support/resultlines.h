// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QStringList>

/// A result as the golden cases' .tsv files hold it: the column names, then one line per row, the
/// values tab-separated, NULL as \N.
inline QStringList tsvLines(const Db::ResultSet &rows)
{
    using namespace Qt::StringLiterals;
    QStringList lines;
    QStringList names;
    for (const Db::Column &column : rows.columns())
        names << column.name;
    lines << names.join(u'\t');
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        QStringList values;
        for (int column = 0; column < rows.columnCount(); ++column)
            values << (rows.isNull(row, column) ? u"\\N"_s : rows.text(row, column));
        lines << values.join(u'\t');
    }
    return lines;
}
