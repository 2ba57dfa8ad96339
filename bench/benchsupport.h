// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every benchmark program measures with and reads: memory figures, the private server's
// details, numbers printed with thousands separators, the mariadb client's time for a statement.

#include "core/db/connection.h"
#include "core/error.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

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
    struct rusage usage = {};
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

/// Seconds the mariadb client (program) takes to write one statement's rows to path with --batch
/// --raw in TIS-620, as the benchmarks compare the program with it; negative on a failure.
inline double runClient(
    const QString &program, const Db::ConnectionParams &params, const QByteArray &sql, const QString &path)
{
    using namespace Qt::StringLiterals;
    QProcess process;
    process.setProgram(program);
    process.setArguments({u"--no-defaults"_s, u"--batch"_s, u"--raw"_s, u"--protocol=TCP"_s, u"--host="_s + params.host,
        u"--port="_s + QString::number(params.port), u"--user="_s + params.user, u"--password="_s + params.password,
        u"--default-character-set=tis620"_s, u"--database="_s + params.database});
    process.setStandardOutputFile(path);
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(10000))
        return -1;
    process.write(sql);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}

/// The middle value of a set of rounds (the upper middle for an even count).
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// "median M (least L, most H)" of the rounds' values, each with the given decimals.
inline QString spread(const std::vector<double> &values, int decimals)
{
    using namespace Qt::StringLiterals;
    if (values.empty())
        return u"no rounds"_s;
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return u"median %1 (least %2, most %3)"_s.arg(median(values), 0, 'f', decimals)
        .arg(*least, 0, 'f', decimals)
        .arg(*most, 0, 'f', decimals);
}

} // namespace Bench
