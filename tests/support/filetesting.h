// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/hostcommand.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

/// File helpers shared by every test (Qt Core only, so the core tests can use them too; pdfInfo needs
/// ocumara_testworkbook, for the host command).

/// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Writes bytes as the whole file; fails the test when it cannot.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// Every file and folder under folder, hidden and system ones too, relative to it, sorted: what a
/// command left behind (a staging folder would show).
inline QStringList entriesUnder(const QString &folder)
{
    QStringList entries;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

/// Puts at path what a program must refuse to read as a small text file: "device" a link to a
/// device that never ends (/dev/zero), "pipe" a named pipe that nobody writes (opening it waits for
/// ever), "large" the text followed by a comment line that takes the file past bytes. Returns false
/// where the system has no such thing to make (devices and named pipes on Windows); the caller then
/// skips.
inline bool makeOversizedOrSpecialFile(const QString &kind, const QString &path, const QByteArray &text, qint64 bytes)
{
    if (kind == QStringLiteral("large")) {
        writeFile(path, text + ';' + QByteArray(bytes, 'x') + "\r\n");
        return true;
    }
#ifdef Q_OS_UNIX
    if (kind == QStringLiteral("device"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QStringLiteral("pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
    return false;
}

/// What poppler's pdfinfo says of a PDF, read as UTF-8 ("Title:  ...", "Pages:  ...", one per line);
/// empty when it cannot run.
inline QString pdfInfo(const QString &path)
{
    return QString::fromUtf8(
        runOnHost(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path}, 60000).out);
}

/// pdfInfo's fields by name ("Title", "Pages", ...), values trimmed.
inline QMap<QString, QString> pdfFields(const QString &path)
{
    QMap<QString, QString> fields;
    for (const QString &line : pdfInfo(path).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

/// What a poppler tool (pdftotext, pdfimages, ...) prints, read as UTF-8; empty when it cannot run or
/// fails.
inline QString popplerOutput(const QString &program, const QStringList &arguments)
{
    const HostRun done = runOnHost(program, arguments, 60000);
    if (!done.ran || done.exitCode != 0)
        return {};
    return QString::fromUtf8(done.out);
}

/// Text as pdftotext's may be compared with what was printed: without blanks and without the Thai
/// marks written above or below a consonant, which pdftotext gives apart from it or not at all; sara
/// am (which it gives as nikhahit and sara aa) as sara aa.
inline QString pdfComparable(QString text)
{
    static const QRegularExpression Dropped(
        QStringLiteral("[\\s\\x{0E31}\\x{0E34}-\\x{0E3A}\\x{0E47}-\\x{0E4E}\\x{F700}-\\x{F71F}]"));
    return text.replace(QChar(0x0E33), QChar(0x0E32)).remove(Dropped);
}
