// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line conventions both headless commands follow: --help prints the usage on standard
// output and --version the command's name and version, both exit 0; a line that cannot be carried
// out still exits 2 with the usage on standard error. None of these reach a database.
#include "core/version/ocumara_version.h"
#include "tests/support/commandtesting.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Run = CommandRun;

// Starts a command with empty standard input and a limit of 30000, shared by the tests for both
// programs. The temporary folder lives until the function returns, which is after the command has
// ended, so the path in its environment stays valid throughout the run.
Run run(const QString &program, const QStringList &arguments)
{
    // ocumara-report's Qt would note a missing runtime folder on standard error; give it one.
    const QTemporaryDir runtime;
    // Starts from the caller's environment, since the programs may need its search paths, and
    // overrides one variable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    // Nothing here may wait for a password: an empty standard input would fail the sign-in, not hang.
    return runCommand(program, arguments, {}, environment, {}, 30000);
}

} // namespace

// Each pair of slots runs the real binaries and looks at three things: the exit code, standard
// output and standard error. The paths of the binaries come from build definitions, so both must
// be built before this test runs.
class TestCliConventions : public QObject
{
    Q_OBJECT

private slots:
    void help_data();
    void help();
    void version_data();
    void version();
    void usageErrors_data();
    void usageErrors();
    void exportHelpText();
};

void TestCliConventions::help_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("usage");
    const QString exporter = QStringLiteral(OCUMARA_EXPORT_BINARY);
    const QString report = QStringLiteral(OCUMARA_REPORT_BINARY);
    // The trailing blank in the expected usage makes sure the whole command name was matched, not
    // the start of a longer one.
    QTest::newRow("export alone") << exporter << QStringList {u"--help"_s} << QByteArray("usage: ocumara-export ");
    // The required options and the data set are not asked for when help is.
    QTest::newRow("export with other options")
        << exporter << QStringList {u"person"_s, u"--backend"_s, u"hosxp"_s, u"--help"_s}
        << QByteArray("usage: ocumara-export ");
    QTest::newRow("report alone") << report << QStringList {u"--help"_s} << QByteArray("usage: ocumara-report ");
}

void TestCliConventions::help()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, usage);
    const Run result = run(program, arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(usage), result.out.constData());
    QVERIFY(result.out.contains("--help | --version\n"));
    QVERIFY(result.out.endsWith('\n'));
    // Comparing the whole of standard error means that a stray warning from a library fails the
    // test as well; that is why run() supplies a runtime folder.
    QCOMPARE(result.err, QByteArray());
}

// The exporter's usage lists the catalogue's data sets; scheduled jobs' owners read it, so it stays
// as it was written, line by line.
void TestCliConventions::exportHelpText()
{
    const Run result = run(QStringLiteral(OCUMARA_EXPORT_BINARY), {u"--help"_s});
    QCOMPARE(result.exitCode, 0);
    // Adjacent literals join into one text, so every line needs its own line feed. A change to the
    // exporter's usage, down to the indent of a continued line, has to be made here too.
    const QByteArray expected
        = "usage: ocumara-export [--settings FILE] --backend hosxp|jhcis --user NAME DATASET\n"
          "                      [--from YYYY-MM-DD --to YYYY-MM-DD] [--village KEY] [--school KEY] [--class KEY]\n"
          "                      [--format txt|csv|xls|xlsx] --out DIR | --check\n"
          "       ocumara-export [--settings FILE] --backend hosxp|jhcis --user NAME check-database\n"
          "       ocumara-export [--settings FILE] --backend hosxp|jhcis --user NAME month\n"
          "                      --from YYYY-MM-DD --to YYYY-MM-DD --out DIR\n"
          "       ocumara-export --help | --version\n"
          "DATASET: person, screen-eye, screen-va, school or pcu. The password is read from the first line of\n"
          "standard input, or asked for when that is a terminal. --check writes no file: it lists every record\n"
          "that would stop the export or that the programme would refuse, as tab-separated lines (exit 3 when\n"
          "something would stop the export). check-database reads only the database's description: every table\n"
          "and column the back end's data sets, pickers and reports read, present or missing, as tab-separated\n"
          "lines (exit 3 when a data set cannot run). month writes the month's delivery into DIR: the\n"
          "population (.txt and .csv), volunteer screening and Snellen VA of the period, and the pupil\n"
          "examination file of every school and class with visits in it (one folder a school and class under\n"
          "pcu/); the files appear only when every data set passed the data check (exit 3 and no file when one\n"
          "did not); then one line per file and the summary as tab-separated lines.\n";
    QCOMPARE(result.out, expected);
}

