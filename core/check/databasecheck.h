// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/check/queryreads.h"
#include "core/datasets/datasetdefinition.h"
#include "core/db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/// The database check: can every data set, picker and report of a back end run on this database?
/// It reads only information_schema and the server's variables, never the back end's tables, so
/// it is quick and safe on a live database.
namespace Check {

/// One query of the program that reads the database: a data set's list or export, one of its
/// pickers' lists, one of its reports.
struct DatabaseUse
{
    DataSets::DataSetId dataSet;
    DataSets::QueryRole role;
    QStringList tables;
    /// The query's columns, and for a picker the key and shown columns the program reads from its
    /// "SELECT *" (unqualified: in one of the query's tables).
    QList<ReadColumn> columns;
};

/// Every query of backend's data sets with what it reads, in the data sets' order; read from the
/// query files compiled into the program. Throws AppError for a query file the reader cannot follow.
QList<DatabaseUse> databaseUses(Backend backend);

/// What the database says of one table the program reads.
struct TableState
{
    QString table;
    bool present = false;
    QString characterSet; ///< of the table's default collation; empty when missing
    QString collation;
    QList<int> stops; ///< the uses (DatabaseCheck::uses) its absence stops
};

/// What the database says of one column the program reads.
struct ColumnState
{
    QString table; ///< where it is (the first of the candidates when it is in none)
    QString column;
    QStringList candidates; ///< the tables it may be in (one unless the query leaves it unqualified)
    bool present = false;
    QString type; ///< COLUMN_TYPE, "varchar(13)"; empty when missing
    std::optional<qint64> length; ///< characters of a text column
    QString characterSet; ///< of a text column
    QList<int> stops; ///< the uses (DatabaseCheck::uses) its absence stops
};

/// Whether one data set can run, and what stops it.
struct DataSetVerdict
{
    DataSets::DataSetId dataSet;
    QString title;
    /// Each stopped query with its missing pieces: "list: eye_screen.r01, ..." in the user's
    /// language.
    QStringList stopped;
    /// The same as keys for a script: "list:eye_screen.r01".
    QStringList stoppedKeys;
    bool canRun() const { return stopped.isEmpty(); }
};

/// The whole answer.
struct DatabaseCheck
{
    Backend backend = Backend::Hosxp;
    QString database;
    QString serverVersion;
    /// The server tells the client when SET NAMES changes the character set (session tracking of
    /// character_set_client).
    bool reportsSetNames = false;
    /// session_track_system_variables as the server gives it; empty when it has none or tracks none.
    QString trackedVariables;
    Db::LinkState link;
    QString databaseCharacterSet;
    QString connectionCharacterSet; ///< character_set_connection of this session
    QList<DatabaseUse> uses;
    QList<TableState> tables; ///< in the order the uses name them
    QList<ColumnState> columns; ///< grouped by table, in the tables' order
    QList<DataSetVerdict> dataSets;

    bool everyDataSetRuns() const;
};

/// The character set the back ends keep their text in; a table or column in another is named.
inline constexpr char ExpectedCharacterSet[] = "tis620";

/// Runs the check for backend on connection (opened when closed). Throws AppError (DbError) when
/// the server cannot answer.
DatabaseCheck checkDatabase(Db::Connection &connection, Backend backend);

/// The uses stops names for the user, by data set: "ข้อมูลประชากร (รายการ); ..."; and as keys for a
/// script: "person:list,pcu:export".
QString describeStops(const DatabaseCheck &check, const QList<int> &stops);
QString stopKeys(const DatabaseCheck &check, const QList<int> &stops);

/// The query role's name for the user ("list", "school picker", ...) and as a key ("list",
/// "schools").
QString roleName(DataSets::QueryRole role);
QString roleKey(DataSets::QueryRole role);
/// A data set's title without the window's leading "::".
QString dataSetTitle(const DataSets::DataSetDefinition &definition);

} // namespace Check
