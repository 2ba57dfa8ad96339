// SPDX-License-Identifier: GPL-3.0-or-later
// The headless exporter as scheduled scripts call it: exit codes, the line it prints, the files it
// writes (the same bytes as the window's), and no file at all when it fails.
#include "core/datasets/datasetquery.h"
#include "core/db/hosxpdm.h"
#include "core/export/workbookexport.h"
#include "tests/support/commandtesting.h"
#include "tests/support/fakemysqlserver.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/filetesting.h"
#include "tests/support/injectionkeys.h"
#include "tests/support/stallingrelay.h"
#include "tests/support/testserver.h"
#include "tests/support/workbookreader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

using Run = CommandRun;

} // namespace

// Runs the built exporter as a separate process against the test databases and judges it from
// outside: exit code, both output streams and the content of the output folder. init() gives each
// data row fresh folders, settingsFor() writes the connection of a named case, and run() starts
// the program. Tests that need another environment, another binary or a look at the running
// process go round run().
class TestExportCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesTextFiles_data();
    void writesTextFiles();
    void writesWorkbook();
    void workbookTakesTheUserMask_data();
    void workbookTakesTheUserMask();
    void writesScreening_data();
    void writesScreening();
    void writesSnellenVa_data();
    void writesSnellenVa();
    void writesSchoolWorksheet_data();
    void writesSchoolWorksheet();
    void writesExamination_data();
    void writesExamination();
    void noOutputFolder_data();
    void noOutputFolder();
    void failures_data();
    void failures();
    void unusableSettings_data();
    void unusableSettings();
    void unreachableServerReportedOnce();
    void thaiLocaleExplainsServerErrors();
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void usageErrors_data();
    void usageErrors();
    void badPickerKeys_data();
    void badPickerKeys();
    void checkListsFindings_data();
    void checkListsFindings();
    void checkFailure();
    void fileSizeLimitNamesTheSystemReason_data();
    void fileSizeLimitNamesTheSystemReason();
    void leavesNoCoreFile();
    void silentServerTimesOut();
    void hostileServer_data();
    void hostileServer();
    void stopRequestRemovesThePartialFile_data();
    void stopRequestRemovesThePartialFile();

private:
    // The default input is the password line of the hosxp test user; tests for the other back end
    // have to pass their own.
    Run run(const QStringList &arguments, const QByteArray &input = "1234\n", std::function<void()> childSetup = {});
    QString settingsFor(const QString &caseName);

    // Holds the settings files, the output folder and copied programs of one data row. Replacing
    // the pointer deletes the previous row's folder with all it holds.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept apart from the settings files, so that listing this folder shows exactly what the
    // exporter left behind.
    QString m_out;
};

// Qt Test calls this before every test function and again for each of its data rows, so no file of
// one row can be mistaken for the output of the next.
void TestExportCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_out = m_dir->filePath(u"out"_s);
    QDir().mkpath(m_out);
}

// Writes the connection of the case into the row's folder, not into the output folder, and returns
// the path. The case name is also the file name, so a second call for the same case in one row
// rewrites the same file.
QString TestExportCli::settingsFor(const QString &caseName)
{
    const QString path = m_dir->filePath(caseName + u".ini"_s);
    TestServer::writeSettings(path, TestServer::caseParams(caseName));
    return path;
}

// childSetup is handed on to runCommand; a default-constructed, empty function means there is
// nothing to set up.
Run TestExportCli::run(const QStringList &arguments, const QByteArray &input, std::function<void()> childSetup)
{
    return runCommand(
        QStringLiteral(OCUMARA_EXPORT_BINARY), arguments, input, QProcessEnvironment::systemEnvironment(), childSetup);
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

    // The rows vary how the password line ends: a line feed here, carriage return and line feed
    // next, and no line end at all in the third. The exporter must accept all three as the same
    // kind of line.
    QTest::newRow("hosxp txt") << u"person-hosxp"_s << u"hosxp"_s << u"admin"_s << QByteArray("1234\n") << u"txt"_s
                               << u"export_person_07477.txt"_s << 4;
    QTest::newRow("hosxp csv") << u"person-hosxp"_s << u"hosxp"_s << u"admin"_s << QByteArray("1234\r\n") << u"csv"_s
                               << u"export_person_07477.csv"_s << 4;
    // An empty format makes the test leave out --format, and the .txt name shows what the default
    // is for person.
    QTest::newRow("jhcis default format") << u"person-jhcis"_s << u"jhcis"_s << u"adm"_s << QByteArray("1111")
                                          << QString() << u"export_person_03779.txt"_s << 3;
    // The password is sent as UTF-8 bytes and holds non-ASCII letters, so it tests the way from
    // standard input to the comparison with the stored one.
    QTest::newRow("thai password") << u"person-jhcis"_s << u"jhcis"_s << u"nurse01"_s << u"ตาดี\n"_s.toUtf8() << u"txt"_s
                                   << u"export_person_03779.txt"_s << 3;
    // No rows is a success, not a failure: the file is still written. The hospital code in its
    // name stays empty, which leaves the underscore right before the extension.
    QTest::newRow("empty result") << u"person-jhcis-nobody"_s << u"jhcis"_s << u"adm"_s << QByteArray("1111\n")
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

    // The data set's name stands between options on purpose of order: it may come anywhere on the
    // line, as the rows of the other tests with the name last or first show.
    QStringList arguments {u"--settings"_s, settingsFor(caseName), u"--backend"_s, backend, u"--user"_s, user,
        u"person"_s, u"--out"_s, m_out};
    if (!format.isEmpty())
        arguments << u"--format"_s << format;
    const Run result = run(arguments, password);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    // One line on standard error says what the link is, before the password is asked for.
    QVERIFY2(result.err.startsWith("Database link: not encrypted\n"), result.err.constData());
    const QString path = m_out + u'/' + fileName;
    // The path is printed in the system's own notation and in the local 8-bit encoding, so the
    // expected text goes through the same two conversions.
    QCOMPARE(result.out, (u"%1 rows written to %2\n"_s.arg(rows).arg(QDir::toNativeSeparators(path))).toLocal8Bit());
    // The csv row is compared with the same expected.txt as the txt row: the two formats differ in
    // the file name, not in the bytes.
    QCOMPARE(readFile(path), readFile(QStringLiteral(OCUMARA_TEST_CASES) + u'/' + caseName + u"/expected.txt"_s));
    // QDir::Hidden brings in names that begin with a dot, so a temporary file left beside the
    // finished one would fail the comparison.
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList {fileName});
}

void TestExportCli::writesWorkbook()
{
    const Run result = run({u"--settings"_s, settingsFor(u"person-jhcis"_s), u"--backend"_s, u"jhcis"_s, u"--user"_s,
                               u"adm"_s, u"--format"_s, u"xls"_s, u"--out"_s, m_out, u"person"_s},
        "1111\n");
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QString path = m_out + u"/person_03779.xls"_s;
    QCOMPARE(result.out, (u"3 rows written to "_s + QDir::toNativeSeparators(path) + u'\n').toLocal8Bit());

    const QJsonObject workbook = WorkbookReader::read(path);
    // A check that fails inside the reader records the failure but returns only from the reader.
    // Without this stop the lines below would index into an empty workbook.
    if (QTest::currentTestFailed())
        return;
    const QJsonArray rows = WorkbookReader::rows(workbook);
    // One heading row and the three records, so record n is found at index n.
    QCOMPARE(rows.size(), 4);
    // Takes zero-based row and column numbers and yields a JSON object, in which "t" is the cell's
    // type and "v" its value.
    const auto cell = [&](int row, int column) { return rows[row].toArray()[column].toObject(); };
    QCOMPARE(cell(0, 0)[u"v"_s].toString(), u"No"_s);
    QCOMPARE(cell(0, 1)[u"v"_s].toString(), u"cid"_s);
    QCOMPARE(cell(0, 13)[u"v"_s].toString(), u"his"_s);
    // Native types: the row number a number, the cid as stored, the birth date a date, NULL empty.
    QCOMPARE(cell(1, 0)[u"t"_s].toString(), u"number"_s);
    QCOMPARE(cell(1, 0)[u"v"_s].toDouble(), 1.0);
    // The cid is compared as text; read as a number it could lose digits or leading zeros on its
    // way through a spreadsheet.
    QCOMPARE(cell(1, 1)[u"v"_s].toString(), u"3400100123456"_s);
    QCOMPARE(cell(1, 2)[u"v"_s].toString(), u"นาย"_s);
    QCOMPARE(cell(1, 6)[u"t"_s].toString(), u"date"_s);
    QVERIFY(cell(1, 6)[u"v"_s].toString().startsWith(u"1980-03-05"_s));
    // NULL has to give an empty cell, not a text cell without letters or a zero date; the next
    // line checks the same for a text column.
    QCOMPARE(cell(2, 6)[u"t"_s].toString(), u"empty"_s);
    QCOMPARE(cell(3, 2)[u"t"_s].toString(), u"empty"_s);
}

