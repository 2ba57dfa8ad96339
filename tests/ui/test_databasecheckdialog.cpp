// SPDX-License-Identifier: GPL-3.0-or-later
// The database check of the connection settings window: its button opens after a successful test,
// the window shows both back ends' test databases complete and names what a damaged copy lacks,
// saves a workbook, and stays empty after a failure.
#include "signin/connectionsettingform.h"
#include "signin/databasecheckdialog.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"
#include "tests/support/workbookreader.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Makes Backend known to Qt's meta-type system, so that testDatabasesAreComplete_data() can use it
// as a column type and QFETCH can read it back.
Q_DECLARE_METATYPE(Backend)

namespace {

// Converts connection parameters into the settings the dialog takes. The port becomes decimal
// text, so 3306 turns into "3306"; a settings field not listed here keeps its default.
Db::ConnectionSettings settingsOf(const Db::ConnectionParams &params)
{
    return {.host = params.host,
        .database = params.database,
        .user = params.user,
        .password = params.password,
        .port = QString::number(params.port)};
}

// Collects one column's texts from top to bottom, so a result can be compared with a whole list at
// once. Each row must have an item in that column, because item() gives null for an unset cell.
QStringList column(const QTableWidget *table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        cells.append(table->item(row, column)->text());
    return cells;
}

// Finds the first row whose first two cells match exactly, or returns -1. An empty second text
// matches only a row with an empty second cell, which is how a table is told from one of its
// columns.
int rowOf(const QTableWidget *table, const QString &first, const QString &second)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == first && table->item(row, 1)->text() == second)
            return row;
    }
    return -1;
}

// The box is searched by the number stored with each entry, not by its caption. A back end the box
// doesn't offer would give index -1 and clear the selection.
void choose(DatabaseCheckDialog &dialog, Backend backend)
{
    auto *box = dialog.findChild<QComboBox *>(u"backendBox"_s);
    box->setCurrentIndex(box->findData(int(backend)));
}

} // namespace

class TestDatabaseCheckDialog : public WindowTest
{
    Q_OBJECT

private slots:
    void init() { startModule(); }
    void cleanup() { finishModule(); }
    void buttonOpensAfterASuccessfulTest_data();
    void buttonOpensAfterASuccessfulTest();
    void testDatabasesAreComplete_data();
    void testDatabasesAreComplete();
    void damagedCopyIsNamed();
    void savesTheWorkbook();
    void failureLeavesTheWindowEmpty();
};

void TestDatabaseCheckDialog::buttonOpensAfterASuccessfulTest_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live server") << true;
    QTest::newRow("dead server") << false;
}

void TestDatabaseCheckDialog::buttonOpensAfterASuccessfulTest()
{
    QFETCH(bool, live);
    Db::ConnectionParams server = TestServer::params();
    // Only the port differs from the live case, so the failure comes from reaching the server and
    // not from the user or the database name.
    if (!live)
        server.port = TestServer::unusedPort();
    // Written before the form is built, since the form is given the module but no connection
    // parameters.
    TestServer::writeSettings(m_env->module.app_ini_file, server);
    TConnectionSettingForm form(m_env->module, u"hs"_s);
    form.show();
    auto *check = form.findChild<QPushButton *>(u"CheckDatabaseButton"_s);
    QVERIFY(check);
    QCOMPARE(check->text(), u"ตรวจสอบฐานข้อมูล"_s);
    QVERIFY(!check->isEnabled());
    QTest::mouseClick(form.findChild<QPushButton *>(u"TestButton"_s), Qt::LeftButton);
    const QStringList tested = takeMessages();
    // Must hold before tested[0] is read below: a failed QCOMPARE leaves the function, so the list
    // is never indexed while empty.
    QCOMPARE(tested.size(), 1);
    QVERIFY2(tested[0].startsWith(live ? u"Success\n"_s : u"Connect Error !!!\r"_s), qPrintable(tested[0]));
    QCOMPARE(check->isEnabled(), live);
    if (live) {
        // The button opens the check of the database just tested, which runs at once.
        int dataSets = -1;
        // The click on the check button returns only when the dialog has closed, so the dialog has
        // to be read and accepted from a timer that fires while it is open.
        QTimer poll;
        connect(&poll, &QTimer::timeout, &form, [&] {
            auto *dialog = form.findChild<DatabaseCheckDialog *>();
            // A tick that comes before the result is there does nothing and leaves the work to the
            // next one, 20 ms later. Without the test of shown(), the rows could be counted too
            // early.
            if (dialog && dialog->isVisible() && dialog->shown()) {
                dataSets = int(dialog->dataSets()->rowCount());
                dialog->accept();
            }
        });
        poll.start(20);
        QTest::mouseClick(check, Qt::LeftButton);
        poll.stop();
        // Still -1 if the dialog never opened or never got a result.
        QCOMPARE(dataSets, 5);
        QVERIFY(form.isVisible());
    }
}

