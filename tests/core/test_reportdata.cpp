// SPDX-License-Identifier: GPL-3.0-or-later
// Report data: how the print query's rows reach a report template (mustache), and templates that
// cannot be used.
#include "core/error.h"
#include "core/reports/reportdata.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Db::FieldType;

namespace {

// Rows with a text, a date and a number column; cells as the server sends them, nullptr for NULL.
Db::ResultSet rowsOf(const QList<QList<const char *>> &cells)
{
    // Cells go in row by row in this column order, so an inner list needs three entries. An empty
    // list gives a result with columns and no rows.
    Db::ResultSet::Builder builder({{.name = u"fullname"_s}, {.name = u"vstdate"_s, .type = FieldType::Date},
                                       {.name = u"age_y"_s, .type = FieldType::Integer}},
        Db::TextEncoding::Utf8);
    for (const QList<const char *> &row : cells) {
        for (const char *cell : row) {
            // A null pointer becomes NULL, while "" would stay an empty text. The length comes
            // from strlen, so a cell ends at its first NUL byte.
            if (cell)
                builder.addCell(cell, std::strlen(cell));
            else
                builder.addNull();
        }
    }
    return builder.finish();
}

// Fixed dates keep the expected texts constant. The templates print them in the Buddhist era, 543
// years ahead, so 2026 comes out as 2569.
const Reports::ReportContext Context {.village = u"บ้านหนองแวง"_s,
    .school = u"โรงเรียนบ้านหนองแวง"_s,
    .schoolClass = u"ชั้น 4"_s,
    .from = QDate(2026, 1, 1),
    .to = QDate(2026, 3, 31),
    .printed = QDate(2026, 4, 2)};

} // namespace

// Qt Test runs a slot once for each row its _data partner adds. The rendering cases compare whole
// output; the two "IsNamed" cases expect an AppError whose message holds the path.
class TestReportData : public QObject
{
    Q_OBJECT

private slots:
    void render_data();
    void render();
    void thaiDates_data();
    void thaiDates();
    void templateThatCannotBeParsedIsNamed();
    void missingTemplateIsNamed();
};

void TestReportData::render_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QList<QList<const char *>>>("cells");
    QTest::addColumn<QString>("expected");

    // The second row has NULL for date and age, so a template run over both rows shows the filled
    // and the empty form side by side.
    const QList<QList<const char *>> two {{"ด.ช.สมชาย ใจดี", "2010-03-05", "9"}, {"ด.ญ.สมหญิง", nullptr, nullptr}};
    QTest::newRow("rows numbered from 1, NULL empty")
        << u"{{#rows}}[{{no}}|{{fullname}}|{{age_y}}|{{vstdate}}]{{/rows}}"_s << two
        << u"[1|ด.ช.สมชาย ใจดี|9|05/03/2553][2|ด.ญ.สมหญิง||]"_s;
    // The rows have no vstdate_long column: the long form is derived from the date column vstdate.
    // A NULL date leaves both forms empty, hence the bare " = ;" for the second row.
    QTest::newRow("date in both forms") << u"{{#rows}}{{vstdate}} = {{vstdate_long}};{{/rows}}"_s << two
                                        << u"05/03/2553 = 5 มีนาคม 2553; = ;"_s;
    QTest::newRow("first row and count") << u"{{#first}}{{fullname}}{{/first}} ({{count}})"_s << two
                                         << u"ด.ช.สมชาย ใจดี (2)"_s;
    // {{^first}} is mustache's inverted section, printed only when there is no first row. The
    // names inside it then come from Context, and count is 0.
    QTest::newRow("no first without rows, the pickers' texts instead")
        << u"{{#first}}{{fullname}}{{/first}}{{^first}}{{school}} {{class}} {{village}}{{/first}} ({{count}})"_s
        << QList<QList<const char *>> {} << u"โรงเรียนบ้านหนองแวง ชั้น 4 บ้านหนองแวง (0)"_s;
    QTest::newRow("range and print date") << u"{{date_from}}-{{date_to}} {{printed}}"_s << QList<QList<const char *>> {}
                                          << u"01/01/2569-31/03/2569 02/04/2569"_s;
    QTest::newRow("markup in a value is printed literally")
        << u"{{#rows}}<td>{{fullname}}</td>{{/rows}}"_s << QList<QList<const char *>> {{"A<b>&\"C'", nullptr, nullptr}}
        << u"<td>A&lt;b&gt;&amp;&quot;C&apos;</td>"_s;
    // The comma stands in an inverted section, so rows 1 and 2 print it and the marked row 3 does
    // not.
    QTest::newRow("last row marked") << u"{{#rows}}{{no}}{{^last}},{{/last}}{{/rows}}"_s
                                     << QList<QList<const char *>> {{"a", nullptr, nullptr}, {"b", nullptr, nullptr},
                                            {"c", nullptr, nullptr}}
                                     << u"1,2,3"_s;
    // What fits a line or two; cut before a combining mark, never inside a character.
    static const QByteArray longName = u"กิ"_s.repeated(100).toUtf8();
    // 59 pairs of consonant and vowel mark are 118 characters, 119 with the ellipsis; one
    // character more would be a consonant parted from its mark. The table keeps only the pointer
    // from constData(), so longName is static to be still there when render() runs.
    QTest::newRow("a long value is cut") << u"{{#rows}}{{fullname}}{{/rows}}"_s
                                         << QList<QList<const char *>> {{longName.constData(), nullptr, nullptr}}
                                         << QString(u"กิ"_s.repeated(59) + u"…"_s);
    QTest::newRow("a field the rows lack is empty")
        << u"{{#rows}}[{{va_rph}}{{with_glass_r}}]{{/rows}}"_s << two << u"[][]"_s;
}

