// SPDX-License-Identifier: GPL-3.0-or-later
// Every export under a file-size limit, as a scheduled job may run: the export ends at the first
// write the system refuses, with the system's reason, and leaves no file.
#include "core/datasets/datasetdefinition.h"
#include "core/db/resultset.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/export/workbookexport.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Rows of one unit, more than any folder under the limit can take; counts how many were read.
class ManyRows final : public Db::RowSource
{
public:
    explicit ManyRows(qint64 rows)
        : m_rows {rows}
    {
    }
    const QList<Db::Column> &columns() const override { return m_columns; }
    Db::TextEncoding encoding() const override { return Db::TextEncoding::Tis620; }
    bool next() override { return m_read < m_rows && ++m_read; }
    bool isNull(int) const override { return false; }
    QByteArrayView raw(int column) const override { return column == 0 ? "07477" : "a name of some length"; }
    qint64 read() const { return m_read; }

private:
    QList<Db::Column> m_columns {{.name = u"hospcode"_s}, {.name = u"name"_s}};
    qint64 m_rows;
    qint64 m_read = 0;
};

} // namespace

class TestRefusedWrite : public QObject
{
    Q_OBJECT

private slots:
    void stopsAtTheFirstRefusedWrite_data();
    void stopsAtTheFirstRefusedWrite();
};

void TestRefusedWrite::stopsAtTheFirstRefusedWrite_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("text file") << u"txt"_s;
    QTest::newRow("xls workbook") << u"xls"_s;
    QTest::newRow("xlsx workbook") << u"xlsx"_s;
}

void TestRefusedWrite::stopsAtTheFirstRefusedWrite()
{
#ifndef Q_OS_UNIX
    QSKIP("this system sets no per-process file-size limit to set up a refused write with (Windows)");
#else
    QFETCH(QString, format);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // The limit is this process's own, lowered for the export alone and raised again after it;
    // ignoring SIGXFSZ turns the write that passes it into a refusal with EFBIG.
    rlimit before {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    const auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, oldHandler);
    });
    constexpr qint64 Rows = 2'000'000;
    ManyRows rows(Rows);
    QString message;
    {
        rlimit limited = before;
        limited.rlim_cur = 256 * 1024;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
        try {
            if (format == u"txt"_s) {
                const DataSets::TextExport text {
                    .prefix = u"p_"_s, .extension = u".txt"_s, .fields = {{.header = u"name"_s, .column = u"name"_s}}};
                Export::writeSightaraText(rows, out.path(), text, u"hospcode"_s);
            } else {
                DataSets::DataSetDefinition definition;
                definition.columns = {{.column = u"name"_s, .caption = u"name"_s}};
                Export::writeWorkbook(rows, definition, out.filePath(u"list."_s + format),
                    format == u"xls"_s ? Export::WorkbookFormat::Xls : Export::WorkbookFormat::Xlsx);
            }
        } catch (const AppError &error) {
            message = error.message();
        }
        ::setrlimit(RLIMIT_FSIZE, &before);
    }
    QVERIFY2(!message.isEmpty(), "the export passed the file-size limit");
    QVERIFY2(message.contains(u"The file is larger than this computer allows (%1)"_s.arg(
                 QString::fromLocal8Bit(std::strerror(EFBIG)))),
        qPrintable(message));
    // What the limit lets through is a few thousand rows; the rest of the result is never read.
    QVERIFY2(rows.read() < Rows / 10, qPrintable(u"%1 rows read"_s.arg(rows.read())));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
#endif
}

QTEST_GUILESS_MAIN(TestRefusedWrite)
#include "test_refusedwrite.moc"