void TestDatabaseCheckDialog::testDatabasesAreComplete_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<TestServer::Database>("database");
    QTest::newRow("hosxp") << Backend::Hosxp << TestServer::Database::Hosxp;
    QTest::newRow("jhcis") << Backend::Jhcis << TestServer::Database::Jhcis;
}

void TestDatabaseCheckDialog::testDatabasesAreComplete()
{
    QFETCH(Backend, backend);
    QFETCH(TestServer::Database, database);
    DatabaseCheckDialog dialog(settingsOf(TestServer::params(database)), {});
    // The back end has to be chosen before runCheck(), as the check is made for the selected one.
    choose(dialog, backend);
    dialog.show();
    dialog.runCheck();
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY(dialog.shown());
    // Guards the next comparison: an empty table would also have no missing pieces and would pass
    // it.
    QVERIFY(dialog.pieces()->rowCount() > 10);
    // Column 2 holds each piece's state. The filter keeps the cells that contain the word for
    // "missing", so an empty list means that every piece was found.
    QCOMPARE(column(dialog.pieces(), 2).filter(u"ไม่มี"_s), QStringList());
    QCOMPARE(column(dialog.dataSets(), 1), QStringList(5, u"ใช้ได้"_s));
    QCOMPARE(dialog.findChild<QLabel *>(u"checkSummary"_s)->text(), u"ข้อมูลทุกชุดใช้งานได้บนฐานข้อมูลนี้"_s);
    // The label joins the name and the character set the check reported: a database "abc" in
    // tis620 reads "abc (tis620)".
    QCOMPARE(dialog.findChild<QLabel *>(u"database"_s)->text(),
        u"%1 (%2)"_s.arg(TestServer::params(database).database, dialog.shown()->databaseCharacterSet));
    QVERIFY(!dialog.findChild<QLabel *>(u"serverVersion"_s)->text().isEmpty());
    QCOMPARE(dialog.findChild<QLabel *>(u"link"_s)->text(), u"ไม่เข้ารหัส"_s);
}

