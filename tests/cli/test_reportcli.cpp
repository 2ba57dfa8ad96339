// SPDX-License-Identifier: GPL-3.0-or-later
// ocumara-report as scheduled scripts call it: the abnormal-eyesight list of a school class and the
// month's delivery summary as PDF files, the line it prints, its exit codes, and no file at all when
// it fails or a finding stops the delivery.
#include "tests/support/commandtesting.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/filetesting.h"
#include "tests/support/hostcommand.h"
#include "tests/support/testserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

using Run = CommandRun;

} // namespace

// Runs the report command as a child process in its two modes, the class list and, with --summary,
// the month's summary, and checks exit code, output and the files left in the output folder.
// init() makes a fresh directory for each test and data row, settingsFor() writes the settings of
// a named case into it, and run() starts the command with no display in its environment.
// Successful PDFs are then read back with the host's PDF tools for page size, page count, fonts,
// images and text. The exit codes told apart are 0, 1 for a failure, 2 for a refused command line
// and 3 for a finding that stops the delivery.
class TestReportCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesTheList_data();
    void writesTheList();
    void failures_data();
    void failures();
    void usageErrors_data();
    void usageErrors();
    void badPickerKeys_data();
    void badPickerKeys();
    void fileSizeLimitNamesTheSystemReason();
    void templatesThatPrintNoRowsAreRefused_data();
    void templatesThatPrintNoRowsAreRefused();
    void writesTheSummary_data();
    void writesTheSummary();
    void summaryStoppedByAFindingWritesNothing_data();
    void summaryStoppedByAFindingWritesNothing();
    void summaryUsageErrors_data();
    void summaryUsageErrors();

private:
    // The defaults suit most tests: the hosxp password on standard input, no setup in the child
    // and the built command. Only the file-size test passes a setup, and only the template test
    // another program.
    Run run(const QStringList &arguments, const QByteArray &input = "1234\n", std::function<void()> childSetup = {},
        const QString &program = QStringLiteral(OCUMARA_REPORT_BINARY));
    QString settingsFor(const QString &caseName);

    // Holds the settings files and, in the template test, a copy of the program; init() replaces
    // it, which deletes the earlier directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept apart from the settings files, so that a listing of it shows only what the command
    // wrote or the test put there.
    QString m_out;
};

void TestReportCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_out = m_dir->filePath(u"out"_s);
    QDir().mkpath(m_out);
}

// One name serves twice: it picks the case database and names the settings file.
QString TestReportCli::settingsFor(const QString &caseName)
{
    const QString path = m_dir->filePath(caseName + u".ini"_s);
    TestServer::writeSettings(path, TestServer::caseParams(caseName));
    return path;
}

Run TestReportCli::run(
    const QStringList &arguments, const QByteArray &input, std::function<void()> childSetup, const QString &program)
{
    // No display: the command must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed from a copy of the environment, so the test's own stays as it is. QT_QPA_PLATFORM
    // goes too: a value such as offscreen, set for the test run, would hide a command that cannot
    // choose for itself.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    // A template that cannot be read must not hold the command up: 20 s is plenty for the list.
    return runCommand(program, arguments, input, environment, childSetup, 20000);
}

void TestReportCli::writesTheList_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("rows");
    // The last column is the number of rows the command must report. The keys are passed as
    // separate arguments here, while the next row also writes one as --school=1, so both spellings
    // are covered.
    QTest::newRow("hosxp") << u"report-hosxp"_s
                           << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--school"_s, u"1"_s,
                                  u"--class"_s, u"4"_s}
                           << QByteArray("1234\n") << 4;
    QTest::newRow("jhcis") << u"report-jhcis"_s
                           << QStringList {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"--village"_s,
                                  u"40010101"_s, u"--school=1"_s, u"--class"_s, u"4"_s}
                           << QByteArray("1111\n") << 3;
    // A key not given is empty: nobody's.
    QTest::newRow("jhcis without a village")
        << u"report-jhcis"_s
        << QStringList {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s, u"--school"_s, u"1"_s, u"--class"_s, u"4"_s}
        << QByteArray("1111\n") << 0;
}

