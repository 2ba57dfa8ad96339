// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/reportdata.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <kainjow/mustache.hpp>

using namespace Qt::StringLiterals;
namespace mstch = kainjow::mustache;

namespace Reports {

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A value a row prints is written between these noncharacters (which no text of the program's
// holds), with its row number, so that the rendered HTML tells which rows printed something and
// where: OPEN digits SEPARATOR text CLOSE. They are taken out again before the HTML is used.
constexpr char16_t MarkOpen = 0xFDD0;
constexpr char16_t MarkSeparator = 0xFDD1;
constexpr char16_t MarkClose = 0xFDD2;
const std::string Open = QString(QChar(MarkOpen)).toStdString();
const std::string Separator = QString(QChar(MarkSeparator)).toStdString();
const std::string Close = QString(QChar(MarkClose)).toStdString();

QString withoutMarks(QString text)
{
    for (const char16_t mark : {MarkOpen, MarkSeparator, MarkClose})
        text.remove(QChar(mark));
    return text;
}

// At most MaxValueChars characters, cut before a combining mark or the second half of a
// surrogate pair so that no character is split.
QString capped(QString text)
{
    if (text.size() <= MaxValueChars)
        return text;
    qsizetype cut = MaxValueChars - 1;
    while (cut > 0 && (text.at(cut).isLowSurrogate() || text.at(cut).isMark()))
        --cut;
    text.truncate(cut);
    text.append(QChar(0x2026));
    return text;
}

std::string cellText(const QString &text, qsizetype markRow)
{
    // A value never carries marks of its own, whether this row's are added or not.
    const QString value = capped(withoutMarks(text));
    if (markRow < 0 || value.isEmpty())
        return utf8(value);
    return Open + std::to_string(markRow) + Separator + utf8(value) + Close;
}

// One row's data; with markRow >= 0 every non-empty value carries the marks of that row (an empty
// value stays empty, so a section over it stays false).
mstch::data rowData(const Db::ResultSet &rows, qsizetype row, qsizetype markRow = -1)
{
    mstch::data item {mstch::data::type::object};
    const QList<Db::Column> &columns = rows.columns();
    // A column named twice (the JHCIS referral's school_name) keeps its first value.
    for (int column = columns.size() - 1; column >= 0; --column) {
        const std::string name = utf8(columns[column].name);
        if (rows.isNull(row, column)) {
            item.set(name, std::string());
            continue;
        }
        const Db::FieldType type = columns[column].type;
        if (type == Db::FieldType::Date || type == Db::FieldType::DateTime) {
            const QVariant value = rows.value(row, column);
            const QDate date = type == Db::FieldType::Date ? value.toDate() : value.toDateTime().date();
            item.set(name, cellText(thaiShortDate(date), markRow));
            item.set(name + "_long", cellText(thaiLongDate(date), markRow));
        } else {
            item.set(name, cellText(rows.text(row, column), markRow));
        }
    }
    item.set("no", cellText(QString::number(row + 1), markRow));
    item.set("last",
        mstch::data {row + 1 == rows.rowCount() ? mstch::data::type::bool_true : mstch::data::type::bool_false});
    return item;
}

// The data every template sees beside the rows.
void setContext(mstch::data &data, const Db::ResultSet &rows, const ReportContext &context)
{
    if (rows.rowCount() > 0)
        data.set("first", rowData(rows, 0));
    data.set("count", std::to_string(rows.rowCount()));
    data.set("date_from", utf8(thaiShortDate(context.from)));
    data.set("date_to", utf8(thaiShortDate(context.to)));
    data.set("printed", utf8(thaiShortDate(context.printed)));
    data.set("village", utf8(context.village));
    data.set("school", utf8(context.school));
    data.set("class", utf8(context.schoolClass));
}

QString cannotUse(const QString &templateFile, const std::string &fault)
{
    return QCoreApplication::translate("ReportTemplate", "The report template %1 cannot be used: %2")
        .arg(QDir::toNativeSeparators(templateFile), QString::fromStdString(fault));
}

bool startsWithAt(const std::string &text, std::size_t at, std::string_view what)
{
    return text.compare(at, what.size(), what) == 0;
}

bool startsWithNoCase(const std::string &text, std::size_t at, std::string_view what)
{
    if (at + what.size() > text.size())
        return false;
    for (std::size_t i = 0; i < what.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != what[i])
            return false;
    }
    return true;
}

// Takes the marks out of a page's HTML. Marks in the page's text (outside tags, comments, the
// head, style sheets and scripts) count: printed[i - first] tells whether row i printed there, and
// with anchors each such value is wrapped in its row's anchor.
class MarkResolver
{
public:
    MarkResolver(const std::string &html, qsizetype first, std::vector<bool> &printed, bool anchors)
        : m_html {html}
        , m_first {first}
        , m_printed {printed}
        , m_anchors {anchors}
    {
    }

