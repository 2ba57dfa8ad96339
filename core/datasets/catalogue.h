// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/datasets/datasetdefinition.h"

#include <QList>
#include <QString>

namespace DataSets {

/// A data set on one back end: how its definition is made, and where and how that back end's group
/// on the SIGHTARA tab offers it.
struct CatalogueBackend
{
    /// Makes the definition; null where the back end does not have the data set.
    DataSetDefinition (*definition)(Backend backend) = nullptr;
    /// The section of the group's menu the command stands in; a new heading starts where it changes.
    QString menuHeading;
    /// The menu command that opens the data set's window.
    QString menuCaption;
};

/// One data set of the programme, named once: everything that lists the data sets (the definitions,
/// the command line and its usage text, the data check, the SIGHTARA menus and their keys, the
/// windows they open) reads this table.
struct CatalogueEntry
{
    DataSetId id = DataSetId::Person;
    /// The data set's name on the exporter's command line.
    QString commandLineName;
    /// The digit that opens it with Ctrl from anywhere in the main window (Qt::Key_1 ...), on the
    /// signed-in back end's group.
    Qt::Key menuKey = Qt::Key_unknown;
    /// Each person is listed at most once: a national ID met again is a finding of the data check.
    bool listsPersonOnce = false;
    /// Sent to the programme with each month's delivery.
    bool deliveredMonthly = false;
    /// The data set's short name in the month's delivery (its progress and its list of files).
    QString shortTitle;
    CatalogueBackend hosxp;
    CatalogueBackend jhcis;

    /// The entry's part for a back end.
    const CatalogueBackend &on(Backend backend) const;
};

/// Every data set, in menu order.
const QList<CatalogueEntry> &catalogue();

/// The catalogue's entry for a data set.
const CatalogueEntry &catalogueEntry(DataSetId id);

} // namespace DataSets
