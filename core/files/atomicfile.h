// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/platform.h"

#include <QString>
#include <QTemporaryFile>

#include <memory>

namespace Files {

/// A file that appears at its target path only when complete. It is written to a temporary file
/// created exclusively, under an unguessable name, beside the target (so the rename stays on one
/// file system), and commit() renames it over the target in one step: a failure before that leaves
/// no new or partial file and an older file of that name untouched, and a link at the target is
/// replaced, never written through. Every writer of the program's files (text, .xls, .xlsx) uses it.
///
/// A command that is stopped (Platform::exitOnStopRequests) removes the temporary file.
///
/// The committed file has the permissions it is made with, the permissions of a new file (read and
/// write for all, less the user's file-creation mask) unless told otherwise, also when it replaces a
/// file or a link. The temporary file is its owner's alone until then.
class AtomicFile final
{
public:
    /// Creates the temporary file, open for reading and writing. Throws AppError when the target's
    /// folder does not exist or cannot take a file.
    explicit AtomicFile(const QString &targetPath);
    /// The same for a file that gets permissions when committed (owner-only for a file holding a
    /// password). Windows keeps only whether the file is read-only.
    AtomicFile(const QString &targetPath, QFileDevice::Permissions permissions);
    /// Without commit() the temporary file is removed.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    const QString &targetPath() const { return m_target; }
    /// The temporary file being written.
    QFile &file() { return *m_file; }
    const QString &temporaryPath() const { return m_temporaryPath; }

    /// Writes the data through to the disk and puts the file in the target's place. Throws
    /// AppError, leaving the target as it was. file() is gone afterwards, committed or not.
    void commit();

    /// A further temporary file beside targetPath for a writer's parts (removed when destroyed).
    /// Throws AppError as the constructor does.
    static std::unique_ptr<QTemporaryFile> scratchFile(const QString &targetPath);

    /// The message for a file that could not be written to the end.
    static QString writeFailedMessage(const QString &targetPath, const QString &reason);

    /// Why writing a file failed, in the system's words. Qt reports a write that the system cut
    /// short (a full disk, a file-size limit) as "Unknown error", having no error number; then the
    /// system is asked again (Platform::writeRefusal). Only for a file about to be discarded.
    static QString failureReason(QFileDevice &file);

    /// A refusal the user can act on, said in the program's language with the system's words after
    /// it: "The disk is full; ... (No space left on device)"; the system's words alone for any other.
    static QString explainedRefusal(const QString &reason, Platform::WriteProblem problem);

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_temporaryPath;
    QFileDevice::Permissions m_permissions;
    int m_partial = -1; // Platform::registerPartialFile's handle: a stop request removes the file
};

/// Copies the file at sourcePath to targetPath through an AtomicFile: the copy appears whole or not
/// at all, and a file already at the target stays as it was until then. Throws AppError naming the
/// file that could not be read or written; copying a file onto itself changes nothing.
void copyFile(const QString &sourcePath, const QString &targetPath);

} // namespace Files
