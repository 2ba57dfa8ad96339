// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/delivery/monthsummary.h"

#include "core/check/datacheck.h"
#include "core/db/resultset.h"
#include "core/error.h"
#include "core/examination/vagrade.h"
#include "core/export/sightaratextwriter.h"
#include "core/export/workbookwriter.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace Delivery {

namespace {

// Counts the rows of a delivery's data sets as they are read and turns the counts into four tables
// (population, screening, Snellen VA, pupils), which can also be written as a workbook. For each
// data set begin() finds the columns and row() adds one row to the counters in State; finish()
// then builds the tables from them. The register has to be counted before the volunteer screening,
// because screening rows find their village and age group by national ID in what the register rows
// left behind. Villages are held as indexes in the order first met and sorted just for output.
constexpr int AgeBands = 5;
// This and AgeBands size arrays that are indexed by a Grade or AgeBand cast to a number, so the
// enumerators must stay below these sizes and in the order of the table columns.
constexpr int Grades = 4;

// The VA text of each of the programme's VA codes (1 to 18), as the examination list shows it.
const std::array<QString, 19> &vaTextOfCode()
{
    // The position is the code: entry 14 is "20/20", and entry 0 is a filler because codes start
    // at 1. The codes do not run in order of acuity (13 is "no PL", 14 is "20/20"), so eyes are
    // compared by grade and not by code.
    static const std::array<QString, 19> Texts {QString(), u"20/200"_s, u"20/100"_s, u"20/70"_s, u"20/50"_s, u"20/40"_s,
        u"20/30"_s, u"FC 3"_s, u"FC 2"_s, u"FC 1"_s, u"HM"_s, u"PJ"_s, u"PL"_s, u"no PL"_s, u"20/20"_s, u"10/200"_s,
        u"5/200"_s, u"15/200"_s, u"13/200"_s};
    return Texts;
}

// No grade counts as Normal, so a row where neither eye's code yields a grade lands in the normal
// column.
Grade gradeOf(std::optional<Examination::VaGrade> grade)
{
    if (!grade)
        return Grade::Normal;
    switch (*grade) {
    case Examination::VaGrade::NoLight:
        return Grade::NoLight;
    case Examination::VaGrade::CountFingers:
        return Grade::CountFingers;
    case Examination::VaGrade::Reduced:
        return Grade::Reduced;
    }
    return Grade::Normal;
}

// The grade of each VA code, from the examination list's own grading of the code's VA text.
const std::array<std::optional<Examination::VaGrade>, 19> &gradeOfCode()
{
    // Built once, on first use; the loop starts at 1, so entry 0 keeps no grade.
    static const std::array<std::optional<Examination::VaGrade>, 19> Table = [] {
        std::array<std::optional<Examination::VaGrade>, 19> table {};
        for (std::size_t code = 1; code < table.size(); ++code)
            table[code] = Examination::gradeOf(vaTextOfCode()[code]);
        return table;
    }();
    return Table;
}

// The table is indexed without a bounds check, so this relies on isVaCode() letting through
// nothing but one- or two-digit numbers below 19.
std::optional<Examination::VaGrade> codeGrade(QByteArrayView code)
{
    if (!Check::isVaCode(code))
        return std::nullopt;
    // "7" gives 7, and "14" gives 1 * 10 + 4 = 14.
    const int value = code.size() == 1 ? code[0] - '0' : (code[0] - '0') * 10 + (code[1] - '0');
    return gradeOfCode()[std::size_t(value)];
}

// Reads exactly two bytes, so the caller must have checked the length first. Returns -1 when
// either is not a digit.
int twoDigits(const char *p)
{
    return p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9' ? (p[0] - '0') * 10 + (p[1] - '0') : -1;
}

// A stored date as the server sends it ("yyyy-mm-dd"), read straight from the bytes; the decoded
// value for anything else; invalid for NULL and a zero date.
QDate storedDate(const Db::RowSource &rows, int column)
{
    if (rows.isNull(column))
        return {};
    const QByteArrayView raw = rows.raw(column);
    // The length check makes the reads up to byte 9 valid. The year is read in two halves: 1985
    // comes as 19 and 85 and is joined as 19 * 100 + 85.
    if (raw.size() == 10 && raw[4] == '-' && raw[7] == '-') {
        const char *p = raw.data();
        const int century = twoDigits(p), years = twoDigits(p + 2), month = twoDigits(p + 5), day = twoDigits(p + 8);
        if (century >= 0 && years >= 0 && month >= 0 && day >= 0)
            return QDate(century * 100 + years, month, day);
    }
    return rows.value(column).toDate();
}

// Turns a 13-digit ID into a number so that the register can be sorted and searched without
// comparing texts. The fixed length keeps leading zeros from making two IDs equal, and 13 digits
// fit easily in 64 bits. Other lengths and non-digits give no ID.
std::optional<std::uint64_t> packedId(QByteArrayView raw)
{
    if (raw.size() != 13)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : raw) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    return value;
}

