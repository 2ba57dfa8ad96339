// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Db {
class RowSource;
}

/// The data check: every record of a data set that would stop its text export or spoil the files
/// the programme receives, found in one pass over the rows the export reads.
namespace Check {

/// What a finding says. The first three stop the text export; the others are warnings.
enum class Rule {
    UnitCodeUnfit, ///< the unit code, which names the file, cannot be part of a file name
    SeparatorInValue, ///< an exported value holds "|", CR or LF
    BirthDateUnreadable, ///< HOSxP's birth-date text is empty or no day/month/year date
    CidEmpty,
    CidNot13Digits,
    CidCheckDigit,
    CidDuplicate,
    NameEmpty,
    BirthDateFuture,
    BirthDateTooOld,
    VisitDateFuture,
    ValueNotTis620, ///< a character neither TIS-620 nor code page 874 defines ("?" in the text file)
    ValueCutInWorkbook, ///< longer than a workbook cell holds: the workbook cuts it
    BirthDateMissing, ///< a stored birth date (JHCIS) that is missing, NULL or 0000-00-00
    VaReadingUnknown ///< an eye's reading the query's VA code table does not know: no code in the file
};

/// The stable English key a script filters on ("cid-check-digit", ...).
QString ruleKey(Rule rule);
/// The finding's text in the window.
QString ruleText(Rule rule);
/// Whether the text export stops on this finding.
bool stopsExport(Rule rule);

/// The oldest birth date that is not a warning: this many years before the day of the check.
constexpr int OldestAgeYears = 120;

/// Whether a national ID's 13th digit is the check digit of its first 12: 11 less the sum of each
/// digit times its weight (13 down to 2) modulo 11, modulo 10. False for anything but 13 digits.
bool nationalIdCheckDigitValid(QStringView cid);

/// What is wrong with a national ID: empty, not 13 digits, or a wrong check digit; nullopt when it
/// is sound.
std::optional<Rule> nationalIdProblem(QStringView cid);

/// What is wrong with a birth date on the day today: in the future, or more than OldestAgeYears
/// years back. An invalid date gives nullopt (the export decides what a missing date is).
std::optional<Rule> birthDateProblem(const QDate &birth, const QDate &today);

/// Whether an examination or screening date lies after today.
bool dateInFuture(const QDate &date, const QDate &today);

/// Whether a name part is empty (or only blanks).
bool nameEmpty(QStringView name);

/// Whether a VA code field's value is one of the programme's VA codes, 1 to 18, written in ASCII
/// digits as the queries write them.
bool isVaCode(QByteArrayView value);

/// The national ID as a number (13 digits fit in 44 bits); nullopt for anything but 13 digits.
std::optional<std::uint64_t> packNationalId(QStringView cid);

/// A set of packed national IDs: an open-addressed table of 64-bit numbers, so a million IDs take
/// a few megabytes.
class IdSet
{
public:
    /// Adds id; false when it was there already.
    bool insert(std::uint64_t id);
    qsizetype size() const { return m_size; }

private:
    void grow();
    std::vector<std::uint64_t> m_slots; ///< id + 1; 0 marks a free slot
    qsizetype m_size = 0;
};

struct Finding
{
    qint64 row = 0; ///< 1 for the first row, in the rows' order
    QString cid;
    QString name; ///< fname and lname
    QString column;
    QString value;
    Rule rule = Rule::CidEmpty;

    bool stops() const { return stopsExport(rule); }
};

struct Summary
{
    qint64 rows = 0;
    qint64 stoppingRows = 0; ///< rows with at least one finding that stops the export
    qint64 warnings = 0; ///< findings that do not stop it
};

/// Which export the rows are checked for: a text export (its fields and their kinds), or the
/// workbook (text == nullptr), which gets the warnings only.
struct Scope
{
    const DataSets::DataSetDefinition *definition = nullptr;
    const DataSets::TextExport *text = nullptr;
    QDate today;
};

/// Whether the data set should list a person once, so that a national ID seen twice is a finding.
bool listsPersonOnce(DataSets::DataSetId id);

/// The data check of one row after another, for a caller that walks the rows itself (a writer
/// that checks each row as it takes it): the same findings, in the same order, as checkRows().
class RowChecker
{
public:
    /// Finds the columns the check reads in rows' columns. Throws AppError when the rows lack a
    /// column the export needs.
    RowChecker(const Db::RowSource &rows, const Scope &scope);
    ~RowChecker();
    RowChecker(const RowChecker &) = delete;
    RowChecker &operator=(const RowChecker &) = delete;

    /// Checks the current row of rows (the next row of the check), calling found for each
    /// finding; returns whether one of them stops the export.
    bool check(const Db::RowSource &rows, const std::function<void(const Finding &)> &found);
    /// The rows checked so far.
    const Summary &summary() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

/// Checks every row of rows, in their order, calling found for each finding as it is met; holds
/// nothing per row but the national IDs already seen (for the data sets that list a person once).
/// Throws AppError when the rows lack a column the export needs.
Summary checkRows(Db::RowSource &rows, const Scope &scope, const std::function<void(const Finding &)> &found,
    const std::function<void(qint64)> &progress = {});

/// The text export the exporter writes for a format ("txt", "csv"); nullptr for a workbook format.
const DataSets::TextExport *textExportFor(const DataSets::DataSetDefinition &definition, const QString &format);

} // namespace Check