    std::string resolve()
    {
        m_out.reserve(m_html.size());
        while (m_at < m_html.size()) {
            if (startsWithAt(m_html, m_at, Open)) {
                takeOpenMark();
            } else if (startsWithAt(m_html, m_at, Close)) {
                if (m_anchorOpen)
                    m_out += "</a>";
                m_anchorOpen = false;
                m_at += Close.size();
            } else {
                copyCharacter();
            }
        }
        return std::move(m_out);
    }

private:
    enum class Where { Text, Tag, Comment };

    // A mark that opens a row's value: the row it names, up to the separator.
    void takeOpenMark()
    {
        const std::size_t digits = m_at + Open.size();
        const std::size_t separator = m_html.find(Separator, digits);
        qsizetype row = -1;
        if (separator != std::string::npos)
            row = qsizetype(std::strtoll(m_html.c_str() + digits, nullptr, 10));
        m_at = separator == std::string::npos ? m_html.size() : separator + Separator.size();
        if (m_where != Where::Text || m_hidden != 0 || row < m_first || row >= m_first + qsizetype(m_printed.size()))
            return;
        m_printed[std::size_t(row - m_first)] = true;
        if (m_anchors) {
            m_out += "<a name=\"";
            m_out += utf8(ReportTemplate::rowAnchor(row));
            m_out += "\">";
            m_anchorOpen = true;
        }
    }

    // One character of the page, noting where it stands: text, a tag or a comment.
    void copyCharacter()
    {
        const char c = m_html[m_at];
        switch (m_where) {
        case Where::Text:
            if (startsWithAt(m_html, m_at, "<!--"))
                m_where = Where::Comment;
            else
                noteTagStart();
            break;
        case Where::Tag:
            if (m_quote) {
                if (c == m_quote)
                    m_quote = 0;
            } else if (c == '"' || c == '\'') {
                m_quote = c;
            } else if (c == '>') {
                m_where = Where::Text;
            }
            break;
        case Where::Comment:
            if (startsWithAt(m_html, m_at, "-->")) {
                m_out += "-->";
                m_at += 3;
                m_where = Where::Text;
                return;
            }
            break;
        }
        m_out += c;
        ++m_at;
    }

    // A "<" in the text that starts a tag; a "<" before anything else is text, as an HTML reader
    // takes it.
    void noteTagStart()
    {
        const std::string &html = m_html;
        const std::size_t at = m_at;
        if (html[at] != '<' || at + 1 >= html.size()
            || !(std::isalpha(static_cast<unsigned char>(html[at + 1])) || html[at + 1] == '/' || html[at + 1] == '!'
                || html[at + 1] == '?'))
            return;
        m_where = Where::Tag;
        const bool closing = html[at + 1] == '/';
        const std::size_t name = at + (closing ? 2 : 1);
        for (const std::string_view element : {"head", "style", "script", "title"}) {
            const std::size_t end = name + element.size();
            if (startsWithNoCase(html, name, element)
                && (end >= html.size() || !std::isalnum(static_cast<unsigned char>(html[end])))) {
                m_hidden = closing ? qMax(0, m_hidden - 1) : m_hidden + 1;
                break;
            }
        }
    }

    const std::string &m_html;
    qsizetype m_first;
    std::vector<bool> &m_printed;
    bool m_anchors;
    std::string m_out;
    std::size_t m_at = 0;
    Where m_where = Where::Text;
    char m_quote = 0;
    // Inside <head>, <style>, <script> or <title>: text that is not printed on the page.
    int m_hidden = 0;
    bool m_anchorOpen = false;
};

std::string resolveMarks(const std::string &html, qsizetype first, std::vector<bool> &printed, bool anchors)
{
    return MarkResolver(html, first, printed, anchors).resolve();
}

} // namespace

QString thaiShortDate(QDate date)
{
    if (!date.isValid())
        return {};
    return u"%1/%2/%3"_s.arg(date.day(), 2, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.year() + 543);
}

QString thaiLongDate(QDate date)
{
    static const QStringList Months {u"มกราคม"_s, u"กุมภาพันธ์"_s, u"มีนาคม"_s, u"เมษายน"_s, u"พฤษภาคม"_s, u"มิถุนายน"_s,
        u"กรกฎาคม"_s, u"สิงหาคม"_s, u"กันยายน"_s, u"ตุลาคม"_s, u"พฤศจิกายน"_s, u"ธันวาคม"_s};
    if (!date.isValid())
        return {};
    return u"%1 %2 %3"_s.arg(date.day()).arg(Months[date.month() - 1]).arg(date.year() + 543);
}

