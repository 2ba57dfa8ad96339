// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"
#include "core/db/connection.h"
#include "core/db/resultset.h"

#include <QDate>
#include <QString>

class THOSxPDM;

namespace DataSets {

/// What the user chose above a data set's grid: the date range (a cleared date is an invalid
/// QDate) and the picker keys (empty when nothing is chosen), and for a report of one visit the
/// grid's current visit. A data set reads only what its definition shows: the range when it has
/// one, the keys of the pickers it shows.
struct Filters
{
    QDate from;
    QDate to;
    QString village;
    QString school;
    QString schoolClass;
    QString visit; ///< the visit key of a report of one visit: HOSxP vn, JHCIS visitno
};

/// The statement a definition's query sends for filters: the query file with what fills it put in
/// (the definition's queryInputs for the role, else the date range when the data set has one and
/// the keys of the pickers it shows), text escaped by connection (the connection it will run on,
/// opened first when closed). Every query of the program is filled here, the pickers' lists and
/// the reports' included. Throws AppError (a query the definition does not name, a missing file, a
/// placeholder without a value or a value without a placeholder, a visit number that is not
/// digits, a connection failure).
QString querySql(
    const DataSetDefinition &definition, QueryRole role, const Filters &filters, Db::Connection &connection);

/// Runs a definition's query on connection and holds its whole result. Throws AppError.
Db::ResultSet runQuery(
    const DataSetDefinition &definition, QueryRole role, const Filters &filters, Db::Connection &connection);

/// Opens a definition's query on connection as a streaming cursor, for exports of any size in
/// constant memory. Throws AppError.
Db::RowCursor openQuery(
    const DataSetDefinition &definition, QueryRole role, const Filters &filters, Db::Connection &connection);

/// The connection of module a query role runs on: the list and the reports on MyConnection1, an
/// export's own query on MyConnection2, the pickers' lists on the main connection.
Db::Connection &queryConnection(THOSxPDM &module, QueryRole role);

/// The unit code of a result row (the definition's unit-code column); empty text for a result
/// without rows. Throws AppError when the result has no such column.
QString unitCodeAt(const Db::ResultSet &result, qsizetype row, const DataSetDefinition &definition);

} // namespace DataSets
