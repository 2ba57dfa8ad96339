// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/export/workbookformat.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace DataSets {

enum class DataSetId { Person, ScreenEye, ScreenVa, School, Pcu };

/// The drop-down lists above the school windows' grids.
enum class SchoolPicker { Village, School, SchoolClass };

/// The queries a data set may name: what its grid lists, what an export reads when it reads
/// something else than the grid, the school pickers' lists (whole, or narrowed by the key of the
/// picker above), and the rows of the examination reports.
enum class QueryRole {
    List,
    Export,
    Villages,
    Schools,
    SchoolsOfVillage,
    Classes,
    ClassesOfSchool,
    ParentLetter,
    Referral,
    AbnormalList,
};

/// What fills a query's placeholders, from the filters it runs for.
enum class QueryInput {
    DateRange, ///< :date_from and :date_to
    Village, ///< :village, the village key as escaped text
    School, ///< :school, the school key as escaped text
    SchoolClass, ///< :class, the class key as escaped text
    VisitText, ///< :vn, the visit key as escaped text (matched exactly, "0123" is not "123")
    VisitNumber, ///< :visitno, the visit key in digits only, written unquoted
};

/// How a text export turns a result column into text.
enum class FieldKind {
    Text, ///< the value as the server sent it; empty for NULL
    Date, ///< a date written yyyy-mm-dd; NULL as 1899-12-30
    DayMonthYearText ///< text dd/mm/yyyy read as a date, written yyyy-mm-dd
};

/// How the grid shows a column.
enum class Display { Plain, Date, Masked, PictureList };

struct Field
{
    QString header;
    QString column;
    FieldKind kind = FieldKind::Text;
    /// For a VA code the query works out from an eye's reading: the query column holding that
    /// reading, so that the data check can name a reading the code table does not know. Written
    /// to no file.
    QString reading = {};
};

/// The query column that carries the reading a VA code column was worked out from.
inline QString readingColumn(const QString &codeColumn)
{
    return codeColumn + QStringLiteral("_reading");
}

/// A small picture beside a picture-list cell's description.
enum class Picture { None, Tick, Cross };

/// One value of a picture-list column: what the cell shows for it. Other values show a blank cell.
struct PictureItem
{
    QString value;
    QString description;
    Picture picture = Picture::None;
};

struct Column
{
    QString column;
    QString caption; ///< the column name when empty
    Display display = Display::Plain;
    bool centred = false;
    QString mask; ///< for Display::Masked: "0" stands for one character of the value
    QList<PictureItem> pictures; ///< for Display::PictureList

    QString header() const { return caption.isEmpty() ? column : caption; }
};

/// One text-export command: its caption, the file it names (prefix + unit code + extension), its
/// fields, and the query whose rows it writes.
struct TextExport
{
    QString caption;
    QString prefix;
    QString extension;
    QList<Field> fields;
    QueryRole source = QueryRole::List;

    /// The file name this export proposes for a unit: prefix + unit code + extension.
    QString fileName(const QString &unitCode) const { return prefix + unitCode + extension; }
};

/// What makes a picker's list load again: the window first shown, a picker's list opened, or a
/// picker's value changed by the user.
enum class PickerEvent { Shown, Opened, Changed };

/// One rule of the pickers: on event (of picker on; any picker for Shown) the list of load is
/// replaced, filtered by the key parent holds, or the whole list when there is no parent. Rules of
/// one event run in the order listed.
struct PickerRule
{
    PickerEvent event = PickerEvent::Shown;
    SchoolPicker on = SchoolPicker::School;
    SchoolPicker load = SchoolPicker::School;
    std::optional<SchoolPicker> parent;
};

/// The school pickers above a data set's grid: each one shown puts its key into the list query
/// (":village", ":school", ":class"), as escaped text; a picker with nothing chosen gives "". The
/// rules say when each list loads.
struct Pickers
{
    bool village = false;
    bool school = false;
    bool schoolClass = false;
    QList<PickerRule> rules;

    bool any() const { return village || school || schoolClass; }
};

/// A workbook command: the name it proposes (prefix + unit code) and the format it writes.
struct Workbook
{
    QString prefix;
    Export::WorkbookFormat format = Export::WorkbookFormat::Xls;

    /// The name this command proposes for a unit, without a folder: prefix + unit code.
    QString defaultName(const QString &unitCode) const { return prefix + unitCode; }
    /// The same with the format's extension, as the exporter writes it.
    QString fileName(const QString &unitCode) const
    {
        return defaultName(unitCode) + u'.' + Export::extensionOf(format);
    }
};

/// Everything that makes one data set's window, exports and exporter run: what it lists, how it
/// shows it and what it writes. The SQL lives in query files compiled into the core.
struct DataSetDefinition
{
    DataSetId id = DataSetId::Person;
    Backend backend = Backend::Hosxp;
    QString title;
    QString checkCaption;
    bool dateRange = false;
    Pickers pickers;
    /// Resource names of the queries (":/sql/<backend>/<name>.sql"); every data set has a List
    /// query, the grid's.
    QMap<QueryRole, QString> queries;
    /// What fills each query that does not take the data set's own filters (the date range when it
    /// has one, the key of each picker it shows), such as a picker's list or a report of one visit.
    QMap<QueryRole, QList<QueryInput>> queryInputs;
    /// The result column that holds the health unit's code, which names the files.
    QString unitCodeColumn = QStringLiteral("hospcode");
    QString rowNumberCaption;
    QList<Column> columns;
    QList<TextExport> textExports;
    Workbook workbook;
    QString bottomFrameCaption; ///< the bottom bar sits in a frame with this caption when not empty
    QString queryTextFile; ///< help/... file the query-text command shows; no command when empty
    QString gridFrameCaption; ///< the grid sits in a frame with this caption when not empty
    bool countInRed = false; ///< the record count in red rather than green
};

/// The definition of a data set for a back end. Throws AppError for a data set not built yet.
DataSetDefinition definition(DataSetId id, Backend backend);

/// Every data set the program offers, for each back end, in menu order.
QList<DataSetDefinition> allDataSets();

/// Adds the school pickers' lists of the definition's back end to its queries: the villages, the
/// schools and the classes, and the lists narrowed by the key of the picker above (JHCIS schools
/// by village, HOSxP classes by school). JHCIS lists every class whatever the school.
void addPickerQueries(DataSetDefinition &definition);

/// The resource name of a query file: ":/sql/<backend>/<name>.sql".
QString sqlResource(Backend backend, const QString &name);

/// The data set's name on the exporter's command line (person, screen-eye, ...).
QString commandLineName(DataSetId id);

/// The data set a command-line name stands for; nullopt for a name no data set has.
std::optional<DataSetId> dataSetFromCommandLineName(const QString &name);

} // namespace DataSets
