// SPDX-License-Identifier: GPL-3.0-or-later
// The headless exporter as scheduled scripts call it: exit codes, the line it prints, the files it
// writes (the same bytes as the window's), and no file at all when it fails.
#include "db/hosxpdm.h"
#include "support/testserver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestExportCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesTextFiles_data();
    void writesTextFiles();
    void writesWorkbook();
    void failures_data();
    void failures();
    void usageErrors_data();
    void usageErrors();

private:
    Run run(const QStringList &arguments, const QByteArray &input = "1234\n");
    QString settingsFor(const QString &caseName);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_out;
};

void TestExportCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_out = m_dir->filePath(u"out"_s);
    QDir().mkpath(m_out);
}

QString TestExportCli::settingsFor(const QString &caseName)
{
    const QString path = m_dir->filePath(caseName + u".ini"_s);
    TestServer::writeSettings(path, TestServer::caseParams(caseName));
    return path;
}

Run TestExportCli::run(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral(OCUMARA_EXPORT_BINARY), arguments);
    if (!process.waitForStarted())
        qFatal("cannot start the exporter");
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

void TestExportCli::writesTextFiles_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("rows");

    QTest::newRow("hosxp txt") << u"person-hosxp"_s << u"hosxp"_s << u"admin"_s << QByteArray("1234\n") << u"txt"_s
                               << u"export_person_07477.txt"_s << 4;
    QTest::newRow("hosxp csv") << u"person-hosxp"_s << u"hosxp"_s << u"admin"_s << QByteArray("1234\r\n") << u"csv"_s
                               << u"export_person_07477.csv"_s << 4;
    QTest::newRow("jhcis default format") << u"person-jhcis"_s << u"jhcis"_s << u"adm"_s << QByteArray("1111")
                                          << QString() << u"export_person_03779.txt"_s << 3;
    QTest::newRow("thai password") << u"person-jhcis"_s << u"jhcis"_s << u"nurse01"_s << u"ตาดี\n"_s.toLocal8Bit()
                                   << u"txt"_s << u"export_person_03779.txt"_s << 3;
    QTest::newRow("empty result") << u"person-jhcis-deathnull"_s << u"jhcis"_s << u"adm"_s << QByteArray("1111\n")
                                  << u"txt"_s << u"export_person_.txt"_s << 0;
}

void TestExportCli::writesTextFiles()
{
    QFETCH(QString, caseName);
    QFETCH(QString, backend);
    QFETCH(QString, user);
    QFETCH(QByteArray, password);
    QFETCH(QString, format);
    QFETCH(QString, fileName);
    QFETCH(int, rows);

    QStringList arguments {u"--settings"_s, settingsFor(caseName), u"--backend"_s, backend, u"--user"_s, user,
                           u"person"_s, u"--out"_s, m_out};
    if (!format.isEmpty())
        arguments << u"--format"_s << format;
    const Run result = run(arguments, password);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QString path = m_out + u'/' + fileName;
    QCOMPARE(result.out, (u"%1 rows written to %2\n"_s.arg(rows).arg(path)).toLocal8Bit());
    QCOMPARE(readFile(path), readFile(QStringLiteral(OCUMARA_TEST_CASES) + u'/' + caseName + u"/expected.txt"_s));
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList {fileName});
}

