// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/datacheck.h"
#include "core/db/resultset.h"
#include "core/text/tis620.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A held result of text columns, each cell given as UTF-8 text ("<null>" for NULL), in TIS-620 as
// the back ends send it.
Db::ResultSet textRows(
    const QStringList &names, const QList<QStringList> &cells, const QHash<QString, Db::FieldType> &types = {})
{
    // A column that types does not mention is Text. The builder gets the cells one after another
    // with no mark between rows, so a row has to hold exactly one cell per name, in the order of
    // names.
    QList<Db::Column> columns;
    for (const QString &name : names)
        columns.append({.name = name, .type = types.value(name, Db::FieldType::Text)});
    Db::ResultSet::Builder builder(columns, Db::TextEncoding::Tis620);
    for (const QStringList &row : cells) {
        for (const QString &cell : row) {
            // The marker keeps NULL apart from an empty cell, which goes in as zero bytes. The
            // rules tell them apart: a NULL date is reported as missing, an empty text date as
            // unreadable.
            if (cell == u"<null>"_s) {
                builder.addNull();
            } else {
                const QByteArray bytes = Text::toCp874(cell);
                builder.addCell(bytes.constData(), std::size_t(bytes.size()));
            }
        }
    }
    return builder.finish();
}

// Each finding as "row column rule-key value".
QStringList describe(const QList<Check::Finding> &findings)
{
    QStringList lines;
    // The last three values are filled in by one arg() call, so a "%1" inside a cell's value is
    // not replaced in turn. Rows count from 1, and an empty value leaves the line ending in a
    // blank, as the expected lists show.
    for (const Check::Finding &f : findings)
        lines.append(u"%1 %2 %3 %4"_s.arg(f.row).arg(f.column, Check::ruleKey(f.rule), f.value));
    return lines;
}

} // namespace

// Works up from rules on a single id, date or code to checkRows over results built in memory, so
// no database is needed. Where a rule depends on the current day, 28 February 2026 is passed in,
// which keeps the outcome independent of the clock. Findings are compared as ordered lists, so a
// change in the order of the checks fails just as a changed rule does.
class TestDataCheck : public QObject
{
    Q_OBJECT

private slots:
    void nationalId_data();
    void nationalId();
    void birthDate_data();
    void birthDate();
    void visitDate_data();
    void visitDate();
    void duplicateIds();
    void ruleKeysAreDistinct();
    void personRows_data();
    void personRows();
    void screeningDatesAndStreamingOrder();
    void worksheetBirthDatesInBuddhistEra();
    void valuesTheExportChanges_data();
    void valuesTheExportChanges();
    void vaReadings_data();
    void vaReadings();
    void vaCodes_data();
    void vaCodes();
};

void TestDataCheck::nationalId_data()
{
    QTest::addColumn<QString>("cid");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("checkDigitValid");

    // The first twelve digits are weighted 13 down to 2 and summed, and the check digit is (11 -
    // sum % 11) % 10. Here the sum is 144, which leaves 1, and 11 - 1 = 10 gives the final 0.
    QTest::newRow("valid") << u"1101700203450"_s << QString() << true;
    // The sum is 110, which leaves 0 after division by 11, so 11 - 0 = 11 has to be cut to 1.
    // Without the last modulo 10 neither this id nor the one above would have a one-digit answer.
    QTest::newRow("valid check digit 1") << u"3100100123451"_s << QString() << true;
    QTest::newRow("valid, sum giving 0 after modulo 10") << u"1234567890121"_s << QString() << true;
    QTest::newRow("wrong last digit") << u"1101700203451"_s << u"cid-check-digit"_s << false;
    // Thirteen digits, so the length rule passes, but the sum of 0 asks for check digit 1 and the
    // id ends in 0.
    QTest::newRow("all zero") << u"0000000000000"_s << u"cid-check-digit"_s << false;
    QTest::newRow("twelve digits") << u"110170020345"_s << u"cid-not-13-digits"_s << false;
    QTest::newRow("fourteen digits") << u"11017002034500"_s << u"cid-not-13-digits"_s << false;
    QTest::newRow("dashes") << u"1-1017-00203-45-0"_s << u"cid-not-13-digits"_s << false;
    // Thirteen characters are not enough, they have to be digits. The Thai digits below show that
    // ASCII digits are meant: QChar::isDigit() would accept those as well.
    QTest::newRow("letter") << u"110170020345O"_s << u"cid-not-13-digits"_s << false;
    QTest::newRow("Thai digits") << u"๑๑๐๑๗๐๐๒๐๓๔๕๐"_s << u"cid-not-13-digits"_s << false;
    QTest::newRow("empty") << QString() << u"cid-empty"_s << false;
    // Blanks count as an empty id, not as one of the wrong length.
    QTest::newRow("blanks") << u"   "_s << u"cid-empty"_s << false;
}

