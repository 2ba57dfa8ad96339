// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/export/workbookwriter.h"

#include <QList>
#include <QString>

namespace DataSets {

enum class DataSetId { Person, ScreenEye, ScreenVa, School, Pcu };

/// How a text export turns a result column into text.
enum class FieldKind {
    Text,            ///< the value as the server sent it; empty for NULL
    Date,            ///< a date written yyyy-mm-dd; NULL as 1899-12-30
    DayMonthYearText ///< text dd/mm/yyyy read as a date, written yyyy-mm-dd
};

/// How the grid shows a column.
enum class Display { Plain, Date, Masked, PictureList };

struct Field
{
    QString header;
    QString column;
    FieldKind kind = FieldKind::Text;
};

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

struct TextExport
{
    QString caption;
    QString prefix;
    QString extension;
    QList<Field> fields;
};

/// The school pickers above a data set's grid: each one shown puts its key into the list query
/// (":village", ":school", ":class"), as escaped text; a picker with nothing chosen gives "".
struct Pickers
{
    bool village = false;
    bool school = false;
    bool schoolClass = false;

    bool any() const { return village || school || schoolClass; }
};

struct Workbook
{
    QString prefix; ///< default name: prefix + unit code
    Export::WorkbookFormat format = Export::WorkbookFormat::Xls;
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
    QString listSql; ///< resource name of the check query
    QString rowNumberCaption;
    QList<Column> columns;
    QList<TextExport> textExports;
    Workbook workbook;
    QString bottomFrameCaption; ///< the bottom bar sits in a frame with this caption when not empty
    QString queryTextFile;      ///< help/... file the query-text command shows; no command when empty
    QString gridFrameCaption;   ///< the grid sits in a frame with this caption when not empty
    bool countInRed = false;    ///< the record count in red rather than green
};

DataSetDefinition definition(DataSetId id, Backend backend);

/// The data set's name on the exporter's command line (person, screen-eye, ...).
QString commandLineName(DataSetId id);

} // namespace DataSets