void TestExportCli::workbookTakesTheUserMask_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("replacing");

    // xls is offered for person and xlsx for school, so the two workbook writers are reached
    // through different data sets.
    const QStringList xls {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"--format"_s, u"xls"_s, u"person"_s};
    const QStringList xlsx {
        u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"school"_s, u"--school"_s, u"2"_s, u"--class"_s, u"4"_s};
    QTest::newRow("xls, new") << u"person-jhcis"_s << xls << QByteArray("1111\n") << u"person_03779.xls"_s << false;
    // Replacing a file is the harder case: the new workbook must not take over the wider rights of
    // the one it replaces.
    QTest::newRow("xls, over a 0644 file")
        << u"person-jhcis"_s << xls << QByteArray("1111\n") << u"person_03779.xls"_s << true;
    QTest::newRow("xlsx, new") << u"school-hosxp"_s << xlsx << QByteArray("1234\n")
                               << u"Eye_Examination_For_School_07477.xlsx"_s << false;
    QTest::newRow("xlsx, over a 0644 file")
        << u"school-hosxp"_s << xlsx << QByteArray("1234\n") << u"Eye_Examination_For_School_07477.xlsx"_s << true;
}

void TestExportCli::workbookTakesTheUserMask()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows has no file-creation mask: a workbook takes its folder's rights (core.atomicfile)");
#else
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(QString, fileName);
    QFETCH(bool, replacing);

    const QString path = m_out + u'/' + fileName;
    if (replacing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("last month");
        old.close();
        // Owner may read and write, group and others may read: 0644, the rights a file gets under
        // the common mask 022.
        QVERIFY(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    const QString settings = settingsFor(caseName);
    // The exporter inherits the mask.
    const mode_t saved = ::umask(077);
    const Run result = run(QStringList {u"--settings"_s, settings, u"--out"_s, m_out} + arguments, password);
    ::umask(saved);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(
        result.out.endsWith((u" rows written to "_s + QDir::toNativeSeparators(path) + u'\n').toLocal8Bit()), true);
    // Makes sure the old content has really been replaced; otherwise the check of the rights would
    // look at the file made above.
    QVERIFY(readFile(path) != "last month");
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // A new file asks for 0666, and the mask 077 takes away all bits of group and others: 0666
    // without 077 leaves 0600. The 0777 cuts the file type off st_mode.
    QCOMPARE(int(info.st_mode & 0777), 0600);
#endif
}

void TestExportCli::writesSnellenVa_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("rows");

    QTest::newRow("hosxp") << u"screen-va-hosxp"_s << u"hosxp"_s << u"admin"_s << QByteArray("1234\n")
                           << u"2026-01-01"_s << u"2026-03-31"_s << u"export_eye_va_07477.txt"_s << 18;
    QTest::newRow("jhcis") << u"screen-va-jhcis"_s << u"jhcis"_s << u"adm"_s << QByteArray("1111\n") << u"2026-01-01"_s
                           << u"2026-03-31"_s << u"export_eye_va_03779.txt"_s << 27;
    // A range whose start lies after its end is a valid command line that finds nothing. It writes
    // a file with no records and no hospital code in its name, and exits 0.
    QTest::newRow("from after to") << u"screen-va-jhcis-reversed"_s << u"jhcis"_s << u"adm"_s << QByteArray("1111\n")
                                   << u"2026-03-31"_s << u"2026-01-01"_s << u"export_eye_va_.txt"_s << 0;
}

// Same pattern as writesTextFiles, with the two dates added. No --format is given, so this also
// covers the default format of screen-va.
void TestExportCli::writesSnellenVa()
{
    QFETCH(QString, caseName);
    QFETCH(QString, backend);
    QFETCH(QString, user);
    QFETCH(QByteArray, password);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, fileName);
    QFETCH(int, rows);

    const Run result = run({u"--settings"_s, settingsFor(caseName), u"--backend"_s, backend, u"--user"_s, user,
                               u"screen-va"_s, u"--from"_s, from, u"--to"_s, to, u"--out"_s, m_out},
        password);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QString path = m_out + u'/' + fileName;
    QCOMPARE(result.out, (u"%1 rows written to %2\n"_s.arg(rows).arg(QDir::toNativeSeparators(path))).toLocal8Bit());
    QCOMPARE(readFile(path), readFile(QStringLiteral(OCUMARA_TEST_CASES) + u'/' + caseName + u"/expected.txt"_s));
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList {fileName});
}

void TestExportCli::writesScreening_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("rows");

    // In the hosxp row the dates follow the data set's name, in the jhcis row they precede it;
    // both orders must be read alike.
    QTest::newRow("screen-eye hosxp") << u"screen-eye-hosxp"_s
                                      << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s,
                                             u"screen-eye"_s, u"--from"_s, u"2015-01-01"_s, u"--to"_s, u"2015-12-31"_s}
                                      << QByteArray("1234\n") << u"export_eye_osm_07477.txt"_s << 5;
    QTest::newRow("screen-eye jhcis") << u"screen-eye-jhcis"_s
                                      << QStringList {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"--from"_s,
                                             u"2015-01-01"_s, u"--to"_s, u"2015-12-31"_s, u"screen-eye"_s}
                                      << QByteArray("1111\n") << u"export_eye_osm_03779.txt"_s << 3;
    QTest::newRow("screen-eye from after to")
        << u"screen-eye-jhcis-reversed"_s
        << QStringList {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"screen-eye"_s, u"--from"_s,
               u"2015-12-31"_s, u"--to"_s, u"2015-01-01"_s}
        << QByteArray("1111\n") << u"export_eye_osm_.txt"_s << 0;
}

// The row's arguments come after the settings and the output folder, so a row can hold back end,
// user, data set and dates in the order it wants to test.
void TestExportCli::writesScreening()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(QString, fileName);
    QFETCH(int, rows);

    const Run result
        = run(QStringList {u"--settings"_s, settingsFor(caseName), u"--out"_s, m_out} + arguments, password);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QString path = m_out + u'/' + fileName;
    QCOMPARE(result.out, (u"%1 rows written to %2\n"_s.arg(rows).arg(QDir::toNativeSeparators(path))).toLocal8Bit());
    QCOMPARE(readFile(path), readFile(QStringLiteral(OCUMARA_TEST_CASES) + u'/' + caseName + u"/expected.txt"_s));
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList {fileName});
}

void TestExportCli::writesSchoolWorksheet_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("rows");

    const QStringList hosxp {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s};
    const QStringList jhcis {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s};
    // The file names of the two back ends differ in their letters: For_School for hosxp,
    // for_school for jhcis. A test on a file system that ignores case would still see the
    // difference in the printed path.
    QTest::newRow("hosxp") << u"school-hosxp"_s << (hosxp + QStringList {u"--school"_s, u"2"_s, u"--class"_s, u"4"_s})
                           << QByteArray("1234\n") << u"Eye_Examination_For_School_07477.xlsx"_s << 2;
    QTest::newRow("jhcis")
        << u"school-jhcis"_s
        << (jhcis + QStringList {u"--village"_s, u"40010101"_s, u"--school"_s, u"2"_s, u"--class"_s, u"4"_s})
        << QByteArray("1111\n") << u"Eye_Examination_for_school_03779.xlsx"_s << 2;
    // Leaving out a key selects nobody instead of everybody: the result has zero rows.
    QTest::newRow("no class given") << u"school-hosxp"_s << (hosxp + QStringList {u"--school"_s, u"2"_s})
                                    << QByteArray("1234\n") << u"Eye_Examination_For_School_.xlsx"_s << 0;
    // JHCIS keys are text: one that would change the statement finds nothing.
    for (const InjectionKey &key : injectionKeys()) {
        QTest::addRow("key: %s", key.name)
            << u"school-jhcis"_s
            << (jhcis + QStringList {u"--village"_s, u"40010101"_s, u"--school"_s, key.key, u"--class"_s, u"4"_s})
            << QByteArray("1111\n") << u"Eye_Examination_for_school_.xlsx"_s << 0;
    }
}