void TestDataCheck::nationalId()
{
    QFETCH(QString, cid);
    QFETCH(QString, problem);
    QFETCH(bool, checkDigitValid);
    const std::optional<Check::Rule> found = Check::nationalIdProblem(cid);
    // No problem is written as an empty string, so one text column covers both outcomes.
    QCOMPARE(found ? Check::ruleKey(*found) : QString(), problem);
    // Asked for the malformed ids as well, so the function has to answer false for short, long or
    // empty input by itself and may not rely on nationalIdProblem() having run first.
    QCOMPARE(Check::nationalIdCheckDigitValid(cid), checkDigitValid);
}

void TestDataCheck::birthDate_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("problem");

    // Has to be the same day as the one birthDate() passes to the rule, since the rows lie a day
    // either side of its limits.
    const QDate today(2026, 2, 28);
    QTest::newRow("today") << today << QString();
    QTest::newRow("tomorrow") << today.addDays(1) << u"birthdate-future"_s;
    QTest::newRow("next year") << QDate(2027, 1, 1) << u"birthdate-future"_s;
    // Both limits are inclusive: today and the day exactly 120 years earlier pass, and one day
    // beyond either is a finding.
    QTest::newRow("exactly 120 years back") << QDate(1906, 2, 28) << QString();
    QTest::newRow("120 years and a day back") << QDate(1906, 2, 27) << u"birthdate-too-old"_s;
    // 2569 is 2026 in the Buddhist era. Taken for a Christian year it lies 543 years ahead, so the
    // future rule also catches a date read in the wrong era.
    QTest::newRow("Buddhist-era year read as Christian") << QDate(2569, 1, 1) << u"birthdate-future"_s;
    // An invalid date gets no finding from this rule; checkRows reports a date it cannot read
    // under a rule of its own, as personRows shows.
    QTest::newRow("invalid (the export decides)") << QDate() << QString();
}

void TestDataCheck::birthDate()
{
    QFETCH(QDate, birth);
    QFETCH(QString, problem);
    const std::optional<Check::Rule> found = Check::birthDateProblem(birth, QDate(2026, 2, 28));
    QCOMPARE(found ? Check::ruleKey(*found) : QString(), problem);
}

void TestDataCheck::visitDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("future");
    QTest::newRow("yesterday") << QDate(2026, 2, 27) << false;
    QTest::newRow("today") << QDate(2026, 2, 28) << false;
    QTest::newRow("tomorrow") << QDate(2026, 3, 1) << true;
    // A missing date is not in the future. Answering true here would turn an empty visit date into
    // a finding.
    QTest::newRow("missing") << QDate() << false;
}

void TestDataCheck::visitDate()
{
    QFETCH(QDate, date);
    QFETCH(bool, future);
    QCOMPARE(Check::dateInFuture(date, QDate(2026, 2, 28)), future);
}

void TestDataCheck::duplicateIds()
{
    QCOMPARE(Check::packNationalId(u"1101700203450"), std::optional<std::uint64_t>(1101700203450ULL));
    // Packing asks for thirteen digits but not for a correct check digit, so ids that fail that
    // rule can still be compared for duplicates.
    QCOMPARE(Check::packNationalId(u"9999999999999"), std::optional<std::uint64_t>(9999999999999ULL));
    // Zero is a proper packed value, which is why failure is reported by an empty optional and not
    // by 0.
    QCOMPARE(Check::packNationalId(u"0000000000000"), std::optional<std::uint64_t>(0));
    QVERIFY(!Check::packNationalId(u"110170020345"));
    QVERIFY(!Check::packNationalId(u"11017002034x0"));

    // Enough ids to make the table grow several times; every second one is offered again.
    Check::IdSet set;
    // Zero has to be stored like any other id: a table that marked its free slots with 0 alone
    // would get one of these two calls wrong.
    QVERIFY(set.insert(0));
    QVERIFY(!set.insert(0));
    for (std::uint64_t i = 1; i <= 50000; ++i)
        QVERIFY(set.insert(1100000000000ULL + i * 7919));
    for (std::uint64_t i = 1; i <= 50000; i += 2)
        QVERIFY(!set.insert(1100000000000ULL + i * 7919));
    QVERIFY(set.insert(9999999999999ULL));
    // 0, the 50000 generated ids and 9999999999999 make 50002; the 25000 ids offered again add
    // nothing.
    QCOMPARE(set.size(), 50002);
}

