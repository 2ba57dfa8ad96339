// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/databasecheck.h"

#include "core/datasets/pickerlists.h"
#include "core/datasets/sqltemplate.h"
#include "core/error.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;
using DataSets::QueryRole;

namespace Check {

namespace {

// The picker whose list a query role fills, if any.
std::optional<DataSets::SchoolPicker> pickerOf(QueryRole role)
{
    // The school and the class picker can each be filled by one of two queries, so two roles lead
    // to the same picker. Without a default, the compiler can warn about a role that has no case.
    switch (role) {
    case QueryRole::Villages:
        return DataSets::SchoolPicker::Village;
    case QueryRole::Schools:
    case QueryRole::SchoolsOfVillage:
        return DataSets::SchoolPicker::School;
    case QueryRole::Classes:
    case QueryRole::ClassesOfSchool:
        return DataSets::SchoolPicker::SchoolClass;
    case QueryRole::List:
    case QueryRole::Export:
    case QueryRole::ParentLetter:
    case QueryRole::Referral:
    case QueryRole::AbnormalList:
        return std::nullopt;
    }
    return std::nullopt;
}

// Builds the text between the parentheses of an IN clause: each name is escaped by the connection
// and then put in double quotes, so person and visit become "person","visit". An empty list gives
// an empty string, and IN () is not valid SQL, so readPresentTables returns before calling this
// when it has no names.
QString inList(Db::Connection &connection, const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(u'"' + connection.escape(name) + u'"');
    return quoted.join(u',');
}

// One column as information_schema.COLUMNS describes it. length stays unset where the server
// reports NULL, as it does for numbers and dates, which keeps "has no length" apart from a length
// of 0.
struct ColumnInfo
{
    QString name;
    QString type;
    std::optional<qint64> length;
    QString characterSet;
};

} // namespace

// Gives a role's translated name for messages. The two school roles share one name, and so do the
// two class roles; roleKey is the one that tells them apart.
QString roleName(QueryRole role)
{
    switch (role) {
    case QueryRole::List:
        return QCoreApplication::translate("Check", "list");
    case QueryRole::Export:
        return QCoreApplication::translate("Check", "export");
    case QueryRole::Villages:
        return QCoreApplication::translate("Check", "village picker");
    case QueryRole::Schools:
    case QueryRole::SchoolsOfVillage:
        return QCoreApplication::translate("Check", "school picker");
    case QueryRole::Classes:
    case QueryRole::ClassesOfSchool:
        return QCoreApplication::translate("Check", "class picker");
    case QueryRole::ParentLetter:
        return QCoreApplication::translate("Check", "parents' letter");
    case QueryRole::Referral:
        return QCoreApplication::translate("Check", "referral form");
    case QueryRole::AbnormalList:
        return QCoreApplication::translate("Check", "list of pupils with abnormal eyesight");
    }
    return {};
}

// Gives a role's fixed key, which does not pass through translation and so is the same in every
// language. Each role has its own key: schools and schools-of-village stay distinct where roleName
// gives one name for both.
QString roleKey(QueryRole role)
{
    switch (role) {
    case QueryRole::List:
        return u"list"_s;
    case QueryRole::Export:
        return u"export"_s;
    case QueryRole::Villages:
        return u"villages"_s;
    case QueryRole::Schools:
        return u"schools"_s;
    case QueryRole::SchoolsOfVillage:
        return u"schools-of-village"_s;
    case QueryRole::Classes:
        return u"classes"_s;
    case QueryRole::ClassesOfSchool:
        return u"classes-of-school"_s;
    case QueryRole::ParentLetter:
        return u"parent-letter"_s;
    case QueryRole::Referral:
        return u"referral"_s;
    case QueryRole::AbnormalList:
        return u"abnormal-list"_s;
    }
    return {};
}

// Trims, drops leading colons, then trims again, so " :: Pupils" becomes "Pupils". The first trim
// is needed because startsWith would not see a colon behind a space.
QString dataSetTitle(const DataSets::DataSetDefinition &definition)
{
    QString title = definition.title.trimmed();
    while (title.startsWith(u':'))
        title.remove(0, 1);
    return title.trimmed();
}

// Lists what each query of the back end's data sets reads, one entry per query, from the SQL text
// alone. An entry's position is its identity in the rest of the check: the stops lists of tables
// and columns and the map from columnStates hold indexes into this list, so it must keep its order
// once they are filled.
QList<DatabaseUse> databaseUses(Backend backend)
{
    QList<DatabaseUse> uses;
    for (const DataSets::DataSetDefinition &definition : DataSets::allDataSets()) {
        if (definition.backend != backend)
            continue;
        for (auto it = definition.queries.cbegin(); it != definition.queries.cend(); ++it) {
            QueryReads reads = readQuery(DataSets::loadSql(it.value()));
            // For a picker, its key column and shown column are added to those found in the SQL,
            // with all the query's tables as candidates. The check then covers them even where
            // readQuery did not list them, and the contains test keeps an equal entry from being
            // added twice.
            if (const std::optional<DataSets::SchoolPicker> picker = pickerOf(it.key())) {
                const DataSets::PickerColumns shown = DataSets::pickerColumns(*picker, backend);
                for (const QString &column : {shown.key, shown.shown}) {
                    const ReadColumn read {reads.tables, column};
                    if (!reads.columns.contains(read))
                        reads.columns.append(read);
                }
            }
            uses.append({definition.id, it.key(), reads.tables, reads.columns});
        }
    }
    return uses;
}

// An empty list of verdicts also gives true, as std::all_of does for an empty range.
bool DatabaseCheck::everyDataSetRuns() const
{
    return std::all_of(dataSets.cbegin(), dataSets.cend(), [](const DataSetVerdict &v) { return v.canRun(); });
}

// Groups the stopped uses by data set, in the order of check.dataSets rather than of stops, as
// "Title (list, export); Other title (list)". A role name appears once per data set, so Schools
// and SchoolsOfVillage together give a single "school picker". Each number in stops must be a
// valid index into check.uses.
QString describeStops(const DatabaseCheck &check, const QList<int> &stops)
{
    QStringList parts;
    for (const DataSetVerdict &verdict : check.dataSets) {
        QStringList roles;
        for (const int index : stops) {
            const DatabaseUse &use = check.uses[index];
            if (use.dataSet == verdict.dataSet && !roles.contains(roleName(use.role)))
                roles.append(roleName(use.role));
        }
        if (!roles.isEmpty())
            parts.append(u"%1 (%2)"_s.arg(verdict.title, roles.join(u", "_s)));
    }
    return parts.join(u"; "_s);
}

// Gives one "dataset:role" key per index, in the order of stops and without grouping, so two
// stopped queries of one data set appear as two keys separated by a comma.
QString stopKeys(const DatabaseCheck &check, const QList<int> &stops)
{
    QStringList keys;
    for (const int index : stops) {
        const DatabaseUse &use = check.uses[index];
        keys.append(DataSets::commandLineName(use.dataSet) + u':' + roleKey(use.role));
    }
    return keys.join(u',');
}

namespace {

// The server's version, database and character sets, and whether it reports SET NAMES.
void readServer(Db::Connection &connection, DatabaseCheck &check)
{
    const Db::ResultSet server = connection.readAgainIfLost([&] {
        return connection.query(
            u"SELECT VERSION(), DATABASE(), @@character_set_database, @@character_set_connection"_s);
    });
    // The shape is tested before a cell is read, since the lines below use row 0 and columns 0 to
    // 3.
    if (server.rowCount() != 1 || server.columns().size() != 4)
        throw AppError(QCoreApplication::translate("Check", "The database server did not say which version it is."));
    check.serverVersion = server.text(0, 0);
    // DATABASE() is NULL when no database is selected. The later queries filter on TABLE_SCHEMA =
    // DATABASE(), which would then match no row, and every table would be reported as missing.
    if (server.isNull(0, 1))
        throw AppError(QCoreApplication::translate(
            "Check", "No database is chosen in the connection settings: there is nothing to check."));
    check.database = server.text(0, 1);
    check.databaseCharacterSet = server.text(0, 2);
    check.connectionCharacterSet = server.text(0, 3);

    // A server before MySQL 5.7 or MariaDB 10.2 has no such variable, and says nothing of SET NAMES.
    const Db::ResultSet tracking = connection.readAgainIfLost(
        [&] { return connection.query(u"SHOW SESSION VARIABLES LIKE 'session\\_track\\_system\\_variables'"_s); });
    if (tracking.rowCount() == 1 && tracking.columns().size() == 2) {
        check.trackedVariables = tracking.text(0, 1);
        const QStringList tracked = check.trackedVariables.split(u',', Qt::SkipEmptyParts);
        // The value is a comma-separated list that may have spaces around its names. An asterisk
        // stands for all variables; otherwise character_set_client is looked for, as it is one of
        // the variables SET NAMES sets.
        check.reportsSetNames = std::any_of(tracked.cbegin(), tracked.cend(), [](const QString &name) {
            const QString n = name.trimmed();
            return n == u"*"_s || n.compare(u"character_set_client"_s, Qt::CaseInsensitive) == 0;
        });
    }
}

// The tables in the order the uses name them, each with the uses that read it.
struct NamedTables
{
    QStringList names;
    QHash<QString, QList<int>> uses;
};

// Collects each table name once, in the order first met, and the indexes of the uses that name it.
// The candidate tables of the columns are added to the query's own tables, so that columnState can
// look in each candidate.
NamedTables namedTables(const QList<DatabaseUse> &uses)
{
    NamedTables tables;
    for (int i = 0; i < uses.size(); ++i) {
        const DatabaseUse &use = uses[i];
        QStringList named = use.tables;
        for (const ReadColumn &column : use.columns)
            named.append(column.tables);
        for (const QString &table : std::as_const(named)) {
            if (!tables.names.contains(table))
                tables.names.append(table);
            // The hash creates an empty list on first access. One use often names a table several
            // times, through its columns, and must still be counted once.
            if (!tables.uses[table].contains(i))
                tables.uses[table].append(i);
        }
    }
    return tables;
}

// What the database holds of the tables named.
struct PresentTables
{
    QHash<QString, std::pair<QString, QString>> tables; // collation, character set
    QHash<QString, QList<ColumnInfo>> columns;

