// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/hosxpdm.h"
#include "core/signin/signin.h"
#include "core/text/tis620.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"

#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using SignIn::Outcome;

// Signs users in on the test server's HOSxP and JHCIS databases and compares the outcome and the
// display name with those expected. The two large tables of cases run one sign-in per row; the
// other tests first change the session, by hiding the user table, limiting the result size,
// closing the connection or logging statements. Each test calls connect before it takes the main
// connection from m_env, which init prepares anew for every row. The macro lets an Outcome be
// stored as a test data column.
Q_DECLARE_METATYPE(SignIn::Outcome)

class TestSignIn : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hosxp_data();
    void hosxp();
    void jhcis_data();
    void jhcis();
    void firstOfTwoHosxpRowsCounts_data();
    void firstOfTwoHosxpRowsCounts();
    void hosxpPhotographIsNotFetched();
    void emptyJhcisUserTableSignsNobodyIn();
    void passwordNeverReachesTheServer();
    void reopensClosedMainConnection();

private:
    void connect(TestServer::Database database);
};

void TestSignIn::init()
{
    startModule();
}

void TestSignIn::cleanup()
{
    endModule();
}

// Opens the chosen database for the module. Any message left by connecting fails the check, even
// if a sign-in would work afterwards.
void TestSignIn::connect(TestServer::Database database)
{
    m_env->connect(TestServer::params(database));
    QCOMPARE(m_env->messages, QStringList());
}

namespace {

// Adds the cases both back ends must refuse in the same way. Call it after the columns user,
// password, outcome and displayName have been added in that order, since the values are streamed
// by position.
void addCommonRows()
{
    // Texts that would change the statement if they were spliced into it.
    QTest::newRow("quote in user name") << u"admin' -- "_s << u"x"_s << Outcome::UnknownUser << QString();
    QTest::newRow("double quote in user name") << u"\" or \"1\"=\"1"_s << u"x"_s << Outcome::UnknownUser << QString();
    QTest::newRow("carets in user name") << u"^^ or 1=1 -- "_s << u"x"_s << Outcome::UnknownUser << QString();
    // Unescaped, a backslash at the end would swallow the quote that closes the text in the
    // statement.
    QTest::newRow("backslash in user name") << u"admin\\"_s << u"x"_s << Outcome::UnknownUser << QString();
    QTest::newRow("unknown user") << u"nobody"_s << u"1234"_s << Outcome::UnknownUser << QString();
    QTest::newRow("empty user name") << QString() << QString() << Outcome::UnknownUser << QString();
}

} // namespace