void TestDataCheck::ruleKeysAreDistinct()
{
    QSet<QString> keys, texts;
    int stopping = 0;
    // Relies on VisitDateFuture being the last rule and on the values running from 0 without gaps.
    // A rule added after it would not be visited here, so the bound has to move with it.
    for (int i = 0; i <= int(Check::Rule::VisitDateFuture); ++i) {
        const auto rule = Check::Rule(i);
        keys.insert(Check::ruleKey(rule));
        texts.insert(Check::ruleText(rule));
        // Adds 1 for a rule that stops the export and 0 for one that warns. The three counted are
        // the unfit unit code, the separator in a value and the unreadable birth date, the same
        // ones personRows meets in its text export.
        stopping += Check::stopsExport(rule);
    }
    QCOMPARE(keys.size(), int(Check::Rule::VisitDateFuture) + 1);
    QCOMPARE(texts.size(), keys.size());
    QCOMPARE(stopping, 3);
}

void TestDataCheck::personRows_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<qint64>("stoppingRows");

    // Rows are counted here, not findings: row 2 has two that stop the export but counts once, and
    // row 3 has warnings alone, which leaves rows 1, 2, 4 and 5. Within a row the stopping
    // findings come first, so row 5 gives its unreadable date before its empty cid.
    QTest::newRow("text export") << true
                                 << QStringList {u"1 hospcode unit-code-unfit 07/477"_s,
                                        u"2 fname separator-in-value สม|ชาย"_s, u"2 birthdate birthdate-unreadable "_s,
                                        u"3 cid cid-check-digit 1101700203451"_s, u"3 lname name-empty "_s,
                                        u"3 birthdate birthdate-future 01/01/2027"_s,
                                        u"4 address separator-in-value 1\r\n2"_s,
                                        u"4 cid cid-duplicate 1101700203450"_s,
                                        u"4 birthdate birthdate-too-old 01/01/1900"_s,
                                        u"5 birthdate birthdate-unreadable 31/02/2000"_s, u"5 cid cid-empty "_s}
                                 << qint64(4);
    // Of the eleven findings above, the five that stop the text export fall away and the same six
    // warnings remain, in the same order.
    QTest::newRow("workbook: warnings only")
        << false
        << QStringList {u"3 cid cid-check-digit 1101700203451"_s, u"3 lname name-empty "_s,
               u"3 birthdate birthdate-future 01/01/2027"_s, u"4 cid cid-duplicate 1101700203450"_s,
               u"4 birthdate birthdate-too-old 01/01/1900"_s, u"5 cid cid-empty "_s}
        << qint64(0);
}

