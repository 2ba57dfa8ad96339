// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <source_location>

/// A workbook as a real reader sees it: tests/support/describe_workbook.py run by python3 (xlrd
/// for .xls, openpyxl for .xlsx). Needs no part of the program, so the core tests can use it.
namespace WorkbookReader {

/// The reader's description of the workbook at path: {"sheets": [{"name", "nrows", "rows"}, ...]},
/// each cell {"t": type, "v": value}. options go to the reader as they are (--edges N,
/// --records). When the reader fails, the current test fails with what the reader wrote to
/// stderr, at the caller's line, and the result is empty; callers return when
/// QTest::currentTestFailed().
QJsonObject read(const QString &path, const QStringList &options = {},
    const std::source_location &caller = std::source_location::current());

/// The rows of one sheet (each an array of cells, or with --edges an object {"r", "cells"}).
QJsonArray rows(const QJsonObject &workbook, int sheet = 0);

/// The sheets' names, in order.
QStringList sheetNames(const QJsonObject &workbook);

/// The values of cells as text, in order.
QStringList texts(const QJsonArray &cells);

} // namespace WorkbookReader