void TestExportCli::writesSchoolWorksheet()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(QString, fileName);
    QFETCH(int, rows);

    const Run result = run(
        QStringList {u"--settings"_s, settingsFor(caseName), u"--out"_s, m_out, u"school"_s} + arguments, password);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QString path = m_out + u'/' + fileName;
    QCOMPARE(result.out, (u"%1 rows written to %2\n"_s.arg(rows).arg(QDir::toNativeSeparators(path))).toLocal8Bit());

    // The workbook is read back and compared by its cells.
    const QJsonObject workbook = WorkbookReader::read(path);
    if (QTest::currentTestFailed())
        return;
    const QJsonArray sheet = WorkbookReader::rows(workbook);
    // The heading is always there, so a run with zero rows still gives a sheet of one row.
    QCOMPARE(sheet.size(), rows + 1);
    QFile expected(QStringLiteral(OCUMARA_TEST_CASES) + u'/' + caseName + u"/expected-workbook.txt"_s);
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // The expected headings stand one to a line. Skipping empty parts drops the piece after the
    // last line feed, which would otherwise count as one heading too many.
    QCOMPARE(WorkbookReader::texts(sheet[0].toArray()),
        QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts));
    // Starts at 1 to pass over the heading; with zero rows the loop does not run at all.
    for (int row = 1; row <= rows; ++row) {
        const QJsonArray cells = sheet[row].toArray();
        QCOMPARE(cells[6].toObject()[u"v"_s].toString(), u"ป1"_s);
        // The cells from index 8 on must be truly empty, not text cells with nothing in them.
        for (int column = 8; column < cells.size(); ++column)
            QCOMPARE(cells[column].toObject()[u"t"_s].toString(), u"empty"_s);
    }
}

void TestExportCli::writesExamination_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");

    // The order of this list matters: rows below cut it by position. Items 0 to 3 are back end and
    // user, 4 to 7 school and class, and the dates begin at 8.
    const QStringList hosxp {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--school"_s, u"1"_s, u"--class"_s,
        u"4"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-03-31"_s};
    const QStringList jhcis {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"--village"_s, u"40010101"_s,
        u"--school"_s, u"1"_s, u"--class"_s, u"4"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-03-31"_s};
    QTest::newRow("hosxp txt") << u"pcu-hosxp"_s << hosxp << u"txt"_s << u"Eye_Examination_for_pcu_07477.txt"_s;
    // A village given to HOSxP is ignored, as the school windows have no village there.
    QTest::newRow("hosxp txt, village ignored") << u"pcu-hosxp"_s << (hosxp + QStringList {u"--village"_s, u"9"_s})
                                                << u"txt"_s << u"Eye_Examination_for_pcu_07477.txt"_s;
    // mid(0, 8) keeps everything up to the class and drops the date pair, so the narrower range
    // can be added without giving --from or --to twice, which is a usage error.
    QTest::newRow("hosxp va txt") << u"pcu-hosxp-va"_s
                                  << (hosxp.mid(0, 8)
                                         + QStringList {u"--from"_s, u"2026-02-01"_s, u"--to"_s, u"2026-02-28"_s})
                                  << u"txt"_s << u"Eye_Examination_for_pcu_07477.txt"_s;
    QTest::newRow("jhcis txt") << u"pcu-jhcis"_s << jhcis << u"txt"_s << u"Eye_Examination_for_pcu_03779.txt"_s;
    QTest::newRow("hosxp xlsx") << u"pcu-hosxp"_s << hosxp << u"xlsx"_s << u"Eye_Examination_For_Pcu_07477.xlsx"_s;
    QTest::newRow("jhcis xlsx") << u"pcu-jhcis"_s << jhcis << u"xlsx"_s << u"Eye_Examination_for_pcu_03779.xlsx"_s;
    // mid(0, 4) and mid(8) join the sign-in and the dates and leave out school and class, so
    // nothing is selected and the name carries no code.
    QTest::newRow("no keys") << u"pcu-hosxp-nokeys"_s << (hosxp.mid(0, 4) + hosxp.mid(8)) << u"txt"_s
                             << u"Eye_Examination_for_pcu_.txt"_s;
}

// The exporter's files are the window's: the text export streams the export query (bytes of the
// golden case), the workbook streams the list query (cells of the workbook written from a held
// result in the grid's order, as the window writes it).
void TestExportCli::writesExamination()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QString, format);
    QFETCH(QString, fileName);

    // The password follows from the back end named among the arguments, which saves a column in
    // the data table.
    const Run result
        = run(QStringList {u"--settings"_s, settingsFor(caseName), u"--out"_s, m_out, u"pcu"_s, u"--format"_s, format}
                + arguments,
            arguments.contains(u"jhcis"_s) ? QByteArray("1111\n") : QByteArray("1234\n"));
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QString path = m_out + u'/' + fileName;
    QVERIFY2(result.out.endsWith((u" rows written to "_s + QDir::toNativeSeparators(path) + u'\n').toLocal8Bit()),
        result.out.constData());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList {fileName});
    const QString folder = QStringLiteral(OCUMARA_TEST_CASES) + u'/' + caseName;
    if (format == u"txt"_s) {
        QByteArray expected = readFile(folder + u"/expected.txt"_s);
        QByteArray written = readFile(path);
        // The query for this back end promises no order, so the lines after the heading are sorted
        // on both sides. The sort starts at the second line to keep the heading in its place and
        // have it compared there.
        if (caseName.contains(u"jhcis"_s)) { // rows in no order
            QList<QByteArray> a = written.split('\n');
            QList<QByteArray> b = expected.split('\n');
            std::sort(a.begin() + 1, a.end());
            std::sort(b.begin() + 1, b.end());
            QCOMPARE(a, b);
        } else {
            QCOMPARE(written, expected);
        }
        // Text cases end here; what follows builds the comparison workbook and would make no sense
        // for them.
        return;
    }
    // Builds the reference through the library instead of a stored file: the list query is run
    // again, held in memory and written with writeWorkbook.
    const Backend backend = caseName.contains(u"jhcis"_s) ? Backend::Jhcis : Backend::Hosxp;
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Pcu, backend);
    Db::Connection db("tis620");
    db.setParams(TestServer::caseParams(caseName));
    // These values must match the arguments of the xlsx rows: same range, school 1 and class 4.
    // The village applies to jhcis; the hosxp data set has no use for it.
    const DataSets::Filters filters {.from = QDate(2026, 1, 1),
        .to = QDate(2026, 3, 31),
        .village = u"40010101"_s,
        .school = u"1"_s,
        .schoolClass = u"4"_s};
    const Db::ResultSet held = DataSets::runQuery(definition, DataSets::QueryRole::List, filters, db);
    // The identity order 0, 1, 2 and so on: writeWorkbook takes the row order separately, and here
    // the rows go out as the query returned them.
    QList<qsizetype> order;
    for (qsizetype row = 0; row < held.rowCount(); ++row)
        order << row;
    // Lies beside the output folder, not in it, so it cannot collide with the exporter's own file.
    const QString windowPath = m_dir->filePath(u"window.xlsx"_s);
    Export::writeWorkbook(held, order, definition, windowPath, Export::WorkbookFormat::Xlsx);
    const QJsonArray exporter = WorkbookReader::rows(WorkbookReader::read(path));
    const QJsonArray window = WorkbookReader::rows(WorkbookReader::read(windowPath));
    if (QTest::currentTestFailed())
        return;
    // Ties both workbooks to the number of rows held. Two sheets that were wrong in the same way,
    // for instance both without records, would pass the next comparison alone.
    QCOMPARE(exporter.size(), held.rowCount() + 1);
    QCOMPARE(exporter, window);
}

// --out is present in these rows but names nothing, in its two spellings and once as a blank. That
// makes it a failure with exit code 1, unlike a line without --out, which is a usage error.
void TestExportCli::noOutputFolder_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fileName");

    const QStringList hosxp {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s};
    QTest::newRow("text, empty") << u"person-hosxp"_s << (hosxp + QStringList {u"person"_s, u"--out"_s, QString()})
                                 << u"export_person_07477.txt"_s;
    QTest::newRow("text, empty after =") << u"person-hosxp"_s << (hosxp + QStringList {u"person"_s, u"--out="_s})
                                         << u"export_person_07477.txt"_s;
    QTest::newRow("text, blanks") << u"person-hosxp"_s << (hosxp + QStringList {u"person"_s, u"--out"_s, u" "_s})
                                  << u"export_person_07477.txt"_s;
    QTest::newRow("xls") << u"person-hosxp"_s
                         << (hosxp + QStringList {u"person"_s, u"--format"_s, u"xls"_s, u"--out"_s, QString()})
                         << u"person_07477.xls"_s;
    // The workbook formats have rows of their own, because they must refuse an empty folder just
    // as the text format does.
    QTest::newRow("xlsx")
        << u"school-hosxp"_s
        << (hosxp + QStringList {u"school"_s, u"--school"_s, u"2"_s, u"--class"_s, u"4"_s, u"--out"_s, QString()})
        << u"Eye_Examination_For_School_07477.xlsx"_s;
}