void TestSignIn::hosxp_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("displayName");

    QTest::newRow("right password") << u"admin"_s << u"1234"_s << Outcome::SignedIn << u"ผู้ดูแลระบบ"_s;
    QTest::newRow("wrong password") << u"admin"_s << u"12345"_s << Outcome::WrongPassword << QString();
    // MySQL's usual collations ignore case and trailing blanks in comparisons, so a plain equality
    // test in SQL could accept this name and the next one. Sign-in must tell them apart.
    QTest::newRow("user name differs in case") << u"ADMIN"_s << u"1234"_s << Outcome::UnknownUser << QString();
    QTest::newRow("user name with trailing blank") << u"admin "_s << u"1234"_s << Outcome::UnknownUser << QString();
    // The password itself is right, but the digest is stored in upper case, and the comparison of
    // digests is exact.
    QTest::newRow("upper-case digest never matches") << u"upper"_s << u"1234"_s << Outcome::WrongPassword << QString();
    QTest::newRow("password with quotes") << u"quote"_s << u"pa\"ss'word"_s << Outcome::SignedIn << u"มีอัญประกาศ"_s;
    // The same user as in the row above, with "^^" where the password has a double quote. The two
    // spellings must not count as the same password.
    QTest::newRow("password with carets") << u"quote"_s << u"pa^^ss'word"_s << Outcome::WrongPassword << QString();
    QTest::newRow("thai user and password") << u"ผู้ใช้ไทย"_s << u"รหัสผ่าน"_s << Outcome::SignedIn << u"ผู้ใช้ภาษาไทย"_s;
    // An empty password must not match a user for whom no digest is stored.
    QTest::newRow("no stored digest") << u"nopass"_s << QString() << Outcome::WrongPassword << QString();
    QTest::newRow("quote in password") << u"admin"_s << u"' or '1'='1"_s << Outcome::WrongPassword << QString();
    // "é" does not exist in TIS-620. A conversion that puts "?" in its place would turn it into
    // this user's real password, which the next row shows to be "?".
    QTest::newRow("password outside tis-620 is not a stored ?")
        << u"question"_s << u"é"_s << Outcome::WrongPassword << QString();
    QTest::newRow("stored ? itself") << u"question"_s << u"?"_s << Outcome::SignedIn << u"เครื่องหมายคำถาม"_s;
    // The same trap for names: "qé" must not become "q?", a user who exists and whose password is
    // the one given here.
    QTest::newRow("user name outside tis-620 is not a stored ?")
        << u"qé"_s << u"1234"_s << Outcome::UnknownUser << QString();
    QTest::newRow("user name with a real ?") << u"q?"_s << u"1234"_s << Outcome::SignedIn << u"ชื่อมีคำถาม"_s;
    // An emoji takes two UTF-16 units in a QString, while "é" takes one, so this tries the
    // conversion with a surrogate pair.
    QTest::newRow("emoji password") << u"question"_s << u"😀"_s << Outcome::WrongPassword << QString();
    addCommonRows();
}

// QTEST compares with the current row's column of that name. Each refused row expects an empty
// display name, so a failed sign-in may not reveal whose account it was.
void TestSignIn::hosxp()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    connect(TestServer::Database::Hosxp);
    const SignIn::Result result = SignIn::signInHosxp(GetMainConnection(m_env->module), user, password);
    QTEST(result.outcome, "outcome");
    QTEST(result.displayName, "displayName");
}

void TestSignIn::jhcis_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("displayName");

    // For JHCIS the display name expected is the user name itself, unlike HOSxP, where it is a
    // separate text.
    QTest::newRow("right password") << u"adm"_s << u"1111"_s << Outcome::SignedIn << u"adm"_s;
    QTest::newRow("wrong password") << u"adm"_s << u"1112"_s << Outcome::WrongPassword << QString();
    QTest::newRow("thai password") << u"nurse01"_s << u"ตาดี"_s << Outcome::SignedIn << u"nurse01"_s;
    // An empty password is valid here when the stored one is empty; HOSxP refuses its user without
    // a digest.
    QTest::newRow("empty password") << u"empty"_s << QString() << Outcome::SignedIn << u"empty"_s;
    // This row and the next change the case of one part each: the stored pair is "Case" and
    // "Secret".
    QTest::newRow("password differs in case") << u"Case"_s << u"secret"_s << Outcome::WrongPassword << QString();
    QTest::newRow("user name differs in case") << u"case"_s << u"Secret"_s << Outcome::UnknownUser << QString();
    QTest::newRow("password with quotes") << u"quote"_s << u"pa\"ss'word"_s << Outcome::SignedIn << u"quote"_s;
    // The right password with "é" added. Dropping the character that cannot be converted would
    // make it match.
    QTest::newRow("password outside tis-620") << u"quote"_s << u"pa\"ss'wordé"_s << Outcome::WrongPassword << QString();
    QTest::newRow("quote in password") << u"adm"_s << u"' or '1'='1"_s << Outcome::WrongPassword << QString();
    QTest::newRow("user name outside tis-620 is not a stored ?")
        << u"qé"_s << u"?"_s << Outcome::UnknownUser << QString();
    QTest::newRow("user name with a real ?") << u"q?"_s << u"?"_s << Outcome::SignedIn << u"q?"_s;
    QTest::newRow("password outside tis-620 is not a stored ?")
        << u"q?"_s << u"é"_s << Outcome::WrongPassword << QString();
    addCommonRows();
}

