// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/delivery/monthsummary.h"

#include "core/error.h"

using namespace Qt::StringLiterals;

namespace Delivery {

struct SummaryBuilder::State
{
};

QString SummaryTable::rowLabel(qsizetype) const
{
    throw AppError(u"not built yet"_s);
}

QString SummaryTable::valueText(qsizetype, int) const
{
    throw AppError(u"not built yet"_s);
}

QList<int> SummaryTable::chartedColumns() const
{
    throw AppError(u"not built yet"_s);
}

AgeBand ageBand(const QDate &, const QDate &)
{
    throw AppError(u"not built yet"_s);
}

Grade gradeOfCodes(QByteArrayView, QByteArrayView)
{
    throw AppError(u"not built yet"_s);
}

SummaryBuilder::SummaryBuilder(Backend, const QDate &, const QDate &)
    : d {std::make_unique<State>()}
{
}

SummaryBuilder::~SummaryBuilder() = default;

void SummaryBuilder::begin(DataSets::DataSetId, const Db::RowSource &, const QString &, const QString &)
{
    throw AppError(u"not built yet"_s);
}

void SummaryBuilder::row(const Db::RowSource &)
{
    throw AppError(u"not built yet"_s);
}

void SummaryBuilder::setUnitCode(const QString &)
{
    throw AppError(u"not built yet"_s);
}

MonthSummary SummaryBuilder::finish()
{
    throw AppError(u"not built yet"_s);
}

void writeSummaryWorkbook(const MonthSummary &, const QString &, Export::WorkbookFormat)
{
    throw AppError(u"not built yet"_s);
}

QString summaryWorkbookName(const MonthSummary &)
{
    throw AppError(u"not built yet"_s);
}

QString backendName(Backend backend)
{
    return backend == Backend::Hosxp ? u"HOSxP"_s : u"JHCIS"_s;
}

} // namespace Delivery
