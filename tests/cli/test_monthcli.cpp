// SPDX-License-Identifier: GPL-3.0-or-later
// ocumara-export month as scheduled scripts call it: the lines it prints (one per file, then the
// summary), its exit codes, and no file at all when the data check stops it, the command line is
// wrong or a stop request ends it.
#include "tests/support/commandtesting.h"
#include "tests/support/fakemysqlserver.h"
#include "tests/support/filetesting.h"
#include "tests/support/testserver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

// Runs the export command as a child process against prepared case databases and checks its exit
// code, its output streams and the tree left under the output folder. init() gives each test, and
// each data row, a fresh temporary directory; settingsFor() writes a settings file there and run()
// starts the command with the password on standard input. The stop-request test drives QProcess
// itself, since it has to act while the command is still running. Two tests put an older file in
// the folder first and expect it back byte for byte.
class TestMonthCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void deliversTheMonth_data();
    void deliversTheMonth();
    void stoppingFindingWritesNothing();
    void usageErrors_data();
    void usageErrors();
    void missingFolder();
    void stopRequestRemovesWhatWasBegun();

private:
    CommandRun run(const QStringList &arguments, const QByteArray &input);
    QString settingsFor(const Db::ConnectionParams &params, const QString &name);

    // Replaced by init(); the directory it held before is deleted with its contents when the
    // pointer takes the new one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A subfolder, so that the settings files, which lie beside it in m_dir, do not show up when a
    // test lists what was delivered.
    QString m_out;
};

void TestMonthCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_out = m_dir->filePath(u"out"_s);
    // The folder has to exist before the command runs: month refuses a missing one, as
    // missingFolder() checks.
    QDir().mkpath(m_out);
}

// The name only becomes the file's name; the parameters decide the server, so a test can pass a
// changed database or the fake server's address.
QString TestMonthCli::settingsFor(const Db::ConnectionParams &params, const QString &name)
{
    const QString path = m_dir->filePath(name + u".ini"_s);
    TestServer::writeSettings(path, params);
    return path;
}

CommandRun TestMonthCli::run(const QStringList &arguments, const QByteArray &input)
{
    return runCommand(QStringLiteral(OCUMARA_EXPORT_BINARY), arguments, input);
}

void TestMonthCli::deliversTheMonth_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("classes");
    // The order of the class folders matters: deliversTheMonth() pairs them by position with its
    // pupil counts, so the first folder is the one with 3 rows.
    QTest::newRow("hosxp") << u"hosxp"_s << u"admin"_s << QByteArray("1234\n") << u"07477"_s
                           << QStringList {
                                  u"1_4 โรงเรียนบ้านหนึ่ง ป.1"_s, u"1_5 โรงเรียนบ้านหนึ่ง ป.2"_s, u"2_4 โรงเรียนวัดสอง ป.1"_s};
    QTest::newRow("jhcis") << u"jhcis"_s << u"adm"_s << QByteArray("1111\n") << u"03779"_s
                           << QStringList {u"40010101_1_4 โรงเรียนบ้านหนึ่ง ประถมศึกษาปีที่ 1"_s,
                                  u"40010101_1_5 โรงเรียนบ้านหนึ่ง ประถมศึกษาปีที่ 2"_s,
                                  u"40010102_2_4 โรงเรียนวัดสอง ประถมศึกษาปีที่ 1"_s};
}

