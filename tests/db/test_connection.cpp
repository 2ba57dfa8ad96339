// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/connection.h"
#include "tests/support/fakemysqlserver.h"
#include "tests/support/stallingrelay.h"
#include "tests/support/testserver.h"

#include <QDateTime>
#include <QTest>

#include <mysql.h>

#include <atomic>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The measured rates a connection is given, as the user's settings file would keep them.
class KnownRates final : public Db::LinkRates
{
public:
    // Empty stands for a server whose rate has not been measured. compressionFollowsTheLink leaves
    // it empty when its "known" column holds 0.0.
    std::optional<double> known;
    // Gathers the reported rates so that a test can tell by the count whether a measurement took
    // place: one entry if so, none if not.
    QList<double> recorded;
    std::optional<double> rate(const Db::ConnectionParams &) const override { return known; }
    void record(const Db::ConnectionParams &, double mbit) override { recorded.append(mbit); }
};

// "ผู้ดูแลระบบ" in TIS-620, written out so that the codec under test does not check itself.
constexpr auto AdminNameHex = "BCD9E9B4D9E1C5C3D0BABA";

} // namespace

// Tests Db::Connection against a running test server, from character sets and session modes
// through typed results to failures and time limits. Each test makes its own connection from
// m_params, which init() fills beforehand, and most leave it to the first query to open the
// session. Tests that block a statement run it on a worker thread and act on it from the main one.
// Where the server's global sql_mode is changed, a scope guard puts it back, because the tests
// share that server.
class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void seededThaiIsStoredAsTis620();
    void thaiRoundTrip_data();
    void thaiRoundTrip();
    void setNamesSwitchesTheMainConnectionToTis620();
    void sessionModeAllowsDoubleQuotesAndLooseGrouping_data();
    void sessionModeAllowsDoubleQuotesAndLooseGrouping();
    void sessionSetUpTakesFewStatements_data();
    void sessionSetUpTakesFewStatements();
    void packetKeepsTypes();
    void streamingCursor();
    void preparedStatementBindsText();
    void escapeKeepsTextIntact();
    void serverErrorCarriesMessage();
    void lostConnectionIsReopened();
    void usableFromWorkerThread();
    void wrongPasswordFails();
    void killQueryEndsTheStatement();
    void interruptEndsTheWait();
    void forgottenPasswordIsGoneFromMemory();
    void readTimeoutGivesUpOnASilentServer_data();
    void readTimeoutGivesUpOnASilentServer();
    void compressionFollowsTheLink_data();
    void compressionFollowsTheLink();

private:
    // Filled again before each test. A test that needs another port or password changes a copy, so
    // the connections it opens for other purposes still reach the real server.
    Db::ConnectionParams m_params;
};

// Qt Test calls this before each test function, and again for each row of a data-driven one.
void TestConnection::init()
{
    m_params = TestServer::params();
}

void TestConnection::seededThaiIsStoredAsTis620()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    // HEX() is worked out by the server from the stored bytes, so the first column shows the
    // storage whatever the client decodes. The second column then checks the decoding. The name
    // has 11 characters at one byte each, hence 22 hex digits.
    const Db::ResultSet result = db.query(u"SELECT HEX(name), name FROM opduser WHERE loginname = 'admin'"_s);
    QCOMPARE(result.rowCount(), 1);
    QCOMPARE(result.text(0, 0), QString::fromLatin1(AdminNameHex));
    QCOMPARE(result.value(0, 1), QVariant(u"ผู้ดูแลระบบ"_s));

    // The bytes alone do not show what the server takes them for. The declared character set and
    // collation decide how it compares and sorts the column.
    const Db::ResultSet charset
        = db.query(u"SELECT CHARACTER_SET_NAME, COLLATION_NAME FROM information_schema.COLUMNS "
                   "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'opduser' AND COLUMN_NAME = 'name'"_s);
    QCOMPARE(charset.text(0, 0), u"tis620"_s);
    QCOMPARE(charset.text(0, 1), u"tis620_thai_ci"_s);
}