// Village numbers in their numeric order ("2" before "10"), other texts after them in text order,
// the empty text last.
bool villageBefore(const QString &a, const QString &b)
{
    bool numericA = false, numericB = false;
    const qlonglong na = a.toLongLong(&numericA), nb = b.toLongLong(&numericB);
    // Just one of the two is a number here, and that one goes first; an empty text is not a
    // number.
    if (numericA != numericB)
        return numericA;
    // Equal numbers written differently, such as "2" and "02", fall through to the text
    // comparison, so their order is still fixed.
    if (numericA && na != nb)
        return na < nb;
    if (a.isEmpty() != b.isEmpty())
        return b.isEmpty();
    return a < b;
}

// A code other than 1, 2 or blank is shown as it was sent, so unexpected values stay visible in
// the table.
QString sexLabel(const QString &code)
{
    if (code == u"1"_s)
        return u"ชาย"_s;
    if (code == u"2"_s)
        return u"หญิง"_s;
    if (code.trimmed().isEmpty())
        return u"ไม่ระบุ"_s;
    return code;
}

// The first four columns must follow the order of Grade, since the counts are written by index.
// The total is not charted: stacked on its own parts it would double the height of a bar.
QList<SummaryColumn> gradeColumns()
{
    return {{u"no_light"_s, u"ไม่เห็นแสง (no PL)"_s, ColumnKind::Count, true},
        {u"count_fingers"_s, u"นับนิ้ว ถึง เห็นแสง (CF-PL)"_s, ColumnKind::Count, true},
        {u"reduced"_s, u"20/30 ถึง 5/200"_s, ColumnKind::Count, true}, {u"normal"_s, u"ปกติ"_s, ColumnKind::Count, true},
        {u"total"_s, u"รวม"_s, ColumnKind::Count, false}};
}

const QString NotInRegister = u"ไม่พบในทะเบียน"_s;
const QString TotalLabel = u"รวม"_s;

// A row of counts (age bands, grades) under its labels, then their total; adds the counts to the
// table's totals.
template <std::size_t N>
SummaryRow countsRow(const QStringList &labels, const std::array<qint64, N> &counts, std::array<qint64, N> &totals)
{
    // Yields N + 1 values, so the table needs one more column than there are counts: {2, 1, 0, 5}
    // becomes 2, 1, 0, 5, 8. Just the N counts go into totals; the caller sums those again for the
    // last column.
    SummaryRow row {labels, {}};
    qint64 total = 0;
    for (std::size_t i = 0; i < N; ++i) {
        row.values.append(double(counts[i]));
        total += counts[i];
        totals[i] += counts[i];
    }
    row.values.append(double(total));
    return row;
}

// part as a share of whole in per cent; not a number for a share of nothing.
double share(qint64 part, qint64 whole)
{
    // 30 of 120 gives 25. The NaN is recognised later and shown as "-" on screen and as an empty
    // cell in the workbook.
    return whole > 0 ? 100.0 * double(part) / double(whole) : std::numeric_limits<double>::quiet_NaN();
}

// The totals row of a table of grades: each grade's total, then their sum.
SummaryRow gradeTotal(const QStringList &labels, const std::array<qint64, Grades> &totals)
{
    SummaryRow row {labels, {}};
    qint64 total = 0;
    for (const qint64 count : totals) {
        row.values.append(double(count));
        total += count;
    }
    row.values.append(double(total));
    return row;
}