void TestDataCheck::personRows()
{
    QFETCH(bool, text);
    QFETCH(QStringList, findings);
    QFETCH(qint64, stoppingRows);

    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Person, Backend::Hosxp);
    QStringList names;
    // The names follow the field order of the first text export and the row lambda below fills its
    // cells by position, so a field added to or moved in the definition needs the same change
    // there.
    for (const DataSets::Field &field : definition.textExports.front().fields)
        names.append(field.column);
    names.append(u"hospcode"_s);
    // cid pname fname lname sex birthdate village_moo address address_id hospmain hospsub nationality his hospcode
    const auto row = [](const QString &cid, const QString &fname, const QString &lname, const QString &birth,
                         const QString &address, const QString &unit) {
        return QStringList {cid, u"นาย"_s, fname, lname, u"1"_s, birth, u"1"_s, address, u"1"_s, u"07477"_s, u"07477"_s,
            u"99"_s, u"1"_s, unit};
    };
    // Row 4 repeats the cid of row 1. The rows are read once from front to back, so the finding
    // falls on the later row and the first holder of the id gets none.
    const Db::ResultSet result = textRows(names,
        {row(u"1101700203450"_s, u"สมชาย"_s, u"ใจดี"_s, u"15/06/1980"_s, u"12"_s, u"07/477"_s),
            row(u"3100100123451"_s, u"สม|ชาย"_s, u"ใจดี"_s, u""_s, u"12"_s, u"07477"_s),
            row(u"1101700203451"_s, u"สมหญิง"_s, u""_s, u"01/01/2027"_s, u"12"_s, u"07477"_s),
            row(u"1101700203450"_s, u"สมศรี"_s, u"ใจดี"_s, u"01/01/1900"_s, u"1\r\n2"_s, u"07477"_s),
            row(u""_s, u"สมปอง"_s, u"ใจดี"_s, u"31/02/2000"_s, u"12"_s, u"07477"_s)});

    // The text pointer picks the rules: with it set, the rows are checked for the text file as
    // well; with null, they are checked for the workbook and nothing stops the export.
    const Check::Scope scope {.definition = &definition,
        .text = text ? &definition.textExports.front() : nullptr,
        .today = QDate(2026, 2, 28)};
    QList<Check::Finding> found;
    Db::ResultSet::Reader rows = result.reader();
    // Findings go out through the callback as they are met, and the returned summary holds just
    // the counts. The test collects them to compare both: warnings counts findings, while
    // stoppingRows counts rows.
    const Check::Summary summary = Check::checkRows(rows, scope, [&](const Check::Finding &f) { found.append(f); });
    QCOMPARE(describe(found), findings);
    QCOMPARE(summary.rows, 5);
    QCOMPARE(summary.stoppingRows, stoppingRows);
    QCOMPARE(summary.warnings,
        qint64(std::count_if(found.cbegin(), found.cend(), [](const Check::Finding &f) { return !f.stops(); })));
    // Every finding names the row's person.
    QCOMPARE(found.front().name, text ? u"สมชาย ใจดี"_s : u"สมหญิง"_s);
    // The last finding belongs to row 5, whose empty cid is passed on as it is.
    QCOMPARE(found.back().cid, QString());
}

void TestDataCheck::screeningDatesAndStreamingOrder()
{
    // A screening lists a person once per visit: the same cid twice is no finding there.
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::ScreenEye, Backend::Jhcis);
    QStringList names;
    for (const DataSets::Field &field : definition.textExports.front().fields)
        names.append(field.column);
    // Typed as Date, these columns hold year-month-day text, whereas the birth dates in personRows
    // are plain text written day/month/year.
    const QHash<QString, Db::FieldType> types
        = {{u"birthday"_s, Db::FieldType::Date}, {u"screen_date"_s, Db::FieldType::Date}};
    QList<QStringList> cells;
    // The first row is screened on the very day taken as today and gets no finding. The second
    // lies ahead in both dates. The third has neither: its NULL birth date is reported, its NULL
    // screening date is not.
    for (const auto &[birthday, screened] : {std::pair {u"2010-05-01"_s, u"2026-02-28"_s},
             std::pair {u"2027-05-01"_s, u"2026-03-01"_s}, std::pair {u"<null>"_s, u"<null>"_s}}) {
        QStringList row;
        for (const QString &name : names) {
            if (name == u"cid"_s)
                row.append(u"1101700203450"_s);
            else if (name == u"birthday"_s)
                row.append(birthday);
            else if (name == u"screen_date"_s)
                row.append(screened);
            else if (name == u"hospcode"_s)
                row.append(u"07477"_s);
            else
                row.append(u"x"_s);
        }
        cells.append(row);
    }
    const Db::ResultSet result = textRows(names, cells, types);
    QList<Check::Finding> found;
    Db::ResultSet::Reader rows = result.reader();
    const Check::Summary summary = Check::checkRows(rows,
        {.definition = &definition, .text = &definition.textExports.front(), .today = QDate(2026, 2, 28)},
        [&](const Check::Finding &f) { found.append(f); });
    // A NULL birth date is written as the writers' day zero: a warning.
    QCOMPARE(describe(found),
        (QStringList {u"2 birthday birthdate-future 2027-05-01"_s, u"2 screen_date visit-date-future 2026-03-01"_s,
            u"3 birthday birthdate-missing "_s}));
    // The text export is being checked here, yet nothing stops it: dates that are ahead or missing
    // are warnings.
    QCOMPARE(summary.stoppingRows, 0);
    QCOMPARE(summary.warnings, 3);
}