void TestConnection::thaiRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedHex");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("thai") << u"ผู้ดูแลระบบ"_s << QString::fromLatin1(AdminNameHex) << u"ผู้ดูแลระบบ"_s;
    // TIS-620 puts the Thai character U+0E00+n at byte 0xA0+n: the digit U+0E51 becomes F1, the
    // baht sign U+0E3F becomes DF, and the space stays 20.
    QTest::newRow("thai digits and baht") << u"๑๒๓ ฿"_s << u"F1F2F320DF"_s << u"๑๒๓ ฿"_s;
    // What TIS-620 cannot hold is replaced by one question mark (3F) per character. The emoji
    // takes two UTF-16 units in a QString and must still give one 3F, not two.
    QTest::newRow("outside tis-620") << u"café \U0001F600"_s << u"6361663F203F"_s << u"caf? ?"_s;
    // The hex holds a single 27 and a single 5C: the backslashes that escaping adds must be gone
    // once the server has parsed the literal.
    QTest::newRow("quote and backslash") << u"it's \\ ok"_s << u"69742773205C206F6B"_s << u"it's \\ ok"_s;
}

void TestConnection::thaiRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedHex);
    QFETCH(QString, readBack);

    Db::Connection db("tis620");
    db.setParams(m_params);
    // A temporary table is visible only to the session that made it, so each data row starts with
    // an empty one. All the statements here must therefore run on the same open session.
    db.execute(u"CREATE TEMPORARY TABLE words (id int, word varchar(50)) CHARACTER SET tis620"_s);
    // Once spliced in as an escaped literal, once bound through a prepared statement.
    db.execute(u"INSERT INTO words VALUES (1, '"_s + db.escape(text) + u"')"_s);
    // The bound text goes in as it is. Escaping it here as well would store the added backslashes
    // as part of the value.
    db.prepare(u"INSERT INTO words VALUES (2, ?)"_s).execute({text});

    const Db::ResultSet result = db.query(u"SELECT HEX(word), word FROM words ORDER BY id"_s);
    QCOMPARE(result.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(result.text(row, 0), expectedHex);
        QCOMPARE(result.value(row, 1), QVariant(readBack));
    }
}

void TestConnection::setNamesSwitchesTheMainConnectionToTis620()
{
    Db::Connection db; // no character set of its own: SET NAMES alone switches it, on a server that reports it
    db.setParams(m_params);
    db.open();
    // The switch is made by an ordinary statement after the session is open, so the client's
    // encoding has to follow it. Otherwise the reads below would decode TIS-620 bytes as something
    // else.
    db.execute(u"set names tis620"_s);
    QCOMPARE(db.encoding(), Db::TextEncoding::Tis620);
    QCOMPARE(db.query(u"SELECT name FROM opduser WHERE loginname = 'admin'"_s).value(0, 0), QVariant(u"ผู้ดูแลระบบ"_s));
    // Here the Thai text travels inside the statement, so this checks the encoding of outgoing
    // text. The query before it checks only what comes back.
    QCOMPARE(db.query(u"SELECT HEX('ผู้ดูแลระบบ')"_s).text(0, 0), QString::fromLatin1(AdminNameHex));
}

void TestConnection::sessionModeAllowsDoubleQuotesAndLooseGrouping_data()
{
    QTest::addColumn<QString>("globalMode");
    // The null text leaves the global mode untouched, so this row tests the modes the server was
    // started with.
    QTest::newRow("as the server was started") << QString();
    // ANSI is a name the server expands into several modes, ANSI_QUOTES among them. A session that
    // dropped ANSI_QUOTES but still set ANSI would get it back.
    QTest::newRow("combined ANSI mode") << u"ANSI,ONLY_FULL_GROUP_BY"_s;
    QTest::newRow("combined MSSQL mode") << u"MSSQL"_s;
    QTest::newRow("no backslash escapes alone") << u"NO_BACKSLASH_ESCAPES"_s;
}

