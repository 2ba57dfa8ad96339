// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/examination/reportquery.h"

#include "core/datasets/sqltemplate.h"
#include "core/error.h"

using namespace Qt::StringLiterals;

namespace Examination {

// Describes the printed reports and builds the SQL behind each. Report and backend together pick
// an SQL resource and decide which named values go with it; DataSets::fillSql then puts those
// values into the text. Escaping and execution use the same connection, so keys are escaped by the
// connection that receives the statement. The list itself is built on the first call and shared by
// reference afterwards.
const QList<ReportInfo> &reports()
{
    // The referral caption carries zero-width spaces to guide line breaking.
    static const QList<ReportInfo> All {
        {Report::ParentLetter, u"N1"_s, u"&พิมพ์แบบฟอร์มจดหมายแจ้งผู้ปกครอง"_s, u"Report/Sightara_01.rtm"_s, true},
        {Report::Referral, u"N2"_s,
         u"&พิมพ์\u200Bฟอร์ม\u200Bส่งต่อ\u200Bเด็ก\u200Bนักเรียน\u200Bที่\u200Bได้รับ\u200Bการ\u200Bตรวจ\u200Bคัดกรอง\u200B"
         u"สายตา\u200Bแล้ว\u200Bพบ\u200Bว่า ผิดปกติ\u200Bเพื่อ\u200Bพบ\u200Bแพทย์\u200Bผู้เชี่ยวชาญ\u200B"_s,
         u"Report/Sightara_02.rtm"_s, true},
        {Report::AbnormalList, u"N4"_s, u"&พิมพ์แบบรายงานผลนักเรียนที่พบสายตาผิดปกติ ทั้งหมด"_s,
         u"Report/Sightara_03.rtm"_s, false},
    };
    return All;
}

const ReportInfo &reportInfo(Report report)
{
    for (const ReportInfo &info : reports()) {
        if (info.report == report)
            return info;
    }
    // Holds only while every Report value has an entry in reports(); an enumerator added without
    // one makes this call undefined behaviour.
    Q_UNREACHABLE();
}

QString visitKeyColumn(Backend backend)
{
    return backend == Backend::Hosxp ? u"vn"_s : u"visitno"_s;
}

namespace {

QString resourceOf(Report report, Backend backend)
{
    // HOSxP serves both reports of one visit from a single statement, while JHCIS has one for
    // each.
    if (backend == Backend::Hosxp)
        return report == Report::AbnormalList ? u":/sql/hosxp/report_abnormal.sql"_s : u":/sql/hosxp/report_visit.sql"_s;
    switch (report) {
    case Report::ParentLetter:
        return u":/sql/jhcis/report_letter.sql"_s;
    case Report::Referral:
        return u":/sql/jhcis/report_referral.sql"_s;
    case Report::AbnormalList:
        break;
    }
    return u":/sql/jhcis/report_abnormal.sql"_s;
}

} // namespace

QString printSql(Report report, Backend backend, const DataSets::Filters &filters, const QString &visitKey,
                 Db::Connection &connection)
{
    const QString sql = DataSets::loadSql(resourceOf(report, backend));
    QMap<QString, QVariant> values;
    if (report == Report::AbnormalList) {
        values.insert(u"date_from"_s, filters.from);
        values.insert(u"date_to"_s, filters.to);
        values.insert(u"school"_s, filters.school);
        values.insert(u"class"_s, filters.schoolClass);
        // The village goes in only for JHCIS; the other four values are given to both backends.
        if (backend == Backend::Jhcis)
            values.insert(u"village"_s, filters.village);
    } else if (backend == Backend::Hosxp) {
        // The visit number is text: compared as text it finds the visit by its key, and "0123"
        // is not taken for "123".
        values.insert(u"vn"_s, visitKey);
    } else {
        // The wrapper type travels inside the QVariant, which keeps this key distinguishable from
        // plain text such as vn above.
        values.insert(u"visitno"_s, QVariant::fromValue(DataSets::UnquotedDigits {visitKey}));
        values.insert(u"date_from"_s, filters.from);
        values.insert(u"date_to"_s, filters.to);
    }
    return DataSets::fillSql(sql, values, [&connection](const QString &text) { return connection.escape(text); });
}

Db::ResultSet runPrintQuery(Report report, Backend backend, const DataSets::Filters &filters,
                            const QString &visitKey, Db::Connection &connection)
{
    return connection.query(printSql(report, backend, filters, visitKey, connection));
}

} // namespace Examination