QString readReportTemplate(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Checked before opening: opening a pipe waits for a writer, and a device has no end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw AppError(QCoreApplication::translate(
            "ReportTemplate", "Cannot load the report template %1: it is not a regular file")
                           .arg(shown));
    if (info.exists() && info.size() > MaxTemplateBytes)
        throw AppError(
            QCoreApplication::translate("ReportTemplate", "Cannot load the report template %1: it is larger than %2 KB")
                .arg(shown)
                .arg(MaxTemplateBytes / 1024));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QCoreApplication::translate("ReportTemplate", "Cannot load the report template %1: %2")
                           .arg(shown, file.errorString()));
    // Read no more than the bound allows, should the file have changed since it was looked at.
    const QByteArray bytes = file.read(MaxTemplateBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw AppError(QCoreApplication::translate("ReportTemplate", "Cannot read the report template %1: %2")
                           .arg(shown, file.errorString()));
    if (bytes.size() > MaxTemplateBytes)
        throw AppError(
            QCoreApplication::translate("ReportTemplate", "Cannot load the report template %1: it is larger than %2 KB")
                .arg(shown)
                .arg(MaxTemplateBytes / 1024));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw AppError(
            QCoreApplication::translate("ReportTemplate", "Cannot load the report template %1: it is not UTF-8 text")
                .arg(shown));
    if (text.trimmed().isEmpty())
        throw AppError(QCoreApplication::translate("ReportTemplate", "Cannot load the report template %1: it is empty")
                           .arg(shown));
    return text;
}

QString renderReport(
    const QString &templateText, const QString &templateFile, const Db::ResultSet &rows, const ReportContext &context)
{
    mstch::mustache engine {utf8(templateText)};
    if (!engine.is_valid())
        throw AppError(cannotUse(templateFile, engine.error_message()));

    mstch::data data {mstch::data::type::object};
    mstch::list list;
    list.reserve(std::size_t(rows.rowCount()));
    for (qsizetype row = 0; row < rows.rowCount(); ++row)
        list.push_back(rowData(rows, row));
    data.set("rows", mstch::data {list});
    setContext(data, rows, context);
    const std::string html = engine.render(data);
    if (!engine.is_valid())
        throw AppError(cannotUse(templateFile, engine.error_message()));
    return QString::fromStdString(html);
}

struct ReportTemplate::Engine
{
    mstch::mustache mustache;
};

ReportTemplate::ReportTemplate(const QString &templateText, const QString &templateFile)
    : m_engine {std::make_unique<Engine>(Engine {mstch::mustache {utf8(withoutMarks(templateText))}})}
    , m_file {templateFile}
{
    if (!m_engine->mustache.is_valid())
        throw AppError(cannotUse(m_file, m_engine->mustache.error_message()));
}

ReportTemplate::~ReportTemplate() = default;

QString ReportTemplate::rowAnchor(qsizetype row)
{
    return u"ocumara-row-%1"_s.arg(row);
}

QString ReportTemplate::render(
    const Db::ResultSet &rows, qsizetype first, qsizetype count, const ReportContext &context, bool anchors) const
{
    first = qBound<qsizetype>(0, first, rows.rowCount());
    count = qBound<qsizetype>(0, count, rows.rowCount() - first);
    mstch::data data {mstch::data::type::object};
    mstch::list list;
    list.reserve(std::size_t(count));
    for (qsizetype row = first; row < first + count; ++row)
        list.push_back(rowData(rows, row, row));
    data.set("rows", mstch::data {list});
    setContext(data, rows, context);
    const std::string marked = m_engine->mustache.render(data);
    if (!m_engine->mustache.is_valid())
        throw AppError(cannotUse(m_file, m_engine->mustache.error_message()));
    std::vector<bool> printed(std::size_t(count), false);
    const std::string html = resolveMarks(marked, first, printed, anchors);
    const auto missing = std::find(printed.begin(), printed.end(), false);
    if (missing != printed.end()) {
        const qsizetype row = first + qsizetype(missing - printed.begin());
        throw AppError(QCoreApplication::translate("ReportTemplate",
            "The report template %1 does not print the rows it is given: nothing of row %2 of %3 is on the page")
                           .arg(QDir::toNativeSeparators(m_file))
                           .arg(row + 1)
                           .arg(rows.rowCount()));
    }
    return QString::fromStdString(html);
}

} // namespace Reports
