// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/atomicfile.h"

#include "core/error.h"
#include "core/platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace Files {

AtomicFile::AtomicFile(const QString &targetPath)
    : AtomicFile {targetPath, Platform::newFilePermissions()}
{
}

AtomicFile::AtomicFile(const QString &targetPath, QFileDevice::Permissions permissions)
    : m_target {targetPath}
    , m_file {scratchFile(targetPath)}
    , m_temporaryPath {m_file->fileName()}
    , m_permissions {permissions}
    , m_partial {Platform::registerPartialFile(m_temporaryPath, int(m_file->handle()))}
{
}

AtomicFile::~AtomicFile()
{
    // Removed before it is forgotten, so that a stop request in between still removes it.
    m_file.reset();
    Platform::forgetPartialFile(m_partial, false);
}

std::unique_ptr<QTemporaryFile> AtomicFile::scratchFile(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        throw AppError(
            QCoreApplication::translate("AtomicFile", "Cannot create file \"%1\": the folder \"%2\" does not exist.")
                .arg(QDir::toNativeSeparators(targetPath), QDir::toNativeSeparators(folder.path())));
    // A hidden name beside the target; QTemporaryFile creates it exclusively with random letters.
    auto file = std::make_unique<QTemporaryFile>(folder.filePath(u".~"_s + target.fileName() + u".XXXXXX"_s));
    if (!file->open())
        throw AppError(QCoreApplication::translate("AtomicFile", "Cannot create file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(targetPath), file->errorString()));
    return file;
}

void AtomicFile::commit()
{
    // A writer that writes the temporary file by its name closes it first; it is opened again to
    // be synced.
    if (!m_file->isOpen() && !m_file->open())
        throw AppError(writeFailedMessage(m_target, m_file->errorString()));
    if (!m_file->flush())
        throw AppError(writeFailedMessage(m_target, failureReason(*m_file)));
    if (const QString refused = Platform::syncToDisk(int(m_file->handle())); !refused.isEmpty())
        throw AppError(writeFailedMessage(m_target, refused));
    // Temporary files are private to their owner. Every committed file gets the permissions it was
    // made with, whatever stood at the target: a file someone else made readable to fewer (or more)
    // people does not decide who may read this one.
    m_file->setPermissions(m_permissions);
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        throw AppError(writeFailedMessage(m_target, failureReason(*m_file)));
    // A closed QTemporaryFile keeps its handle (to open again quickly); only its end lets go of the
    // file, and Windows moves no file that is open.
    m_file->setAutoRemove(false);
    m_file.reset();
    if (const QString refused = Platform::replaceFile(m_temporaryPath, m_target); !refused.isEmpty()) {
        QFile::remove(m_temporaryPath);
        Platform::forgetPartialFile(std::exchange(m_partial, -1), false);
        throw AppError(QCoreApplication::translate("AtomicFile", "Cannot replace file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(m_target), refused));
    }
    Platform::forgetPartialFile(std::exchange(m_partial, -1), true);
}

QString AtomicFile::failureReason(QFileDevice &file)
{
    // Qt does not always call such a write a WriteError (a large write that goes straight to the
    // system is reported as an unspecified one), so the system is asked whatever Qt calls it.
    if (file.isOpen()) {
        const Platform::WriteRefusal refusal = Platform::writeRefusal(file.handle());
        if (!refusal.reason.isEmpty())
            return explainedRefusal(refusal.reason, refusal.problem);
    }
    return file.errorString();
}

QString AtomicFile::explainedRefusal(const QString &reason, Platform::WriteProblem problem)
{
    switch (problem) {
    case Platform::WriteProblem::DiskFull:
        return QCoreApplication::translate(
            "AtomicFile", "The disk is full; free some space or choose another folder (%1)")
            .arg(reason);
    case Platform::WriteProblem::FileTooLarge:
        return QCoreApplication::translate("AtomicFile", "The file is larger than this computer allows (%1)")
            .arg(reason);
    case Platform::WriteProblem::Other:
        break;
    }
    return reason;
}

void copyFile(const QString &sourcePath, const QString &targetPath)
{
    QFile source {sourcePath};
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(QCoreApplication::translate("AtomicFile", "Cannot read file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(sourcePath), source.errorString()));
    if (QFileInfo {sourcePath}.canonicalFilePath() == QFileInfo {targetPath}.canonicalFilePath())
        return;
    AtomicFile target {targetPath};
    constexpr qint64 Chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(Chunk);
        if (bytes.isEmpty() && source.error() != QFileDevice::NoError)
            throw AppError(QCoreApplication::translate("AtomicFile", "Cannot read file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(sourcePath), source.errorString()));
        if (target.file().write(bytes) != bytes.size())
            throw AppError(AtomicFile::writeFailedMessage(targetPath, AtomicFile::failureReason(target.file())));
    }
    target.commit();
}

QString AtomicFile::writeFailedMessage(const QString &targetPath, const QString &reason)
{
    return QCoreApplication::translate("AtomicFile", "Cannot write file \"%1\"; no file was written. %2")
        .arg(QDir::toNativeSeparators(targetPath), reason);
}

} // namespace Files