void TestExportCli::noOutputFolder()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QString, fileName);

    // Joined to the file name, an empty folder names a file at the root.
    const QString rootFile = u'/' + fileName;
    // Notes whether such a file exists already, so the test neither blames the exporter for it nor
    // deletes it.
    const bool wasThere = QFile::exists(rootFile);
    // Runs when the function is left by a failed check too, so a wrongly written file does not
    // stay at the root and make the next run start with wasThere set.
    const auto tidy = qScopeGuard([&] {
        if (!wasThere)
            QFile::remove(rootFile);
    });
    const Run result = run(QStringList {u"--settings"_s, settingsFor(caseName)} + arguments);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("No export folder is given"), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QFile::exists(rootFile), wasThere);
}

// All rows are well-formed command lines that fail later, at sign-in or in the data, so they must
// exit with 1 and not 2.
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
    // The user name is looked up as it is, quotes included, and no such user exists.
    QTest::newRow("injection as user name")
        << u"person-hosxp"_s << (hosxp + QStringList {u"--user"_s, u"admin' or '1'='1"_s}) << QByteArray("x\n")
        << u"Invalid user"_s;
    // The record at fault is named by its number, counted from 1, and by its cid, so that the
    // person in charge can find it in the database.
    QTest::newRow("birth date that is no date")
        << u"person-hosxp-badbirth"_s << (hosxp + QStringList {u"--user"_s, u"admin"_s}) << QByteArray("1234\n")
        << u"'' is not a valid date and time (row 2, cid 3400100123457)"_s;
    QTest::newRow("birth date that is no date, csv")
        << u"person-hosxp-badbirth"_s << (hosxp + QStringList {u"--user"_s, u"admin"_s, u"--format"_s, u"csv"_s})
        << QByteArray("1234\n") << u"is not a valid date and time"_s;
    // The text format has no way to quote a value, so a "|" inside one would move all later fields
    // of the record along by one. The export stops instead of writing such a record.
    QTest::newRow("value with a separator")
        << u"person-hosxp-pipe"_s << (hosxp + QStringList {u"--user"_s, u"admin"_s}) << QByteArray("1234\n")
        << u"The value of fname holds a \"|\", which would split the record in the text file (row 2, cid 3400100123457)"_s;
    // The same rule for line ends, checked with csv: a line feed would make two records of one.
    QTest::newRow("value with a line break")
        << u"person-jhcis-linebreak"_s
        << QStringList {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"person"_s, u"--format"_s, u"csv"_s}
        << QByteArray("1111\n")
        << u"The value of lname holds a line feed, which would split the record in the text file (row 1, cid 3400100123456)"_s;
}

void TestExportCli::failures()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(QString, message);

    // Standard output stays empty and so does the folder, even where the bad value comes in the
    // second record and the first one was fine.
    const Run result
        = run(QStringList {u"--settings"_s, settingsFor(caseName), u"--out"_s, m_out} + arguments, password);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(QString::fromLocal8Bit(result.err).contains(message), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportCli::unusableSettings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // %1: the settings file's path

    QTest::newRow("missing") << u"missing"_s << QByteArray() << u"The settings file %1 does not exist"_s;
    QTest::newRow("a folder") << u"folder"_s << QByteArray() << u"The settings file %1 is a folder, not a file"_s;
    // The content is a valid start of a settings file, so the message can come from the
    // permissions alone.
    QTest::newRow("unreadable") << u"unreadable"_s << QByteArray("[SECURITY]\nDB_PORT=3306\n")
                                << u"The settings file %1 cannot be read"_s;
    QTest::newRow("empty") << u"file"_s << QByteArray() << u"The settings file %1 is empty"_s;
    // Line ends alone count as empty, not as a file without its section.
    QTest::newRow("only blank lines") << u"file"_s << QByteArray("\r\n\n") << u"The settings file %1 is empty"_s;
    QTest::newRow("no SECURITY section") << u"file"_s << QByteArray("[OTHER]\nDB_SERVER=127.0.0.1\nDB_PORT=3306\n")
                                         << u"The settings file %1 has no [SECURITY] section"_s;
    QTest::newRow("keys without a section")
        << u"file"_s << QByteArray("DB_SERVER=127.0.0.1\n") << u"The settings file %1 has no [SECURITY] section"_s;
    // Content that would pass the checks for section, server, user and port. The rows that use it
    // fail through the kind or size of the file, which shows that the content was not taken from
    // it.
    const QByteArray usable = "[SECURITY]\nDB_SERVER=127.0.0.1\nUSERNAME=admin\nDB_PORT=3306\n";
    QTest::newRow("a link to /dev/zero") << u"device"_s << usable
                                         << u"The settings file %1 is not a regular file; it was not read."_s;
    QTest::newRow("a named pipe") << u"pipe"_s << usable
                                  << u"The settings file %1 is not a regular file; it was not read."_s;
    // The limit in the message is 1024 KB, the same 1024 * 1024 bytes the test passes on when it
    // makes the file.
    QTest::newRow("larger than 1 MB") << u"large"_s << usable
                                      << u"The settings file %1 is larger than 1024 KB; it was not read."_s;
    QTest::newRow("no USERNAME") << u"file"_s << QByteArray("[SECURITY]\nDB_SERVER=127.0.0.1\nDB_PORT=3306\n")
                                 << u"The settings file %1 names no USERNAME"_s;
    // A key with nothing after the equals sign is treated like a key that is absent.
    QTest::newRow("empty USERNAME") << u"file"_s
                                    << QByteArray("[SECURITY]\nDB_SERVER=127.0.0.1\nUSERNAME=\nDB_PORT=3306\n")
                                    << u"The settings file %1 names no USERNAME"_s;
    // Adds a row whose message repeats the value as it was written. The path's %1 stays in the
    // text and is filled in by the test.
    const auto port = [](const char *name, const QByteArray &value) {
        QTest::newRow(name) << u"file"_s << QByteArray("[SECURITY]\nDB_SERVER=127.0.0.1\nDB_PORT=" + value + "\n")
                            << u"The settings file %1 gives DB_PORT '"_s + QString::fromLatin1(value)
                + u"', which is not a port number (1 to 65535)"_s;
    };
    port("port that is a word", "abc");
    port("port zero", "0");
    // The first number above the range: ports are 16-bit values, so 65535 is the last. Zero, one
    // row up, is the first below it.
    port("port past 65535", "65536");
    port("negative port", "-1");
    // The whole value must be a number; reading the leading digits would give 3306.
    port("port with letters", "3306x");
    port("empty port", "");
}

void TestExportCli::unusableSettings()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    const QString path = m_dir->filePath(u"settings.ini"_s);
    if (kind == u"folder"_s) {
        // For a folder the path itself is made a folder, which is why it must not have been
        // created as a file before.
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"device"_s || kind == u"pipe"_s || kind == u"large"_s) {
        // False means that this system cannot make the kind of file asked for, for instance a
        // named pipe; then there is nothing to test.
        if (!makeOversizedOrSpecialFile(kind, path, content, 1024 * 1024))
            QSKIP("this system has no such file to make");
    } else if (kind != u"missing"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closed before the permissions change and before the exporter starts, so the content has
        // reached the file.
        file.close();
        if (kind == u"unreadable"_s) {
            // Windows has no permission bits that keep an owner from reading a file.
            if (!QFile::setPermissions(path, {}) || QFile(path).open(QIODevice::ReadOnly))
                QSKIP("this user reads files whatever their permissions");
        }
    }
    const Run result = run(
        {u"--settings"_s, path, u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"person"_s, u"--out"_s, m_out});
    QCOMPARE(result.exitCode, 1);
    const QString err = QString::fromLocal8Bit(result.err);
    // The message must be the first thing written: settings are judged before a connection is
    // tried, so no line about the database link precedes it.
    QVERIFY2(err.startsWith(message.arg(QDir::toNativeSeparators(path))), qPrintable(err));
    // One line feed, one line: the problem is told once.
    QCOMPARE(err.count(u'\n'), 1);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportCli::speaksTheUsersLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("missingSettings"); // %1: the settings file's path
    QTest::newRow("english") << u"C.UTF-8"_s << u"The settings file %1 does not exist\n"_s;
    // A language without a translation falls back to English instead of failing.
    QTest::newRow("other language") << u"de_DE.UTF-8"_s << u"The settings file %1 does not exist\n"_s;
    QTest::newRow("thai") << u"th_TH.UTF-8"_s << u"ไม่มีไฟล์ค่าตั้ง %1\n"_s;
}

