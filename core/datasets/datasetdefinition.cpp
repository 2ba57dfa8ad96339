// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetdefinition.h"

#include "core/error.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace DataSets {

// One file per data set.
DataSetDefinition person(Backend backend);
DataSetDefinition screenEye(Backend backend);
DataSetDefinition screenVa(Backend backend);
DataSetDefinition school(Backend backend);
DataSetDefinition pcu(Backend backend);

DataSetDefinition definition(DataSetId id, Backend backend)
{
    switch (id) {
    case DataSetId::Person:
        return person(backend);
    case DataSetId::ScreenEye:
        return screenEye(backend);
    case DataSetId::ScreenVa:
        return screenVa(backend);
    case DataSetId::School:
        return school(backend);
    case DataSetId::Pcu:
        return pcu(backend);
    }
    throw AppError(
        QCoreApplication::translate("DataSetQuery", "The data set %1 is not available").arg(commandLineName(id)));
}

QList<DataSetDefinition> allDataSets()
{
    QList<DataSetDefinition> all;
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        for (const DataSetId id :
            {DataSetId::Person, DataSetId::ScreenEye, DataSetId::ScreenVa, DataSetId::School, DataSetId::Pcu})
            all.append(definition(id, backend));
    }
    return all;
}

void addPickerQueries(DataSetDefinition &definition)
{
    const Backend backend = definition.backend;
    QMap<QueryRole, QString> &queries = definition.queries;
    if (backend == Backend::Hosxp) {
        queries.insert(QueryRole::Schools, sqlResource(backend, u"picker_schools"_s));
        queries.insert(QueryRole::Classes, sqlResource(backend, u"picker_classes"_s));
        queries.insert(QueryRole::ClassesOfSchool, sqlResource(backend, u"picker_classes_of_school"_s));
    } else {
        queries.insert(QueryRole::Villages, sqlResource(backend, u"picker_villages"_s));
        queries.insert(QueryRole::Schools, sqlResource(backend, u"picker_schools"_s));
        queries.insert(QueryRole::SchoolsOfVillage, sqlResource(backend, u"picker_schools_of_village"_s));
        queries.insert(QueryRole::Classes, sqlResource(backend, u"picker_classes"_s));
    }
    // A whole list takes nothing; a narrowed one the key of the picker above.
    for (const QueryRole role : {QueryRole::Villages, QueryRole::Schools, QueryRole::Classes}) {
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
    return (backend == Backend::Hosxp ? u":/sql/hosxp/"_s : u":/sql/jhcis/"_s) + name + u".sql"_s;
}

std::optional<DataSetId> dataSetFromCommandLineName(const QString &name)
{
    for (const DataSetId id :
        {DataSetId::Person, DataSetId::ScreenEye, DataSetId::ScreenVa, DataSetId::School, DataSetId::Pcu}) {
        if (commandLineName(id) == name)
            return id;
    }
    return std::nullopt;
}

QString commandLineName(DataSetId id)
{
    switch (id) {
    case DataSetId::Person:
        return u"person"_s;
    case DataSetId::ScreenEye:
        return u"screen-eye"_s;
    case DataSetId::ScreenVa:
        return u"screen-va"_s;
    case DataSetId::School:
        return u"school"_s;
    case DataSetId::Pcu:
        return u"pcu"_s;
    }
    return {};
}

} // namespace DataSets