void TestReportCli::writesTheList()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(int, rows);
    const QString path = m_out + u"/list.pdf"_s;
    // An older file under the same name: a successful run has to replace it, and the PDF checks
    // below would fail on this text.
    writeFile(path, "an older list");
    const Run result = run(arguments
            + QStringList {u"--settings"_s, settingsFor(caseName), u"--from"_s, u"2026-01-01"_s, u"--to"_s,
                u"2026-03-31"_s, u"--out"_s, path},
        password);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    // The count is printed even when it is 0: the case without a village still succeeds and still
    // gives a one-page PDF.
    QCOMPARE(result.out, u"%1 rows written to %2\n"_s.arg(rows).arg(QDir::toNativeSeparators(path)).toLocal8Bit());
    // Hidden files are listed as well, so a temporary file left beside the list would fail the
    // test.
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList {u"list.pdf"_s});
    const QString info = pdfInfo(path);
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595.3 x 841.9, which pdfinfo shows
    // rounded.
    QVERIFY2(info.contains(u"Page size:       595 x 842 pts (A4)"_s), qPrintable(info));
    // The newline belongs to the check: without it a page count of 10 would match too.
    QVERIFY2(info.contains(u"Pages:           1\n"_s), qPrintable(info));
    // Thai text set in fonts the file carries, whatever fonts the machine has (a Windows PC, or Wine
    // with no Thai font: the command loads the face it carries).
    const HostRun fonts = runOnHost(u"pdffonts"_s, {path}, 60000);
    QVERIFY2(fonts.ran && fonts.exitCode == 0, qPrintable(fonts.error + QString::fromUtf8(fonts.err)));
    // pdffonts prints a heading and a line of dashes before the fonts; mid(2) skips both.
    const QStringList fontLines = QString::fromUtf8(fonts.out).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // With no fonts the loop below would have nothing to check and would pass.
    QVERIFY2(!fontLines.isEmpty(), fonts.out.constData());
    for (const QString &line : fontLines) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // Counted from the end, because a font type such as "CID TrueType" holds a blank and
        // shifts the fields from the left. A line ending in "yes yes yes 8 0" has the object's two
        // numbers last, then uni, sub and emb, so the fifth from the end says whether the font is
        // embedded.
        QVERIFY2(fields.size() >= 6 && fields[fields.size() - 5] == u"yes"_s, qPrintable(u"not embedded: "_s + line));
    }
    // The "-" sends the text to standard output. Finding a Thai word there shows that the glyphs
    // map back to characters and are not mere shapes.
    const HostRun text = runOnHost(u"pdftotext"_s, {path, u"-"_s}, 60000);
    QVERIFY2(QString::fromUtf8(text.out).contains(u"รายงาน"_s), text.out.constData());
}

void TestReportCli::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("message");
    // Everything but the user and the output path. Rows that give no --out get one from
    // failures().
    const QStringList base {u"--backend"_s, u"hosxp"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-03-31"_s,
        u"--school"_s, u"1"_s, u"--class"_s, u"4"_s};
    QTest::newRow("wrong password") << base + QStringList {u"--user"_s, u"admin"_s} << QByteArray("wrong\n")
                                    << u"Invalid password"_s;
    QTest::newRow("unknown user") << base + QStringList {u"--user"_s, u"nobody"_s} << QByteArray("1234\n")
                                  << u"Invalid user"_s;
    // Brings its own --out. The expected text is the folder, written with slashes here and turned
    // to the system's separators before the comparison.
    QTest::newRow("no such folder") << base
            + QStringList {u"--user"_s, u"admin"_s, u"--out"_s, u"/nonexistent/dir/list.pdf"_s}
                                    << QByteArray("1234\n") << u"/nonexistent/dir"_s;
}