// The messages follow the user's locale, Thai or English; the exit codes, the lines scripts read
// and the files written are the same in every language.
void TestExportCli::speaksTheUsersLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, missingSettings);
#ifdef Q_OS_WIN
    if (locale != u"C.UTF-8"_s)
        QSKIP("Windows takes the user's language from the regional settings, not from the environment");
#endif
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables; both are set so that nothing from the
    // caller's environment decides the language.
    environment.insert(u"LC_ALL"_s, locale);
    environment.insert(u"LANG"_s, locale);

    const QString missing = m_dir->filePath(u"missing.ini"_s);
    // The first of three runs: a message for people, which must follow the locale, while the exit
    // code does not.
    Run failed = runCommand(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, missing, u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"person"_s, u"--out"_s, m_out},
        "1234\n", environment);
    QCOMPARE(failed.exitCode, 1);
    // Decoded as UTF-8 because all locales in the table name that encoding; fromLocal8Bit would
    // follow the locale of the test, not of the child.
    QCOMPARE(QString::fromUtf8(failed.err), missingSettings.arg(QDir::toNativeSeparators(missing)));

    Run written = runCommand(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, settingsFor(u"person-hosxp"_s), u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s,
            u"person"_s, u"--out"_s, m_out},
        "1234\n", environment);
    QVERIFY2(written.exitCode == 0, written.err.constData());
    const QString path = m_out + u"/export_person_07477.txt"_s;
    // The line on standard output is for scripts and stays English under the Thai locale as well.
    QCOMPARE(written.out, (u"4 rows written to %1\n"_s.arg(QDir::toNativeSeparators(path))).toUtf8());
    QCOMPARE(readFile(path), readFile(QStringLiteral(OCUMARA_TEST_CASES) + u"/person-hosxp/expected.txt"_s));

    Run checked = runCommand(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, settingsFor(u"person-hosxp"_s), u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s,
            u"person"_s, u"--check"_s},
        "1234\n", environment);
    // The same check is run once more in English and serves as the reference, so the findings need
    // not be spelled out here.
    QProcessEnvironment english = environment;
    english.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    english.insert(u"LANG"_s, u"C.UTF-8"_s);
    Run checkedInEnglish = runCommand(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, settingsFor(u"person-hosxp"_s), u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s,
            u"person"_s, u"--check"_s},
        "1234\n", english);
    QCOMPARE(checked.exitCode, checkedInEnglish.exitCode);
    QCOMPARE(checked.out, checkedInEnglish.out);
}

void TestExportCli::unreachableServerReportedOnce()
{
    Db::ConnectionParams params = TestServer::caseParams(u"person-hosxp"_s);
    // Nothing listens on this port, so the connection is refused at once and the test does not
    // wait for a timeout.
    params.port = TestServer::unusedPort();
    const QString path = m_dir->filePath(u"settings.ini"_s);
    TestServer::writeSettings(path, params);
    const Run result = run(
        {u"--settings"_s, path, u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"person"_s, u"--out"_s, m_out});
    QCOMPARE(result.exitCode, 1);
    const QString err = QString::fromLocal8Bit(result.err);
    QVERIFY2(
        err.startsWith(u"Cannot connect to the database server named in %1: "_s.arg(QDir::toNativeSeparators(path))),
        qPrintable(err));
    // The client library's text holds this phrase. Finding it twice would mean that the error was
    // wrapped in itself on the way up.
    QCOMPARE(err.count(u"Can't connect"_s, Qt::CaseInsensitive), 1);
    QCOMPARE(err.count(u'\n'), 1);
    QCOMPARE(result.out, QByteArray());
}

// In Thai the command puts the line that says what went wrong and what to do above the server's
// own text; in English it keeps the server's text as its one line (above).
void TestExportCli::thaiLocaleExplainsServerErrors()
{
#ifdef Q_OS_WIN
    QSKIP("Windows takes the user's language from the regional settings, not from the environment");
#endif
    Db::ConnectionParams params = TestServer::caseParams(u"person-hosxp"_s);
    // The server can be reached and the sign-in works; the failure comes from a database that does
    // not exist there.
    params.database = u"hos_nope"_s;
    const QString path = m_dir->filePath(u"settings.ini"_s);
    TestServer::writeSettings(path, params);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"th_TH.UTF-8"_s);
    environment.insert(u"LANG"_s, u"th_TH.UTF-8"_s);
    const Run result = runCommand(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, path, u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"person"_s, u"--out"_s, m_out},
        "1234\n", environment);
    QCOMPARE(result.exitCode, 1);
    const QStringList lines = QString::fromUtf8(result.err).split(u'\n');
    // Two lines of text give three pieces, since the last line feed leaves an empty piece behind
    // it; lines[2] is checked for that below.
    QVERIFY2(lines.size() == 3, result.err.constData());
    QCOMPARE(lines[0], u"ไม่มีฐานข้อมูลที่ระบุในการตั้งค่าการเชื่อมต่อบนเครื่องแม่ข่ายนี้ ตรวจสอบชื่อฐานข้อมูล"_s);
    QVERIFY2(lines[1].startsWith(u"เชื่อมต่อเครื่องแม่ข่ายฐานข้อมูลที่ระบุไว้ใน %1 ไม่ได้: Unknown database 'hos_nope'"_s.arg(
                 QDir::toNativeSeparators(path))),
        qPrintable(lines[1]));
    QCOMPARE(lines[2], QString());
}

void TestExportCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Sign-in and output folder are complete, so the rows built on it go wrong in the part they
    // add.
    const QStringList base {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--out"_s, u"/tmp"_s};
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("no data set") << base;
    QTest::newRow("unknown data set") << base + QStringList {u"people"_s};
    QTest::newRow("unknown back end") << QStringList {
        u"--backend"_s, u"hosxpx"_s, u"--user"_s, u"a"_s, u"--out"_s, u"/tmp"_s, u"person"_s};
    // Without --check an output folder is required; checkListsFindings runs without one.
    QTest::newRow("no output folder") << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"a"_s, u"person"_s};
    QTest::newRow("no user") << QStringList {u"--backend"_s, u"hosxp"_s, u"--out"_s, u"/tmp"_s, u"person"_s};
    QTest::newRow("dates for a data set without")
        << base + QStringList {u"person"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s};
    QTest::newRow("date range without its end") << base + QStringList {u"screen-va"_s, u"--from"_s, u"2026-01-01"_s};
    QTest::newRow("screening without its dates") << base + QStringList {u"screen-eye"_s};
    // Well-formed but impossible: February has no 30th day, so the shape of the text is not
    // enough.
    QTest::newRow("screening with a date that is no date")
        << base + QStringList {u"screen-eye"_s, u"--from"_s, u"2015-02-30"_s, u"--to"_s, u"2015-12-31"_s};
    // Each data set has its own formats: person refuses xlsx, and pcu, further down, refuses csv
    // and xls.
    QTest::newRow("format it does not offer") << base + QStringList {u"person"_s, u"--format"_s, u"xlsx"_s};
    QTest::newRow("examination without its dates") << base + QStringList {u"pcu"_s, u"--school"_s, u"1"_s};
    QTest::newRow("examination as csv") << base
            + QStringList {u"pcu"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--format"_s, u"csv"_s};
    QTest::newRow("examination as xls") << base
            + QStringList {u"pcu"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--format"_s, u"xls"_s};
    // There is no such option: a command line can be read by other users of a machine, while
    // standard input cannot.
    QTest::newRow("password as an argument") << base + QStringList {u"person"_s, u"--password"_s, u"1234"_s};
    QTest::newRow("option without value") << base + QStringList {u"person"_s, u"--format"_s};
    QTest::newRow("check given twice") << base + QStringList {u"person"_s, u"--check"_s, u"--check"_s};
    QTest::newRow("check with a value") << base + QStringList {u"person"_s, u"--check=yes"_s};
}

// Checks for the usage in general, not for the wording. No settings file is named, and the line is
// refused before one is needed.
void TestExportCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains("usage: ocumara-export"));
    QCOMPARE(result.out, QByteArray());
}

