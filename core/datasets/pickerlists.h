// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/db/resultset.h"

#include <QString>

#include <functional>
#include <optional>

class THOSxPDM;

namespace DataSets {

/// The drop-down lists above the school windows' grids.
enum class SchoolPicker { Village, School, SchoolClass };

/// Which column of a picker's list is its key and which one it shows.
struct PickerColumns
{
    QString key;
    QString shown;
};

PickerColumns pickerColumns(SchoolPicker picker, Backend backend);

/// Why key cannot be a value of the picker's key column on backend, as a phrase ("is not a whole
/// number ..."), or empty text when it can. HOSxP's school and class ids are int columns, which
/// the server compares with text by the text's leading number ("1abc" and "1.0" would select
/// school 1), so their keys must be digits; JHCIS's codes are text and compared as text.
QString pickerKeyProblem(SchoolPicker picker, Backend backend, const QString &key);

/// The SQL of a picker's list, in the query service's quoting (double-quoted literals).
/// parentKey is the key of the picker above (the village for JHCIS schools, the school for HOSxP
/// classes), escaped by escape and written in double quotes; without it HOSxP lists every class
/// and JHCIS every school. JHCIS lists every class whatever the school.
QString pickerListSql(SchoolPicker picker, Backend backend, const std::optional<QString> &parentKey,
    const std::function<QString(const QString &)> &escape);

/// The picker's list through the query service (OpenQueryData) on module's main connection, the
/// key escaped by that connection. Throws AppError.
Db::ResultSet loadPickerList(
    THOSxPDM &module, SchoolPicker picker, Backend backend, const std::optional<QString> &parentKey = {});

} // namespace DataSets
