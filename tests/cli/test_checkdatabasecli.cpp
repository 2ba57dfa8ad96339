// SPDX-License-Identifier: GPL-3.0-or-later
// ocumara-export check-database: the lines it writes and its exit codes on both back ends' test
// databases and on copies with a column or a table taken away.
#include "tests/support/commandtesting.h"
#include "tests/support/testserver.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The name goes between the backquotes unescaped, so it must hold no backquote of its own. The
// quoting lets names made from test tags or read from the server stand in SQL whatever other
// characters they hold.
QString quoted(const QString &name)
{
    return u'`' + name + u'`';
}

// A name other than hosxp falls through to the JHCIS database, so a misspelt back end in a data
// row picks that one without complaint.
TestServer::Database databaseOf(const QString &backend)
{
    return backend == u"hosxp"_s ? TestServer::Database::Hosxp : TestServer::Database::Jhcis;
}

// A copy of a back end's test database, rows and all, with damage done to it.
Db::ConnectionParams damagedCopy(const QString &backend, const QString &name, const QString &damage)
{
    Db::Connection source("tis620");
    source.setParams(TestServer::params(databaseOf(backend)));
    // The rows as they are, zero dates included, whatever the server's strict modes.
    source.execute(u"SET SESSION sql_mode = ''"_s);
    // Clears away a copy left by an earlier run: the test drops its copy in its last statement,
    // which a failed check returns before reaching.
    source.execute(u"DROP DATABASE IF EXISTS "_s + quoted(name));
    source.execute(u"CREATE DATABASE "_s + quoted(name) + u" CHARACTER SET tis620"_s);
    // Views are left out because CREATE TABLE ... LIKE takes base tables only. DATABASE() is the
    // source connection's own database.
    const Db::ResultSet tables = source.query(u"SELECT TABLE_NAME FROM information_schema.TABLES "
                                              "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"_s);
    for (qsizetype row = 0; row < tables.rowCount(); ++row) {
        const QString table = quoted(tables.text(row, 0));
        // LIKE takes over column definitions, character sets and indexes, which the command
        // reports on. For eye_screen the text becomes CREATE TABLE `copy`.`eye_screen` LIKE
        // `eye_screen`, where the unqualified name means the source database.
        source.execute(u"CREATE TABLE %1.%2 LIKE %2"_s.arg(quoted(name), table));
        source.execute(u"INSERT INTO %1.%2 SELECT * FROM %2"_s.arg(quoted(name), table));
    }
    // Server and sign-in stay those of the test database; the database name alone changes, so the
    // caller's settings file leads the command to the copy.
    Db::ConnectionParams params = TestServer::params(databaseOf(backend));
    params.database = name;
    if (!damage.isEmpty()) {
        // The damage statements name their table without a database. They therefore need a
        // connection whose current database is the copy; run on the source connection they would
        // alter the shared test database.
        Db::Connection copy("tis620");
        copy.setParams(params);
        copy.execute(damage);
    }
    return params;
}

// Picks the lines whose first field is exactly the given kind. The tab belongs to the prefix, so a
// longer first word that merely begins with the kind does not match. Lines come back in output
// order, without their line feed.
QByteArrayList linesOf(const QByteArray &out, const QByteArray &kind)
{
    QByteArrayList lines;
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith(QByteArray(kind + '\t')))
            lines.append(line);
    }
    return lines;
}

} // namespace

// The data rows describe a damage and the lines it must lead to; checksTheDatabase makes a private
// copy for the row, runs the command on it and compares. failures covers runs that must end before
// a line is written.
class TestCheckDatabaseCli final : public QObject
{
    Q_OBJECT

private slots:
    void checksTheDatabase_data();
    void checksTheDatabase();
    void failures_data();
    void failures();
};

