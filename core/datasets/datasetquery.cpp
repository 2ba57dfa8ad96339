// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetquery.h"

#include "core/datasets/sqltemplate.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace DataSets {

namespace {

// What fills a query that takes the data set's own filters.
QList<QueryInput> ownInputs(const DataSetDefinition &definition)
{
    // A data set with a date range and only the school picker gives DateRange and School, which
    // querySql() turns into date_from, date_to and school.
    QList<QueryInput> inputs;
    if (definition.dateRange)
        inputs.append(QueryInput::DateRange);
    if (definition.pickers.village)
        inputs.append(QueryInput::Village);
    if (definition.pickers.school)
        inputs.append(QueryInput::School);
    if (definition.pickers.schoolClass)
        inputs.append(QueryInput::SchoolClass);
    return inputs;
}

} // namespace

QString querySql(
    const DataSetDefinition &definition, QueryRole role, const Filters &filters, Db::Connection &connection)
{
    // value() gives an empty string for a role the map lacks, so an absent query and an empty
    // resource name end in the same error.
    const QString resource = definition.queries.value(role);
    if (resource.isEmpty())
        throw AppError(QCoreApplication::translate("DataSetQuery", "The data set %1 has no such query")
                           .arg(commandLineName(definition.id)));
    const QString sql = loadSql(resource);
    // Tests for the entry, not for a filled list: an entry with an empty list means the query
    // takes nothing, while no entry means it takes the data set's own filters.
    const QList<QueryInput> inputs
        = definition.queryInputs.contains(role) ? definition.queryInputs.value(role) : ownInputs(definition);
    // Keys go in as escaped text, so a key cannot change the statement.
    QMap<QString, QVariant> values;
    for (const QueryInput input : inputs) {
        switch (input) {
        case QueryInput::DateRange:
            values.insert(u"date_from"_s, filters.from);
            values.insert(u"date_to"_s, filters.to);
            break;
        case QueryInput::Village:
            // A key is put in even when empty, so the placeholder is still filled when nothing is
            // chosen.
            values.insert(u"village"_s, filters.village);
            break;
        case QueryInput::School:
            values.insert(u"school"_s, filters.school);
            break;
        case QueryInput::SchoolClass:
            values.insert(u"class"_s, filters.schoolClass);
            break;
        case QueryInput::VisitText:
            values.insert(u"vn"_s, filters.visit);
            break;
        case QueryInput::VisitNumber:
            // The same visit key as for VisitText, but wrapped in UnquotedDigits so that it is
            // written as a bare number instead of quoted text.
            values.insert(u"visitno"_s, QVariant::fromValue(UnquotedDigits {filters.visit}));
            break;
        }
    }
    // Without values the file's text is sent as it stands, and connection is not used for
    // escaping.
    if (values.isEmpty())
        return sql;
    return fillSql(sql, values, [&connection](const QString &text) { return connection.escape(text); });
}

// querySql() is called inside the lambda, so a repeated attempt builds and escapes the statement
// again on the connection as it is then.
Db::ResultSet runQuery(
    const DataSetDefinition &definition, QueryRole role, const Filters &filters, Db::Connection &connection)
{
    return connection.readAgainIfLost(
        [&] { return connection.query(querySql(definition, role, filters, connection)); });
}

// Unlike runQuery(), this returns before the rows are read, so a connection lost during reading is
// not retried here and reaches the caller.
Db::RowCursor openQuery(
    const DataSetDefinition &definition, QueryRole role, const Filters &filters, Db::Connection &connection)
{
    // Only the sending is tried again: rows already handed over are never fetched twice.
    return connection.readAgainIfLost(
        [&] { return connection.cursor(querySql(definition, role, filters, connection)); });
}

// Pass the connection chosen here on to runQuery() or openQuery(), which both escape and send on
// it. The switch names each role and has no default, so a compiler can warn about a new one.
Db::Connection &queryConnection(THOSxPDM &module, QueryRole role)
{
    switch (role) {
    case QueryRole::Export:
        return module.MyConnection2;
    case QueryRole::Villages:
    case QueryRole::Schools:
    case QueryRole::SchoolsOfVillage:
    case QueryRole::Classes:
    case QueryRole::ClassesOfSchool:
        return module.HOSxPDBConnection;
    case QueryRole::List:
    case QueryRole::ParentLetter:
    case QueryRole::Referral:
    case QueryRole::AbnormalList:
        break;
    }
    return module.MyConnection1;
}

QString unitCodeAt(const Db::ResultSet &result, qsizetype row, const DataSetDefinition &definition)
{
    // The column is looked up before the row, so a missing column throws even when the result is
    // empty.
    const int column = result.columnIndex(definition.unitCodeColumn);
    if (column < 0)
        throw AppError(u"Field '%1' not found"_s.arg(definition.unitCodeColumn));
    // A row outside the result, such as -1 or row 0 of an empty one, gives empty text instead of
    // an error.
    return row >= 0 && row < result.rowCount() ? result.text(row, column) : QString();
}

} // namespace DataSets
