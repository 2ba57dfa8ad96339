// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace Db {

/// A plain INI file as Windows programs read and write them: "[SECTION]" lines, then "KEY=value"
/// lines. Section and key names match without regard to case; values are taken as they stand
/// (blanks around them and one pair of enclosing quotes removed). Lines the program does not know
/// are kept when the file is written again.
class IniFile final
{
public:
    /// Reads the file; a missing or unreadable file reads as empty, so every read gives its default.
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    /// A decimal whole number; a missing key or a value that is not one gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);

    /// Writes the file in one step through Export::AtomicFile (a temporary file renamed into place,
    /// so a link at the path is replaced, never written through), readable and writable by its
    /// owner only, since it may hold a password; on Windows, where the file is shared by the
    /// machine's accounts, with modify rights for its Users group (Platform::shareWithComputerUsers).
    /// Throws AppError ("Unable to write to" and the path, then on a line of its own why) on failure;
    /// the old file is then unchanged.
    void save() const;

private:
    struct Line
    {
        QString text; // as read, for lines that are not key lines of a known section
        QString section; // the section this line belongs to
        QString key; // empty unless a key line
        QString value;
    };

    qsizetype find(const QString &section, const QString &key) const;

    QString m_path;
    QList<Line> m_lines;
};

} // namespace Db
