// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasetdefinition.h"

#include "error.h"

using namespace Qt::StringLiterals;

namespace DataSets {

DataSetDefinition school(Backend)
{
    throw AppError(u"The data set school is not available yet"_s);
}

} // namespace DataSets