void TestDataCheck::worksheetBirthDatesInBuddhistEra()
{
    // The class worksheet shows birth dates as dd/mm/<Buddhist year>: 2553 is 2010, no future date.
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::School, Backend::Hosxp);
    QStringList names;
    // The names come from the grid's columns rather than from a text export, matching the null
    // text pointer passed below.
    for (const DataSets::Column &column : definition.columns)
        names.append(column.column);
    QList<QStringList> cells;
    // With 543 taken off, 2553 is 2010, 01/03/2569 is the day after today, and 2443 is 1900, more
    // than 120 years back. 2012 is already a Christian year and is left as it is. The four ids
    // differ and have correct check digits, so the id rules add no findings of their own.
    for (const auto &[cid, birth] :
        {std::pair {u"1101700203409"_s, u"05/03/2553"_s}, std::pair {u"1101700203417"_s, u"01/03/2569"_s},
            std::pair {u"1101700203425"_s, u"01/01/2443"_s}, std::pair {u"1101700203433"_s, u"15/06/2012"_s}}) {
        QStringList row;
        for (const QString &name : names)
            row.append(name == u"birth"_s ? birth : name == u"cid"_s ? cid : u"x"_s);
        cells.append(row);
    }
    const Db::ResultSet result = textRows(names, cells);
    QList<Check::Finding> found;
    Db::ResultSet::Reader rows = result.reader();
    Check::checkRows(rows, {.definition = &definition, .text = nullptr, .today = QDate(2026, 2, 28)},
        [&](const Check::Finding &f) { found.append(f); });
    QCOMPARE(describe(found),
        (QStringList {u"2 birth birthdate-future 01/03/2569"_s, u"3 birth birthdate-too-old 01/01/2443"_s}));
}

void TestDataCheck::valuesTheExportChanges_data()
{
    // One JHCIS person row whose fname (raw TIS-620 bytes) and birth date vary; the findings it
    // gets for the text file and for the workbook.
    QTest::addColumn<QByteArray>("fname");
    QTest::addColumn<QString>("birth"); ///< "<null>" for NULL
    QTest::addColumn<QStringList>("textFindings");
    QTest::addColumn<QStringList>("workbookFindings");

    const QByteArray thai = Text::toCp874(u"สมชาย");
    QTest::newRow("sound") << thai << u"1980-03-05"_s << QStringList() << QStringList();
    // 0xDB-0xDE and 0xFC-0xFF are in neither TIS-620 nor code page 874; 0x81 is not in code page 874.
    for (const char byte : {'\xDB', '\xFC', '\xFF', '\x81'}) {
        // The finding carries the decoded text, in which the undefined byte shows as U+FFFD
        // between the two sound parts.
        const QString finding = u"1 fname value-not-tis620 สม\uFFFDชาย"_s;
        // Where char is signed, '\xDB' would reach %02X as a negative int and print as FFFFFFDB;
        // going through unsigned char keeps the tag at two digits.
        QTest::addRow("undefined byte %02X", static_cast<unsigned char>(byte))
            << Text::toCp874(u"สม") + byte + Text::toCp874(u"ชาย") << u"1980-03-05"_s << QStringList {finding}
            << QStringList {finding};
    }
    QTest::newRow("euro sign is code page 874")
        << QByteArray("\x80") << u"1980-03-05"_s << QStringList() << QStringList();
    // An Excel cell holds 32767 characters. Byte 0xA1 is a single Thai character in this encoding,
    // so the byte count equals the character count and one byte more is just over the limit. The
    // text file has no such limit, so only the workbook column expects a finding.
    const QByteArray longest(32767, '\xA1');
    const QByteArray tooLong = longest + '\xA1';
    QTest::newRow("as long as a cell holds") << longest << u"1980-03-05"_s << QStringList() << QStringList();
    QTest::newRow("longer than a cell holds")
        << tooLong << u"1980-03-05"_s << QStringList()
        << QStringList {u"1 fname value-cut-in-workbook "_s + Text::fromTis620(tooLong)};
    QTest::newRow("NULL birth date") << thai << u"<null>"_s << QStringList {u"1 birthdate birthdate-missing "_s}
                                     << QStringList {u"1 birthdate birthdate-missing "_s};
    // A zero date counts as missing, like NULL, and not as unreadable, so it does not stop the
    // text export. The finding keeps the zeros as its value, where NULL leaves the value empty.
    QTest::newRow("zero birth date") << thai << u"0000-00-00"_s
                                     << QStringList {u"1 birthdate birthdate-missing 0000-00-00"_s}
                                     << QStringList {u"1 birthdate birthdate-missing 0000-00-00"_s};
}