void TestExportCli::badPickerKeys_data()
{
    // The server compares an integer key column with text by its leading number: such a key would
    // select another school's pupils.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    const QStringList hosxp {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--out"_s, u"/tmp"_s, u"school"_s};
    // Compared with an integer column, 1abc counts as 1 and would select school 1.
    QTest::newRow("school with trailing letters")
        << hosxp + QStringList {u"--school"_s, u"1abc"_s, u"--class"_s, u"4"_s} << u"--school"_s;
    QTest::newRow("school as a decimal") << hosxp + QStringList {u"--school=1.0"_s, u"--class"_s, u"4"_s}
                                         << u"--school"_s;
    QTest::newRow("school with a sign") << hosxp + QStringList {u"--school"_s, u"+1"_s, u"--class"_s, u"4"_s}
                                        << u"--school"_s;
    // 4294967297 is 2 to the power of 32 plus 1. Cut down to 32 bits it would become 1, again
    // another school's key.
    QTest::newRow("school past an int") << hosxp + QStringList {u"--school"_s, u"4294967297"_s, u"--class"_s, u"4"_s}
                                        << u"--school"_s;
    // A key given as empty is an error, while leaving the option out is allowed and selects
    // nothing.
    QTest::newRow("empty class") << hosxp + QStringList {u"--school"_s, u"1"_s, u"--class="_s} << u"--class"_s;
    QTest::newRow("class with a blank") << hosxp + QStringList {u"--school"_s, u"1"_s, u"--class"_s, u"4 "_s}
                                        << u"--class"_s;
    // pcu takes the same keys as school and has to apply the same rule to them.
    QTest::newRow("examination school") << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--out"_s,
        u"/tmp"_s, u"pcu"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--school"_s, u"2x"_s,
        u"--class"_s, u"4"_s} << u"--school"_s;
}

void TestExportCli::badPickerKeys()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    // Refused before the settings file is read or any SQL runs: this settings file names no server.
    const Run result = run(QStringList {u"--settings"_s, m_dir->filePath(u"none.ini"_s)} + arguments);
    QCOMPARE(result.exitCode, 2);
    // Its own line (Qt may warn on a line before it).
    const QByteArray lines = '\n' + result.err;
    // The quote after the option opens the refused value, so the message must show what was given
    // and not just name the option.
    QVERIFY2(lines.contains((u"\nocumara-export: "_s + option + u" '"_s).toLocal8Bit()), result.err.constData());
    QVERIFY(result.err.contains("usage: ocumara-export"));
    QCOMPARE(result.out, QByteArray());
}

void TestExportCli::checkListsFindings_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("expected"); ///< file of the case folder holding standard output
    QTest::addColumn<int>("exitCode");

    const QStringList hosxp {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s};
    const QStringList jhcis {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s};
    const QStringList range {u"--from"_s, u"2015-01-01"_s, u"--to"_s, u"2099-12-31"_s};
    QTest::newRow("person hosxp") << u"person-hosxp-check"_s << hosxp + QStringList {u"person"_s}
                                  << QByteArray("1234\n") << u"expected-check.tsv"_s << 3;
    // The same data as the row above with another format: the findings that stop a text file do
    // not stop a workbook, so the exit code falls from 3 to 0 while warnings are still listed.
    QTest::newRow("person hosxp as workbook: warnings only")
        << u"person-hosxp-check"_s << hosxp + QStringList {u"person"_s, u"--format"_s, u"xls"_s} << QByteArray("1234\n")
        << u"expected-check-workbook.tsv"_s << 0;
    QTest::newRow("person jhcis") << u"person-jhcis-check"_s << jhcis + QStringList {u"person"_s}
                                  << QByteArray("1111\n") << u"expected-check.tsv"_s << 3;
    QTest::newRow("screen-eye hosxp") << u"screen-eye-hosxp-check"_s << hosxp + range + QStringList {u"screen-eye"_s}
                                      << QByteArray("1234\n") << u"expected-check.tsv"_s << 3;
    QTest::newRow("screen-eye jhcis") << u"screen-eye-jhcis-check"_s << jhcis + range + QStringList {u"screen-eye"_s}
                                      << QByteArray("1111\n") << u"expected-check.tsv"_s << 3;
    // Readings the VA code tables do not know: an empty code in the file, or JHCIS's reading itself.
    const QStringList pcuKeys {
        u"--from"_s, u"2026-02-01"_s, u"--to"_s, u"2026-02-28"_s, u"--school"_s, u"1"_s, u"--class"_s, u"4"_s};
    const QStringList quarter {u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-03-31"_s};
    // Unknown readings are listed, yet the export would go through: findings alone do not raise
    // the exit code.
    QTest::newRow("screen-va hosxp") << u"screen-va-hosxp-check"_s << hosxp + quarter + QStringList {u"screen-va"_s}
                                     << QByteArray("1234\n") << u"expected-check.tsv"_s << 0;
    QTest::newRow("screen-va jhcis") << u"screen-va-jhcis-check"_s << jhcis + quarter + QStringList {u"screen-va"_s}
                                     << QByteArray("1111\n") << u"expected-check.tsv"_s << 0;
    QTest::newRow("pcu hosxp") << u"pcu-hosxp-check"_s << hosxp + pcuKeys + QStringList {u"pcu"_s}
                               << QByteArray("1234\n") << u"expected-check.tsv"_s << 0;
    QTest::newRow("pcu jhcis") << u"pcu-jhcis-check"_s
                               << jhcis + pcuKeys + QStringList {u"--village"_s, u"40010101"_s, u"pcu"_s}
                               << QByteArray("1111\n") << u"expected-check.tsv"_s << 0;
    // An empty file name stands for "no findings": then the heading line is the whole output.
    QTest::newRow("sound rows") << u"person-jhcis-nobody"_s << jhcis + QStringList {u"person"_s} << QByteArray("1111\n")
                                << QString() << 0;
}

void TestExportCli::checkListsFindings()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(QString, expected);
    // 3 means that the check ran and found something that stops the export, apart from 1 for a run
    // that failed and 2 for a wrong command line.
    QFETCH(int, exitCode);

    // No --out: the check writes nothing.
    const Run result = run(QStringList {u"--settings"_s, settingsFor(caseName), u"--check"_s} + arguments, password);
    QVERIFY2(result.exitCode == exitCode, result.err.constData());
    const QByteArray header = "row\tcid\tname\tcolumn\tvalue\trule\tstops\n";
    QCOMPARE(result.out,
        expected.isEmpty() ? header : readFile(QStringLiteral(OCUMARA_TEST_CASES) + u'/' + caseName + u'/' + expected));
    // The blank before the 0 matters: without it a count of 10 would match as well.
    QVERIFY(result.err.contains(exitCode == 3 ? " would stop the export" : " 0 would stop the export"));
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A check that could not sign in exits 1, not 3, and leaves out even the heading, so that a script
// cannot read it as a clean result.
void TestExportCli::checkFailure()
{
    const Run result = run({u"--settings"_s, settingsFor(u"person-hosxp-check"_s), u"--check"_s, u"--backend"_s,
                               u"hosxp"_s, u"--user"_s, u"admin"_s, u"person"_s},
        "wrong\n");
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
}

void TestExportCli::fileSizeLimitNamesTheSystemReason_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("signalIgnored"); ///< by the caller; otherwise SIGXFSZ is as a shell leaves it

    const QStringList jhcis {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s};
    const QStringList txt = jhcis + QStringList {u"--format"_s, u"txt"_s, u"person"_s};
    const QStringList xls = jhcis + QStringList {u"--format"_s, u"xls"_s, u"person"_s};
    const QStringList xlsx
        = jhcis + QStringList {u"--village"_s, u"40010101"_s, u"--school"_s, u"2"_s, u"--class"_s, u"4"_s, u"school"_s};
    // Each format runs under both signal settings. By default SIGXFSZ ends a process that writes
    // past its limit, so the exporter must deal with the signal itself to be able to report the
    // error.
    for (const bool ignored : {true, false}) {
        const char *const how = ignored ? "signal ignored by the caller" : "signal as a shell leaves it";
        QTest::addRow("txt, %s", how) << u"person-jhcis"_s << txt << QByteArray("1111\n") << ignored;
        QTest::addRow("xls, %s", how) << u"person-jhcis"_s << xls << QByteArray("1111\n") << ignored;
        QTest::addRow("xlsx, %s", how) << u"school-jhcis"_s << xlsx << QByteArray("1111\n") << ignored;
    }
}

