// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/datasets/datasetdefinition.h"
#include "core/db/resultset.h"

#include <QString>

#include <optional>

class THOSxPDM;

namespace DataSets {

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

/// The query of a picker's list: the whole list, or narrowed by the key of the picker above
/// (Schools or SchoolsOfVillage, ...).
QueryRole pickerQuery(SchoolPicker picker, bool narrowed);

/// The picker's list from the definition's named query (addPickerQueries) on module's main
/// connection, filled by querySql. parentKey is the key of the picker above (the village for JHCIS
/// schools, the school for HOSxP classes), escaped by that connection; without it HOSxP lists every
/// class and JHCIS every school. A list that no key narrows (JHCIS classes, HOSxP schools) is the
/// whole list whatever the key. Throws AppError, also for a picker the back end does not have.
Db::ResultSet loadPickerList(THOSxPDM &module, const DataSetDefinition &definition, SchoolPicker picker,
    const std::optional<QString> &parentKey = {});

} // namespace DataSets