void TestDataCheck::valuesTheExportChanges()
{
    QFETCH(QByteArray, fname);
    QFETCH(QString, birth);
    QFETCH(QStringList, textFindings);
    QFETCH(QStringList, workbookFindings);

    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Person, Backend::Jhcis);
    QStringList names;
    for (const DataSets::Field &field : definition.textExports.front().fields)
        names.append(field.column);
    // One result serves both passes, so it needs the text export's fields, the grid's columns and
    // the unit code. A name is added once even if several of them use it, and grid columns without
    // a name are skipped.
    for (const DataSets::Column &column : definition.columns) {
        if (!column.column.isEmpty() && !names.contains(column.column))
            names.append(column.column);
    }
    if (!names.contains(definition.unitCodeColumn))
        names.append(definition.unitCodeColumn);
    QList<Db::Column> columns;
    for (const QString &name : names)
        columns.append({.name = name, .type = name == u"birthdate"_s ? Db::FieldType::Date : Db::FieldType::Text});
    // Built here and not through textRows(), which converts from text: a byte such as 0xDB stands
    // for no character, so it has to go in raw.
    Db::ResultSet::Builder builder(columns, Db::TextEncoding::Tis620);
    for (const QString &name : names) {
        // The columns not named here get an ordinary Thai word, so no rule about empty names or
        // undefined bytes fires for them and the findings come from the two cells that vary.
        QByteArray cell = name == u"cid"_s      ? QByteArray("1101700203450")
            : name == u"fname"_s                ? fname
            : name == u"birthdate"_s            ? birth.toLatin1()
            : name == definition.unitCodeColumn ? QByteArray("03779")
                                                : Text::toCp874(u"ใจดี");
        if (cell == "<null>")
            builder.addNull();
        else
            builder.addCell(cell.constData(), std::size_t(cell.size()));
    }
    const Db::ResultSet result = builder.finish();

    for (const bool text : {true, false}) {
        const Check::Scope scope {.definition = &definition,
            .text = text ? &definition.textExports.front() : nullptr,
            .today = QDate(2026, 2, 28)};
        QList<Check::Finding> found;
        // A fresh reader is taken for each pass, so the workbook check starts again from the first
        // row.
        Db::ResultSet::Reader rows = result.reader();
        const Check::Summary summary = Check::checkRows(rows, scope, [&](const Check::Finding &f) { found.append(f); });
        QCOMPARE(describe(found), text ? textFindings : workbookFindings);
        QCOMPARE(summary.stoppingRows, 0); // each a warning: the export's own behaviour stays
    }
}

void TestDataCheck::vaReadings_data()
{
    // One pupil examination row whose right eye's code (as the query worked it out) and reading
    // vary; the other eyes read 6/6, code 14. The findings it gets for the examination file.
    QTest::addColumn<QString>("code"); ///< "<null>" for NULL
    QTest::addColumn<QString>("reading"); ///< "<null>" for NULL
    QTest::addColumn<QStringList>("findings");

    QTest::newRow("known reading") << u"14"_s << u"6/6"_s << QStringList();
    // 18 and 1 are the ends of the range of codes that vaCodes tests one by one.
    QTest::newRow("the highest code") << u"18"_s << u"4/60"_s << QStringList();
    QTest::newRow("the lowest code") << u"1"_s << u"20/200"_s << QStringList();
    QTest::newRow("no reading") << u"<null>"_s << u"<null>"_s << QStringList();
    QTest::newRow("empty reading") << u"<null>"_s << QString() << QStringList();
    // A reading of blanks counts as none, so a missing code is no loss. A reading that merely
    // starts with a blank, further down, is still a reading and is reported with the blank kept.
    QTest::newRow("blank reading") << u"<null>"_s << u"  "_s << QStringList();
    QTest::newRow("empty code of an empty reading") << QString() << QString() << QStringList();
    const QString unknown = u"1 va_r va-reading-unknown "_s;
    QTest::newRow("a reading the table lacks") << u"<null>"_s << u"20/25"_s << QStringList {unknown + u"20/25"_s};
    QTest::newRow("a unit's own spelling") << u"<null>"_s << u"20/20-1"_s << QStringList {unknown + u"20/20-1"_s};
    QTest::newRow("Thai digits") << u"<null>"_s << u"๖/๖"_s << QStringList {unknown + u"๖/๖"_s};
    QTest::newRow("with a blank, as the server left it")
        << u"<null>"_s << u" 6/9"_s << QStringList {unknown + u" 6/9"_s};
    QTest::newRow("empty code of a reading") << QString() << u"CF3"_s << QStringList {unknown + u"CF3"_s};
    // JHCIS's VA data set writes the reading itself where no pattern matches.
    QTest::newRow("the reading in place of a code") << u"20/25"_s << u"20/25"_s << QStringList {unknown + u"20/25"_s};
    // A code outside 1 to 18 is treated like a missing one, and the finding shows the reading. In
    // the next row there is no reading to show, so the code itself, 0, becomes the value.
    QTest::newRow("a code beyond the table") << u"19"_s << u"6/6"_s << QStringList {unknown + u"6/6"_s};
    QTest::newRow("a code of zero") << u"0"_s << u"<null>"_s << QStringList {unknown + u"0"_s};
}