// One line per file with its rows and its path as the system writes it, then the summary.
void TestMonthCli::deliversTheMonth()
{
    QFETCH(QString, backend);
    QFETCH(QString, user);
    QFETCH(QByteArray, password);
    QFETCH(QString, unit);
    QFETCH(QStringList, classes);
    const QString caseName = u"month-"_s + backend;
    const QString settings = settingsFor(TestServer::caseParams(caseName), caseName);
    const CommandRun result = run({u"--settings"_s, settings, u"--backend"_s, backend, u"--user"_s, user, u"month"_s,
                                      u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--out"_s, m_out},
        password);
    QVERIFY2(result.exitCode == 0, result.err.constData());

    // Builds one expected line in the bytes the command prints: line(5,
    // "export_eye_osm_07477.txt") gives "5 rows written to ", then the full path with the system's
    // separators in the local encoding.
    const auto line = [&](int rows, const QString &relative) -> QByteArray {
        return QByteArray::number(rows) + " rows written to "
            + QDir::toNativeSeparators(m_out + u'/' + relative).toLocal8Bit();
    };
    const int people = backend == u"hosxp"_s ? 12 : 13;
    QByteArrayList expected {line(people, u"export_person_"_s + unit + u".txt"_s),
        line(people, u"export_person_"_s + unit + u".csv"_s), line(5, u"export_eye_osm_"_s + unit + u".txt"_s),
        line(6, u"export_eye_va_"_s + unit + u".txt"_s)};
    // Rows per class file, by the same index as classes. Both data rows name three folders; a
    // fourth would need a fourth number here.
    const QList<int> pupils {3, 1, 1};
    for (int i = 0; i < classes.size(); ++i)
        expected.append(line(pupils[i], u"pcu/"_s + classes[i] + u"/Eye_Examination_for_pcu_"_s + unit + u".txt"_s));
    // The summary closes the output. chopped(1) drops the last newline before the split, as
    // "a\nb\n" would otherwise give a third, empty line; the command's own output is cut the same
    // way below.
    const QByteArray summary
        = readFile(QStringLiteral(OCUMARA_DELIVERY_CASES) + u'/' + caseName + u"/expected-summary.tsv"_s);
    expected.append(summary.chopped(1).split('\n'));
    QCOMPARE(result.out.chopped(1).split('\n'), expected);

    // The files the lines name, and nothing else: no staging folder is left.
    QStringList files {u"export_person_"_s + unit + u".txt"_s, u"export_person_"_s + unit + u".csv"_s,
        u"export_eye_osm_"_s + unit + u".txt"_s, u"export_eye_va_"_s + unit + u".txt"_s, u"pcu"_s};
    for (const QString &folder : classes) {
        files.append(u"pcu/"_s + folder);
        files.append(u"pcu/"_s + folder + u"/Eye_Examination_for_pcu_"_s + unit + u".txt"_s);
    }
    // Lists compare by position, and the names above were gathered in the order of delivery, not
    // of the alphabet.
    files.sort();
    QCOMPARE(entriesUnder(m_out), files);
}

// A person without a birth date stops the population's file: exit 3, the finding on standard
// output, and the folder as it was.
void TestMonthCli::stoppingFindingWritesNothing()
{
    Db::ConnectionParams params = TestServer::caseParams(u"month-hosxp"_s);
    {
        // The inner scope closes this connection's life before the command starts. It opens on the
        // month-hosxp case, so DATABASE() and the unqualified table names below mean that case,
        // while the copy is named in full.
        Db::Connection connection("tis620");
        connection.setParams(params);
        connection.execute(u"SET SESSION sql_mode = ''"_s);
        connection.execute(u"DROP DATABASE IF EXISTS case_month_cli_stop"_s);
        connection.execute(u"CREATE DATABASE case_month_cli_stop CHARACTER SET tis620"_s);
        // Base tables only: CREATE TABLE ... LIKE does not take a view.
        const Db::ResultSet tables
            = connection.query(u"SELECT TABLE_NAME FROM information_schema.TABLES "
                               "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"_s);
        for (qsizetype row = 0; row < tables.rowCount(); ++row) {
            const QString table = tables.text(row, 0);
            // LIKE brings the column definitions and indexes but no rows; the INSERT after it
            // brings those.
            connection.execute(u"CREATE TABLE case_month_cli_stop.`%1` LIKE `%1`"_s.arg(table));
            connection.execute(u"INSERT INTO case_month_cli_stop.`%1` SELECT * FROM `%1`"_s.arg(table));
        }
        // Changed in the copy alone: deliversTheMonth() reads the original case and needs its
        // birth dates whole.
        connection.execute(u"UPDATE case_month_cli_stop.person SET birthdate = NULL WHERE person_id = 8"_s);
    }
    params.database = u"case_month_cli_stop"_s;
    // Bears the name of the file this delivery would write, so a run that replaced or removed it
    // before the check had its say would be noticed.
    writeFile(m_out + u"/export_person_07477.txt"_s, "last month\r\n");
    const CommandRun result
        = run({u"--settings"_s, settingsFor(params, u"stop"_s), u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s,
                  u"month"_s, u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--out"_s, m_out},
            "1234\n");
    QCOMPARE(result.exitCode, 3);
    // The row's place among the register's people of one village is the server's choice.
    const QByteArrayList lines = result.out.chopped(1).split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QByteArray("dataset\tschool\tclass\trow\tcid\tname\tcolumn\tvalue\trule\tstops"));
    QByteArrayList finding = lines[1].split('\t');
    QCOMPARE(finding.size(), 10);
    // Text that is no number becomes 0 here and fails the lower bound. The field is then taken
    // out, so that the other nine can be compared exactly.
    QVERIFY2(finding[3].toInt() >= 8 && finding[3].toInt() <= 12, finding[3].constData());
    finding.removeAt(3);
    // School and class are empty for a finding in the population, and so is the value, since the
    // birth date is NULL.
    QCOMPARE(finding,
        (QByteArrayList {
            "person", "", "", "3400100100083", u"แปด มีสุข"_s.toUtf8(), "birthdate", "", "birthdate-unreadable", "yes"}));
    QVERIFY2(
        result.err.contains("The data check stopped the delivery: 1 rows would stop an export; no file was written."),
        result.err.constData());
    QCOMPARE(entriesUnder(m_out), QStringList {u"export_person_07477.txt"_s});
    QCOMPARE(readFile(m_out + u"/export_person_07477.txt"_s), QByteArray("last month\r\n"));
}

void TestMonthCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // Complete but for the period and the folder, so that each row below fails for the one thing
    // it leaves out, turns round or adds.
    const QStringList base {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"month"_s};
    QTest::newRow("no period") << (base + QStringList {u"--out"_s, u"x"_s}) << QByteArray("--from");
    QTest::newRow("no folder") << (base + QStringList {u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s})
                               << QByteArray("--out");
    QTest::newRow("period backwards") << (base
        + QStringList {u"--from"_s, u"2026-02-01"_s, u"--to"_s, u"2026-01-31"_s, u"--out"_s, u"x"_s})
                                      << QByteArray("--from 2026-02-01 is after --to 2026-01-31");
    QTest::newRow("a school") << (base
        + QStringList {u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--out"_s, u"x"_s, u"--school"_s,
            u"1"_s}) << QByteArray("--school does not apply to month");
    QTest::newRow("a format") << (base
        + QStringList {u"--from"_s, u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--out"_s, u"x"_s, u"--format"_s,
            u"xls"_s}) << QByteArray("--format does not apply to month");
}

void TestMonthCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const CommandRun result = run(arguments, "1234\n");
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message), result.err.constData());
    // Checked apart from the row's own text, as the first three messages looked for do not name
    // the command.
    QVERIFY2(result.err.contains("month"), result.err.constData());
    QCOMPARE(result.out, QByteArray());
}

// Refused before it connects: there is nowhere to write.
void TestMonthCli::missingFolder()
{
    // The settings, user and password are those of a delivery that works, so the folder is the
    // only thing left to refuse. The command line itself is well formed, hence exit 1 and not 2.
    const QString settings = settingsFor(TestServer::caseParams(u"month-hosxp"_s), u"month-hosxp"_s);
    const QString missing = m_dir->filePath(u"no-such-folder"_s);
    const CommandRun result
        = run({u"--settings"_s, settings, u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"month"_s, u"--from"_s,
                  u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--out"_s, missing},
            "1234\n");
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("does not exist; no file was written."), result.err.constData());
    QVERIFY(!QFileInfo::exists(missing));
}

// A server that freezes on the screening query holds the delivery with the population's files
// staged; a stop request then removes them and the staging folder, and the older file stays.
void TestMonthCli::stopRequestRemovesWhatWasBegun()
{
#if !defined(Q_OS_UNIX) && !defined(Q_OS_WIN)
    QSKIP("no stop requests to send on this system");
#else
    FakeMysqlServer fake({.trigger = "eye_screen_osm",
                             .answer = FakeMysqlServer::Answer::RowsThenSilence,
                             .columns = {"cid", "pname", "fname", "lname", "birthday", "sex", "address", "moo", "aid",
                                 "screen_date", "screen_status", "screen_right", "screen_left", "hospcode"},
                             .rows = {}},
        TestServer::caseParams(u"month-hosxp"_s));
    // The command is pointed at the fake, not at the real server. The fake is declared before the
    // process and so outlives it: on leaving, the guard below ends the child first.
    const QString settings = settingsFor(fake.params(), u"frozen"_s);
    writeFile(m_out + u"/export_person_07477.txt"_s, "last month\r\n");

    QProcess process;
#ifdef Q_OS_WIN
    // A console event reaches only processes that share the caller's console, so one is made if
    // the test has none. AllocConsole refused with ERROR_ACCESS_DENIED means that the process
    // already has one.
    if (!GetConsoleWindow() && !AllocConsole() && GetLastError() != ERROR_ACCESS_DENIED)
        QSKIP("no console to send a console event in");
    // In a group of its own the child can be sent the event by its process id, without the test
    // being struck by it too.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= CREATE_NEW_PROCESS_GROUP; });
#endif
    process.start(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, settings, u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s, u"month"_s, u"--from"_s,
            u"2026-01-01"_s, u"--to"_s, u"2026-01-31"_s, u"--out"_s, m_out});
    QVERIFY(process.waitForStarted());
    // A failed check returns from the function at once; without this the child would be left
    // waiting on the silent server.
    const auto finish = qScopeGuard([&process] {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    });
    process.write("1234\n");
    process.closeWriteChannel();
    // The population's two files are staged.
    const auto staged = [&] {
        // The staging folder's name begins with a dot, which Unix treats as hidden, so the filter
        // has to ask for hidden entries. None, or more than one, counts as 0 files.
        const QStringList staging
            = QDir(m_out).entryList({u".ocumara-delivery-*"_s}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        return staging.size() == 1 ? QDir(m_out + u'/' + staging.front()).entryList(QDir::Files).size() : 0;
    };
    // Also ends when the command does, so that an early failure is reported at once with its error
    // text and not after 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(staged() == 2 || process.state() == QProcess::NotRunning, 20000);
    QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
#ifdef Q_OS_WIN
    if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, DWORD(process.processId()))) {
        if (runningUnderWine())
            QSKIP("Wine sends no console event here");
        QFAIL("GenerateConsoleCtrlEvent failed");
    }
    const QByteArray name = "Ctrl+Break";
    const int exitCode = 130;
#else
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    const QByteArray name = "SIGTERM";
    // The shell's convention of 128 plus the signal's number: SIGTERM is 15, which gives 143. The
    // 130 above is the same sum for an interrupt, 2.
    const int exitCode = 143;
#endif
    QVERIFY(process.waitForFinished(30000));
    // The command must catch the request and exit by itself; a process ended by the signal would
    // show as CrashExit.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains(QByteArray("Stopped by " + name + "; no file was written.")), err.constData());
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(entriesUnder(m_out), QStringList {u"export_person_07477.txt"_s});
    QCOMPARE(readFile(m_out + u"/export_person_07477.txt"_s), QByteArray("last month\r\n"));
#endif
}

// A QCoreApplication is enough for QProcess and the timed waits, so the tests need no display.
QTEST_GUILESS_MAIN(TestMonthCli)
#include "test_monthcli.moc"