void TestReportCli::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(QString, message);
    // QFETCH gives a copy of the row's value, so adding to it leaves the table as it was.
    if (!arguments.contains(u"--out"_s))
        arguments << u"--out"_s << m_out + u"/list.pdf"_s;
    const Run result = run(arguments + QStringList {u"--settings"_s, settingsFor(u"report-hosxp"_s)}, password);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(QString::fromLocal8Bit(result.err).contains(QDir::toNativeSeparators(message)), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    // The folder must be empty even for the row that writes elsewhere: nothing is begun here in
    // place of the folder that does not exist.
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestReportCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Complete except for --out, so it serves as the first row by itself and as the base of the
    // last two.
    const QStringList all {
        u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-03-31"_s};
    QTest::newRow("no --out") << all;
    QTest::newRow("no --from") << QStringList {
        u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--to"_s, u"2026-03-31"_s, u"--out"_s, u"x.pdf"_s};
    // The date has the right shape but a thirteenth month, so checking the pattern alone would let
    // it through.
    QTest::newRow("bad date") << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--from"_s,
        u"2026-13-01"_s, u"--to"_s, u"2026-03-31"_s, u"--out"_s, u"x.pdf"_s};
    QTest::newRow("unknown back end") << QStringList {u"--backend"_s, u"hosxq"_s, u"--user"_s, u"admin"_s, u"--from"_s,
        u"2026-01-01"_s, u"--to"_s, u"2026-03-31"_s, u"--out"_s, u"x.pdf"_s};
    // --format is an option that ocumara-export knows; this command must refuse it, not pass over
    // it.
    QTest::newRow("unknown option") << all + QStringList {u"--out"_s, u"x.pdf"_s, u"--format"_s, u"pdf"_s};
    QTest::newRow("a data set named") << all + QStringList {u"--out"_s, u"x.pdf"_s, u"pcu"_s};
}

void TestReportCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    const QDir here(m_out);
    const QString previous = QDir::currentPath();
    // The rows give the relative path x.pdf and a child starts in its parent's current folder, so
    // a file written by mistake would land in m_out, where the last check looks.
    QDir::setCurrent(m_out);
    const Run result = run(arguments);
    // Put back before the first check: a failed one returns at once and would leave the later
    // tests in a folder that init() deletes.
    QDir::setCurrent(previous);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains("usage: ocumara-report"));
    QCOMPARE(here.entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestReportCli::badPickerKeys_data()
{
    // The server compares an integer key column with text by its leading number: "1abc" and "1.0"
    // would print school 1's list.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("option");
    QTest::newRow("school with trailing letters")
        << QStringList {u"--school"_s, u"1abc"_s, u"--class"_s, u"4"_s} << u"--school"_s;
    QTest::newRow("school as a decimal") << QStringList {u"--school"_s, u"1.0"_s, u"--class"_s, u"4"_s}
                                         << u"--school"_s;
    // Read by its leading number, "4a" would be class 4, which has a list; the school key beside
    // it is valid, so the message has to name --class.
    QTest::newRow("class with a letter") << QStringList {u"--school"_s, u"1"_s, u"--class"_s, u"4a"_s} << u"--class"_s;
}

void TestReportCli::badPickerKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, option);
    const Run result = run(keys
        + QStringList {u"--settings"_s, settingsFor(u"report-hosxp"_s), u"--backend"_s, u"hosxp"_s, u"--user"_s,
            u"admin"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-03-31"_s, u"--out"_s, m_out + u"/list.pdf"_s});
    // The options are all there and only a value is wrong, yet it counts as a command-line error,
    // 2, and not as a failed run, 1.
    QCOMPARE(result.exitCode, 2);
    // Its own line (Qt may warn on a line before it).
    const QByteArray lines = '\n' + result.err;
    // The newline put in front lets a message on the very first line match as well. For the school
    // rows the text looked for is a line starting "ocumara-report: --school '".
    QVERIFY2(lines.contains((u"\nocumara-report: "_s + option + u" '"_s).toLocal8Bit()), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestReportCli::fileSizeLimitNamesTheSystemReason()
{
    // Under a shell's file-size limit the write past it fails: the command says so with the system's
    // reason and leaves no file, rather than being ended by SIGXFSZ.
    if (!FileSizeLimit::available())
        QSKIP("this system sets no file-size limit for a process");
    const QString path = m_out + u"/list.pdf"_s;
    // The same arguments as the hosxp row of writesTheList(), which succeeds, so the limit is what
    // makes this run fail. It is passed as the child's setup and not set here, where it would bind
    // the test's own writes.
    const Run result = run({u"--settings"_s, settingsFor(u"report-hosxp"_s), u"--backend"_s, u"hosxp"_s, u"--user"_s,
                               u"admin"_s, u"--school"_s, u"1"_s, u"--class"_s, u"4"_s, u"--from"_s, u"2026-01-01"_s,
                               u"--to"_s, u"2026-03-31"_s, u"--out"_s, path},
        "1234\n", FileSizeLimit::childSetup(4096, false));
    QCOMPARE(result.exitCode, 1);
    // Only the last line is the command's message, since warnings may come before it. Without
    // trimmed() the closing newline would make the last piece empty.
    const QString message = QString::fromLocal8Bit(result.err).trimmed().split(u'\n').last();
    // The reason is asked of the system and not spelled out, as its wording differs between
    // systems.
    QVERIFY2(message.contains(QString::fromLocal8Bit(strerror(EFBIG))), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The template the command finds beside itself is not the list: the command says so, naming the
// file, and writes nothing, whether the template prints nothing of the rows or cannot be read
// at all. "kind" says what stands at Report/Sightara_03.rtm: a file with the content, a folder, a
// pipe nobody writes to, a link to an endless device.
void TestReportCli::templatesThatPrintNoRowsAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    // Shared by the rows that hold markup, so that they differ only in what follows the opening
    // body tag.
    const QByteArray head = "<html><head><meta charset=\"utf-8\"></head><body>";
    QTest::newRow("empty") << u"file"_s << QByteArray();
    QTest::newRow("blank") << u"file"_s << QByteArray(" \n\t\n");
    QTest::newRow("cut short before the rows")
        << u"file"_s << head + "<table><thead><tr><th>ที่</th><th>ชื่อ - สกุล</th></tr></thead>";
    // Uses the school's name and the count, so it would print a page that looks filled in while
    // listing nobody.
    QTest::newRow("no rows section") << u"file"_s
                                     << head
            + "<p>{{#first}}{{school_name}}{{/first}} จำนวน {{count}} ราย</p></body></html>";
    // The section and its field are there as text, but a comment prints nothing: a search for
    // "{{#rows}}" alone would accept this template.
    QTest::newRow("rows only in a comment")
        << u"file"_s << head + "<!-- {{#rows}}<p>{{fullname}}</p>{{/rows}} --></body></html>";
    // The fields are filled in for each row, but only into a title attribute, which does not
    // appear on paper.
    QTest::newRow("rows only in attributes")
        << u"file"_s << head + "{{#rows}}<p title=\"{{fullname}} {{no}}\"></p>{{/rows}}</body></html>";
    // Prints something, but one person out of the 4 this class has: a template must show each row
    // to pass as the list.
    QTest::newRow("the last row only") << u"file"_s
                                       << head
            + "{{#rows}}{{#last}}<p>{{fullname}}</p>{{/last}}{{/rows}}</body></html>";
    // The byte 0xCA opens a two-byte sequence and must be followed by one from 0x80 to 0xBF; 0xC1
    // is not, so decoding fails. The rest of the template is in order.
    QTest::newRow("not UTF-8") << u"file"_s
                               << head + "{{#rows}}<p>{{fullname}} \xca\xc1\xaa\xd2\xc2</p>{{/rows}}</body></html>";
    // This template would print its rows. The 1,048,576 blanks alone fill the megabyte and the
    // markup around them goes past it, so only its size is left to refuse.
    QTest::newRow("larger than 1 MB") << u"file"_s
                                      << head + "{{#rows}}<p>{{fullname}}</p>{{/rows}}" + QByteArray(1024 * 1024, ' ')
            + "</body></html>";
    // From here on the content is unused: what stands at the path is made from the kind alone.
    QTest::newRow("a folder") << u"folder"_s << QByteArray();
    QTest::newRow("a pipe") << u"fifo"_s << QByteArray();
    QTest::newRow("a link to /dev/zero") << u"zero"_s << QByteArray();
}

void TestReportCli::templatesThatPrintNoRowsAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    // The command with its defaults file and a Report folder of its own beside it.
    const QString programDir = m_dir->filePath(u"program"_s);
    QVERIFY(QDir().mkpath(programDir + u"/Report"_s));
    const QString program = programDir + u"/"_s + QFileInfo(QStringLiteral(OCUMARA_REPORT_BINARY)).fileName();
    // QFile::copy keeps the permissions, so the copy can be run.
    QVERIFY(QFile::copy(QStringLiteral(OCUMARA_REPORT_BINARY), program));
    const QString defaults = QFileInfo(QStringLiteral(OCUMARA_REPORT_BINARY)).dir().filePath(u"ocumara-defaults.ini"_s);
    QVERIFY(QFile::copy(defaults, programDir + u"/ocumara-defaults.ini"_s));
    const QString templateFile = programDir + u"/Report/Sightara_03.rtm"_s;
    if (kind == u"file"_s) {
        writeFile(templateFile, content);
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir().mkpath(templateFile));
    } else {
#ifdef Q_OS_UNIX
        // Opening a pipe for reading waits until somebody opens it for writing, which nobody does
        // here, and /dev/zero has no end. Both would hold up a command that simply read the path;
        // run()'s time limit bounds the wait.
        if (kind == u"fifo"_s)
            QVERIFY(::mkfifo(QFile::encodeName(templateFile).constData(), 0600) == 0);
        else
            QVERIFY(QFile::link(u"/dev/zero"_s, templateFile));
#else
        QSKIP("pipes and /dev/zero are POSIX");
#endif
    }

    const QString path = m_out + u"/list.pdf"_s;
    const Run result = run({u"--settings"_s, settingsFor(u"report-hosxp"_s), u"--backend"_s, u"hosxp"_s, u"--user"_s,
                               u"admin"_s, u"--school"_s, u"1"_s, u"--class"_s, u"4"_s, u"--from"_s, u"2026-01-01"_s,
                               u"--to"_s, u"2026-03-31"_s, u"--out"_s, path},
        "1234\n", {}, program);
    // On failure the standard output is shown, since a wrongly accepted template reports its rows
    // there.
    QVERIFY2(result.exitCode == 1, result.out.constData());
    QVERIFY2(
        QString::fromLocal8Bit(result.err).contains(QDir::toNativeSeparators(templateFile)), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The unit code and the system's name are what the title must show; the name is the written form,
// not the lower-case key given to --backend.
void TestReportCli::writesTheSummary_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("backendName");
    QTest::newRow("hosxp") << u"month-hosxp"_s << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s}
                           << QByteArray("1234\n") << u"07477"_s << u"HOSxP"_s;
    QTest::newRow("jhcis") << u"month-jhcis"_s << QStringList {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s}
                           << QByteArray("1111\n") << u"03779"_s << u"JHCIS"_s;
}

// The summary of January's delivery: one line naming the pages written, an A4 PDF with a table to a
// page and its charts, its Thai title and period, and no other file (the delivery's own files are
// not written).
void TestReportCli::writesTheSummary()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(QString, unit);
    QFETCH(QString, backendName);
    const QString path = m_out + u"/summary.pdf"_s;
    writeFile(path, "an older summary");
    const Run result = run(QStringList {u"--summary"_s} + arguments
            + QStringList {u"--settings"_s, settingsFor(caseName), u"--from"_s, u"2026-01-01"_s, u"--to"_s,
                u"2026-01-31"_s, u"--out"_s, path},
        password);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    // The summary counts pages where the list counts rows, and the same 4 is checked again below
    // in the PDF itself.
    QCOMPARE(result.out, u"4 pages written to %1\n"_s.arg(QDir::toNativeSeparators(path)).toLocal8Bit());
    // Folders are listed too, unlike in the tests of the list: a delivery writes a pcu folder, and
    // the summary must leave none.
    QCOMPARE(
        QDir(m_out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {u"summary.pdf"_s});
    const QString info = pdfInfo(path);
    QVERIFY2(info.contains(u"Page size:       595 x 842 pts (A4)"_s), qPrintable(info));
    QVERIFY2(info.contains(u"Pages:           4\n"_s), qPrintable(info));
    const HostRun images = runOnHost(u"pdfimages"_s, {u"-list"_s, path}, 60000);
    QVERIFY2(images.ran && images.exitCode == 0, qPrintable(images.error));
    // A chart for each table with rows to draw (the list's two heading lines first).
    QVERIFY2(QString::fromUtf8(images.out).split(u'\n', Qt::SkipEmptyParts).size() - 2 >= 3, images.out.constData());
    // pdftotext gives some Thai marks apart from their consonants, or not at all: compared without
    // them and without blanks, as the report tests compare.
    const HostRun text = runOnHost(u"pdftotext"_s, {path, u"-"_s}, 60000);
    const QString pages = pdfComparable(QString::fromUtf8(text.out));
    // Both sides go through pdfComparable(), so the marks and blanks it drops are missing from the
    // expected title as well.
    QVERIFY2(pages.contains(pdfComparable(u"สรุปข้อมูลที่ส่งประจำเดือน หน่วยบริการ %1 (%2)"_s.arg(unit, backendName))),
        text.out.constData());
    // The years are of the Buddhist era, 543 ahead: 2026 is printed as 2569.
    QVERIFY2(pages.contains(pdfComparable(u"ข้อมูลวันที่ 1 มกราคม 2569 ถึง 31 มกราคม 2569"_s)), text.out.constData());
}

void TestReportCli::summaryStoppedByAFindingWritesNothing_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    // These cases hold register rows with findings, unlike the month cases of writesTheSummary();
    // the user and password of each back end are the same.
    QTest::newRow("hosxp") << u"person-hosxp-check"_s
                           << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s} << QByteArray("1234\n");
    QTest::newRow("jhcis") << u"person-jhcis-check"_s << QStringList {u"--backend"_s, u"jhcis"_s, u"--user"_s, u"adm"_s}
                           << QByteArray("1111\n");
}