void TestDataCheck::vaReadings()
{
    QFETCH(QString, code);
    QFETCH(QString, reading);
    QFETCH(QStringList, findings);

    // The same findings are expected from both back ends, whose definitions may name or order
    // their fields differently; the row is therefore built from each definition.
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Pcu, backend);
        const DataSets::TextExport &text = definition.textExports.front();
        QStringList names;
        QStringList cells;
        for (const DataSets::Field &field : text.fields) {
            names.append(field.column);
            // The order of the conditions matters: va_r has a reading column too, so it has to be
            // matched before the general case, or the code under test would be replaced by 14.
            cells.append(field.column == u"va_r"_s     ? code
                    : !field.reading.isEmpty()         ? u"14"_s
                    : field.column == u"cid"_s         ? u"1101700203450"_s
                    : field.column == u"birthday"_s    ? u"2016-03-05"_s
                    : field.column == u"screen_date"_s ? u"2026-02-02"_s
                    : field.column == u"hospcode"_s    ? u"03779"_s
                                                       : u"ใจดี"_s);
            // A field with a reading takes two columns, the code and then the reading it was
            // worked out from. Name and cell are appended together so that the two lists stay in
            // step.
            if (!field.reading.isEmpty()) {
                names.append(field.reading);
                cells.append(field.column == u"va_r"_s ? reading : u"6/6"_s);
            }
        }
        const Db::ResultSet result = textRows(names, {cells});
        for (const bool file : {true, false}) {
            const Check::Scope scope {
                .definition = &definition, .text = file ? &text : nullptr, .today = QDate(2026, 2, 28)};
            QList<Check::Finding> found;
            Db::ResultSet::Reader rows = result.reader();
            const Check::Summary summary
                = Check::checkRows(rows, scope, [&](const Check::Finding &f) { found.append(f); });
            // The workbook holds the grid's readings, not the file's codes.
            QCOMPARE(describe(found), file ? findings : QStringList());
            QCOMPARE(summary.stoppingRows, 0); // a warning: the file is written as before
        }
    }
}

void TestDataCheck::vaCodes_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("code");
    // Codes are accepted in their shortest decimal form, so one and two digits both occur; the
    // rows after these show that "05" is refused although its number is in the range.
    for (int code = 1; code <= 18; ++code)
        QTest::addRow("%d", code) << QByteArray::number(code) << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("19") << QByteArray("19") << false;
    QTest::newRow("leading zero") << QByteArray("05") << false;
    QTest::newRow("blank after") << QByteArray("5 ") << false;
    QTest::newRow("sign") << QByteArray("+5") << false;
    // Refused by its length: a test of the last two digits alone would take it for 14.
    QTest::newRow("three digits") << QByteArray("114") << false;
    QTest::newRow("reading") << QByteArray("6/6") << false;
}

void TestDataCheck::vaCodes()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, code);
    QCOMPARE(Check::isVaCode(value), code);
}

QTEST_GUILESS_MAIN(TestDataCheck)
#include "test_datacheck.moc"
