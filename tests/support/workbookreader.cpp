// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/workbookreader.h"

#include "tests/support/hostcommand.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QTest>

using namespace Qt::StringLiterals;

namespace WorkbookReader {

namespace {

// Long enough for a workbook of several sheets of 65,536 rows.
constexpr int Timeout = 120000;

// Reports through QTest::qFail with the caller's location, so the failure points at the test's
// line and not here. It does not leave the calling function, which is why read() returns right
// after it.
void fail(const QString &what, const QString &path, const QByteArray &errors, const std::source_location &caller)
{
    const QString message = u"workbook reader, %1 (%2): %3"_s.arg(what, path, QString::fromUtf8(errors.trimmed()));
    QTest::qFail(qPrintable(message), caller.file_name(), int(caller.line()));
}

} // namespace

QJsonObject read(const QString &path, const QStringList &options, const std::source_location &caller)
{
    const HostRun python = runOnHost(u"/usr/bin/python3"_s,
        QStringList {QStringLiteral(OCUMARA_SOURCE_DIR "/tests/support/describe_workbook.py"), path} + options,
        Timeout);
    // Checked before the exit code, which means something only for a process that ran.
    if (!python.ran) {
        fail(u"cannot run python3"_s, path, python.error.toUtf8(), caller);
        return {};
    }
    const QByteArray errors = python.err;
    if (python.exitCode != 0) {
        fail(u"exit code %1"_s.arg(python.exitCode), path, errors, caller);
        return {};
    }
    // The .xls reader logs what it finds odd in a file it can still read.
    if (!errors.isEmpty())
        qWarning("workbook reader (%s): %s", qPrintable(path), errors.constData());
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(python.out, &parsed);
    // A JSON array parses without an error, so the object test is needed as well.
    if (parsed.error != QJsonParseError::NoError || !document.isObject()) {
        fail(u"no JSON object"_s, path, parsed.errorString().toUtf8(), caller);
        return {};
    }
    return document.object();
}

QJsonArray rows(const QJsonObject &workbook, int sheet)
{
    // An index past the last sheet yields an undefined value and so an empty array, not a failure;
    // compare the size before trusting the content.
    return workbook[u"sheets"_s].toArray().at(sheet).toObject()[u"rows"_s].toArray();
}

QStringList sheetNames(const QJsonObject &workbook)
{
    QStringList names;
    for (const QJsonValue sheet : workbook[u"sheets"_s].toArray())
        names.append(sheet[u"name"_s].toString());
    return names;
}

QStringList texts(const QJsonArray &cells)
{
    QStringList values;
    // toString() gives an empty text for a value that is not a JSON string, so a bare number would
    // come out empty.
    for (const QJsonValue cell : cells)
        values.append(cell[u"v"_s].toString());
    return values;
}

} // namespace WorkbookReader