void TestSignIn::jhcis()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    connect(TestServer::Database::Jhcis);
    const SignIn::Result result = SignIn::signInJhcis(GetMainConnection(m_env->module), user, password);
    QTEST(result.outcome, "outcome");
    QTEST(result.displayName, "displayName");
}

void TestSignIn::firstOfTwoHosxpRowsCounts_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("displayName");
    QTest::newRow("first of two rows counts") << u"first"_s << Outcome::SignedIn << u"แฝดคนแรก"_s;
    // The password belongs to the second row, so it would work if sign-in looked through all rows
    // of that name.
    QTest::newRow("second of two rows does not") << u"second"_s << Outcome::WrongPassword << QString();
}

// opduser is keyed by loginname, but a database that lost its key may hold one name twice; a
// temporary table without the key hides the real one for this connection.
void TestSignIn::firstOfTwoHosxpRowsCounts()
{
    QFETCH(QString, password);
    connect(TestServer::Database::Hosxp);
    Db::Connection &main = GetMainConnection(m_env->module);
    main.execute(u"CREATE TEMPORARY TABLE opduser (loginname varchar(250), name varchar(250), passweb varchar(250))"_s);
    // A failed check returns from the test early; the guard drops the table in that case too, so
    // the real opduser is visible again.
    auto dropTable = qScopeGuard([&] { main.execute(u"DROP TEMPORARY TABLE opduser"_s); });
    main.execute(
        u"INSERT INTO opduser VALUES ('twin', 'แฝดคนแรก', MD5('first')), ('twin', 'แฝดคนที่สอง', MD5('second'))"_s);
    const SignIn::Result result = SignIn::signInHosxp(main, u"twin"_s, password);
    QTEST(result.outcome, "outcome");
    QTEST(result.displayName, "displayName");
}

// The user's photograph is larger than the result this connection may hold: sign-in reads only the
// columns it uses, so it never fetches it.
void TestSignIn::hosxpPhotographIsNotFetched()
{
    connect(TestServer::Database::Hosxp);
    Db::Connection &main = GetMainConnection(m_env->module);
    // 64 * 1024 = 65536 bytes, ample for a user's name and digest.
    main.setMaxHeldBytes(64 * 1024);
    // Makes sure that the stored picture really exceeds the limit, as the test would prove nothing
    // otherwise. Only its length is fetched, so this query stays within the limit.
    QVERIFY(main.query(u"SELECT LENGTH(picture) FROM opduser WHERE loginname = 'photo'"_s).value(0, 0).toLongLong()
        > main.maxHeldBytes());
    const SignIn::Result result = SignIn::signInHosxp(main, u"photo"_s, u"1234"_s);
    QCOMPARE(result.outcome, Outcome::SignedIn);
    QCOMPARE(result.displayName, u"มีรูปถ่าย"_s);
}

void TestSignIn::emptyJhcisUserTableSignsNobodyIn()
{
    connect(TestServer::Database::Jhcis);
    // An empty table (a temporary one hides the real one for this connection).
    GetMainConnection(m_env->module)
        .execute(u"CREATE TEMPORARY TABLE user (username varchar(30), password varchar(30))"_s);
    // Proves that the empty temporary table is the one queries now see, before anything is
    // concluded from the refusals below.
    QCOMPARE(GetQueryValue(m_env->module, u"select count(*) As cc from user"_s), QVariant(qlonglong(0)));
    // With no row found, an empty name and password must not be taken as equal to the missing
    // values.
    QCOMPARE(SignIn::signInJhcis(GetMainConnection(m_env->module), QString(), QString()).outcome, Outcome::UnknownUser);
    // This pair signs in on the real table (see jhcis_data), so only the empty table can be the
    // reason for the refusal.
    QCOMPARE(SignIn::signInJhcis(GetMainConnection(m_env->module), u"adm"_s, u"1111"_s).outcome, Outcome::UnknownUser);
    GetMainConnection(m_env->module).execute(u"DROP TEMPORARY TABLE user"_s);
}