void TestCheckDatabaseCli::checksTheDatabase_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("damage");
    // Lines that must be among those written, each up to its end or to where it ends here (the
    // server matrix has a configuration whose tables are all utf8).
    QTest::addColumn<QByteArrayList>("expectedLines");
    QTest::addColumn<QByteArrayList>("stopped"); // the data sets' lines that say stopped
    QTest::addColumn<int>("exitCode");

    QTest::newRow("hosxp complete") << u"hosxp"_s << u"admin"_s << QByteArray("1234\n") << QString()
                                    << QByteArrayList {"table\teye_screen\tpresent\t"} << QByteArrayList {} << 0;
    QTest::newRow("jhcis complete") << u"jhcis"_s << u"adm"_s << QByteArray("1111\n") << QString()
                                    << QByteArrayList {"table\tvisitcataractofficer\tpresent\t"} << QByteArrayList {}
                                    << 0;
    // r01 is read by three of the five data sets, so three lines say stopped while person and
    // school still run; one stopped data set is already enough for exit code 3.
    QTest::newRow("hosxp without a column")
        << u"hosxp"_s << u"admin"_s << QByteArray("1234\n") << u"ALTER TABLE eye_screen DROP COLUMN r01"_s
        << QByteArrayList {"column\teye_screen\tr01\tmissing\t\t\t\tscreen-eye:list,screen-va:list,pcu:list,pcu:export,"
                           "pcu:parent-letter,pcu:referral,pcu:abnormal-list"}
        << QByteArrayList {"dataset\tscreen-eye\tstopped\tlist:eye_screen.r01",
               "dataset\tscreen-va\tstopped\tlist:eye_screen.r01",
               "dataset\tpcu\tstopped\tlist:eye_screen.r01;export:eye_screen.r01;parent-letter:eye_screen.r01;"
               "referral:eye_screen.r01;abnormal-list:eye_screen.r01"}
        << 3;
    // A lost table is reported on its own line and names the table alone, without a column. Here
    // screen-eye does not read it and keeps running, so two data sets stop.
    QTest::newRow("jhcis without a table")
        << u"jhcis"_s << u"adm"_s << QByteArray("1111\n") << u"DROP TABLE visitcataractofficer"_s
        << QByteArrayList {"table\tvisitcataractofficer\tmissing\t\t\tscreen-va:list,pcu:list,pcu:export,"
                           "pcu:parent-letter,pcu:referral,pcu:abnormal-list"}
        << QByteArrayList {"dataset\tscreen-va\tstopped\tlist:visitcataractofficer",
               "dataset\tpcu\tstopped\tlist:visitcataractofficer;export:visitcataractofficer;"
               "parent-letter:visitcataractofficer;referral:visitcataractofficer;abnormal-list:visitcataractofficer"}
        << 3;
    // Another character set is reported but stops nothing: the exit code stays 0. ALTER TABLE
    // leaves the database's default alone, so the database line still says tis620.
    QTest::newRow("hosxp table in utf8")
        << u"hosxp"_s << u"admin"_s << QByteArray("1234\n")
        << u"ALTER TABLE eye_screen CONVERT TO CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci"_s
        << QByteArrayList {"table\teye_screen\tpresent\tutf8mb3\tutf8mb3_general_ci\t",
               "column\teye_screen\tr01\tpresent\tvarchar(10)\t10\tutf8mb3\t"}
        << QByteArrayList {} << 0;
}