    // Finds a column, or gives null when the table or the column is absent. The table name is a
    // hash key and must match exactly, while column names are compared without regard to case, as
    // the server does. The pointer leads into the columns hash and holds only while that is not
    // changed.
    const ColumnInfo *findColumn(const QString &table, const QString &column) const
    {
        const auto it = columns.constFind(table);
        if (it == columns.cend())
            return nullptr;
        for (const ColumnInfo &info : *it) {
            if (info.name.compare(column, Qt::CaseInsensitive) == 0)
                return &info;
        }
        return nullptr;
    }
};

PresentTables readPresentTables(Db::Connection &connection, const QStringList &tableNames)
{
    PresentTables present;
    if (tableNames.isEmpty())
        return present;
    const QString names = inList(connection, tableNames);
    // The LEFT JOIN keeps a view, whose TABLE_COLLATION is NULL. An inner join would drop its row,
    // and the view would then count as a missing table.
    const Db::ResultSet tables = connection.readAgainIfLost([&] {
        return connection.query(u"SELECT t.TABLE_NAME, t.TABLE_COLLATION, c.CHARACTER_SET_NAME "
                                "FROM information_schema.TABLES t "
                                "LEFT JOIN information_schema.COLLATIONS c ON c.COLLATION_NAME = t.TABLE_COLLATION "
                                "WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_NAME IN (%1)"_s.arg(names));
    });
    if (tables.columns().size() != 3)
        throw AppError(QCoreApplication::translate("Check", "The database server's list of tables is not readable."));
    for (qsizetype row = 0; row < tables.rowCount(); ++row)
        present.tables.insert(tables.text(row, 0), {tables.text(row, 1), tables.text(row, 2)});
    // The order by ordinal position makes the appends below keep each table's columns in their
    // order in the table.
    const Db::ResultSet columns = connection.readAgainIfLost([&] {
        return connection.query(
            u"SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, CHARACTER_MAXIMUM_LENGTH, CHARACTER_SET_NAME "
            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1) "
            "ORDER BY TABLE_NAME, ORDINAL_POSITION"_s.arg(names));
    });
    if (columns.columns().size() != 5)
        throw AppError(QCoreApplication::translate("Check", "The database server's list of columns is not readable."));
    for (qsizetype row = 0; row < columns.rowCount(); ++row) {
        ColumnInfo info {columns.text(row, 1), columns.text(row, 2), std::nullopt,
            columns.isNull(row, 4) ? QString() : columns.text(row, 4)};
        if (!columns.isNull(row, 3))
            info.length = columns.text(row, 3).toLongLong();
        present.columns[columns.text(row, 0)].append(info);
    }
    return present;
}

// Makes one state per name, in the order of named.names. A name without a row in present.tables is
// a missing table, and only then are the uses that name it entered as stops.
QList<TableState> tableStates(const NamedTables &named, const PresentTables &present)
{
    QList<TableState> states;
    for (const QString &name : std::as_const(named.names)) {
        TableState table {.table = name};
        const auto found = present.tables.constFind(name);
        if (found != present.tables.cend()) {
            table.present = true;
            table.collation = found->first;
            table.characterSet = found->second;
        } else {
            table.stops = named.uses.value(name);
        }
        states.append(table);
    }
    return states;
}

// Where a column is: the first of its tables that has it, else the first of them.
ColumnState columnState(const ReadColumn &read, const PresentTables &present)
{
    // Starts out as the missing case, reported under the first candidate table; value(0) gives an
    // empty name when there is no candidate. If the candidates are person and visit and only visit
    // has the column, the loop changes the table to visit.
    ColumnState found {.table = read.tables.value(0), .column = read.column, .candidates = read.tables};
    for (const QString &table : read.tables) {
        if (const ColumnInfo *info = present.findColumn(table, read.column)) {
            found.table = table;
            // The database's own spelling replaces the query's, so that uses that write the name
            // in different case lead to the same column.
            found.column = info->name;
            found.present = true;
            found.type = info->type;
            found.length = info->length;
            found.characterSet = info->characterSet;
            break;
        }
    }
    return found;
}

// Each column once, with the uses that read it, into check.columns; gives what each use that misses
// a table or a column misses: it is stopped.
QMap<int, QStringList> columnStates(DatabaseCheck &check, const PresentTables &present)
{
    // Keyed by the index of the use. The map is ordered, so verdicts later meets the uses in the
    // order of check.uses.
    QMap<int, QStringList> missingOfUse;
    for (int i = 0; i < check.uses.size(); ++i) {
        const DatabaseUse &use = check.uses[i];
        for (const QString &table : use.tables) {
            if (!present.tables.contains(table))
                missingOfUse[i].append(table);
        }
        for (const ReadColumn &read : use.columns) {
            const ColumnState found = columnState(read, present);
            // A column named with and without its table is one column.
            auto state = std::find_if(check.columns.begin(), check.columns.end(), [&](const ColumnState &c) {
                return c.table == found.table && c.column.compare(found.column, Qt::CaseInsensitive) == 0;
            });
            // The append may move the list's elements and make the old iterator invalid, so state
            // is taken anew from the end.
            if (state == check.columns.end()) {
                check.columns.append(found);
                state = check.columns.end() - 1;
            }
            if (state->present)
                continue;
            // The stop is recorded on the column even when its whole table is missing; only the
            // list of missing names below leaves such a column out. If visit is missing, a use
            // that reads two of its columns lists just "visit".
            if (!state->stops.contains(i))
                state->stops.append(i);
            // A column of a missing table is named with its table, once.
            if (!present.tables.contains(state->table))
                continue;
            const QString piece = state->table + u'.' + state->column;
            if (!missingOfUse[i].contains(piece))
                missingOfUse[i].append(piece);
        }
    }
    return missingOfUse;
}

// Makes a verdict for each data set of the back end, including one that misses nothing, whose
// lists stay empty. stopped and stoppedKeys grow together, so the same position in both is the
// same use: "list: person, visit.vn" in translated words beside "list:person visit.vn" as a key.
QList<DataSetVerdict> verdicts(const DatabaseCheck &check, Backend backend, const QMap<int, QStringList> &missingOfUse)
{
    QList<DataSetVerdict> verdicts;
    for (const DataSets::DataSetDefinition &definition : DataSets::allDataSets()) {
        if (definition.backend != backend)
            continue;
        DataSetVerdict verdict {.dataSet = definition.id, .title = dataSetTitle(definition)};
        for (auto it = missingOfUse.cbegin(); it != missingOfUse.cend(); ++it) {
            const DatabaseUse &use = check.uses[it.key()];
            if (use.dataSet != definition.id || it->isEmpty())
                continue;
            verdict.stopped.append(u"%1: %2"_s.arg(roleName(use.role), it->join(u", "_s)));
            verdict.stoppedKeys.append(u"%1:%2"_s.arg(roleKey(use.role), it->join(u' ')));
        }
        verdicts.append(verdict);
    }
    return verdicts;
}

} // namespace

// Compares what the queries read with what the database holds. The uses come first because they
// decide which tables are asked for; columnStates then fills check.columns and returns the missing
// names that verdicts needs. A missing table or column is recorded in the result and is not an
// error, while a server answer of unexpected shape, or no chosen database, throws AppError.
DatabaseCheck checkDatabase(Db::Connection &connection, Backend backend)
{
    DatabaseCheck check;
    check.backend = backend;
    check.uses = databaseUses(backend);
    connection.open();
    check.link = connection.link();
    readServer(connection, check);

    const NamedTables named = namedTables(check.uses);
    const PresentTables present = readPresentTables(connection, named.names);
    check.tables = tableStates(named, present);
    const QMap<int, QStringList> missingOfUse = columnStates(check, present);
    // Columns were collected use by use; this puts them in the order of the tables. The stable
    // sort keeps columns of one table in the order they were first read. Moving them does not
    // disturb the stops, which index check.uses and not this list.
    std::stable_sort(check.columns.begin(), check.columns.end(), [&](const ColumnState &a, const ColumnState &b) {
        return named.names.indexOf(a.table) < named.names.indexOf(b.table);
    });
    check.dataSets = verdicts(check, backend, missingOfUse);
    return check;
}

} // namespace Check
