// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace Db {

/// A plain INI file as Windows programs read and write them: "[SECTION]" lines, then "KEY=value"
/// lines. Section and key names match without regard to case; values are taken as they stand
/// (blanks around them and one pair of enclosing quotes removed). Lines the program does not know
/// are kept when the file is written again.
///
/// Other programs of a unit read and write the same file, some in UTF-8 and some in the Thai
/// Windows code page 874: a file is read as UTF-8 when its bytes are valid UTF-8 (a byte-order
/// mark is skipped), otherwise as code page 874, and written back in the encoding it was read in,
/// the byte-order mark included; a new file is written in UTF-8.
class IniFile final
{
public:
    enum class Encoding { Utf8, Cp874 };

    /// The most a settings file may hold; a unit's files hold a few hundred bytes.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    /// Reads the file; a missing or unreadable file reads as empty, so every read gives its default.
    /// So does a file that refusal() refuses, which is not even opened.
    explicit IniFile(QString path);

    /// Why the file at path is not read, looked at before it is opened: it is not a regular file
    /// (a folder, a pipe, a device, or a link to one of them: opening a pipe waits for a writer for
    /// ever, and a device such as /dev/zero never ends), or it is larger than MaxBytes. The message
    /// names the file; empty text for a file that may be read, or for none at all.
    static QString refusal(const QString &path);
    /// refusal() of the file when it was read: empty unless the file was refused.
    const QString &refused() const { return m_refused; }

    const QString &path() const { return m_path; }
    /// The encoding the file was read in, and is written in.
    Encoding encoding() const { return m_encoding; }
    /// Whether the file has a line "[section]" (matched without regard to case).
    bool hasSection(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    /// A decimal whole number; a missing key or a value that is not one gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

    /// Writes the file in one step through Files::AtomicFile (a temporary file renamed into place,
    /// so a link at the path is replaced, never written through), readable and writable by its
    /// owner only, since it may hold a password; on Windows, where the file is shared by the
    /// machine's accounts, with modify rights for its Users group (Platform::shareWithComputerUsers).
    /// Throws AppError ("Unable to write to" and the path, then on a line of its own why) on failure,
    /// naming the key whose new value a code page 874 file cannot hold, or with refused() for a
    /// file that was refused, whose content was never read; the old file is then unchanged.
    void save() const;

private:
    struct Line
    {
        QString text; // as read, for lines that are not key lines of a known section
        QString section; // the section this line belongs to
        QString key; // empty unless a key line
        QString value;
        bool written = false; // set by a write since the file was read
    };

    qsizetype find(const QString &section, const QString &key) const;

    QString m_path;
    QString m_refused;
    QList<Line> m_lines;
    Encoding m_encoding = Encoding::Utf8;
    bool m_byteOrderMark = false;
};

} // namespace Db