void TestExportCli::writesWorkbook()
{
    const Run result = run({u"--settings"_s, settingsFor(u"person-jhcis"_s), u"--backend"_s, u"jhcis"_s, u"--user"_s,
                            u"adm"_s, u"--format"_s, u"xls"_s, u"--out"_s, m_out, u"person"_s},
                           "1111\n");
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QString path = m_out + u"/person_03779.xls"_s;
    QCOMPARE(result.out, (u"3 rows written to "_s + path + u'\n').toLocal8Bit());

    QProcess python;
    python.start(u"/usr/bin/python3"_s, {QStringLiteral(OCUMARA_TEST_SUPPORT_DIR "/describe_workbook.py"), path});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput())
                                .object()[u"sheets"_s].toArray()[0].toObject()[u"rows"_s].toArray();
    QCOMPARE(rows.size(), 4);
    const auto cell = [&](int row, int column) { return rows[row].toArray()[column].toObject(); };
    QCOMPARE(cell(0, 0)[u"v"_s].toString(), u"No"_s);
    QCOMPARE(cell(0, 1)[u"v"_s].toString(), u"cid"_s);
    QCOMPARE(cell(0, 13)[u"v"_s].toString(), u"his"_s);
    // Native types: the row number a number, the cid as stored, the birth date a date, NULL empty.
    QCOMPARE(cell(1, 0)[u"t"_s].toString(), u"number"_s);
    QCOMPARE(cell(1, 0)[u"v"_s].toDouble(), 1.0);
    QCOMPARE(cell(1, 1)[u"v"_s].toString(), u"3400100123456"_s);
    QCOMPARE(cell(1, 2)[u"v"_s].toString(), u"นาย"_s);
    QCOMPARE(cell(1, 6)[u"t"_s].toString(), u"date"_s);
    QVERIFY(cell(1, 6)[u"v"_s].toString().startsWith(u"1980-03-05"_s));
    QCOMPARE(cell(2, 6)[u"t"_s].toString(), u"empty"_s);
    QCOMPARE(cell(3, 2)[u"t"_s].toString(), u"empty"_s);
}

void TestExportCli::failures_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("message");

    const QStringList hosxp {u"--backend"_s, u"hosxp"_s, u"person"_s};
    QTest::newRow("wrong password") << u"person-hosxp"_s << (hosxp + QStringList {u"--user"_s, u"admin"_s})
                                    << QByteArray("12345\n") << u"Invalid password"_s;
    QTest::newRow("unknown user") << u"person-hosxp"_s << (hosxp + QStringList {u"--user"_s, u"nobody"_s})
                                  << QByteArray("1234\n") << u"Invalid user"_s;
    QTest::newRow("jhcis wrong password")
        << u"person-jhcis"_s << QStringList {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"person"_s}
        << QByteArray("1234\n") << u"Invalid password"_s;
    QTest::newRow("injection as user name")
        << u"person-hosxp"_s << (hosxp + QStringList {u"--user"_s, u"admin' or '1'='1"_s}) << QByteArray("x\n")
        << u"Invalid user"_s;
    QTest::newRow("birth date that is no date")
        << u"person-hosxp-badbirth"_s << (hosxp + QStringList {u"--user"_s, u"admin"_s}) << QByteArray("1234\n")
        << u"'' is not a valid date and time (row 2, cid 3400100123457)"_s;
    QTest::newRow("birth date that is no date, csv")
        << u"person-hosxp-badbirth"_s << (hosxp + QStringList {u"--user"_s, u"admin"_s, u"--format"_s, u"csv"_s})
        << QByteArray("1234\n") << u"is not a valid date and time"_s;
}

void TestExportCli::failures()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(QString, message);

    const Run result = run(QStringList {u"--settings"_s, settingsFor(caseName), u"--out"_s, m_out} + arguments, password);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(QString::fromLocal8Bit(result.err).contains(message), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QStringList base {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--out"_s, u"/tmp"_s};
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("no data set") << base;
    QTest::newRow("unknown data set") << base + QStringList {u"people"_s};
    QTest::newRow("unknown back end") << QStringList {u"--backend"_s, u"hosxpx"_s, u"--user"_s, u"a"_s,
                                                      u"--out"_s, u"/tmp"_s, u"person"_s};
    QTest::newRow("no output folder") << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"a"_s, u"person"_s};
    QTest::newRow("no user") << QStringList {u"--backend"_s, u"hosxp"_s, u"--out"_s, u"/tmp"_s, u"person"_s};
    QTest::newRow("dates for a data set without") << base + QStringList {u"person"_s, u"--from"_s, u"2026-01-01"_s,
                                                                         u"--to"_s, u"2026-01-31"_s};
    QTest::newRow("format it does not offer") << base + QStringList {u"person"_s, u"--format"_s, u"xlsx"_s};
    QTest::newRow("password as an argument") << base + QStringList {u"person"_s, u"--password"_s, u"1234"_s};
    QTest::newRow("option without value") << base + QStringList {u"person"_s, u"--format"_s};
}

void TestExportCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains("usage: ocumara-export"));
    QCOMPARE(result.out, QByteArray());
}

QTEST_GUILESS_MAIN(TestExportCli)
#include "test_exportcli.moc"
