// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/reportquery.h"

#include "core/backendtraits.h"
#include "core/error.h"

using namespace Qt::StringLiterals;

namespace Reports {

// Ties each printed report to its menu entry, template and named query, then builds and runs that
// query. Control runs from runPrintQuery through printSql, which gets the query's role from
// printQuery and the statement from DataSets. The report table is built on first use and shared
// afterwards, so references into it stay valid between calls.
const QList<ReportInfo> &reports()
{
    // The referral caption carries zero-width spaces to guide line breaking.
    static const QList<ReportInfo> All {
        {Report::ParentLetter, u"N1"_s, u"&พิมพ์แบบฟอร์มจดหมายแจ้งผู้ปกครอง"_s, u"Report/Sightara_01.rtm"_s, true},
        {Report::Referral, u"N2"_s,
            u"&พิมพ์\u200Bฟอร์ม\u200Bส่งต่อ\u200Bเด็ก\u200Bนักเรียน\u200Bที่\u200Bได้รับ\u200Bการ\u200Bตรวจ\u200Bคัดกรอง\u200B"
            u"สายตา\u200Bแล้ว\u200Bพบ\u200Bว่า ผิดปกติ\u200Bเพื่อ\u200Bพบ\u200Bแพทย์\u200Bผู้เชี่ยวชาญ\u200B"_s,
            u"Report/Sightara_02.rtm"_s, true},
        {Report::AbnormalList, u"N4"_s, u"&พิมพ์แบบรายงานผลนักเรียนที่พบสายตาผิดปกติ ทั้งหมด"_s, u"Report/Sightara_03.rtm"_s,
            false},
    };
    return All;
}

const ReportInfo &reportInfo(Report report)
{
    for (const ReportInfo &info : reports()) {
        if (info.report == report)
            return info;
    }
    // Reaching this point is undefined behaviour, so a new Report value needs its entry in
    // reports() too.
    Q_UNREACHABLE();
}

QString visitKeyColumn(Backend backend)
{
    return backendTraits(backend).visitKeyColumn;
}

DataSets::QueryRole printQuery(Report report)
{
    switch (report) {
    case Report::ParentLetter:
        return DataSets::QueryRole::ParentLetter;
    case Report::Referral:
        return DataSets::QueryRole::Referral;
    // Leaves the switch for the final return, which also serves a value that has no case.
    case Report::AbnormalList:
        break;
    }
    return DataSets::QueryRole::AbnormalList;
}

QString printSql(Report report, Backend backend, const DataSets::Filters &filters, const QString &visitKey,
    Db::Connection &connection)
{
    // Works on a copy: visitKey replaces whatever visit the caller's filters held, and the other
    // filters pass through unchanged.
    DataSets::Filters chosen = filters;
    chosen.visit = visitKey;
    return DataSets::querySql(
        DataSets::definition(DataSets::DataSetId::Pcu, backend), printQuery(report), chosen, connection);
}

Db::ResultSet runPrintQuery(Report report, Backend backend, const DataSets::Filters &filters, const QString &visitKey,
    Db::Connection &connection)
{
    // The statement is built inside the callable, so every run of it escapes the keys afresh on
    // connection.
    return connection.readAgainIfLost(
        [&] { return connection.query(printSql(report, backend, filters, visitKey, connection)); });
}

} // namespace Reports
