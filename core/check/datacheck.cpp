// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/datacheck.h"

#include "core/datasets/rowsort.h"
#include "core/db/resultset.h"
#include "core/export/sightaratextwriter.h"
#include "core/export/workbookwriter.h"
#include "core/text/tis620.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace Check {

namespace {

// Tests the rows of a data set and reports values that would stop an export or that look wrong.
// checkRows finds the columns once, then takes each row through the checks; one local function
// completes a finding, counts it and passes it to the caller. The Rules table decides whether a
// finding stops the export or is a warning. The value checks need no row and can be used alone,
// while IdSet remembers packed IDs to find duplicates. Cheap tests on raw bytes come first, so
// text is decoded only when they cannot settle the matter.
struct RuleInfo
{
    Rule rule;
    const char16_t *key;
    const char16_t *text;
    bool stops;
};

constexpr RuleInfo Rules[] = {
    {Rule::UnitCodeUnfit, u"unit-code-unfit", u"รหัสหน่วยบริการใช้เป็นชื่อแฟ้มไม่ได้ (ส่งออกไม่ได้)", true},
    {Rule::SeparatorInValue, u"separator-in-value", u"ข้อมูลมีเครื่องหมาย \"|\" หรือการขึ้นบรรทัดใหม่ (ส่งออกไม่ได้)", true},
    {Rule::BirthDateUnreadable, u"birthdate-unreadable", u"วันเกิดว่างหรืออ่านเป็นวันที่ไม่ได้ (ส่งออกไม่ได้)", true},
    {Rule::CidEmpty, u"cid-empty", u"ไม่มีเลขประจำตัวประชาชน", false},
    {Rule::CidNot13Digits, u"cid-not-13-digits", u"เลขประจำตัวประชาชนไม่ใช่ตัวเลข 13 หลัก", false},
    {Rule::CidCheckDigit, u"cid-check-digit", u"เลขประจำตัวประชาชนหลักตรวจสอบไม่ถูกต้อง", false},
    {Rule::CidDuplicate, u"cid-duplicate", u"เลขประจำตัวประชาชนซ้ำกับแถวก่อนหน้า", false},
    {Rule::NameEmpty, u"name-empty", u"ไม่มีชื่อหรือนามสกุล", false},
    {Rule::BirthDateFuture, u"birthdate-future", u"วันเกิดเป็นวันในอนาคต", false},
    {Rule::BirthDateTooOld, u"birthdate-too-old", u"วันเกิดย้อนหลังเกิน 120 ปี", false},
    {Rule::VisitDateFuture, u"visit-date-future", u"วันตรวจหรือวันคัดกรองเป็นวันในอนาคต", false},
    {Rule::ValueNotTis620, u"value-not-tis620", u"ข้อมูลมีอักขระที่รหัส TIS-620 ไม่มี (แฟ้มส่งออกเขียนเป็น \"?\")", false},
    {Rule::ValueCutInWorkbook, u"value-cut-in-workbook", u"ข้อมูลยาวเกิน 32,767 ตัวอักษร (แฟ้ม Excel ตัดส่วนที่เกิน)", false},
    {Rule::BirthDateMissing, u"birthdate-missing", u"ไม่มีวันเกิด (แฟ้มส่งออกเขียนเป็น 1899-12-30)", false},
    {Rule::VaReadingUnknown, u"va-reading-unknown", u"ผลวัดสายตาไม่อยู่ในตารางรหัส VA (แฟ้มส่งออกไม่มีรหัส VA)", false},
};

const RuleInfo &infoOf(Rule rule)
{
    return *std::find_if(
        std::begin(Rules), std::end(Rules), [rule](const RuleInfo &info) { return info.rule == rule; });
}

// In order of preference: checkRows uses the first of these the rows have, but checks every visit
// column it finds.
const QStringList BirthColumns = {u"birthdate"_s, u"birthday"_s, u"birth"_s};
const QStringList VisitColumns = {u"screen_date"_s, u"va_date"_s};

// A national ID of 13 ASCII digits with a right check digit, read straight from the bytes the
// server sent (digits are the same bytes in every encoding the rows may come in). Most rows
// hold one, and need no decoding then.
std::optional<std::uint64_t> validIdBytes(QByteArrayView bytes)
{
    if (bytes.size() != 13)
        return std::nullopt;
    std::uint64_t value = 0;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        const char c = bytes[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
        // The first twelve digits weigh 13 down to 2; the thirteenth is the check digit and stays
        // out of the sum.
        if (i < 12)
            sum += (c - '0') * (13 - i);
    }
    // For 1234567890121 the sum is 352 and 352 % 11 is 0, so 11 % 10 gives 1, the last digit. The
    // outer % 10 turns the two-digit results 10 and 11 into 0 and 1.
    if ((11 - sum % 11) % 10 != bytes[12] - '0')
        return std::nullopt;
    return value;
}

// Whether the bytes surely hold more than blanks, without decoding them: an ASCII letter, digit
// or sign, or a Thai letter (TIS-620 0xA1-0xFB; in UTF-8 the lead bytes E0 B8 / E0 B9).
bool surelyNotBlank(QByteArrayView bytes, Db::TextEncoding encoding)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c > 0x20 && c < 0x7F)
            return true;
        if (encoding == Db::TextEncoding::Tis620 && c >= 0xA1 && c <= 0xFB)
            return true;
        // The test on i + 1 keeps a lead byte at the very end from reading past the value.
        if (encoding == Db::TextEncoding::Utf8 && c == 0xE0 && i + 1 < bytes.size()
            && (static_cast<unsigned char>(bytes[i + 1]) == 0xB8 || static_cast<unsigned char>(bytes[i + 1]) == 0xB9))
            return true;
    }
    // False means undecided, not blank: the caller then decodes the text and looks again.
    return false;
}

