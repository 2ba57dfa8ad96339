// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every benchmark program measures with and reads: memory figures, the private server's
// details, numbers printed with thousands separators.

#include "core/error.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QString>

#include <malloc.h>
#include <sys/resource.h>

namespace Bench {

/// A count with thousands separators ("1,000,000").
inline QString number(qint64 value)
{
    static const QLocale locale(QLocale::English);
    return locale.toString(value);
}

/// Bytes the C library has handed out and not yet taken back: the small-block heap plus the blocks
/// it maps on their own.
inline qint64 mallocInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

/// The process's peak resident memory so far.
inline qint64 peakResidentBytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

/// The KEY=value lines of the private server's server.env.
inline QHash<QString, QString> readServerEnv(const QString &path)
{
    using namespace Qt::StringLiterals;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"Cannot read %1"_s.arg(path));
    QHash<QString, QString> values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)).trimmed(), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    return values;
}

} // namespace Bench
