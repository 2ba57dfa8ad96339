// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/datasets/datasetquery.h"
#include "core/db/connection.h"
#include "core/db/resultset.h"

#include <QMetaType>
#include <QString>

namespace Reports {

/// The three printed reports of the pupil examination list.
enum class Report { ParentLetter, Referral, AbnormalList };

/// What the program knows of a report: its context-menu command and its template file.
struct ReportInfo
{
    Report report;
    QString objectName; ///< the command's name: N1, N2, N4
    QString caption; ///< the context-menu caption, access key marked with "&"
    QString templateName; ///< the template's path relative to the program's folder
    /// True for the reports of one visit: they print the grid's current row.
    bool needsVisit;
};

/// The three reports in the context menu's order.
const QList<ReportInfo> &reports();
const ReportInfo &reportInfo(Report report);

/// The column of the list query that holds the visit key a report of one visit prints: HOSxP vn,
/// JHCIS visitno.
QString visitKeyColumn(Backend backend);

/// The named query of the examination list that holds a report's rows.
DataSets::QueryRole printQuery(Report report);

/// The print query's statement, filled by DataSets::querySql. A report of one visit takes the visit key (HOSxP: text,
/// matched exactly; JHCIS: a visit number in digits, which is refused otherwise) and, for JHCIS, the date range; the
/// abnormal-eyesight list takes the date range and the pickers' keys, as the list query does. Keys are escaped on
/// connection. Throws AppError.
QString printSql(Report report, Backend backend, const DataSets::Filters &filters, const QString &visitKey,
    Db::Connection &connection);

/// Runs the print query on connection and holds its rows. Throws AppError.
Db::ResultSet runPrintQuery(Report report, Backend backend, const DataSets::Filters &filters, const QString &visitKey,
    Db::Connection &connection);

} // namespace Reports

Q_DECLARE_METATYPE(Reports::Report)