void TestConnection::sessionModeAllowsDoubleQuotesAndLooseGrouping()
{
    QFETCH(QString, globalMode);

    Db::Connection admin("tis620");
    admin.setParams(m_params);
    const QString started = admin.query(u"SELECT @@GLOBAL.sql_mode"_s).text(0, 0);
    // Without these three modes in force at the start, the first row would pass with nothing to
    // take off.
    QVERIFY2(started.contains(u"ONLY_FULL_GROUP_BY"_s) && started.contains(u"ANSI_QUOTES"_s)
            && started.contains(u"NO_BACKSLASH_ESCAPES"_s),
        qPrintable(started));
    // A global sql_mode reaches only sessions opened later. It is set before db below first
    // connects, and the admin session keeps its own mode.
    if (!globalMode.isEmpty())
        admin.execute(u"SET GLOBAL sql_mode = '%1'"_s.arg(globalMode));
    // A failing QCOMPARE or QVERIFY returns from the function at once, so the restoring is left to
    // a guard. It is declared after admin and so runs while that connection still exists.
    const auto restore = qScopeGuard([&] { admin.execute(u"SET GLOBAL sql_mode = '%1'"_s.arg(started)); });

    Db::Connection db("tis620");
    db.setParams(m_params);
    // Split into a list so that contains() compares whole mode names rather than parts of the
    // text.
    const QStringList session = db.query(u"SELECT @@SESSION.sql_mode"_s).text(0, 0).split(u',');
    QVERIFY(!session.contains(u"ONLY_FULL_GROUP_BY"_s));
    QVERIFY(!session.contains(u"ANSI_QUOTES"_s));
    QVERIFY(!session.contains(u"NO_BACKSLASH_ESCAPES"_s));

    // A double quote inside a double-quoted literal stays part of the value.
    const QString key = u"0\" OR 1=1 OR \""_s;
    // Each double quote gains a backslash. This protects the value only while NO_BACKSLASH_ESCAPES
    // is off, and the literal in the next query is a string rather than an identifier only while
    // ANSI_QUOTES is off.
    QCOMPARE(db.escape(key), u"0\\\" OR 1=1 OR \\\""_s);
    QCOMPARE(db.query(u"SELECT \""_s + db.escape(key) + u"\" AS v"_s).text(0, 0), key);

    // loginname and name are neither grouped nor aggregated, which ONLY_FULL_GROUP_BY would
    // refuse. With ANSI_QUOTES on, "1" and "admin" would be looked up as column names.
    const Db::ResultSet result = db.query(
        uR"(SELECT loginname, name, "1" AS his FROM opduser WHERE loginname = "admin" GROUP BY groupname)"_s);
    QCOMPARE(result.rowCount(), 1);
    QCOMPARE(result.text(0, 2), u"1"_s);
}

void TestConnection::sessionSetUpTakesFewStatements_data()
{
    QTest::addColumn<QString>("globalMode");
    QTest::addColumn<QByteArray>("named"); // the character set named when connecting
    QTest::addColumn<QStringList>("expected"); // what the set-up sends after asking for the sql_mode
    // STRICT_TRANS_TABLES is in both lists to show that the set-up takes off only the unwanted
    // modes and keeps the others.
    const QString takeOff = u"STRICT_TRANS_TABLES,ONLY_FULL_GROUP_BY,ANSI_QUOTES"_s;
    const QString right = u"STRICT_TRANS_TABLES"_s;
    // With modes to take off, the character set and the corrected sql_mode go out in one SET. With
    // the modes right, the after-connect statement is sent just as it was given, in lower case.
    QTest::newRow("modes to take off, then set names")
        << takeOff << QByteArray() << QStringList {u"SET NAMES tis620, SESSION sql_mode = 'STRICT_TRANS_TABLES'"_s};
    QTest::newRow("modes right, then set names") << right << QByteArray() << QStringList {u"set names tis620"_s};
    // Kept where the connection named tis620 already: it changes nothing, and it is what the
    // program has always sent.
    QTest::newRow("tis620 named, modes to take off")
        << takeOff << QByteArray("tis620")
        << QStringList {u"SET NAMES tis620, SESSION sql_mode = 'STRICT_TRANS_TABLES'"_s};
    QTest::newRow("tis620 named, modes right") << right << QByteArray("tis620") << QStringList {u"set names tis620"_s};
}