// An empty table of the four grades, stacked in its chart, under label columns.
SummaryTable gradeTable(const QString &key, const QString &title, const QString &shortTitle,
    const QStringList &labelHeaders, const QStringList &labelKeys)
{
    SummaryTable table;
    table.key = key;
    table.title = title;
    table.shortTitle = shortTitle;
    table.labelHeaders = labelHeaders;
    table.labelKeys = labelKeys;
    table.columns = gradeColumns();
    table.chart = ChartKind::StackedBars;
    return table;
}
} // namespace

// A negative row means the totals row; other rows must exist. Empty labels are left out, so a
// totals row with a blank second label gets no trailing space.
QString SummaryTable::rowLabel(qsizetype row) const
{
    const SummaryRow &r = row < 0 ? total : rows.at(row);
    QStringList parts;
    for (const QString &label : r.labels) {
        if (!label.isEmpty())
            parts.append(label);
    }
    return parts.join(u' ');
}

// A negative row means the totals row here too. A percentage gets one decimal (33.333 becomes
// "33.3"), while counts, stored as doubles beside the percentages, are printed as whole numbers.
QString SummaryTable::valueText(qsizetype row, int column) const
{
    const SummaryRow &r = row < 0 ? total : rows.at(row);
    const double value = r.values.value(column, std::numeric_limits<double>::quiet_NaN());
    if (columns.at(column).kind == ColumnKind::Percent)
        return std::isnan(value) ? u"-"_s : QString::number(value, 'f', 1);
    return QString::number(qint64(value));
}

// Returns positions in columns, which are also positions in a row's values; a table of grades
// gives 0 to 3, without its total.
QList<int> SummaryTable::chartedColumns() const
{
    QList<int> charted;
    for (int column = 0; column < columns.size(); ++column) {
        if (columns[column].charted)
            charted.append(column);
    }
    return charted;
}

// A missing birth date, or one after onDay, gives Unknown instead of a negative age.
AgeBand ageBand(const QDate &birth, const QDate &onDay)
{
    if (!birth.isValid() || !onDay.isValid() || birth > onDay)
        return AgeBand::Unknown;
    int age = onDay.year() - birth.year();
    // Takes a year off while the birthday is still to come: born in June 1964 and counted in May
    // 2024 gives 60 - 1 = 59, still in the 40 to 59 band. Someone born on 29 February turns a year
    // older on 1 March in a common year.
    if (onDay.month() < birth.month() || (onDay.month() == birth.month() && onDay.day() < birth.day()))
        --age;
    // The limits are tested in rising order and exclude their own value, so 14 falls in the first
    // band and 15 in the second.
    if (age < 15)
        return AgeBand::From0To14;
    if (age < 40)
        return AgeBand::From15To39;
    if (age < 60)
        return AgeBand::From40To59;
    return AgeBand::From60;
}

// Grades a person by the worse eye. An eye without a grade gives way to the other one, and two
// such eyes make Normal.
Grade gradeOfCodes(QByteArrayView right, QByteArrayView left)
{
    const std::optional<Examination::VaGrade> r = codeGrade(right), l = codeGrade(left);
    if (!r)
        return gradeOf(l);
    if (!l)
        return gradeOf(r);
    // Taking the larger value as the worse eye depends on the VaGrade enumerators rising with
    // severity; reordering them would change the counts.
    return gradeOf(std::max(*r, *l));
}

// Lives through all the data sets of a delivery. The villages and national IDs gathered from the
// register are read again while screening is counted, so they must not be cleared between begin()
// calls.
struct SummaryBuilder::State
{
    Backend backend = Backend::Hosxp;
    QDate from;
    QDate to;
    QString unitCode;

    // The data set of the rows being counted, and their columns.
    DataSets::DataSetId current = DataSets::DataSetId::Person;
    // False until begin() gets a data set that has a table; while it is false, row() ignores what
    // it is given.
    bool begun = false;
    // begin() sets just the positions its data set uses and the rest keep older values, so row()
    // may read only those set for the current data set.
    int cid = -1, sex = -1, birth = -1, village = -1, right = -1, left = -1;
    bool dayMonthYear = false;