void TestCliConventions::version_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("line");
    // The number is written out here, while version() checks it against the project's constant.
    // Raising the version therefore fails the test until both rows are changed along with it.
    QTest::newRow("export") << QStringLiteral(OCUMARA_EXPORT_BINARY) << QByteArray("ocumara-export 2.60.1.21\n");
    QTest::newRow("report") << QStringLiteral(OCUMARA_REPORT_BINARY) << QByteArray("ocumara-report 2.60.1.21\n");
}

void TestCliConventions::version()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, line);
    // The version is the project's own, the one the about window shows.
    QVERIFY(line.contains(OCUMARA_FILE_VERSION));
    const Run result = run(program, {u"--version"_s});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, line);
    QCOMPARE(result.err, QByteArray());
}

void TestCliConventions::usageErrors_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    const QString exporter = QStringLiteral(OCUMARA_EXPORT_BINARY);
    const QString report = QStringLiteral(OCUMARA_REPORT_BINARY);
    // Holds the required options but no data set, so that a row adds one mistake to an otherwise
    // complete line and the message can have one cause.
    const QStringList base {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"--out"_s, u"/tmp"_s};
    QTest::newRow("unknown option") << exporter << base + QStringList {u"person"_s, u"--password"_s, u"1"_s}
                                    << QByteArray("ocumara-export: unknown option --password\n");
    QTest::newRow("single dash") << exporter << base + QStringList {u"person"_s, u"-x"_s}
                                 << QByteArray("ocumara-export: unknown option -x\n");
    // The first --user is in base. A repeated option is refused rather than letting the last one
    // win.
    QTest::newRow("option given twice") << exporter << base + QStringList {u"person"_s, u"--user"_s, u"b"_s}
                                        << QByteArray("ocumara-export: --user is given twice\n");
    // Flags without a value follow the same rule as options with one, and so does --help in the
    // next row.
    QTest::newRow("flag given twice") << exporter << base + QStringList {u"person"_s, u"--check"_s, u"--check"_s}
                                      << QByteArray("ocumara-export: --check is given twice\n");
    QTest::newRow("help given twice") << exporter << QStringList {u"--help"_s, u"--help"_s}
                                      << QByteArray("ocumara-export: --help is given twice\n");
    // The part after the equals sign is refused even when it would agree with the flag, so
    // --check=yes is not read as --check.
    QTest::newRow("flag with a value") << exporter << base + QStringList {u"person"_s, u"--check=yes"_s}
                                       << QByteArray("ocumara-export: --check takes no value\n");
    QTest::newRow("version with a value")
        << exporter << QStringList {u"--version=2"_s} << QByteArray("ocumara-export: --version takes no value\n");
    // The option stands last, so there is no further argument to take as its value.
    QTest::newRow("value missing") << exporter << base + QStringList {u"person"_s, u"--format"_s}
                                   << QByteArray("ocumara-export: --format needs a value\n");
    // Help does not excuse the rest of the line: an unknown option is still an error, although
    // missing required options are forgiven beside --help.
    QTest::newRow("help beside an unknown option") << exporter << QStringList {u"--help"_s, u"--verbose"_s}
                                                   << QByteArray("ocumara-export: unknown option --verbose\n");
    QTest::newRow("required option missing") << exporter << QStringList {u"--backend"_s, u"hosxp"_s, u"person"_s}
                                             << QByteArray("ocumara-export: --user is required\n");
    QTest::newRow("no data set") << exporter << base << QByteArray("ocumara-export: no data set named\n");
    QTest::newRow("report unknown option")
        << report << QStringList {u"--format"_s, u"pdf"_s} << QByteArray("ocumara-report: unknown option --format\n");
    // The two spellings, value as the next argument and value after an equals sign, count as the
    // same option.
    QTest::newRow("report given twice") << report << QStringList {u"--out"_s, u"a.pdf"_s, u"--out=b.pdf"_s}
                                        << QByteArray("ocumara-report: --out is given twice\n");
    QTest::newRow("report value missing")
        << report << QStringList {u"--backend"_s} << QByteArray("ocumara-report: --backend needs a value\n");
    QTest::newRow("report required missing")
        << report << QStringList {u"--backend"_s, u"hosxp"_s} << QByteArray("ocumara-report: --user is required\n");
}

void TestCliConventions::usageErrors()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run result = run(program, arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    // The message first, then the usage, on standard error only.
    const QByteArray command = message.left(message.indexOf(':'));
    // The command's name is the message up to its first colon. From "ocumara-export: --user is
    // required" the expected text becomes that line followed directly by "usage: ocumara-export ",
    // which fixes the order and leaves no room for a line in between.
    const QByteArray expected = message + "usage: " + command + ' ';
    QVERIFY2(result.err.startsWith(expected), result.err.constData());
}

// Guiless although one command under test may use more of Qt: that command runs as its own
// process, and the test itself needs no more than a QCoreApplication.
QTEST_GUILESS_MAIN(TestCliConventions)
#include "test_cliconventions.moc"