// A new session is set up in one statement after the sql_mode is read, whatever it needs: each
// statement is a round trip, which a slow link makes dear. The session is as the program needs it.
void TestConnection::sessionSetUpTakesFewStatements()
{
    QFETCH(QString, globalMode);
    QFETCH(QByteArray, named);
    QFETCH(QStringList, expected);
    Db::Connection admin("tis620");
    admin.setParams(m_params);
    const QString started = admin.query(u"SELECT @@GLOBAL.sql_mode"_s).text(0, 0);
    admin.execute(u"SET GLOBAL sql_mode = '%1'"_s.arg(globalMode));
    const auto restore = qScopeGuard([&] { admin.execute(u"SET GLOBAL sql_mode = '%1'"_s.arg(started)); });

    // The connection goes by way of this server, whose seen() lists the statements it received.
    // The admin session goes directly to the real one and does not appear in that list.
    FakeMysqlServer fake({}, m_params);
    Db::Connection db(named);
    db.setParams(fake.params());
    // Must be given before open(), which sends it as part of setting up the session.
    db.setAfterConnect(u"set names tis620"_s);
    db.open();
    // Copied now, before the query further down adds a statement of its own. The first entry is
    // then taken off, which leaves only what followed the reading of the mode.
    QList<QByteArray> statements = fake.seen().statements;
    QVERIFY(!statements.isEmpty());
    QVERIFY2(statements.takeFirst().contains("@@SESSION.sql_mode"), statements.join('\n').constData());
    QStringList sent;
    for (const QByteArray &statement : std::as_const(statements))
        sent.append(QString::fromLatin1(statement));
    QCOMPARE(sent, expected);

    // Reads the result of the set-up back from the server, so the test does not rest on the
    // wording of the statements alone.
    const Db::ResultSet session
        = db.query(u"SELECT @@SESSION.sql_mode, @@SESSION.character_set_client, @@SESSION.character_set_results"_s);
    QCOMPARE(session.text(0, 0), u"STRICT_TRANS_TABLES"_s);
    QCOMPARE(session.text(0, 1), u"tis620"_s);
    QCOMPARE(session.text(0, 2), u"tis620"_s);
}

void TestConnection::packetKeepsTypes()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    const Db::ResultSet result = db.query(u"SELECT * FROM sample_types ORDER BY id"_s);
    QCOMPARE(result.rowCount(), 2);

    // Matched by position with the columns of sample_types, as SELECT * returns them. A column
    // added or moved in that table has to be changed here too, and in the indexes 9 and 3 below.
    const QList<Db::FieldType> types = {Db::FieldType::Integer, Db::FieldType::Integer, Db::FieldType::UnsignedInteger,
        Db::FieldType::Decimal, Db::FieldType::Float, Db::FieldType::Date, Db::FieldType::DateTime, Db::FieldType::Time,
        Db::FieldType::Year, Db::FieldType::Text, Db::FieldType::Text, Db::FieldType::Binary, Db::FieldType::Bit};
    QCOMPARE(result.columnCount(), types.size());
    for (int i = 0; i < types.size(); ++i)
        QVERIFY2(result.columns()[i].type == types[i], qPrintable(result.columns()[i].name));
    QCOMPARE(result.columns()[9].size, 100); // varchar(100) in a single-byte character set
    QCOMPARE(result.columns()[3].decimals, 2);

    QCOMPARE(result.value(0, u"small_signed"_s), QVariant(qlonglong(-12)));
    // This is 2^64 - 1, the largest unsigned 64-bit value. It does not fit a qlonglong, so the
    // column's unsigned type has to carry through to the value.
    QCOMPARE(result.value(0, u"big_unsigned"_s), QVariant(qulonglong(18446744073709551615ULL)));
    QCOMPARE(result.value(0, u"amount"_s), QVariant(1234.5));
    // value() turns the decimal into a number and loses the last zero, while text() keeps the
    // digits as the server wrote them.
    QCOMPARE(result.text(0, result.requireColumn(u"amount"_s)), u"1234.50"_s);
    QCOMPARE(result.value(0, u"ratio"_s), QVariant(0.25));
    QCOMPARE(result.value(0, u"visit_date"_s), QVariant(QDate(2026, 12, 14)));
    QCOMPARE(result.value(0, u"visit_at"_s), QVariant(QDateTime(QDate(2026, 12, 14), QTime(8, 30, 15))));
    QCOMPARE(result.value(0, u"visit_time"_s), QVariant(QTime(13, 45)));
    QCOMPARE(result.value(0, u"visit_year"_s), QVariant(2026));
    QCOMPARE(result.value(0, u"title"_s), QVariant(u"ตรวจตา"_s));
    QCOMPARE(result.value(0, u"note"_s), QVariant(u"สายตาสั้น ต้องใส่แว่น"_s));
    // The length is given because the data begins with a zero byte, at which a QByteArray made
    // from the bare literal would end.
    QCOMPARE(result.value(0, u"picture"_s), QVariant(QByteArray("\x00\xFF\x0A\x0D\x27", 5)));
    QCOMPARE(result.value(0, u"flags"_s), QVariant(qulonglong(0xA5)));

    // NULL stays NULL, an empty text stays an empty text, a zero date reads as no date.
    for (const QString &column : {u"small_signed"_s, u"amount"_s, u"visit_at"_s, u"title"_s, u"picture"_s})
        QVERIFY2(result.isNull(1, result.requireColumn(column)), qPrintable(column));
    const int note = result.requireColumn(u"note"_s);
    QVERIFY(!result.isNull(1, note));
    QCOMPARE(result.value(1, note), QVariant(QString()));
    QCOMPARE(result.value(1, u"visit_date"_s), QVariant(QDate()));
    // The unusable date is null only through value(). text() still gives the server's own text, so
    // a zero date can be told from a real NULL.
    QCOMPARE(result.text(1, result.requireColumn(u"visit_date"_s)), u"0000-00-00"_s);

    // Independent of the connection once returned.
    db.close();
    QCOMPARE(result.value(0, u"title"_s), QVariant(u"ตรวจตา"_s));
}

