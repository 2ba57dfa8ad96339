// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/datasets/datasetdefinition.h"
#include "core/export/workbookformat.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace Db {
class RowSource;
}

/// The month's delivery: the data sets the programme collects, written in one step, and a summary
/// of what they hold.
namespace Delivery {

/// What a value column of a summary table holds.
enum class ColumnKind {
    Count, ///< a number of rows or people: a whole number
    Percent ///< a share in per cent (0 to 100); not a number when its base is 0
};

struct SummaryColumn
{
    QString key; ///< stable English name ("age_0_14", "screened", ...), for scripts
    QString header; ///< the caption in Thai, as the window, the PDF and the workbook show it
    ColumnKind kind = ColumnKind::Count;
    /// Whether a chart draws this column: the parts of a whole (age bands, grades) or the counts
    /// worth comparing; totals and shares are not drawn.
    bool charted = false;
};

/// One row: its labels (one per label header) and one value per column.
struct SummaryRow
{
    QStringList labels;
    QList<double> values;
};

/// How a chart of the table draws its charted columns: side by side, or stacked into one bar per
/// row (they are parts of the row's whole).
enum class ChartKind { Bars, StackedBars };

/// A summary table, for a window's grid and chart, the PDF's table and a workbook sheet alike:
/// label columns, then value columns; rows in a fixed order, then the totals row.
struct SummaryTable
{
    QString key; ///< stable English name: "population", "screening", "va", "pupils"
    QString title; ///< the table's caption in Thai
    QString shortTitle; ///< a short name in Thai (a workbook sheet's, a tab's): at most 31 characters
    QStringList labelHeaders; ///< captions of the label columns ("หมู่ที่", "เพศ", ...)
    QStringList labelKeys; ///< stable English names of the label columns ("village", "sex", ...)
    QList<SummaryColumn> columns;
    QList<SummaryRow> rows;
    SummaryRow total; ///< labels: "รวม" and empty texts; shares worked out from the totals
    ChartKind chart = ChartKind::Bars;

    qsizetype rowCount() const { return rows.size(); }
    int labelCount() const { return int(labelHeaders.size()); }
    int columnCount() const { return int(columns.size()); }
    /// The row's labels joined by " " (a chart's category).
    QString rowLabel(qsizetype row) const;
    /// A value as text: a count in plain digits, a share with one decimal ("37.5"), "-" for a share
    /// of nothing. row -1 is the totals row.
    QString valueText(qsizetype row, int column) const;
    /// The indexes of the columns a chart draws, in order.
    QList<int> chartedColumns() const;
};

/// The age bands of the register, as of the last day of the period.
enum class AgeBand { From0To14, From15To39, From40To59, From60, Unknown };
/// The band of an age in whole years on a day; Unknown for a missing or later birth date.
AgeBand ageBand(const QDate &birth, const QDate &onDay);

/// The four grades of a row by the worse eye's reading, as the examination list colours its rows
/// (Examination::rowGrade), worst first; Normal is a row the list leaves uncoloured (20/20, and a
/// reading no grade names or no reading).
enum class Grade { NoLight, CountFingers, Reduced, Normal };
/// The grade of a row from its two eyes' VA codes as the text files carry them ("1" to "18", or
/// anything else, which no grade names).
Grade gradeOfCodes(QByteArrayView right, QByteArrayView left);

/// What a month's files hold, counted from the very rows written into them.
struct MonthSummary
{
    QString unitCode; ///< the unit code the files are named after (the population's first)
    Backend backend = Backend::Hosxp;
    QDate from;
    QDate to;

    /// People in the register by village and sex, in the age bands (age on the last day of the
    /// period): rows (village, sex), columns "0-14", "15-39", "40-59", "60+", unknown age, total.
    SummaryTable population;
    /// Volunteer screening by village: screened (rows of the file), abnormal in either eye, the
    /// village's people aged 60 and over, how many of them were screened and that share. A screened
    /// person's village is the register's, matched by national ID; people the register does not
    /// hold form the last row.
    SummaryTable screening;
    /// Snellen VA by village (the file's moo) in the four grades of the worse eye, and the total.
    SummaryTable va;
    /// Pupils examined (rows of the examination files) by school and class, in the four grades.
    SummaryTable pupils;

    /// The four tables in the order above.
    QList<const SummaryTable *> tables() const { return {&population, &screening, &va, &pupils}; }
};

/// Counts the summary row by row while the files are written: begin() before the rows of one query
/// of the delivery, then row() for each row as the writer takes it, finish() at the end. The
/// register comes first (the screening's villages and ages are looked up in it by national ID).
class SummaryBuilder
{
public:
    SummaryBuilder(Backend backend, const QDate &from, const QDate &to);
    ~SummaryBuilder();
    SummaryBuilder(const SummaryBuilder &) = delete;
    SummaryBuilder &operator=(const SummaryBuilder &) = delete;

    /// The rows that follow are data set id's (for an examination file, of that school and class,
    /// labelled with the names the pickers show). Throws AppError when the rows lack a column the
    /// summary counts.
    void begin(
        DataSets::DataSetId id, const Db::RowSource &rows, const QString &school = {}, const QString &schoolClass = {});
    /// Counts the current row of the rows given to begin().
    void row(const Db::RowSource &rows);
    /// The unit code the files are named after.
    void setUnitCode(const QString &unitCode);
    MonthSummary finish();

private:
    struct State;
    std::unique_ptr<State> d;
};

/// The summary as one workbook, one sheet per table (named by the table's title), each with its
/// captions, its rows and the totals row, under a first sheet naming the unit, back end and period.
/// Written whole or not at all (AtomicFile). Throws AppError.
void writeSummaryWorkbook(
    const MonthSummary &summary, const QString &path, Export::WorkbookFormat format = Export::WorkbookFormat::Xlsx);

/// The summary's file name for a unit and period: "summary_" + unit code + "_" + from + "_" + to
/// (yyyymmdd) + ".xlsx".
QString summaryWorkbookName(const MonthSummary &summary);

/// The back end's name as the summary shows it: "HOSxP" or "JHCIS".
QString backendName(Backend backend);

} // namespace Delivery