    // Villages of the register by their bytes, and their labels.
    QHash<QByteArray, int> villageIndex;
    // A village's position here is its index in the other per-village counters. Villages are only
    // appended, so an index stays valid.
    QStringList villages;
    // The register: people by village and sex in the age bands, and people aged 60 and over.
    std::map<std::pair<int, int>, std::array<qint64, AgeBands>> people; // by village and sex
    std::vector<std::pair<QByteArray, QString>> sexes; // the sex codes met, as sent and as text
    // No real key has negative indexes, so the first person always goes through the map.
    std::pair<int, int> lastPerson {-1, -1};
    // Points into people; std::map does not move its entries on insertion, so the pointer stays
    // valid as other villages are added.
    std::array<qint64, AgeBands> *lastBands = nullptr;
    QByteArray lastVillage;
    int lastVillageIndex = -1;
    std::vector<qint64> aged60;
    // The register's national IDs with the village (index << 1) and whether aged 60 and over
    // (bit 0), sorted for the screening's look-ups; the people already counted as screened.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> register_;
    // An empty register counts as sorted; each ID added clears this.
    bool registerSorted = true;
    // Runs parallel to register_ by position, so it has meaning only after the sort.
    std::vector<bool> screenedPerson;

    // Screening by register village (index villages.size() for people not in the register).
    std::vector<qint64> screened, abnormal, screened60;

    // VA by the file's village, grades.
    QMap<QString, std::array<qint64, Grades>> va;
    // Pupils by school and class, in the order begun.
    QList<SummaryRow> pupilRows;
    std::array<qint64, Grades> *pupilGrades = nullptr;
    // Parallel to pupilRows: begin() appends to both, and entry i here holds the counts for the
    // labels in entry i there.
    std::vector<std::array<qint64, Grades>> pupils;

    int villageOf(const Db::RowSource &rows)
    {
        // The register comes mostly village by village.
        const QByteArrayView raw = rows.raw(village);
        // The index is tested too, because lastVillage starts out empty and would otherwise match
        // a first row with an empty village.
        if (lastVillageIndex >= 0 && raw == QByteArrayView(lastVillage))
            return lastVillageIndex;
        // Copied because raw is only a view of bytes that this object does not own, while the text
        // is compared with later rows.
        lastVillage = raw.toByteArray();
        lastVillageIndex = lookUpVillage(rows, lastVillage);
        return lastVillageIndex;
    }

    // A plain scan is enough for the few codes expected. The index reflects the order met, so
    // populationTable() sorts by the code's text.
    int sexOf(const Db::RowSource &rows)
    {
        const QByteArrayView raw = rows.raw(sex);
        for (std::size_t i = 0; i < sexes.size(); ++i) {
            if (raw == QByteArrayView(sexes[i].first))
                return int(i);
        }
        sexes.emplace_back(raw.toByteArray(), rows.text(sex));
        return int(sexes.size() - 1);
    }

    // Villages are told apart by their exact bytes, so "1" and "01" would be two villages.
    int lookUpVillage(const Db::RowSource &rows, const QByteArray &key)
    {
        const auto found = villageIndex.constFind(key);
        if (found != villageIndex.cend())
            return *found;
        const int index = int(villages.size());
        villages.append(rows.text(village));
        villageIndex.insert(key, index);
        // Grows together with villages, so that row() can index it by village without a check.
        aged60.push_back(0);
        return index;
    }

