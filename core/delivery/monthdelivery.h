// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/check/datacheck.h"
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/delivery/monthsummary.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class WorkToken;

namespace Db {
class Connection;
}

namespace Delivery {

/// The data sets a month's delivery sends to the programme, in the order it runs them: the
/// population (the whole register), volunteer screening and Snellen VA for the period, and the
/// health units' pupil examination export of every school and class with visits in the period.
/// The class-teacher worksheet is not sent. The one list of what is delivered.
const QList<DataSets::DataSetId> &deliveredDataSets();

/// The previous calendar month of a day: its first and its last day.
struct Period
{
    QDate from;
    QDate to;
};
Period previousMonth(const QDate &today);

/// One query of a delivery and the files written from its rows.
struct PlanItem
{
    DataSets::DataSetId dataSet = DataSets::DataSetId::Person;
    /// What the query runs for: the period (for a data set with a date range) and, for an
    /// examination file, the school and class keys (and the JHCIS village key).
    DataSets::Filters filters;
    /// The text exports written from the rows, as indexes into the definition's textExports, in
    /// the order written (the population: .txt, then .csv).
    QList<int> textExports;
    /// The folder of the files, relative to the delivery folder, "/"-separated; empty for the
    /// delivery folder itself. Examination files go one folder per school and class, so that
    /// several classes' files, which carry one name, keep it.
    QString subFolder;
    /// For an examination file: the school's and the class's names as the pickers show them.
    QString schoolName;
    QString className;
    /// What the progress and the result table call the item ("ประชากร", a school and class, ...).
    QString title;
};

/// What a delivery sends for a back end and a period.
struct Plan
{
    Backend backend = Backend::Hosxp;
    QDate from;
    QDate to;
    QList<PlanItem> items;
};

/// The sub-folder of one school and class's examination file: "pcu/" then the school's key and
/// name and the class's key and name, made safe as one folder name (no separator, "..", control
/// or reserved character, no trailing dot or blank, at most 100 characters).
QString examinationFolder(const QString &schoolKey, const QString &schoolName, const QString &classKey,
    const QString &className, const QString &villageKey = {});

/// Plans the delivery of backend's data sets (deliveredDataSets()) for a period: finds the schools
/// and classes with examination visits in the period (a query of the examination data set's own
/// joins and filters, so that a class is planned exactly when its export has rows). Throws
/// AppError (a query that fails, a from-date after the to-date, Cancelled).
Plan planDelivery(
    Backend backend, const QDate &from, const QDate &to, Db::Connection &connection, WorkToken *token = nullptr);

/// How far a delivery has come, for the wait layer.
struct Progress
{
    enum class Stage { Planning, Reading, Writing, Done };
    Stage stage = Stage::Planning;
    int item = 0; ///< the plan item being read, from 0
    int items = 0; ///< items in the plan
    QString title; ///< the item's title
    qint64 rows = 0; ///< rows of the item read so far
};

/// The data check of one plan item: every finding on its rows and their summary.
struct ItemCheck
{
    QList<Check::Finding> findings;
    Check::Summary summary;
};

/// One file delivered.
struct DeliveredFile
{
    int item = 0; ///< the plan item it was written from
    QString path; ///< where it is, as written (the folder as given, "/", sub-folder, name)
    QString relativePath; ///< the same relative to the delivery folder, "/"-separated
    qint64 rows = 0;
    qint64 findings = 0; ///< warnings on its rows (nothing stopping: then no file is written)
    qint64 bytes = 0;
};

/// What a delivery did.
struct Result
{
    Plan plan;
    /// The data check of each plan item, in the plan's order.
    QList<ItemCheck> checks;
    /// False when a finding stopped the delivery: then no file was written or changed.
    bool written = false;
    /// The files written, in the plan's order (empty when not written).
    QList<DeliveredFile> files;
    /// Counted from the rows of the files; filled also when a finding stopped the delivery (from
    /// the rows read, then no file holds them).
    MonthSummary summary;

    /// Rows with a finding that stops the export, over all items.
    qint64 stoppingRows() const;
    qint64 warnings() const;
};

/// How a delivery runs.
struct RunOptions
{
    /// Called on the running thread as the delivery goes: at each item and every few thousand rows.
    std::function<void(const Progress &)> progress;
    /// Cancels the delivery: cancel() stops it at the next row (a running statement is stopped on
    /// the server) and it throws Cancelled, having written nothing.
    WorkToken *token = nullptr;
    /// The day the data check takes as today (future dates, ages).
    QDate today = QDate::currentDate();
    /// False for the summary alone (a printed summary): the rows are read, checked and counted,
    /// nothing is written and folder is not used.
    bool write = true;
};

/// Runs a plan into folder (the export folder box's text as typed, or --out): reads each item's
/// rows once, checks every row (the data check of the data-set windows) while writing it through
/// the data set's own text writer (Export::writeSightaraText, the window's file names) into a
/// staging folder inside folder, and counts the summary from the same rows. When every item is
/// read and no finding stops an export, the files are moved into place (replacing files of the
/// same names, which are kept aside until every file is in place and put back if a move fails),
/// the staging folder goes, and written is true. A finding that would stop an export, a failure
/// or a cancel leaves folder as it was: no new, partial or changed file.
///
/// The queries run on connection, one after another. Throws AppError (no folder, a folder that
/// cannot take files, a query that fails, a full disk, Cancelled).
Result runDelivery(const Plan &plan, const QString &folder, Db::Connection &connection, const RunOptions &options = {});

} // namespace Delivery
