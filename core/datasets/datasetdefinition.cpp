// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetdefinition.h"

#include "core/backendtraits.h"
#include "core/datasets/catalogue.h"
#include "core/error.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace DataSets {

// Looks the maker up in the catalogue and calls it anew each time, so every caller gets its own
// copy to change. An id without an entry has already thrown in catalogueEntry().
DataSetDefinition definition(DataSetId id, Backend backend)
{
    const CatalogueEntry &entry = catalogueEntry(id);
    DataSetDefinition (*const make)(Backend) = entry.on(backend).definition;
    // A null pointer marks a data set this back end lacks; calling it would be undefined
    // behaviour.
    if (!make)
        throw AppError(
            QCoreApplication::translate("DataSetQuery", "The data set %1 is not available").arg(entry.commandLineName));
    return make(backend);
}

// Groups the result by back end, with catalogue order inside each group. A pair without a maker is
// skipped here, where definition() would throw.
QList<DataSetDefinition> allDataSets()
{
    QList<DataSetDefinition> all;
    for (const Backend backend : allBackends()) {
        for (const CatalogueEntry &entry : catalogue()) {
            if (entry.on(backend).definition)
                all.append(entry.on(backend).definition(backend));
        }
    }
    return all;
}

// Needs definition.backend set beforehand, since it picks the queries. Roles already present are
// replaced; the others stay.
void addPickerQueries(DataSetDefinition &definition)
{
    const Backend backend = definition.backend;
    QMap<QueryRole, QString> &queries = definition.queries;
    switch (backend) {
    case Backend::Hosxp:
        queries.insert(QueryRole::Schools, sqlResource(backend, u"picker_schools"_s));
        queries.insert(QueryRole::Classes, sqlResource(backend, u"picker_classes"_s));
        queries.insert(QueryRole::ClassesOfSchool, sqlResource(backend, u"picker_classes_of_school"_s));
        break;
    case Backend::Jhcis:
        queries.insert(QueryRole::Villages, sqlResource(backend, u"picker_villages"_s));
        queries.insert(QueryRole::Schools, sqlResource(backend, u"picker_schools"_s));
        queries.insert(QueryRole::SchoolsOfVillage, sqlResource(backend, u"picker_schools_of_village"_s));
        queries.insert(QueryRole::Classes, sqlResource(backend, u"picker_classes"_s));
        break;
    }
    // A whole list takes nothing; a narrowed one the key of the picker above.
    for (const QueryRole role : {QueryRole::Villages, QueryRole::Schools, QueryRole::Classes}) {
        // The empty list matters: for a role without an entry querySql() falls back on the data
        // set's own filters, which these files have no placeholders for.
        if (queries.contains(role))
            definition.queryInputs.insert(role, {});
    }
    if (queries.contains(QueryRole::SchoolsOfVillage))
        definition.queryInputs.insert(QueryRole::SchoolsOfVillage, {QueryInput::Village});
    if (queries.contains(QueryRole::ClassesOfSchool))
        definition.queryInputs.insert(QueryRole::ClassesOfSchool, {QueryInput::School});
}

QString sqlResource(Backend backend, const QString &name)
{
    // Nothing is put between the parts, so sqlFolder must end with its own slash.
    return backendTraits(backend).sqlFolder + name + u".sql"_s;
}

// The match is exact and case-sensitive: "person" gives DataSetId::Person, "Person" gives nullopt.
std::optional<DataSetId> dataSetFromCommandLineName(const QString &name)
{
    for (const CatalogueEntry &entry : catalogue()) {
        if (entry.commandLineName == name)
            return entry.id;
    }
    return std::nullopt;
}

QString commandLineName(DataSetId id)
{
    return catalogueEntry(id).commandLineName;
}

} // namespace DataSets