void TestConnection::streamingCursor()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    {
        // The block ends the cursor before the connection's next statement. next() must be called
        // before the first row is read as well as between rows.
        Db::RowCursor rows = db.cursor(u"SELECT person_id, fname, birthdate FROM person ORDER BY person_id"_s);
        QCOMPARE(rows.columns().size(), 3);
        QStringList names;
        QList<QVariant> births;
        while (rows.next()) {
            names << rows.text(rows.requireColumn(u"fname"_s));
            births << rows.value(2);
        }
        QCOMPARE(names, (QStringList {u"สมชาย"_s, u"สมหญิง"_s, u"ปิยะนุช"_s}));
        QCOMPARE(births, (QList<QVariant> {QDate(1980, 3, 5), QDate(1982, 11, 20), QVariant()}));
        // Asking again after the last row keeps answering false instead of failing.
        QVERIFY(!rows.next());
    }
    {
        // A cursor left half-read is drained when it goes, and the connection serves on.
        Db::RowCursor rows = db.cursor(u"SELECT person_id FROM person ORDER BY person_id"_s);
        // Reads one of the three rows and leaves two waiting. If they were not drained, the
        // COUNT(*) below would meet them instead of its own answer.
        QVERIFY(rows.next());
    }
    QCOMPARE(db.query(u"SELECT COUNT(*) FROM person"_s).value(0, 0), QVariant(qlonglong(3)));

    // A statement that returns no rows at all still gives a cursor: no columns, and next() is
    // false at once.
    Db::RowCursor none = db.cursor(u"SET @x = 1"_s);
    QVERIFY(none.columns().isEmpty());
    QVERIFY(!none.next());
}

