// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/rowsort.h"

#include "core/datasets/datetext.h"
#include "core/platform/platform.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <limits>
#include <thread>
#include <tuple>

namespace DataSets {

namespace {

// Reads 1 to maxDigits digits at text[at]; advances at. -1 when there are none or too many.
int readDigits(QByteArrayView text, qsizetype &at, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (++digits > maxDigits)
            return -1;
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    return digits == 0 ? -1 : value;
}

bool isNumber(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    bool ok = false;
    std::ignore = text.toDouble(&ok);
    return ok;
}

// An empty text sorts before every number.
double numberOf(QByteArrayView text)
{
    return text.isEmpty() ? -std::numeric_limits<double>::infinity() : text.toDouble();
}

// The rows of result whose value in column is NULL, and the others, both in result order.
void splitNulls(const Db::ResultSet &result, int column, std::vector<qsizetype> &nulls, std::vector<qsizetype> &values)
{
    const qsizetype rows = result.rowCount();
    values.reserve(std::size_t(rows));
    for (qsizetype row = 0; row < rows; ++row)
        (result.isNull(row, column) ? nulls : values).push_back(row);
}

// Sorts rows (indices into keys, which holds one key per row of values' order) stably by key.
template <class Key, class Less>
void sortByKeys(std::vector<qsizetype> &rows, const std::vector<Key> &keys, Qt::SortOrder order, Less less)
{
    // rows[i] has keys[i]; sort positions, then map back to rows.
    std::vector<quint32> positions(rows.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = quint32(i);
    if (order == Qt::AscendingOrder) {
        std::stable_sort(
            positions.begin(), positions.end(), [&](quint32 a, quint32 b) { return less(keys[a], keys[b]); });
    } else {
        std::stable_sort(
            positions.begin(), positions.end(), [&](quint32 a, quint32 b) { return less(keys[b], keys[a]); });
    }
    std::vector<qsizetype> sorted(rows.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        sorted[i] = rows[positions[i]];
    rows.swap(sorted);
}

// The ranks of the distinct texts by their collation keys, per row. makeKeyer() gives a function
// from text to key; each thread computing keys makes its own (a collator is not shared).
template <typename MakeKeyer>
std::vector<quint32> ranksByKey(const std::vector<QByteArrayView> &distinct, const std::vector<quint32> &idOfRow,
    const Db::ResultSet &result, const MakeKeyer &makeKeyer)
{
    using Key = decltype(makeKeyer()(QString()));
    std::vector<Key> keys(distinct.size(), makeKeyer()(QString()));
    const auto fill = [&](std::size_t from, std::size_t to) {
        const auto keyOf = makeKeyer();
        for (std::size_t i = from; i < to; ++i)
            keys[i] = keyOf(Db::decodeText(distinct[i], result.encoding()));
    };
    if (distinct.size() < 20000) {
        fill(0, distinct.size());
    } else {
        std::thread other(fill, distinct.size() / 2, distinct.size());
        fill(0, distinct.size() / 2);
        other.join();
    }

    std::vector<quint32> byKey(distinct.size());
    for (std::size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = quint32(i);
    std::sort(byKey.begin(), byKey.end(), [&](quint32 a, quint32 b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<quint32> rank(distinct.size());
    quint32 next = 0;
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && keys[byKey[i - 1]].compare(keys[byKey[i]]) != 0)
            ++next;
        rank[byKey[i]] = next;
    }

    std::vector<quint32> ranks(idOfRow.size());
    for (std::size_t i = 0; i < idOfRow.size(); ++i)
        ranks[i] = rank[idOfRow[i]];
    return ranks;
}

// The rank of each row's text in Thai dictionary order: texts that collate equal share a rank.
// A column repeats its values (names, places), so each distinct value is decoded and given its
// collation key once; the keys are computed on up to two threads, each with a collator of its own.
std::vector<quint32> collationRanks(const Db::ResultSet &result, int column, const std::vector<qsizetype> &rows)
{
    QHash<QByteArrayView, quint32> ids;
    std::vector<QByteArrayView> distinct;
    std::vector<quint32> idOfRow(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QByteArrayView raw = result.raw(rows[i], column);
        const auto found = ids.constFind(raw);
        if (found != ids.constEnd()) {
            idOfRow[i] = *found;
        } else {
            const quint32 id = quint32(distinct.size());
            ids.insert(raw, id);
            distinct.push_back(raw);
            idOfRow[i] = id;
        }
    }

    // Windows' own keys where it gives them (Qt's Windows keys are out of order), else Qt's.
    if (Platform::hasThaiSortKeys())
        return ranksByKey(
            distinct, idOfRow, result, [] { return [](const QString &text) { return Platform::thaiSortKey(text); }; });
    const QLocale thai(QLocale::Thai, QLocale::Thailand);
    return ranksByKey(distinct, idOfRow, result,
        [&thai] { return [collator = QCollator(thai)](const QString &text) { return collator.sortKey(text); }; });
}

} // namespace

int dayMonthYearKey(QByteArrayView text)
{
    qsizetype at = 0;
    const int day = readDigits(text, at, 2);
    if (day < 0 || at >= text.size() || text[at++] != '/')
        return -1;
    const int month = readDigits(text, at, 2);
    if (month < 0 || at >= text.size() || text[at++] != '/')
        return -1;
    const qsizetype yearStart = at;
    int year = readDigits(text, at, 4);
    if (year < 0 || at != text.size() || at - yearStart != 4)
        return -1;
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return -1;
    year = DateText::christianYear(year, DateText::Era::Christian, QDate());
    return year * 10000 + month * 100 + day;
}

SortKind sortKind(const Db::ResultSet &result, int column)
{
    switch (result.columns().at(column).type) {
    case Db::FieldType::Integer:
    case Db::FieldType::UnsignedInteger:
    case Db::FieldType::Decimal:
    case Db::FieldType::Float:
    case Db::FieldType::Year:
        return SortKind::Number;
    case Db::FieldType::Date:
    case Db::FieldType::DateTime:
    case Db::FieldType::Time:
    case Db::FieldType::Binary:
    case Db::FieldType::Bit:
    case Db::FieldType::Null:
        return SortKind::Bytes;
    case Db::FieldType::Text:
        break;
    }
    // Text: numbers or day/month/year dates when every value is one, Thai text otherwise. A text
    // holds only ASCII digits and separators in both cases, so its bytes are read as they are.
    bool numbers = true;
    bool dates = true;
    bool any = false;
    const qsizetype rows = result.rowCount();
    for (qsizetype row = 0; row < rows && (numbers || dates); ++row) {
        if (result.isNull(row, column))
            continue;
        const QByteArrayView raw = result.raw(row, column);
        if (raw.isEmpty())
            continue; // an empty text sorts first whatever the others hold
        any = true;
        if (numbers && !isNumber(raw))
            numbers = false;
        if (dates && dayMonthYearKey(raw) < 0)
            dates = false;
    }
    if (!any)
        return SortKind::Collated;
    if (numbers)
        return SortKind::Number;
    if (dates)
        return SortKind::DayMonthYear;
    return SortKind::Collated;
}

std::vector<qsizetype> sortedRows(const Db::ResultSet &result, int column, Qt::SortOrder order)
{
    std::vector<qsizetype> nulls;
    std::vector<qsizetype> rows;
    splitNulls(result, column, nulls, rows);

    switch (sortKind(result, column)) {
    case SortKind::Number: {
        std::vector<double> keys(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            keys[i] = numberOf(result.raw(rows[i], column));
        sortByKeys(rows, keys, order, std::less<double>());
        break;
    }
    case SortKind::DayMonthYear: {
        std::vector<int> keys(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            keys[i] = dayMonthYearKey(result.raw(rows[i], column)); // -1 for an empty text
        sortByKeys(rows, keys, order, std::less<int>());
        break;
    }
    case SortKind::Bytes: {
        std::vector<QByteArrayView> keys(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            keys[i] = result.raw(rows[i], column);
        sortByKeys(rows, keys, order, [](QByteArrayView a, QByteArrayView b) {
            const std::size_t shorter = std::size_t(std::min(a.size(), b.size()));
            const int common = shorter == 0 ? 0 : std::memcmp(a.data(), b.data(), shorter);
            return common != 0 ? common < 0 : a.size() < b.size();
        });
        break;
    }
    case SortKind::Collated: {
        const std::vector<quint32> ranks = collationRanks(result, column, rows);
        sortByKeys(rows, ranks, order, std::less<quint32>());
        break;
    }
    }

    if (order == Qt::AscendingOrder) {
        nulls.insert(nulls.end(), rows.begin(), rows.end());
        return nulls;
    }
    rows.insert(rows.end(), nulls.begin(), nulls.end());
    return rows;
}

} // namespace DataSets
