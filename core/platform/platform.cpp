// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the platform seam that are the same on every system.
#include "core/platform/platform.h"

#include <QStringList>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace Platform {

int stopExitCode(StopRequest request)
{
    switch (request) {
    case StopRequest::Interrupt:
    case StopRequest::Break:
        return 130;
    case StopRequest::Terminate:
        return 143;
    case StopRequest::HangUp:
        return 129;
    }
    return 1;
}

WriteProblem writeProblemOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return WriteProblem::DiskFull;
    case EFBIG:
        return WriteProblem::FileTooLarge;
    default:
        return WriteProblem::Other;
    }
}

QString windowsApiPath(const QString &absolutePath)
{
    QString path = absolutePath;
    path.replace(u'/', u'\\');
    if (path.startsWith(u"\\\\?\\"_s) || path.startsWith(u"\\\\.\\"_s))
        return path;
    if (path.size() < MaxPlainPathLength)
        return path;
    // The extended-length form is taken as it stands: no "." or ".." steps, no doubled separators.
    QStringList steps = path.split(u'\\');
    const bool unc = path.startsWith(u"\\\\"_s);
    const qsizetype first = unc ? 2 : 0;
    QStringList kept = steps.mid(0, first);
    for (qsizetype i = first; i < steps.size(); ++i) {
        const QString &step = steps[i];
        if (step == u"."_s || (step.isEmpty() && i > first && i + 1 < steps.size()))
            continue;
        if (step == u".."_s) {
            // Never above the drive or the share.
            if (kept.size() > first + (unc ? 2 : 1))
                kept.removeLast();
            continue;
        }
        kept.append(step);
    }
    path = kept.join(u'\\');
    if (unc)
        return u"\\\\?\\UNC\\"_s + path.mid(2);
    return u"\\\\?\\"_s + path;
}

void wipeSecret(QString &text)
{
    // Text that points at the program's own constant data (a literal) owns nothing to overwrite,
    // and writing there would fault.
    if (!text.isEmpty() && text.data_ptr().isMutable())
        wipeMemory(const_cast<QChar *>(text.constData()), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}

void wipeSecret(QByteArray &bytes)
{
    if (!bytes.isEmpty() && bytes.data_ptr().isMutable())
        wipeMemory(const_cast<char *>(bytes.constData()), std::size_t(bytes.size()));
    bytes.clear();
}

} // namespace Platform
