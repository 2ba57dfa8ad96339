// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasetdefinition.h"

#include "error.h"

using namespace Qt::StringLiterals;

namespace DataSets {

DataSetDefinition screenEye(Backend)
{
    throw AppError(u"The data set screen-eye is not available yet"_s);
}

} // namespace DataSets