    void sortRegister()
    {
        // Returning early also keeps the screenedPerson marks, so a second run of screening rows
        // does not count the same people again.
        if (registerSorted)
            return;
        // The first row of a national ID the register lists twice is the one looked up.
        std::stable_sort(
            register_.begin(), register_.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        registerSorted = true;
        // Sorting moves the entries, so marks made by position would belong to other people and
        // start afresh.
        screenedPerson.assign(register_.size(), false);
    }

    // The summary's tables of what was counted; the villages of the register in order.
    SummaryTable populationTable(const QList<int> &order) const;
    // Not const like its neighbours, because it may have to enlarge the screening counters.
    SummaryTable screeningTable(const QList<int> &order);
    SummaryTable vaTable() const;
    SummaryTable pupilsTable() const;
};

SummaryBuilder::SummaryBuilder(Backend backend, const QDate &from, const QDate &to)
    : d {std::make_unique<State>()}
{
    d->backend = backend;
    d->from = from;
    d->to = to;
}

// Defined here, where State is complete, as the unique_ptr needs the full type to delete it.
SummaryBuilder::~SummaryBuilder() = default;

// Call before the rows of each data set, and once per class for the pupil files. The school and
// class names are used for those files alone.
void SummaryBuilder::begin(
    DataSets::DataSetId id, const Db::RowSource &rows, const QString &school, const QString &schoolClass)
{
    using DataSets::DataSetId;
    State &s = *d;
    s.current = id;
    s.begun = true;
    switch (id) {
    case DataSetId::Person: {
        s.cid = rows.requireColumn(u"cid"_s);
        s.sex = rows.requireColumn(u"sex"_s);
        s.birth = rows.requireColumn(u"birthdate"_s);
        s.village = rows.requireColumn(u"village_moo"_s);
        // HOSxP sends the birth date as day/month/year text, JHCIS as a date.
        s.dayMonthYear = rows.columns().at(s.birth).type == Db::FieldType::Text;
        break;
    }
    case DataSetId::ScreenEye:
        s.cid = rows.requireColumn(u"cid"_s);
        s.right = rows.requireColumn(u"screen_right"_s);
        s.left = rows.requireColumn(u"screen_left"_s);
        // The look-ups in row() are binary searches and need the register in order.
        s.sortRegister();
        // One slot per register village plus a last one for people not found in it. Growing keeps
        // counts already made.
        s.screened.resize(std::size_t(s.villages.size()) + 1, 0);
        s.abnormal.resize(std::size_t(s.villages.size()) + 1, 0);
        s.screened60.resize(std::size_t(s.villages.size()) + 1, 0);
        break;
    case DataSetId::ScreenVa:
        s.village = rows.requireColumn(u"moo"_s);
        s.right = rows.requireColumn(u"va_r"_s);
        s.left = rows.requireColumn(u"va_l"_s);
        break;
    case DataSetId::Pcu:
        s.right = rows.requireColumn(u"va_r"_s);
        s.left = rows.requireColumn(u"va_l"_s);
        // Opens a new table row, and the rows that follow count towards it until the next begin();
        // beginning the same class twice gives two table rows.
        s.pupilRows.append({{school, schoolClass}, {}});
        s.pupils.push_back({});
        break;
    default:
        // A data set the summary has no table for (the class teacher's worksheet) is not counted.
        s.begun = false;
        break;
    }
}

void SummaryBuilder::row(const Db::RowSource &rows)
{
    using DataSets::DataSetId;
    State &s = *d;
    if (!s.begun)
        return;
    switch (s.current) {
    case DataSetId::Person: {
        const std::pair<int, int> key {s.villageOf(rows), s.sexOf(rows)};
        const int village = key.first;
        const QDate birth = s.dayMonthYear ? Export::dayMonthYearDate(rows, s.birth) : storedDate(rows, s.birth);
        // Age is taken at the end of the period, not today, so a later run for the same month
        // gives the same bands.
        const AgeBand band = ageBand(birth, s.to);
        if (key != s.lastPerson) {
            // A new village and sex pair starts with all its bands at zero.
            s.lastBands = &s.people[key];
            s.lastPerson = key;
        }
        ++(*s.lastBands)[std::size_t(band)];
        const bool old = band == AgeBand::From60;
        if (old)
            ++s.aged60[std::size_t(village)];
        // A person without a usable ID still counts in the population but cannot be found by the
        // screening, whose row then counts as not in the register.
        if (const std::optional<std::uint64_t> id = packedId(rows.raw(s.cid))) {
            // Village 3 and aged 60 or over packs as 3 * 2 + 1 = 7; the screening reads back 7 >>
            // 1 = 3 and 7 & 1 = 1.
            s.register_.emplace_back(*id, (std::uint32_t(village) << 1) | (old ? 1u : 0u));
            s.registerSorted = false;
        }
        break;
    }
    case DataSetId::ScreenEye: {
        // Starts at the extra slot for people outside the register and moves to a village once the
        // ID is found.
        std::size_t village = std::size_t(s.villages.size());
        if (const std::optional<std::uint64_t> id = packedId(rows.raw(s.cid))) {
            // Finds the first entry not below the ID, which may belong to another person, hence
            // the equality test that follows.
            const auto found = std::lower_bound(s.register_.cbegin(), s.register_.cend(), *id,
                [](const auto &entry, std::uint64_t value) { return entry.first < value; });
            if (found != s.register_.cend() && found->first == *id) {
                village = found->second >> 1;
                const std::size_t person = std::size_t(found - s.register_.cbegin());
                // Counts a person aged 60 or over once however often screened, so a village's
                // screened share cannot pass 100 per cent.
                if ((found->second & 1u) && !s.screenedPerson[person])
                    ++s.screened60[village];
                s.screenedPerson[person] = true;
            }
        }
        // Counts rows, not people, so a repeat screening adds one again. A row is abnormal unless
        // both eyes hold exactly "Y"; a blank eye therefore makes it abnormal.
        ++s.screened[village];
        // An eye that saw the fingers is "Y" in both back ends' files.
        if (rows.raw(s.right) != QByteArrayView("Y") || rows.raw(s.left) != QByteArrayView("Y"))
            ++s.abnormal[village];
        break;
    }
    case DataSetId::ScreenVa:
        // Keyed by the village text in the file itself, with no link to the register's indexes; a
        // village not met before starts at zero.
        ++s.va[rows.text(s.village)][std::size_t(gradeOfCodes(rows.raw(s.right), rows.raw(s.left)))];
        break;
    case DataSetId::Pcu:
        // The last entry belongs to the class most recently begun.
        ++s.pupils.back()[std::size_t(gradeOfCodes(rows.raw(s.right), rows.raw(s.left)))];
        break;
    default:
        // Not counted (begin()).
        break;
    }
}

// finish() copies the code into the summary, so set it before that call.
void SummaryBuilder::setUnitCode(const QString &unitCode)
{
    d->unitCode = unitCode;
}

SummaryTable SummaryBuilder::State::populationTable(const QList<int> &order) const
{
    const State &s = *this;
    SummaryTable table;
    // The register.
    table.key = u"population"_s;
    table.title = u"ประชากรในเขตรับผิดชอบ ตามหมู่บ้าน เพศ และกลุ่มอายุ"_s;
    table.shortTitle = u"ประชากร"_s;
    table.labelHeaders = {u"หมู่ที่"_s, u"เพศ"_s};
    table.labelKeys = {u"village"_s, u"sex"_s};
    table.columns = {{u"age_0_14"_s, u"0-14 ปี"_s, ColumnKind::Count, true},
        {u"age_15_39"_s, u"15-39 ปี"_s, ColumnKind::Count, true},
        {u"age_40_59"_s, u"40-59 ปี"_s, ColumnKind::Count, true},
        {u"age_60_plus"_s, u"60 ปีขึ้นไป"_s, ColumnKind::Count, true},
        {u"age_unknown"_s, u"ไม่ทราบอายุ"_s, ColumnKind::Count, true}, {u"total"_s, u"รวม"_s, ColumnKind::Count}};
    table.chart = ChartKind::StackedBars;
    std::array<qint64, AgeBands> populationTotal {};
    for (const int village : std::as_const(order)) {
        // The sexes of the village in the order of their codes.
        QList<std::pair<QString, std::array<qint64, AgeBands>>> sexes;
        // The map is ordered by village and then sex index, so a village's entries lie together:
        // start at its first and stop when the village changes.
        for (auto it = s.people.lower_bound({village, 0}); it != s.people.cend() && it->first.first == village; ++it)
            sexes.append({s.sexes[std::size_t(it->first.second)].second, it->second});
        // If "2" was the first code met it has index 0, and this sort still puts "1" ahead of it.
        std::stable_sort(sexes.begin(), sexes.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[sex, bands] : std::as_const(sexes)) {
            table.rows.append(countsRow({s.villages[village], sexLabel(sex)}, bands, populationTotal));
        }
    }
    // The blank second label keeps the totals row as wide as the table's two label columns.
    table.total.labels = {TotalLabel, QString()};
    qint64 registerTotal = 0;
    for (const qint64 count : populationTotal) {
        table.total.values.append(double(count));
        registerTotal += count;
    }
    table.total.values.append(double(registerTotal));
    return table;
}

SummaryTable SummaryBuilder::State::screeningTable(const QList<int> &order)
{
    State &s = *this;
    SummaryTable table;
    // Screening, by the register's villages.
    table.key = u"screening"_s;
    table.title = u"การคัดกรองสายตา นับนิ้ว 3 เมตร โดย อสม. ตามหมู่บ้าน"_s;
    table.shortTitle = u"คัดกรองโดย อสม."_s;
    table.labelHeaders = {u"หมู่ที่"_s};
    table.labelKeys = {u"village"_s};
    table.columns = {{u"screened"_s, u"คัดกรอง"_s, ColumnKind::Count, true},
        {u"abnormal"_s, u"ผิดปกติ (ตาข้างใดข้างหนึ่ง)"_s, ColumnKind::Count, true},
        {u"people_60_plus"_s, u"ประชากรอายุ 60 ปีขึ้นไป"_s, ColumnKind::Count},
        {u"screened_60_plus"_s, u"คัดกรองแล้ว อายุ 60 ปีขึ้นไป"_s, ColumnKind::Count},
        {u"screened_share"_s, u"ร้อยละที่คัดกรอง"_s, ColumnKind::Percent}};
    table.chart = ChartKind::Bars;
    const std::size_t outside = std::size_t(s.villages.size());
    // Without any screening data set begin() never sized these, and the reads below would run past
    // their ends.
    s.screened.resize(outside + 1, 0);
    s.abnormal.resize(outside + 1, 0);
    s.screened60.resize(outside + 1, 0);
    // Sums the four counts in column order; the percentage in the fifth column is not summed.
    std::array<qint64, 4> screeningTotal {};
    const auto addScreening = [&](const QString &label, std::size_t village, qint64 people60) {
        const std::array<qint64, 4> counts {s.screened[village], s.abnormal[village], people60, s.screened60[village]};
        // Leaves out a village with nobody screened and nobody aged 60 or over. Its other two
        // counts are then zero as well, so the totals lose nothing.
        if (counts[0] == 0 && counts[2] == 0)
            return;
        SummaryRow row {{label}, {}};
        for (std::size_t i = 0; i < counts.size(); ++i) {
            row.values.append(double(counts[i]));
            screeningTotal[i] += counts[i];
        }
        row.values.append(share(counts[3], counts[2]));
        table.rows.append(row);
    };
    for (const int village : std::as_const(order))
        addScreening(s.villages[village], std::size_t(village), s.aged60[std::size_t(village)]);
    // People outside the register have no known number aged 60 or over, so zero is passed and
    // their share stays undefined.
    addScreening(NotInRegister, outside, 0);
    table.total.labels = {TotalLabel};
    for (const qint64 count : screeningTotal)
        table.total.values.append(double(count));
    // Worked out from the sums, not averaged over villages: 10 of 20 and 10 of 80 make 20 of 100,
    // 20 per cent, where the mean of 50 and 12.5 would be 31.25.
    table.total.values.append(share(screeningTotal[3], screeningTotal[2]));
    return table;
}

SummaryTable SummaryBuilder::State::vaTable() const
{
    const State &s = *this;
    // Snellen VA, by the file's villages.
    SummaryTable table = gradeTable(
        u"va"_s, u"ผลวัดสายตา (VA) ด้วย Snellen ตามตาข้างที่แย่กว่า"_s, u"วัดสายตา Snellen"_s, {u"หมู่ที่"_s}, {u"village"_s});
    QStringList vaVillages = s.va.keys();
    // The map's keys come in text order, with "10" before "2"; this puts them in village order.
    std::stable_sort(vaVillages.begin(), vaVillages.end(), villageBefore);
    std::array<qint64, Grades> vaTotal {};
    for (const QString &village : std::as_const(vaVillages))
        table.rows.append(countsRow({village}, s.va.value(village), vaTotal));
    table.total = gradeTotal({TotalLabel}, vaTotal);
    return table;
}

SummaryTable SummaryBuilder::State::pupilsTable() const
{
    const State &s = *this;
    // Pupils, by school and class in the order of the files.
    SummaryTable table = gradeTable(u"pupils"_s, u"นักเรียนที่ได้รับการตรวจวัดสายตา ตามโรงเรียนและชั้นเรียน"_s, u"นักเรียน"_s,
        {u"โรงเรียน"_s, u"ชั้นเรียน"_s}, {u"school"_s, u"class"_s});
    std::array<qint64, Grades> pupilTotal {};
    // pupilRows supplies just the labels; the values come from the counts at the same position.
    for (qsizetype i = 0; i < s.pupilRows.size(); ++i)
        table.rows.append(countsRow(s.pupilRows[i].labels, s.pupils[std::size_t(i)], pupilTotal));
    table.total = gradeTotal({TotalLabel, QString()}, pupilTotal);
    return table;
}

// Reads the counters without using them up, and data sets that were never begun still get a table
// with zero totals.
MonthSummary SummaryBuilder::finish()
{
    State &s = *d;
    MonthSummary summary;
    summary.unitCode = s.unitCode;
    summary.backend = s.backend;
    summary.from = s.from;
    summary.to = s.to;

    QList<int> order;
    for (int i = 0; i < s.villages.size(); ++i)
        order.append(i);
    // Sorts indexes and leaves villages alone, because the counters are addressed by position:
    // villages "10", "2" give the order 1, 0.
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return villageBefore(s.villages[a], s.villages[b]); });
    summary.population = s.populationTable(order);
    summary.screening = s.screeningTable(order);
    summary.va = s.vaTable();
    summary.pupils = s.pupilsTable();
    return summary;
}