void TestReportData::render()
{
    QFETCH(QString, templateText);
    QFETCH(QList<QList<const char *>>, cells);
    QTEST(Reports::renderReport(templateText, u"test.rtm"_s, rowsOf(cells), Context), "expected");
}

void TestReportData::thaiDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("longText");
    // 2010 + 543 = 2553. The short form pads day and month to two digits, the long form writes the
    // day as a plain 5.
    QTest::newRow("March") << QDate(2010, 3, 5) << u"05/03/2553"_s << u"5 มีนาคม 2553"_s;
    QTest::newRow("January") << QDate(2026, 1, 31) << u"31/01/2569"_s << u"31 มกราคม 2569"_s;
    QTest::newRow("December") << QDate(1999, 12, 1) << u"01/12/2542"_s << u"1 ธันวาคม 2542"_s;
    // An invalid QDate gives empty texts, not an error.
    QTest::newRow("none") << QDate() << QString() << QString();
}

void TestReportData::thaiDates()
{
    QFETCH(QDate, date);
    QTEST(Reports::thaiShortDate(date), "shortText");
    QTEST(Reports::thaiLongDate(date), "longText");
}

void TestReportData::templateThatCannotBeParsedIsNamed()
{
    // In turn: a section left open, a section closed under another name, and a tag without its
    // closing braces.
    for (const QString &text : {u"{{#rows}}{{no}}"_s, u"{{#rows}}{{/first}}"_s, u"{{no"_s}) {
        try {
            Reports::renderReport(text, u"/opt/ocumara/Report/Sightara_03.rtm"_s, rowsOf({}), Context);
            // Reached only if renderReport() returns; the AppError it should throw jumps past this
            // line.
            QFAIL(qPrintable(u"rendered: "_s + text));
        } catch (const AppError &error) {
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(u"/opt/ocumara/Report/Sightara_03.rtm"_s)),
                qPrintable(error.message()));
        }
    }
}

void TestReportData::missingTemplateIsNamed()
{
    QTemporaryDir folder;
    // The folder is new and empty, so the file cannot exist. The message is searched for the path
    // with native separators, which on Windows differ from the ones Qt uses.
    const QString path = folder.filePath(u"Sightara_01.rtm"_s);
    try {
        Reports::readReportTemplate(path);
        QFAIL("read a missing file");
    } catch (const AppError &error) {
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestReportData)
#include "test_reportdata.moc"