void TestConnection::preparedStatementBindsText()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    Db::PreparedStatement find
        = db.prepare(u"SELECT name, MD5(?) AS passwd, passweb FROM opduser WHERE loginname = ?"_s);

    const Db::ResultSet admin = find.query({u"1234"_s, u"admin"_s});
    QCOMPARE(admin.rowCount(), 1);
    QCOMPARE(admin.value(0, u"name"_s), QVariant(u"ผู้ดูแลระบบ"_s));
    // The server hashes the first bound value, and the result must equal the stored passweb. This
    // shows that the two values were bound in the right order.
    QCOMPARE(admin.text(0, 1), admin.text(0, 2));

    // Quotes in a bound value are data, not SQL.
    QCOMPARE(find.query({u"x"_s, u"admin' OR '1'='1"_s}).rowCount(), 0);
    QCOMPARE(find.query({u"x"_s, u"admin\" OR \"1\"=\"1"_s}).rowCount(), 0);
    // The statement has two placeholders, so a single value must be refused rather than leave the
    // second one unset.
    QVERIFY_THROWS_EXCEPTION(AppError, find.query({u"only one"_s}));

    // These are the values that packetKeepsTypes reads through query(). Both ways of reading have
    // to convert them alike.
    const Db::ResultSet typed
        = db.prepare(u"SELECT visit_date, amount, picture, title FROM sample_types WHERE id = ?"_s).query({1});
    QCOMPARE(typed.value(0, 0), QVariant(QDate(2026, 12, 14)));
    QCOMPARE(typed.value(0, 1), QVariant(1234.5));
    QCOMPARE(typed.value(0, 2), QVariant(QByteArray("\x00\xFF\x0A\x0D\x27", 5)));
    QCOMPARE(typed.value(0, 3), QVariant(u"ตรวจตา"_s));
}

void TestConnection::escapeKeepsTextIntact()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    const QString nasty = u"a'b\"c\\d\ne\rf\u001Ag; DROP TABLE person; -- ตา"_s;
    const Db::ResultSet result = db.query(u"SELECT '"_s + db.escape(nasty) + u"'"_s);
    QCOMPARE(result.text(0, 0), nasty);
}

void TestConnection::serverErrorCarriesMessage()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    try {
        db.query(u"SELECT * FROM no_such_table"_s);
        QFAIL("a missing table must fail");
    } catch (const Db::DbError &error) {
        // 1146 is the server's code for a table that does not exist.
        QCOMPARE(error.code(), 1146u);
        QVERIFY2(error.message().contains(u"no_such_table"_s), qPrintable(error.message()));
    }
    QVERIFY(db.isOpen()); // a statement error leaves the connection usable
    QCOMPARE(db.query(u"SELECT 1"_s).rowCount(), 1);
}

void TestConnection::lostConnectionIsReopened()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    const QString id = db.query(u"SELECT CONNECTION_ID()"_s).text(0, 0);

    Db::Connection killer("tis620");
    killer.setParams(m_params);
    killer.execute(u"KILL "_s + id);

    // The statement that meets the lost session fails and is not repeated unseen; the connection
    // then counts as closed. Only the next statement opens a new session, and its Thai result
    // shows that the character set was set up again.
    QVERIFY_THROWS_EXCEPTION(Db::DbError, db.query(u"SELECT 1"_s));
    QVERIFY(!db.isOpen());
    QCOMPARE(db.query(u"SELECT name FROM opduser WHERE loginname = 'admin'"_s).value(0, 0), QVariant(u"ผู้ดูแลระบบ"_s));
}

void TestConnection::usableFromWorkerThread()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    db.open();
    QString name;
    QString failure;
    // An exception that leaves a thread's function ends the program, so the worker stores the
    // message for the main thread to check. join() comes before the variables are read, so they
    // need no lock.
    std::thread worker([&] {
        const Db::ThreadScope scope;
        try {
            name = db.query(u"SELECT fname FROM person WHERE person_id = 1"_s).value(0, 0).toString();
        } catch (const AppError &error) {
            failure = error.message();
        }
    });
    worker.join();
    QCOMPARE(failure, QString());
    QCOMPARE(name, u"สมชาย"_s);
    QCOMPARE(db.query(u"SELECT COUNT(*) FROM person"_s).value(0, 0), QVariant(qlonglong(3)));
}

void TestConnection::wrongPasswordFails()
{
    Db::ConnectionParams params = m_params;
    params.password = u"wrong"_s;
    Db::Connection db("tis620");
    db.setParams(params);
    try {
        db.open();
        QFAIL("a wrong password must not connect");
    } catch (const Db::DbError &error) {
        // 1045 is the server's code for a refused login. The password tried here is the word
        // "wrong", so the next check makes sure that the message does not give it away.
        QCOMPARE(error.code(), 1045u);
        QVERIFY(!error.message().contains(u"wrong"_s));
    }
    QVERIFY(!db.isOpen());
}