void TestExportCli::fileSizeLimitNamesTheSystemReason()
{
    // A disk that fills up and a file-size limit both make the system refuse a write; the limit can
    // be set for one process without privileges. The message gives the system's own reason.
    if (!FileSizeLimit::available())
        QSKIP("this system sets no per-process file-size limit to set up a refused write with (Windows)");
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(bool, signalIgnored);

    // The setup function runs in the child, so the limit binds the exporter and not the test,
    // which still has to write its own files.
    const Run result = run(QStringList {u"--settings"_s, settingsFor(caseName), u"--out"_s, m_out} + arguments,
        password, FileSizeLimit::childSetup(64, signalIgnored));
    // An exit code of 1 also shows that the process ended by itself and was not ended by the
    // signal.
    QCOMPARE(result.exitCode, 1);
    // The exporter's own message is the last line (the workbook library prints its own before it).
    const QString message = QString::fromLocal8Bit(result.err).trimmed().split(u'\n').last();
    // EFBIG is the error for a file grown past its limit. The text is taken from strerror, since
    // its wording depends on the system.
    QVERIFY2(message.contains(QString::fromLocal8Bit(strerror(EFBIG))), result.err.constData());
    // A reason lost on the way through the workbook library would show up as one of these two
    // texts.
    QVERIFY2(!message.contains(u"Unknown error"_s) && !message.contains(u"ZIP_ERRNO"_s), result.err.constData());
    // The file that was begun must be gone, under its temporary name as well as its final one.
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportCli::leavesNoCoreFile()
{
    // While it waits for the password the exporter already runs with core files off.
#ifndef Q_OS_LINUX
    QSKIP("reads the process's limits from /proc (Linux); Windows' crash handling is checked in core.secrets");
#else
    // Started by hand because the process has to be looked at while it runs. No password is
    // written, so it stays waiting at standard input.
    QProcess process;
    process.start(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, settingsFor(u"person-jhcis"_s), u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"--out"_s,
            m_out, u"person"_s});
    QVERIFY(process.waitForStarted());
    // Closing the write channel gives the exporter the end of its input, on which it stops
    // waiting. As a scope guard it runs after a failed check too, so no process is left behind.
    const auto finish = qScopeGuard([&process] {
        process.closeWriteChannel();
        process.waitForFinished(60000);
    });
    QFile limits(u"/proc/%1/limits"_s.arg(process.processId()));
    QByteArray coreLine;
    // The limit is set some time after the start, so the file is read again and again until the
    // line fits or ten seconds have gone by.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (!limits.open(QIODevice::ReadOnly))
                return false;
            const QList<QByteArray> lines = limits.readAll().split('\n');
            // Closed in each round, so that the next one opens the file afresh and sees the
            // current limits, not the text read before.
            limits.close();
            for (const QByteArray &line : lines) {
                if (line.startsWith("Max core file size"))
                    coreLine = line.simplified();
            }
            // The two zeros are the soft and the hard limit; with both at 0 the process cannot
            // raise it again without privileges. simplified() has turned the columns' padding into
            // single blanks.
            return coreLine == "Max core file size 0 0 bytes";
        }(),
        10000);
#endif
}

void TestExportCli::silentServerTimesOut()
{
    // The exporter with a defaults file of its own that shortens the read timeout.
    const QString folder = m_dir->filePath(u"program"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString exporter = folder + u'/' + QFileInfo(QStringLiteral(OCUMARA_EXPORT_BINARY)).fileName();
    // The exporter reads the defaults file that lies beside its own binary. The copy gets one
    // without touching the build folder, which other tests use at the same time.
    QVERIFY(QFile::copy(QStringLiteral(OCUMARA_EXPORT_BINARY), exporter));
    writeFile(folder + u"/ocumara-defaults.ini"_s, "[Connection]\nReadTimeout=2\n");

    // Stands between exporter and server and passes the traffic on until told to stop, so a real
    // session can be frozen at a chosen moment.
    StallingRelay relay(TestServer::params().host, TestServer::params().port);
    Db::ConnectionParams params = TestServer::caseParams(u"person-jhcis"_s);
    // The settings lead to the relay's port instead of the server's; everything else stays as in
    // the case.
    params.port = relay.port();
    const QString settings = m_dir->filePath(u"relay.ini"_s);
    TestServer::writeSettings(settings, params);

    QProcess process;
    process.start(exporter,
        {u"--settings"_s, settings, u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"--out"_s, m_out, u"person"_s});
    QVERIFY(process.waitForStarted());
    // Connected, it waits for the password (a read of standard input); then the server falls silent.
#ifndef Q_OS_LINUX
    // Without /proc to see the read, it is given time enough to connect.
    QTest::qWait(5000);
#else
    // The file shows the system call a process is blocked in: first its number, then the arguments
    // in hexadecimal. On x86-64 call 0 is read and the argument 0x0 is standard input, so this
    // start means that the exporter is waiting for the password.
    QFile syscall(u"/proc/%1/syscall"_s.arg(process.processId()));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            if (!syscall.open(QIODevice::ReadOnly))
                return false;
            const QByteArray call = syscall.readAll();
            syscall.close();
            return call.startsWith("0 0x0 ");
        }(),
        20000);
#endif
    // The order matters: the relay falls silent first, then the password goes in. The other way
    // round the export could be finished before the silence begins.
    relay.stall();
    process.write("1111\n");
    process.closeWriteChannel();
    // A minute leaves ample room beyond the two seconds set above, so a slow machine does not fail
    // the test, while a missing timeout still does.
    const bool ended = process.waitForFinished(60000);
    // The process is ended before the check, because a failed QVERIFY2 returns at once and would
    // leave it running.
    if (!ended)
        process.kill();
    QVERIFY2(ended, "the exporter still waited a minute after the server fell silent");
    QCOMPARE(process.exitCode(), 1);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains("did not answer for 2 seconds"), err.constData());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A row names the query text that sets off the odd answer, the kind of answer, an authentication
// method to switch to, a defaults file and the words the error must hold. Answers are given at
// different stages, from the sign-in to the export's own query, and for --check as well.
void TestExportCli::hostileServer_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<QByteArray>("trigger");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("switchTo");
    QTest::addColumn<QByteArray>("defaults");
    QTest::addColumn<QByteArray>("expected");

    using Answer = FakeMysqlServer::Answer;
    // The client library can be asked by a server to send a local file. The rows with this text
    // make that request at four points, and the message must name it at each.
    const QByteArray infile = "LOAD DATA LOCAL INFILE";
    QTest::newRow("local file at the session set-up")
        << false << QByteArray("@@SESSION.sql_mode") << int(Answer::LocalInfile) << QByteArray() << QByteArray()
        << infile;
    QTest::newRow("local file at set names")
        << false << QByteArray("set names") << int(Answer::LocalInfile) << QByteArray() << QByteArray() << infile;
    QTest::newRow("local file for the export's query")
        << false << QByteArray("from person") << int(Answer::LocalInfile) << QByteArray() << QByteArray() << infile;
    QTest::newRow("local file for the check's query")
        << true << QByteArray("from person") << int(Answer::LocalInfile) << QByteArray() << QByteArray() << infile;
    // An empty trigger with Pass leaves the queries alone; here the switch of the authentication
    // method is what has to be refused.
    QTest::newRow("password asked for in clear text")
        << false << QByteArray() << int(Answer::Pass) << QByteArray("mysql_clear_password") << QByteArray()
        << QByteArray("mysql_clear_password");
    QTest::newRow("check: password asked for by dialog")
        << true << QByteArray() << int(Answer::Pass) << QByteArray("dialog") << QByteArray() << QByteArray("dialog");
    // A result without rows is no result for a query that must return one, so the session settings
    // count as unread.
    QTest::newRow("session query without a row") << false << QByteArray("@@SESSION.sql_mode") << int(Answer::NoRows)
                                                 << QByteArray() << QByteArray() << QByteArray("could not be read");
    QTest::newRow("check: session query answered OK")
        << true << QByteArray("@@SESSION.sql_mode") << int(Answer::OkPacket) << QByteArray() << QByteArray()
        << QByteArray("could not be read");
    QTest::newRow("bad length at sign-in") << false << QByteArray("@@SESSION.sql_mode") << int(Answer::BadLength)
                                           << QByteArray() << QByteArray() << QByteArray("could not be read");
    // The limit is lowered to 1 MB, so the endless result meets it soon. The message has to name
    // the setting, as that is what a user would change.
    QTest::newRow("endless rows for the session query")
        << false << QByteArray("@@SESSION.sql_mode") << int(Answer::EndlessRows) << QByteArray()
        << QByteArray("[Connection]\nMaxHeldMB=1\n") << QByteArray("MaxHeldMB");
}

