// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/inifile.h"

#include "core/error.h"
#include "core/files/atomicfile.h"
#include "core/platform/platform.h"
#include "core/text/tis620.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

// Holds an INI file as a list of lines, each with its text and, for key lines, the parsed section,
// key and value. The constructor fills the list once, reads search it through find(), writes alter
// it in memory, and save() puts the texts back on disk. Because save() uses the texts and not the
// parsed values, comments and unknown lines survive, and a write has to update both forms.
QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString tooLarge(const QString &path)
{
    return QCoreApplication::translate("IniFile", "The settings file %1 is larger than %2 KB; it was not read.")
        .arg(QDir::toNativeSeparators(path))
        .arg(IniFile::MaxBytes / 1024);
}

} // namespace

QString IniFile::refusal(const QString &path)
{
    // QFileInfo follows a link: a link to a device or a pipe is refused for what it leads to.
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.isFile())
        return QCoreApplication::translate("IniFile", "The settings file %1 is not a regular file; it was not read.")
            .arg(shown);
    if (info.size() > MaxBytes)
        return tooLarge(path);
    return {};
}

IniFile::IniFile(QString path)
    : m_path {std::move(path)}
    , m_refused {refusal(m_path)}
{
    if (!m_refused.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // No more than the bound, should the file have grown since it was looked at.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes) {
        m_refused = tooLarge(m_path);
        return;
    }
    constexpr QByteArrayView ByteOrderMark {"\xEF\xBB\xBF"};
    m_byteOrderMark = bytes.startsWith(ByteOrderMark);
    const QByteArrayView content = QByteArrayView(bytes).sliced(m_byteOrderMark ? ByteOrderMark.size() : 0);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(content);
    if (utf8.hasError()) {
        text = Text::fromTis620(content);
        m_encoding = Encoding::Cp874;
    }
    QString section;
    for (QString raw : text.split(u'\n')) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        Line line {.text = raw, .section = section};
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.section = section;
        } else if (const qsizetype eq = trimmed.indexOf(u'='); eq > 0 && !trimmed.startsWith(u';')) {
            line.key = trimmed.left(eq).trimmed();
            line.value = unquoted(trimmed.mid(eq + 1));
        }
        m_lines.append(line);
    }
    // A final newline leaves one empty line behind; it is written back by save().
    if (!m_lines.isEmpty() && m_lines.back().text.isEmpty() && m_lines.back().key.isEmpty())
        m_lines.removeLast();
}

bool IniFile::hasSection(const QString &section) const
{
    return std::any_of(m_lines.begin(), m_lines.end(), [&section](const Line &line) {
        const QString trimmed = line.text.trimmed();
        return line.key.isEmpty() && trimmed.startsWith(u'[') && trimmed.endsWith(u']')
            && line.section.compare(section, Qt::CaseInsensitive) == 0;
    });
}

qsizetype IniFile::find(const QString &section, const QString &key) const
{
    // The first match wins when a key occurs twice, for reads and writes alike.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (!line.key.isEmpty() && line.section.compare(section, Qt::CaseInsensitive) == 0
            && line.key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype i = find(section, key);
    // A key that is present with nothing after "=" gives empty text, not the default.
    return i < 0 ? defaultValue : m_lines[i].value;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // A missing key reads as empty text, which fails to parse, so absent and malformed values take
    // the same path to the default.
    const int value = readString(section, key).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A value is held as reading the saved file gives it back.
    if (const qsizetype i = find(section, key); i >= 0) {
        m_lines[i].value = unquoted(value);
        m_lines[i].text = key + u'=' + value;
        m_lines[i].written = true;
        return;
    }
    // A new key goes at the end of its section, or into a new section at the end of the file.
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].section.compare(section, Qt::CaseInsensitive) == 0)
            insertAt = i + 1;
    }
    if (insertAt < 0) {
        m_lines.append({.text = u'[' + section + u']', .section = section});
        insertAt = m_lines.size();
    }
    // Keep blank lines that separate this section from the next one after the new key.
    while (insertAt > 0 && m_lines[insertAt - 1].key.isEmpty() && m_lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt,
        {.text = key + u'=' + value, .section = section, .key = key, .value = unquoted(value), .written = true});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::save() const
{
    // What a refused file holds was never read, so writing the keys alone would lose it.
    if (!m_refused.isEmpty())
        throw AppError(u"Unable to write to %1"_s.arg(m_path) + u'\n' + m_refused);
    QByteArray bytes = m_byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const Line &line : m_lines) {
        if (m_encoding == Encoding::Utf8) {
            bytes += line.text.toUtf8() + "\r\n";
            continue;
        }
        const QByteArray encoded = Text::toCp874(line.text);
        // A value written now that the code page cannot hold would be saved as "?": refused instead.
        if (line.written && Text::fromTis620(encoded) != line.text)
            throw AppError(QCoreApplication::translate("IniFile",
                "The settings file %1 is written in the Thai code page 874 (as another program of this computer "
                "wrote it), which cannot hold the value given for %2; nothing was written.")
                               .arg(QDir::toNativeSeparators(m_path), line.key));
        bytes += encoded + "\r\n";
    }

    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The temporary file is owner-only from its first byte, and its rename replaces a link at the
    // file's name rather than writing through it.
    try {
        Files::AtomicFile file(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (file.file().write(bytes) != bytes.size())
            throw AppError(Files::AtomicFile::failureReason(file.file()));
        file.commit();
    } catch (const AppError &refused) {
        // The words every program of the units shows, then why: the system's reason, in the
        // user's language.
        throw AppError(u"Unable to write to %1"_s.arg(m_path) + u'\n' + refused.message());
    }
    // On Windows the file is the machine's, shared by every account of the PC (see README); a
    // refusal leaves it saved, readable by all and replaceable by its owner, as Windows made it.
    Platform::shareWithComputerUsers(m_path);
}

} // namespace Db
