// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/delivery/monthdelivery.h"

#include "core/error.h"

using namespace Qt::StringLiterals;

namespace Delivery {

const QList<DataSets::DataSetId> &deliveredDataSets()
{
    using enum DataSets::DataSetId;
    static const QList<DataSets::DataSetId> Delivered {Person, ScreenEye, ScreenVa, Pcu};
    return Delivered;
}

Period previousMonth(const QDate &today)
{
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

QString examinationFolder(const QString &, const QString &, const QString &, const QString &, const QString &)
{
    throw AppError(u"not built yet"_s);
}

Plan planDelivery(Backend, const QDate &, const QDate &, Db::Connection &, WorkToken *)
{
    throw AppError(u"not built yet"_s);
}

qint64 Result::stoppingRows() const
{
    qint64 rows = 0;
    for (const ItemCheck &check : checks)
        rows += check.summary.stoppingRows;
    return rows;
}

qint64 Result::warnings() const
{
    qint64 warnings = 0;
    for (const ItemCheck &check : checks)
        warnings += check.summary.warnings;
    return warnings;
}

Result runDelivery(const Plan &, const QString &, Db::Connection &, const RunOptions &)
{
    throw AppError(u"not built yet"_s);
}

} // namespace Delivery