namespace {

// Whether the server lists a statement of session id that is still running (as the process list
// shows it to another session).
bool isRunning(const Db::ConnectionParams &params, quint64 id)
{
    Db::Connection watcher;
    watcher.setParams(params);
    // Once a statement ends, INFO no longer holds its text and the LIKE finds nothing. The watcher
    // has a session of its own because the watched one is busy.
    const Db::ResultSet rows = watcher.query(u"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = "_s
        + QString::number(id) + u" AND INFO LIKE 'SELECT SLEEP%'"_s);
    return rows.value(0, 0).toLongLong() > 0;
}

} // namespace

void TestConnection::killQueryEndsTheStatement()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    db.open();
    const quint64 id = db.serverThreadId();
    QVERIFY(id > 0);
    // Stays invalid unless the worker gets an answer or an error. A SLEEP that ran its full 30
    // seconds would answer 0, which the check below does not accept.
    QVariant slept;
    std::thread worker([&] {
        const Db::ThreadScope scope;
        try {
            slept = db.query(u"SELECT SLEEP(30)"_s).value(0, 0);
        } catch (const AppError &) {
            slept = u"error"_s;
        }
    });
    // Waits until the server lists the SLEEP. A kill sent before the statement had begun would
    // find nothing to end, and the worker would sleep on.
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(m_params, id), 10000);
    // Needs only the parameters and the session id, so it does not touch db while the worker is
    // waiting inside it.
    Db::killQuery(m_params, id);
    worker.join();
    // An interrupted SLEEP answers 1 (or the server reports the interruption): either way it ended.
    QVERIFY(slept == QVariant(qlonglong(1)) || slept == QVariant(u"error"_s));
    QVERIFY(!isRunning(m_params, id));
    // The session itself stays usable.
    QCOMPARE(db.query(u"SELECT 2"_s).value(0, 0), QVariant(qlonglong(2)));
    // The same id shows that this is still the old session and not one quietly reopened by the
    // query above.
    QCOMPARE(db.serverThreadId(), id);
}