void TestCheckDatabaseCli::checksTheDatabase()
{
    QFETCH(QString, backend);
    QFETCH(QString, user);
    QFETCH(QByteArray, password);
    QFETCH(QString, damage);
    QFETCH(QByteArrayList, expectedLines);
    QFETCH(QByteArrayList, stopped);
    QFETCH(int, exitCode);

    // The row's tag makes the name unique, so rows do not share a copy: "hosxp complete" gives
    // checkcli_hosxp_complete.
    const QString name = u"checkcli_%1"_s.arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_'));
    const Db::ConnectionParams params = damagedCopy(backend, name, damage);
    QTemporaryDir dir;
    const QString settings = dir.filePath(u"settings.ini"_s);
    TestServer::writeSettings(settings, params);

    const CommandRun result = runCommand(QStringLiteral(OCUMARA_EXPORT_BINARY),
        {u"--settings"_s, settings, u"--backend"_s, backend, u"--user"_s, user, u"check-database"_s}, password);
    QVERIFY2(result.exitCode == exitCode, result.err.constData());

    const QByteArrayList lines = result.out.split('\n');
    QCOMPARE(linesOf(result.out, "server").size(), 3);
    QVERIFY(result.out.startsWith("server\tversion\t"));
    QCOMPARE(linesOf(result.out, "database"), QByteArrayList {"database\t" + name.toUtf8() + "\ttis620\ttis620"});
    // Compared by prefix, so an expected line may stop before fields that differ between server
    // configurations.
    for (const QByteArray &expected : expectedLines) {
        QVERIFY2(std::any_of(
                     lines.cbegin(), lines.cend(), [&](const QByteArray &line) { return line.startsWith(expected); }),
            expected.constData());
    }
    // Every line of a table is followed by its columns' lines.
    QByteArray table;
    // The last table name seen is carried along. A column line ahead of the first table line would
    // be compared with an empty name and fail; the empty piece after the final line feed matches
    // neither kind.
    for (const QByteArray &line : lines) {
        const QByteArrayList fields = line.split('\t');
        if (fields.front() == "table")
            table = fields.value(1);
        else if (fields.front() == "column")
            QCOMPARE(fields.value(1), table);
    }
    const QByteArrayList dataSets = linesOf(result.out, "dataset");
    QCOMPARE(dataSets.size(), 5);
    QByteArrayList stoppedLines;
    // Collects whatever does not say runs, so an unforeseen state would show up in the comparison
    // too, which also fixes the order of the data sets.
    for (const QByteArray &line : dataSets) {
        if (!line.contains("\truns\t"))
            stoppedLines.append(line);
    }
    QCOMPARE(stoppedLines, stopped);
    QVERIFY(result.out.endsWith('\n'));
    QVERIFY(result.err.contains(exitCode == 0 ? "Every data set can run" : "data sets cannot run"));

    // Reached when the checks above have passed; after a failure the copy stays on the server
    // until the next run of the same row. MySQL lets a connection drop the database it is using.
    Db::Connection admin("tis620");
    admin.setParams(params);
    admin.execute(u"DROP DATABASE "_s + quoted(name));
}

// Exit code 1 stands for a sign-in that was refused, 2 for a command line that cannot be carried
// out. An export option such as --from is refused here rather than ignored.
void TestCheckDatabaseCli::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("wrong password") << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s}
                                    << QByteArray("wrong\n") << 1 << QByteArray("Invalid password");
    QTest::newRow("a data set's option") << QStringList {u"--backend"_s, u"hosxp"_s, u"--user"_s, u"admin"_s,
        u"--from"_s, u"2026-01-01"_s} << QByteArray("1234\n")
                                         << 2 << QByteArray("--from does not apply to check-database");
    QTest::newRow("no back end") << QStringList {u"--user"_s, u"admin"_s} << QByteArray("1234\n") << 2
                                 << QByteArray("--backend");
}

void TestCheckDatabaseCli::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, password);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);

    QTemporaryDir dir;
    const QString settings = dir.filePath(u"settings.ini"_s);
    TestServer::writeSettings(settings, TestServer::params());
    const CommandRun result = runCommand(QStringLiteral(OCUMARA_EXPORT_BINARY),
        QStringList {u"--settings"_s, settings} + arguments + QStringList {u"check-database"_s}, password);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), result.err.constData());
    // A script reading standard output must not take a failed run for a short report, so nothing
    // may be there.
    QCOMPARE(result.out, QByteArray());
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCheckDatabaseCli)
#include "test_checkdatabasecli.moc"