// Whether a workbook cell would show U+FFFD for a byte of a TIS-620 value. The test runs over
// a table of the 256 bytes, as the text writer's does.
const std::array<bool, 256> UndefinedInTis620 = [] {
    std::array<bool, 256> table {};
    for (int b = 0; b < 256; ++b)
        table[b] = Text::tis620Char(static_cast<unsigned char>(b)) == 0xFFFD;
    return table;
}();

bool undefinedInWorkbook(const Db::RowSource &rows, int column)
{
    if (rows.encoding() != Db::TextEncoding::Tis620)
        return rows.text(column).contains(QChar(0xFFFD));
    for (const char c : rows.raw(column)) {
        if (UndefinedInTis620[static_cast<unsigned char>(c)])
            return true;
    }
    return false;
}

// Whether the value is longer than a workbook cell holds. A character takes at least one byte
// in every encoding the rows come in, so a value of that many bytes or fewer needs no decoding.
bool cutInWorkbook(const Db::RowSource &rows, int column)
{
    return rows.raw(column).size() > Export::WorkbookWriter::MaxCellText
        && rows.text(column).size() > Export::WorkbookWriter::MaxCellText;
}

// A birth date the grid shows as text dd/mm/yyyy, read as the grid sorts it: the class worksheet
// gives Buddhist-era years ("05/03/2553" is 2010).
QDate shownBirthDate(const Db::RowSource &rows, int column)
{
    const int key = DataSets::dayMonthYearKey(rows.raw(column));
    // The key holds the date as decimal digits: 20100305 splits into 2010, 3 and 5. A negative key
    // gives an invalid date, which birthDateProblem lets pass.
    return key < 0 ? QDate() : QDate(key / 10000, key / 100 % 100, key % 100);
}

// Mixes the high bits into the low ones, since IdSet picks a slot from the low bits alone. The
// multiplication wraps around, which is well defined for unsigned values.
std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
}

} // namespace

QString ruleKey(Rule rule)
{
    return QString::fromUtf16(infoOf(rule).key);
}

QString ruleText(Rule rule)
{
    return QString::fromUtf16(infoOf(rule).text);
}

bool stopsExport(Rule rule)
{
    return infoOf(rule).stops;
}