QString backendName(Backend backend)
{
    return backend == Backend::Hosxp ? u"HOSxP"_s : u"JHCIS"_s;
}

// The dates are written as plain digits, year first, so one unit's files sort by period. The unit
// code goes in unchanged and must be fit for a file name.
QString summaryWorkbookName(const MonthSummary &summary)
{
    return u"summary_"_s + summary.unitCode + u'_' + summary.from.toString(u"yyyyMMdd"_s) + u'_'
        + summary.to.toString(u"yyyyMMdd"_s) + u".xlsx"_s;
}

// Writes a first sheet saying what the summary covers, then one sheet per table with its totals as
// the last row.
void writeSummaryWorkbook(const MonthSummary &summary, const QString &path, Export::WorkbookFormat format)
{
    const std::unique_ptr<Export::WorkbookWriter> writer = Export::WorkbookWriter::create(format, path);
    writer->startSheet(u"สรุป"_s, {u"รายการ"_s, u"ค่า"_s});
    writer->addRow({u"รหัสหน่วยบริการ"_s, summary.unitCode});
    writer->addRow({u"ระบบ"_s, backendName(summary.backend)});
    writer->addRow({u"ตั้งแต่วันที่"_s, summary.from});
    writer->addRow({u"ถึงวันที่"_s, summary.to});
    for (const SummaryTable *table : summary.tables()) {
        // Label headers come first and value headers after, the same order in which addRow fills
        // the cells.
        QStringList captions = table->labelHeaders;
        for (const SummaryColumn &column : table->columns)
            captions.append(column.header);
        writer->startSheet(table->shortTitle, captions);
        const auto addRow = [&](const SummaryRow &row) {
            QVariantList cells;
            for (const QString &label : row.labels)
                cells.append(label);
            for (int column = 0; column < table->columnCount(); ++column) {
                const double value = row.values.value(column);
                // An undefined share becomes an empty cell, not a text, and others stay numbers
                // rounded to one decimal: 33.333 becomes 333 / 10 = 33.3.
                if (table->columns[column].kind == ColumnKind::Percent)
                    cells.append(std::isnan(value) ? QVariant() : QVariant(std::round(value * 10) / 10));
                else
                    cells.append(qlonglong(value));
            }
            writer->addRow(cells);
        };
        for (const SummaryRow &row : table->rows)
            addRow(row);
        addRow(table->total);
    }
    // Comes after the last sheet is filled; an exception before this point leaves the workbook
    // uncommitted.
    writer->commit();
}

} // namespace Delivery
