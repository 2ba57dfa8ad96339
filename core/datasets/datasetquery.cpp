// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetquery.h"

#include "core/datasets/sqltemplate.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"

using namespace Qt::StringLiterals;

namespace DataSets {

QString querySql(const DataSetDefinition &definition, QueryRole role, const Filters &filters,
                 Db::Connection &connection)
{
    const QString resource = definition.queries.value(role);
    if (resource.isEmpty())
        throw AppError(u"The data set %1 has no such query"_s.arg(commandLineName(definition.id)));
    const QString sql = loadSql(resource);
    QMap<QString, QVariant> values;
    if (definition.dateRange) {
        values.insert(u"date_from"_s, filters.from);
        values.insert(u"date_to"_s, filters.to);
    }
    // Picker keys go in as escaped text, so a key cannot change the statement.
    if (definition.pickers.village)
        values.insert(u"village"_s, filters.village);
    if (definition.pickers.school)
        values.insert(u"school"_s, filters.school);
    if (definition.pickers.schoolClass)
        values.insert(u"class"_s, filters.schoolClass);
    if (values.isEmpty())
        return sql;
    return fillSql(sql, values, [&connection](const QString &text) { return connection.escape(text); });
}

Db::ResultSet runQuery(const DataSetDefinition &definition, QueryRole role, const Filters &filters,
                       Db::Connection &connection)
{
    return connection.query(querySql(definition, role, filters, connection));
}

Db::RowCursor openQuery(const DataSetDefinition &definition, QueryRole role, const Filters &filters,
                        Db::Connection &connection)
{
    return connection.cursor(querySql(definition, role, filters, connection));
}

Db::Connection &queryConnection(THOSxPDM &module, QueryRole role)
{
    return role == QueryRole::List ? module.MyConnection1 : module.MyConnection2;
}

QString unitCodeAt(const Db::ResultSet &result, qsizetype row, const DataSetDefinition &definition)
{
    const int column = result.columnIndex(definition.unitCodeColumn);
    if (column < 0)
        throw AppError(u"Field '%1' not found"_s.arg(definition.unitCodeColumn));
    return row >= 0 && row < result.rowCount() ? result.text(row, column) : QString();
}

} // namespace DataSets
