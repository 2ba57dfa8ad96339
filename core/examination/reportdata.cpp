// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/examination/reportdata.h"

#include "core/error.h"

#include <QDir>
#include <QFile>

#include <kainjow/mustache.hpp>

using namespace Qt::StringLiterals;
namespace mstch = kainjow::mustache;

namespace Examination {

namespace {

// Turns a query result into HTML. Each row becomes a mustache object keyed by column name, and
// these objects, together with the context's dates and texts, form the data the template is
// rendered over. Text goes from QString to UTF-8 on its way into mustache and back again on its
// way out. The template is checked after parsing and again after rendering, and either failure
// ends in an AppError.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

mstch::data rowData(const Db::ResultSet &rows, qsizetype row)
{
    mstch::data item {mstch::data::type::object};
    const QList<Db::Column> &columns = rows.columns();
    // A column named twice (the JHCIS referral's school_name) keeps its first value.
    for (int column = columns.size() - 1; column >= 0; --column) {
        // Setting a name again overwrites its value, so with the columns walked from last to first
        // the leftmost of two equal names is written last and stays.
        const std::string name = utf8(columns[column].name);
        if (rows.isNull(row, column)) {
            item.set(name, std::string());
            continue;
        }
        const Db::FieldType type = columns[column].type;
        if (type == Db::FieldType::Date || type == Db::FieldType::DateTime) {
            const QVariant value = rows.value(row, column);
            // The time of day is dropped here. A zero date decodes as invalid, and both texts then
            // come out empty.
            const QDate date = type == Db::FieldType::Date ? value.toDate() : value.toDateTime().date();
            item.set(name, utf8(thaiShortDate(date)));
            item.set(name + "_long", utf8(thaiLongDate(date)));
        } else {
            item.set(name, utf8(rows.text(row, column)));
        }
    }
    // Set after the columns, so the row's number and flag win over a column that happens to be
    // named no or last.
    item.set("no", std::to_string(row + 1));
    item.set("last", mstch::data {row + 1 == rows.rowCount() ? mstch::data::type::bool_true : mstch::data::type::bool_false});
    return item;
}

} // namespace

QString thaiShortDate(QDate date)
{
    if (!date.isValid())
        return {};
    // The Buddhist year runs 543 ahead: 5 March 2010 gives 05/03/2553.
    return u"%1/%2/%3"_s.arg(date.day(), 2, 10, QChar(u'0')).arg(date.month(), 2, 10, QChar(u'0')).arg(date.year() + 543);
}

QString thaiLongDate(QDate date)
{
    static const QStringList Months {u"มกราคม"_s,  u"กุมภาพันธ์"_s, u"มีนาคม"_s,   u"เมษายน"_s,
                                     u"พฤษภาคม"_s, u"มิถุนายน"_s,  u"กรกฎาคม"_s,  u"สิงหาคม"_s,
                                     u"กันยายน"_s,  u"ตุลาคม"_s,    u"พฤศจิกายน"_s, u"ธันวาคม"_s};
    if (!date.isValid())
        return {};
    // Months count from 1 and the list from 0. An invalid date has month 0 and would index -1,
    // hence the check above.
    return u"%1 %2 %3"_s.arg(date.day()).arg(Months[date.month() - 1]).arg(date.year() + 543);
}

QString readReportTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"Cannot load the report template %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got and does not signal a failure, so only the error state
    // reveals a template cut short.
    if (file.error() != QFileDevice::NoError)
        throw AppError(u"Cannot read the report template %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
    return QString::fromUtf8(bytes);
}

QString renderReport(const QString &templateText, const QString &templateFile, const Db::ResultSet &rows,
                     const ReportContext &context)
{
    mstch::mustache engine {utf8(templateText)};
    if (!engine.is_valid())
        throw AppError(u"The report template %1 cannot be used: %2"_s.arg(
            QDir::toNativeSeparators(templateFile), QString::fromStdString(engine.error_message())));

    mstch::data data {mstch::data::type::object};
    mstch::list list;
    list.reserve(std::size_t(rows.rowCount()));
    for (qsizetype row = 0; row < rows.rowCount(); ++row)
        list.push_back(rowData(rows, row));
    // Left unset without rows, so that a {{#first}} section is skipped.
    if (!list.empty())
        data.set("first", list.front());
    data.set("rows", mstch::data {list});
    data.set("count", std::to_string(rows.rowCount()));
    data.set("date_from", utf8(thaiShortDate(context.from)));
    data.set("date_to", utf8(thaiShortDate(context.to)));
    data.set("printed", utf8(thaiShortDate(context.printed)));
    data.set("village", utf8(context.village));
    data.set("school", utf8(context.school));
    data.set("class", utf8(context.schoolClass));
    const std::string html = engine.render(data);
    // Rendering can record an error of its own, which would otherwise pass as finished HTML.
    if (!engine.is_valid())
        throw AppError(u"The report template %1 cannot be used: %2"_s.arg(
            QDir::toNativeSeparators(templateFile), QString::fromStdString(engine.error_message())));
    return QString::fromStdString(html);
}

} // namespace Examination