// A register row that would stop the delivery: exit 3, the count on standard error, no PDF (an
// older one stays).
void TestReportCli::summaryStoppedByAFindingWritesNothing()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    const QString path = m_out + u"/summary.pdf"_s;
    writeFile(path, "an older summary");
    const Run result = run(QStringList {u"--summary"_s} + arguments
            + QStringList {u"--settings"_s, settingsFor(caseName), u"--from"_s, u"2026-01-01"_s, u"--to"_s,
                u"2026-03-31"_s, u"--out"_s, path},
        password);
    // Set apart from 1, so that a script can tell data that needs correcting from a run that
    // failed.
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains("would stop the delivery; no file was written"), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    // The name alone would not show that the older summary survived, so its content is compared,
    // and the listing after it shows that nothing was added.
    QCOMPARE(readFile(path), QByteArray("an older summary"));
    QCOMPARE(
        QDir(m_out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {u"summary.pdf"_s});
}

void TestReportCli::summaryUsageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // --summary stands first on purpose: all.mid(1) below drops just that entry, to put
    // --summary=yes in its place.
    const QStringList all {u"--summary"_s, u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--from"_s,
        u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s};
    QTest::newRow("no --out") << all;
    // A school picks a class list and has no meaning for the summary of the whole unit, so it is
    // refused and not ignored.
    QTest::newRow("a school") << all + QStringList {u"--out"_s, u"x.pdf"_s, u"--school"_s, u"1"_s};
    QTest::newRow("a value for --summary")
        << QStringList {u"--summary=yes"_s} + all.mid(1) + QStringList {u"--out"_s, u"x.pdf"_s};
    // The option takes no value, and repeating it is an error even though the second one would
    // change nothing.
    QTest::newRow("--summary twice") << all + QStringList {u"--summary"_s, u"--out"_s, u"x.pdf"_s};
}

void TestReportCli::summaryUsageErrors()
{
    QFETCH(QStringList, arguments);
    const QString previous = QDir::currentPath();
    // As in usageErrors(), x.pdf is relative: run from m_out, a file written in spite of the error
    // would be found there.
    QDir::setCurrent(m_out);
    const Run result = run(arguments);
    QDir::setCurrent(previous);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains("usage: ocumara-report"));
    QCOMPARE(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The test process needs no GUI of its own: the drawing happens in the command it starts.
QTEST_GUILESS_MAIN(TestReportCli)
#include "test_reportcli.moc"