void TestExportCli::hostileServer()
{
    QFETCH(bool, check);
    QFETCH(QByteArray, trigger);
    QFETCH(int, answer);
    QFETCH(QByteArray, switchTo);
    QFETCH(QByteArray, defaults);
    QFETCH(QByteArray, expected);

    const QString settings = m_dir->filePath(u"hostile.ini"_s);
    // The file the server asks for is the settings file itself: it surely exists and can be read,
    // so a request that was granted would leave a trace in the bytes received.
    FakeMysqlServer fake({.switchTo = switchTo,
                             .trigger = trigger,
                             .answer = FakeMysqlServer::Answer(answer),
                             .infileName = QFile::encodeName(QDir::toNativeSeparators(settings))},
        TestServer::caseParams(u"person-jhcis"_s));
    TestServer::writeSettings(settings, fake.params());
    const QByteArray settingsText = readFile(settings);
    // Makes the later search meaningful: a settings file without a password line would prove
    // little by not being sent.
    QVERIFY(settingsText.contains("PASSWORD="));

    QString exporter = QStringLiteral(OCUMARA_EXPORT_BINARY);
    // Rows without defaults use the built binary directly; the copy is needed just to put a
    // defaults file beside it.
    if (!defaults.isEmpty()) {
        // The exporter with a defaults file of its own.
        const QString folder = m_dir->filePath(u"program"_s);
        QVERIFY(QDir().mkpath(folder));
        exporter = folder + u'/' + QFileInfo(exporter).fileName();
        QVERIFY(QFile::copy(QStringLiteral(OCUMARA_EXPORT_BINARY), exporter));
        writeFile(folder + u"/ocumara-defaults.ini"_s, defaults);
    }
    QStringList arguments {u"--settings"_s, settings, u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s};
    // --check takes no output folder, so one or the other is added, never both.
    if (check)
        arguments << u"--check"_s;
    else
        arguments << u"--out"_s << m_out;
    arguments << u"person"_s;
    const Run result = runCommand(exporter, arguments, "1111\n");

    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(expected), result.err.constData());
    const FakeMysqlServer::Seen seen = fake.seen();
    // Without a connection the checks below would hold for an exporter that never got as far as
    // the server.
    QVERIFY(seen.connections > 0);
    // The client declares what it can do during the handshake. The flag for local files must be
    // absent there, so a server is not even told that it could ask.
    QVERIFY2(!(seen.clientFlags & FakeMysqlServer::ClientLocalFiles), "the handshake offers local files");
    QVERIFY2(!seen.received.contains(settingsText), "the settings file went to the server");
    QVERIFY2(!seen.received.contains(TestServer::params().password.toUtf8()), "the password went as it is");
    // Nothing may follow a request for a file, not even an empty packet in place of the content.
    QCOMPARE(seen.afterInfile, QByteArray());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportCli::stopRequestRemovesThePartialFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("signalName");
    QTest::addColumn<int>("exitCode");
#ifdef Q_OS_UNIX
    // The workbooks' scratch files have no name from the start; the text file's temporary file
    // is the one a stop could leave.
    const QString format = u"txt"_s;
    const QString fileName = u"export_person_07477.txt"_s;
    // Shells report a process stopped by a signal as 128 plus its number, and the exporter keeps
    // to that: 128 + 15 for SIGTERM is 143, SIGINT with 2 gives 130 and SIGHUP with 1 gives 129.
    QTest::newRow("SIGTERM") << format << fileName << SIGTERM << u"SIGTERM"_s << 143;
    QTest::newRow("SIGINT") << format << fileName << SIGINT << u"SIGINT"_s << 130;
    QTest::newRow("SIGHUP") << format << fileName << SIGHUP << u"SIGHUP"_s << 129;
#elif defined(Q_OS_WIN)
    // The console's Ctrl+Break, sent to the exporter's own process group: Ctrl+C reaches only a
    // whole console, which the other suites running beside this one may share.
    QTest::newRow("Ctrl+Break") << u"txt"_s << u"export_person_07477.txt"_s << int(CTRL_BREAK_EVENT) << u"Ctrl+Break"_s
                                << 130;
#endif
}

void TestExportCli::stopRequestRemovesThePartialFile()
{
    // A server that freezes mid-result holds the export while its file is being written; the stop
    // request comes then, as a time limit or a shutdown would.
#if !defined(Q_OS_UNIX) && !defined(Q_OS_WIN)
    QSKIP("no stop requests to send on this system");
#else
    QFETCH(QString, format);
    QFETCH(QString, fileName);
    QFETCH(int, signalNumber);
    QFETCH(QString, signalName);
    QFETCH(int, exitCode);

    // The fourteen names stand in the order of the values appended below; a name added here needs
    // a value there.
    const QList<QByteArray> columns {"cid", "hospcode", "pname", "fname", "lname", "sex", "birthdate", "village_moo",
        "address", "address_id", "pttype_hospmain", "pttype_hospsub", "nationality", "his"};
    QList<QList<QByteArray>> rows;
    // More than the exporter reads ahead in one block, so that writing begins before the freeze.
    for (int i = 0; i < 10000; ++i)
        rows.append({"3400100" + QByteArray::number(100000 + i), "07477", "Mr", "Somchai", "Dee", "1", "05/03/1980",
            "2", "12", "40010102", "07477", "07477", "099", "1"});
    // Answers the person query with these rows and then says nothing more, without ending the
    // result. The exporter has records to write but no end in sight.
    FakeMysqlServer fake({.trigger = "FROM person p",
                             .answer = FakeMysqlServer::Answer::RowsThenSilence,
                             .columns = columns,
                             .rows = rows},
        TestServer::caseParams(u"person-hosxp"_s));
    const QString settings = m_dir->filePath(u"frozen.ini"_s);
    TestServer::writeSettings(settings, fake.params());
    const QString target = QDir(m_out).filePath(fileName);
    // A file from an earlier run lies at the target, to show that a stopped export neither
    // truncates nor removes it.
    writeFile(target, "last month");

    QProcess process;
#ifdef Q_OS_WIN
    // Console events go to processes of the sender's console: the test gets one when it runs
    // without (as under ctest), and the exporter shares it.
    if (!GetConsoleWindow() && !AllocConsole() && GetLastError() != ERROR_ACCESS_DENIED)
        QSKIP("no console to send a console event in");
    // A process group of its own, which a console event can be sent to alone.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= CREATE_NEW_PROCESS_GROUP; });
#endif
    process.start(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, settings, u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--format"_s, format,
            u"--out"_s, m_out, u"person"_s});
    QVERIFY(process.waitForStarted());
    // Ends a process still running when a check fails. After a good run its state is NotRunning
    // and nothing happens.
    const auto finish = qScopeGuard([&process] {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    });
    process.write("1234\n");
    process.closeWriteChannel();
    // The export has begun its file once the hidden temporary file is there.
    const auto partial
        = [&] { return QDir(m_out).entryList({u".~"_s + fileName + u".*"_s}, QDir::Files | QDir::Hidden); };
    // Waits for the temporary file or for the end of the process, whichever comes first. An
    // exporter that failed early thus ends the wait at once, and the next check prints its
    // message.
    QTRY_VERIFY_WITH_TIMEOUT(!partial().isEmpty() || process.state() == QProcess::NotRunning, 20000);
    QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());

#ifdef Q_OS_WIN
    // The event goes to the group led by the exporter. The flag set before the start made its
    // process id the group's id as well, so the test itself is not hit.
    if (!GenerateConsoleCtrlEvent(DWORD(signalNumber), DWORD(process.processId()))) {
        const QString error = u"GenerateConsoleCtrlEvent: error %1"_s.arg(GetLastError());
        // Wine 8 refuses the call here (ERROR_INVALID_ACCESS), with or without a console of the
        // test's own; on Windows it must work.
        if (runningUnderWine())
            QSKIP(qPrintable(u"Wine sends no console event here (%1)"_s.arg(error)));
        QFAIL(qPrintable(error));
    }
#else
    // kill() merely sends the signal and returns; whether the exporter heeds it shows in the lines
    // that follow.
    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
#endif
    QVERIFY(process.waitForFinished(30000));
    // A process that died of the signal would be a CrashExit. NormalExit means that the exporter
    // took the request and left by itself, which it needs to do to remove its file.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QByteArray err = process.readAllStandardError();
    // Looks at the end, because the line about the database link was written earlier to the same
    // stream.
    QVERIFY2(
        err.endsWith(QByteArray("Stopped by " + signalName.toLatin1() + "; no file was written.\n")), err.constData());
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    // The old file at the target stays as it was, and nothing else is left.
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList {fileName});
    QCOMPARE(readFile(target), QByteArray("last month"));
#endif
}

// No test here opens a window, so a QCoreApplication is enough; it also gives QProcess the
// application object it works with.
QTEST_GUILESS_MAIN(TestExportCli)
#include "test_exportcli.moc"