void TestDatabaseCheckDialog::damagedCopyIsNamed()
{
    Db::Connection source("tis620");
    source.setParams(TestServer::params());
    // An assertion that fails further down returns before the final DROP and leaves the database
    // behind; dropping it first lets the next run create it again.
    source.execute(u"DROP DATABASE IF EXISTS check_window"_s);
    source.execute(u"CREATE DATABASE check_window CHARACTER SET tis620"_s);
    // LIKE copies the columns and indexes but no rows, which is enough here. The unqualified name
    // after LIKE is looked up in the connection's own database, the complete one.
    for (const QString &table : {u"opdconfig"_s, u"person"_s, u"village"_s, u"house"_s})
        source.execute(u"CREATE TABLE check_window.%1 LIKE %1"_s.arg(table));
    Db::ConnectionParams copy = TestServer::params();
    copy.database = u"check_window"_s;

    DatabaseCheckDialog dialog(settingsOf(copy), {});
    dialog.show();
    dialog.runCheck();
    QCOMPARE(m_env->messages, QStringList());
    // The population reads only what the copy holds; everything else misses eye_screen at least.
    const QStringList results = column(dialog.dataSets(), 1);
    // The order of the data sets matters: the first one is usable and the four after it are not.
    QCOMPARE(results, (QStringList {u"ใช้ได้"_s, u"ใช้ไม่ได้"_s, u"ใช้ไม่ได้"_s, u"ใช้ไม่ได้"_s, u"ใช้ไม่ได้"_s}));
    // The empty second text picks the row for the table itself, not a row for one of its columns.
    const int table = rowOf(dialog.pieces(), u"eye_screen"_s, QString());
    QVERIFY(table >= 0);
    QCOMPARE(dialog.pieces()->item(table, 2)->text(), u"ไม่มี"_s);
    QVERIFY(dialog.pieces()->item(table, 6)->text().contains(u"วัดสายตานักเรียน"_s));
    QCOMPARE(dialog.pieces()->item(table, 0)->foreground().color(), QColor(Qt::red));
    // Row 2 is one of the four unusable data sets; its column 2 has to name the missing table.
    QVERIFY(dialog.dataSets()->item(2, 2)->text().contains(u"eye_screen"_s));
    QCOMPARE(dialog.findChild<QLabel *>(u"checkSummary"_s)->text(), u"ข้อมูล 4 จาก 5 ชุดใช้งานไม่ได้บนฐานข้อมูลนี้"_s);
    source.execute(u"DROP DATABASE check_window"_s);
}

void TestDatabaseCheckDialog::savesTheWorkbook()
{
    DatabaseCheckDialog dialog(settingsOf(TestServer::params(TestServer::Database::Jhcis)), {});
    choose(dialog, Backend::Jhcis);
    dialog.show();
    dialog.runCheck();
    const QString path = m_env->dir.filePath(u"check.xlsx"_s);
    QString suggested;
    // Stands in for the file dialog: it records the suggested path and answers with one in the
    // test's own folder.
    dialog.chooseFile = [&](const FileRequest &request) {
        suggested = request.start;
        return path;
    };
    click(&dialog, u"saveWorkbookButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY(suggested.endsWith(u"/database_check.xls"_s));
    const QJsonArray rows = WorkbookReader::rows(WorkbookReader::read(path));
    // One heading row, four more rows, the pieces, then the five data sets. With 20 pieces that
    // makes 30 rows: pieces in rows 5 to 24, data sets in rows 25 to 29.
    QCOMPARE(rows.size(), 1 + 4 + dialog.pieces()->rowCount() + 5);
    QCOMPARE(WorkbookReader::texts(rows[0].toArray()).mid(0, 3), (QStringList {u"ประเภท"_s, u"ตาราง"_s, u"คอลัมน์"_s}));
    // Row 5 is therefore the first piece, here a table, so its column name is empty.
    QCOMPARE(WorkbookReader::texts(rows[5].toArray()).mid(0, 4),
        (QStringList {u"ตาราง"_s, dialog.pieces()->item(0, 0)->text(), QString(), u"มี"_s}));
    QCOMPARE(WorkbookReader::texts(rows.last().toArray()).value(0), u"ชุดข้อมูล"_s);
}

void TestDatabaseCheckDialog::failureLeavesTheWindowEmpty()
{
    Db::ConnectionParams dead = TestServer::params();
    dead.port = TestServer::unusedPort();
    DatabaseCheckDialog dialog(settingsOf(dead), {});
    dialog.show();
    dialog.runCheck();
    // takeMessages() collects the one expected report of the failed connection.
    QCOMPARE(takeMessages().size(), 1);
    QVERIFY(!dialog.shown());
    QCOMPARE(dialog.pieces()->rowCount(), 0);
    QCOMPARE(dialog.dataSets()->rowCount(), 0);
    QVERIFY(dialog.isVisible());
    // Nothing to save: no file dialog, no file.
    bool asked = false;
    // Only notes that it was called; the save button must not get this far without a result.
    dialog.chooseFile = [&](const FileRequest &) {
        asked = true;
        return QString();
    };
    click(&dialog, u"saveWorkbookButton"_s);
    QVERIFY(!asked);
}

QTEST_MAIN(TestDatabaseCheckDialog)
#include "test_databasecheckdialog.moc"