void TestConnection::interruptEndsTheWait()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    db.open();
    const quint64 id = db.serverThreadId();
    unsigned int code = 0;
    std::thread worker([&] {
        const Db::ThreadScope scope;
        try {
            db.query(u"SELECT SLEEP(30)"_s);
        } catch (const Db::DbError &error) {
            code = error.code();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(isRunning(m_params, id), 10000);
    // Called from this thread while the worker is inside query() on the same object. Unlike
    // killQuery, it gives up the whole session, so the next statement gets a new id.
    db.interrupt();
    worker.join();
    // The wait broke off with a lost connection (2013), not with SLEEP's answer after 30 s.
    QCOMPARE(code, 2013u);
    QVERIFY(!db.isOpen());
    QCOMPARE(db.query(u"SELECT 3"_s).value(0, 0), QVariant(qlonglong(3)));
    QVERIFY(db.serverThreadId() != id);
}

void TestConnection::forgottenPasswordIsGoneFromMemory()
{
    Db::Connection db("tis620");
    db.setParams(m_params);
    db.open();
    // This is the client library's own copy of the password. It must be there at first, or finding
    // it empty later would prove nothing.
    QVERIFY(qstrlen(db.handle()->passwd) > 0);
    db.forgetPassword();
    QVERIFY(db.params().password.isEmpty());
    QCOMPARE(qstrlen(db.handle()->passwd), 0u);
    // The open session carries on; a new one cannot be made without the password.
    QCOMPARE(db.query(u"SELECT 1"_s).text(0, 0), u"1"_s);
    db.close();
    QVERIFY_THROWS_EXCEPTION(Db::DbError, db.open());
}

void TestConnection::readTimeoutGivesUpOnASilentServer_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("statement") << false;
    QTest::newRow("prepared statement") << true;
}

void TestConnection::readTimeoutGivesUpOnASilentServer()
{
    QFETCH(bool, prepared);
    StallingRelay relay(m_params.host, m_params.port);
    Db::ConnectionParams params = m_params;
    // Only the port changes, so the traffic passes through the relay, which can fall silent
    // without closing the link.
    params.port = relay.port();
    Db::Connection db("tis620");
    db.setParams(params);
    db.setReadTimeout(2);
    // Opens the session while the relay still passes data on. The silence then strikes a statement
    // and not the login.
    QCOMPARE(db.query(u"SELECT 1"_s).text(0, 0), u"1"_s);

    relay.stall();
    std::optional<Db::DbError> failure;
    // Atomic because the main thread reads it while the worker is still running. failure is a
    // plain variable and is read only after join().
    std::atomic<bool> done {false};
    std::thread worker([&] {
        const Db::ThreadScope scope;
        try {
            if (prepared)
                db.prepare(u"SELECT ?"_s).query({2});
            else
                db.query(u"SELECT 2"_s);
        } catch (const Db::DbError &error) {
            failure = error;
        }
        done = true;
    });
    // Far longer than the timeout; a client that waits for ever is broken off so the test ends.
    const bool gaveUp = QTest::qWaitFor([&] { return done.load(); }, 60000);
    if (!gaveUp)
        db.interrupt();
    worker.join();
    QVERIFY2(gaveUp, "the statement still waited a minute after the server fell silent");
    QVERIFY(failure);
    QCOMPARE(failure->code(), 2013u);
    QVERIFY2(failure->message().contains(u"did not answer for 2 seconds"_s), qPrintable(failure->message()));
}

// Makes the program's main() with a QCoreApplication, so no display is needed. It uses only the
// class declaration, so test bodies may follow it.
QTEST_GUILESS_MAIN(TestConnection)
void TestConnection::compressionFollowsTheLink_data()
{
    QTest::addColumn<QString>("setting"); // [Connection] Compress as written
    QTest::addColumn<double>("known"); // the rate measured before, Mbit/s; 0: none
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<bool>("measures");
    QTest::newRow("off") << u"off"_s << 10.0 << false << false;
    // The spaces and capitals are there on purpose: the setting must be read the same with them.
    // "on" also skips measuring, though no rate is known.
    QTest::newRow("on") << u" ON "_s << 0.0 << true << false;
    QTest::newRow("on, fast link") << u"on"_s << 1000.0 << true << false;
    QTest::newRow("auto, not measured yet") << u"auto"_s << 0.0 << false << true;
    QTest::newRow("auto, 10 Mbit/s") << u"auto"_s << 10.0 << true << false;
    QTest::newRow("auto, a 100 Mbit/s LAN") << u"auto"_s << 95.0 << true << false;
    // With the 95 Mbit/s row above, this brackets the limit for "auto": it lies somewhere between
    // 95 and 200, with compression below it.
    QTest::newRow("auto, 200 Mbit/s") << u"auto"_s << 200.0 << false << false;
    QTest::newRow("auto, a gigabit LAN") << u"auto"_s << 940.0 << false << false;
    QTest::newRow("anything else is auto") << u"sometimes"_s << 10.0 << true << false;
}

// Compression is asked for as the setting and the measured link say, and a result comes through
// a compressed link as it was sent; a server not measured yet is measured once connected.
void TestConnection::compressionFollowsTheLink()
{
    QFETCH(QString, setting);
    QFETCH(double, known);
    QFETCH(bool, compressed);
    QFETCH(bool, measures);
    KnownRates rates;
    if (known > 0)
        rates.known = known;
    Db::Connection db("tis620");
    db.setParams(m_params);
    // Given before the first query, since compression is agreed on when connecting. rates is
    // declared before db and so outlives the connection that holds its address.
    db.setCompression(Db::linkCompressionFrom(setting), &rates);
    // Thai text and a value longer than one compressed packet
    const Db::ResultSet result = db.query(
        u"SELECT UNHEX('%1') AS name, REPEAT('0123456789', 100000) AS digits"_s.arg(QString::fromLatin1(AdminNameHex)));
    QCOMPARE(db.link().compressed, compressed);
    QCOMPARE(result.text(0, 0), u"ผู้ดูแลระบบ"_s);
    // Ten digits repeated 100000 times make 1,000,000 bytes, which must arrive unchanged whether
    // or not the link is compressed.
    QCOMPARE(result.raw(0, 1), QByteArray("0123456789").repeated(100000));
    QCOMPARE(rates.recorded.size(), measures ? 1 : 0);
    if (measures)
        QVERIFY2(rates.recorded.first() > 0, qPrintable(QString::number(rates.recorded.first())));
}

#include "test_connection.moc"