// Signs in with a Thai name and password after reopening, so the new connection must handle Thai
// text as the first one did and not merely be open.
void TestSignIn::reopensClosedMainConnection()
{
    connect(TestServer::Database::Hosxp);
    GetMainConnection(m_env->module).close();
    m_env->module.openMainConnection();
    const SignIn::Result result = SignIn::signInHosxp(GetMainConnection(m_env->module), u"ผู้ใช้ไทย"_s, u"รหัสผ่าน"_s);
    QCOMPARE(result.outcome, Outcome::SignedIn);
    QCOMPARE(result.displayName, u"ผู้ใช้ภาษาไทย"_s);
}

// Turns on the server's general log, signs in once with a wrong and once with a right password,
// and searches this session's logged statements for both passwords in each form the log could hold
// them.
void TestSignIn::passwordNeverReachesTheServer()
{
    // The server's general log records each statement with its values filled in.
    connect(TestServer::Database::Hosxp);
    Db::Connection &main = GetMainConnection(m_env->module);
    // One password is plain ASCII and the other Thai, so the search covers text the log shows as
    // it is and text it may have to write as byte codes.
    const QString wrong = u"Lantern-4711"_s;
    const QString right = u"รหัสผ่าน"_s;
    // Sends the log to a table, so that it can be read back with a query below.
    main.execute(u"SET GLOBAL log_output = 'TABLE'"_s);
    main.execute(u"SET GLOBAL general_log = 1"_s);
    // The setting holds for the whole server, not just this session, so logging has to be switched
    // off even when a check below returns early.
    auto logOff = qScopeGuard([&] { main.execute(u"SET GLOBAL general_log = 0"_s); });
    QCOMPARE(SignIn::signInHosxp(main, u"admin"_s, wrong).outcome, Outcome::WrongPassword);
    QCOMPARE(SignIn::signInHosxp(main, u"ผู้ใช้ไทย"_s, right).outcome, Outcome::SignedIn);
    // Logging is switched off here by hand, before the log is read, and the guard is dismissed so
    // that it does not run the statement again.
    logOff.dismiss();
    main.execute(u"SET GLOBAL general_log = 0"_s);

    // The thread id leaves out what other sessions logged. HEX brings the bytes over as plain
    // digits, untouched by any character set conversion.
    const Db::ResultSet log = main.query(
        u"SELECT HEX(argument) FROM mysql.general_log WHERE thread_id = "_s + QString::number(main.serverThreadId()));
    QByteArray logged;
    // The line break after each entry keeps the end of one statement and the start of the next
    // from forming a false match.
    for (qsizetype row = 0; row < log.rowCount(); ++row)
        logged += QByteArray::fromHex(log.text(row, 0).toLatin1()) + '\n';
    // The log did record this session's sign-in statements, so their absence below means something.
    QVERIFY2(logged.contains("opduser"), logged.constData());
    for (const QString &password : {wrong, right}) {
        // The log writes bytes it cannot show as "\xNN".
        QByteArray shown;
        // The cast to uchar is needed because char may be signed, and Thai bytes would then count
        // as below 0x80. As an example, "ร" is byte C3 and becomes the four characters \xC3.
        for (const char byte : Text::toCp874(password))
            shown += uchar(byte) < 0x80 ? QByteArray(1, byte) : "\\x" + QByteArray::number(uchar(byte), 16).toUpper();
        // The password is looked for as TIS-620 bytes, as UTF-8 and in the log's escaped form. For
        // the ASCII password the three are the same; for the Thai one they all differ.
        QVERIFY(!logged.contains(Text::toCp874(password)));
        QVERIFY(!logged.contains(password.toUtf8()));
        QVERIFY2(!logged.contains(shown), shown.constData());
    }
}

QTEST_GUILESS_MAIN(TestSignIn)
#include "test_signin.moc"