bool nationalIdCheckDigitValid(QStringView cid)
{
    // Only ASCII digits pass, which the subtraction of '0' below relies on.
    if (cid.size() != 13 || !std::all_of(cid.begin(), cid.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (cid[i].unicode() - u'0') * (13 - i);
    // The same formula as in validIdBytes; the two must change together, or the result would
    // depend on which one saw the value.
    return (11 - sum % 11) % 10 == cid[12].unicode() - u'0';
}

std::optional<Rule> nationalIdProblem(QStringView cid)
{
    // The tests run from empty to malformed to wrong check digit, so a value gets one rule at
    // most. Trimming serves only the first test: an ID with a space before its 13 digits is
    // CidNot13Digits.
    if (cid.trimmed().isEmpty())
        return Rule::CidEmpty;
    if (!packNationalId(cid))
        return Rule::CidNot13Digits;
    if (!nationalIdCheckDigitValid(cid))
        return Rule::CidCheckDigit;
    return std::nullopt;
}

std::optional<Rule> birthDateProblem(const QDate &birth, const QDate &today)
{
    if (!birth.isValid())
        return std::nullopt;
    if (birth > today)
        return Rule::BirthDateFuture;
    // Someone born exactly OldestAgeYears before today still passes.
    if (birth < today.addYears(-OldestAgeYears))
        return Rule::BirthDateTooOld;
    return std::nullopt;
}

bool dateInFuture(const QDate &date, const QDate &today)
{
    return date.isValid() && date > today;
}

bool nameEmpty(QStringView name)
{
    return name.trimmed().isEmpty();
}

bool isVaCode(QByteArrayView value)
{
    if (value.isEmpty() || value.size() > 2
        || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int code = value.size() == 1 ? value[0] - '0' : (value[0] - '0') * 10 + (value[1] - '0');
    return value[0] != '0' && code >= 1 && code <= 18;
}

std::optional<std::uint64_t> packNationalId(QStringView cid)
{
    if (cid.size() != 13)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : cid) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Thirteen digits fit easily in 64 bits. Leading zeros vanish from the number, but the
        // fixed length keeps two different IDs from packing alike.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool IdSet::insert(std::uint64_t id)
{
    // Keeps the table at most half full, so the probing below always meets a free slot and ends.
    // It also makes the first slots when there are none.
    if ((m_size + 1) * 2 > static_cast<qsizetype>(m_slots.size()))
        grow();
    // Zero marks a free slot, so IDs are stored one higher; the ID 0 is kept as 1.
    const std::uint64_t stored = id + 1;
    const std::size_t mask = m_slots.size() - 1;
    // Starts at the mixed slot and steps onward, wrapping at the end, until it meets the same ID
    // or a free slot.
    for (std::size_t i = mix(id) & mask;; i = (i + 1) & mask) {
        if (m_slots[i] == stored)
            return false;
        if (m_slots[i] == 0) {
            m_slots[i] = stored;
            ++m_size;
            return true;
        }
    }
}

void IdSet::grow()
{
    std::vector<std::uint64_t> old = std::move(m_slots);
    // Sizes run 1024, 2048, 4096 and so on. They must stay powers of two, because size - 1 serves
    // as the bit mask.
    m_slots.assign(std::max<std::size_t>(1024, old.size() * 2), 0);
    const std::size_t mask = m_slots.size() - 1;
    for (const std::uint64_t stored : old) {
        if (stored == 0)
            continue;
        // Takes the 1 off again so that the ID hashes to the slot where insert will start looking
        // for it.
        std::size_t i = mix(stored - 1) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = stored;
    }
}

bool listsPersonOnce(DataSets::DataSetId id)
{
    return id == DataSets::DataSetId::Person || id == DataSets::DataSetId::School;
}

const DataSets::TextExport *textExportFor(const DataSets::DataSetDefinition &definition, const QString &format)
{
    // A format without a text export gives null. The pointer leads into definition and is good
    // only as long as that lives.
    for (const DataSets::TextExport &text : definition.textExports) {
        if (text.extension == u'.' + format)
            return &text;
    }
    return nullptr;
}

struct RowChecker::State
{
    struct TextField
    {
        int column;
        DataSets::FieldKind kind;
        int reading; ///< the reading a VA code was worked out from; -1 for other fields
    };
    Scope scope;
    QList<TextField> fields;
    QList<int> cells;
    int unitCode = -1;
    int cid = -1;
    int fname = -1;
    int lname = -1;
    int birth = -1;
    QList<int> visits;
    bool once = false;
    IdSet seen;
    Summary summary;
};

RowChecker::RowChecker(const Db::RowSource &rows, const Scope &scope)
    : d {std::make_unique<State>()}
{
    d->scope = scope;
    const DataSets::DataSetDefinition &definition = *scope.definition;
    if (scope.text) {
        for (const DataSets::Field &field : scope.text->fields) {
            d->fields.append({rows.requireColumn(field.column), field.kind,
                field.reading.isEmpty() ? -1 : rows.columnIndex(field.reading)});
        }
    }
    // The workbook holds the grid's columns, each value as it is.
    if (!scope.text) {
        for (const DataSets::Column &column : definition.columns) {
            if (!column.column.isEmpty() && rows.columnIndex(column.column) >= 0)
                d->cells.append(rows.columnIndex(column.column));
        }
    }
    d->unitCode = scope.text ? rows.requireColumn(definition.unitCodeColumn) : -1;
    d->cid = rows.columnIndex(u"cid"_s);
    d->fname = rows.columnIndex(u"fname"_s);
    d->lname = rows.columnIndex(u"lname"_s);
    for (const QString &name : BirthColumns) {
        if (d->birth < 0)
            d->birth = rows.columnIndex(name);
    }
    for (const QString &name : VisitColumns) {
        if (const int column = rows.columnIndex(name); column >= 0)
            d->visits.append(column);
    }
    d->once = listsPersonOnce(definition.id) && d->cid >= 0;
}

RowChecker::~RowChecker() = default;

const Summary &RowChecker::summary() const
{
    return d->summary;
}

bool RowChecker::check(const Db::RowSource &rows, const std::function<void(const Finding &)> &found)
{
    const Scope &scope = d->scope;
    const int unitCode = d->unitCode, cid = d->cid, fname = d->fname, lname = d->lname, birth = d->birth;
    Summary &summary = d->summary;
    const Db::TextEncoding encoding = rows.encoding();
    ++summary.rows;
    bool rowStops = false;
    // Who the row is about is decoded only for a row with a finding.
    Finding finding;
    bool named = false;
    const auto report = [&](int column, Rule rule, int valueColumn = -1) {
        if (!named) {
            finding.row = summary.rows;
            finding.cid = cid >= 0 ? rows.text(cid) : QString();
            finding.name
                = (fname >= 0 ? rows.text(fname) : QString()) + u' ' + (lname >= 0 ? rows.text(lname) : QString());
            finding.name = finding.name.trimmed();
            named = true;
        }
        finding.column = rows.columns()[column].name;
        finding.value = rows.text(valueColumn >= 0 ? valueColumn : column);
        finding.rule = rule;
        if (stopsExport(rule))
            rowStops = true;
        else
            ++summary.warnings;
        if (found)
            found(finding);
    };

    // What stops the text export, as the writer would stop on it.
    if (summary.rows == 1 && unitCode >= 0 && !Export::unitCodeFitsFileName(rows.text(unitCode)))
        report(unitCode, Rule::UnitCodeUnfit);
    std::optional<QDate> birthRead; // the birth date, when a field has read it already
    for (const State::TextField &field : std::as_const(d->fields)) {
        if (field.kind == DataSets::FieldKind::Text) {
            const Export::ValueBytes bytes = Export::scanValueBytes(rows, field.column);
            if (bytes.separator)
                report(field.column, Rule::SeparatorInValue);
            if (bytes.undefined)
                report(field.column, Rule::ValueNotTis620);
            // The file gets an empty code for a reading the query's table does not know, or
            // (JHCIS's VA data set) the reading itself where a code belongs.
            if (field.reading >= 0 && !isVaCode(rows.raw(field.column))) {
                const bool read = !rows.isNull(field.reading) && !rows.text(field.reading).trimmed().isEmpty();
                if (read || !rows.raw(field.column).isEmpty())
                    report(field.column, Rule::VaReadingUnknown, read ? field.reading : field.column);
            }
        } else if (field.kind == DataSets::FieldKind::DayMonthYearText) {
            const QDate date = Export::dayMonthYearDate(rows, field.column);
            if (field.column == birth)
                birthRead = date;
            if (!date.isValid())
                report(field.column, Rule::BirthDateUnreadable);
        }
    }

    // What the workbook would change.
    for (const int column : std::as_const(d->cells)) {
        if (rows.columns()[column].type != Db::FieldType::Text)
            continue;
        if (undefinedInWorkbook(rows, column))
            report(column, Rule::ValueNotTis620);
        if (cutInWorkbook(rows, column))
            report(column, Rule::ValueCutInWorkbook);
    }

    // What the programme would refuse or misread later.
    if (cid >= 0) {
        std::optional<std::uint64_t> id = validIdBytes(rows.raw(cid));
        if (!id) {
            const QString value = rows.text(cid);
            if (const std::optional<Rule> problem = nationalIdProblem(value))
                report(cid, *problem);
            id = packNationalId(value);
        }
        if (d->once && id && !d->seen.insert(*id))
            report(cid, Rule::CidDuplicate);
    }
    for (const int column : {fname, lname}) {
        if (column >= 0 && !surelyNotBlank(rows.raw(column), encoding) && nameEmpty(rows.text(column)))
            report(column, Rule::NameEmpty);
    }
    if (birth >= 0) {
        const bool stored = rows.columns()[birth].type != Db::FieldType::Text;
        const QDate date = birthRead ? *birthRead : !stored ? shownBirthDate(rows, birth) : rows.value(birth).toDate();
        if (const std::optional<Rule> problem = birthDateProblem(date, scope.today))
            report(birth, *problem);
        // A stored date the export cannot write (NULL, 0000-00-00) becomes the writers' day zero
        // without stopping it, where HOSxP's unreadable text stops it.
        else if (stored && !date.isValid())
            report(birth, Rule::BirthDateMissing);
    }
    for (const int column : std::as_const(d->visits)) {
        if (!rows.isNull(column) && dateInFuture(rows.value(column).toDate(), scope.today))
            report(column, Rule::VisitDateFuture);
    }
    if (rowStops)
        ++summary.stoppingRows;
    return rowStops;
}

Summary checkRows(Db::RowSource &rows, const Scope &scope, const std::function<void(const Finding &)> &found,
    const std::function<void(qint64)> &progress)
{
    RowChecker checker(rows, scope);
    while (rows.next()) {
        checker.check(rows, found);
        if (progress)
            progress(checker.summary().rows);
    }
    return checker.summary();
}

} // namespace Check
