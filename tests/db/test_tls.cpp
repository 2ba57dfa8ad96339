// SPDX-License-Identifier: GPL-3.0-or-later
// The link to the database server: TLS whenever the server offers it, verified against the CA that
// the defaults file names, refused where TLS is required and missing. Against the private server
// started with a certificate made for the run (tests/db/server/tls-server), the plain private
// server of the other suites, and the fake server for the servers that lie or break.
#include "core/config/programdefaults.h"
#include "core/config/programfiles.h"
#include "core/db/connection.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "tests/support/fakemysqlserver.h"
#include "tests/support/testserver.h"
#include "tests/support/wine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The TLS server of the run, as tls-server wrote it down.
struct TlsServer
{
    Db::ConnectionParams params;
    QString ca;
    QString otherCa;
    QString unnamedHost;
    QString certificate;
    QString key;
};

TlsServer tlsServer()
{
    const QString path = qEnvironmentVariable("OCUMARA_TLS_TEST_SERVER");
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    const QDir dir = QFileInfo(path).absoluteDir();
    return {.params = {.host = values.value(u"HOST"_s),
                .user = values.value(u"USER"_s),
                .password = values.value(u"PASSWORD"_s),
                .port = values.value(u"PORT"_s).toInt()},
        .ca = dir.filePath(values.value(u"CA"_s)),
        .otherCa = dir.filePath(values.value(u"OTHER_CA"_s)),
        .unnamedHost = values.value(u"UNNAMED_HOST"_s),
        .certificate = dir.filePath(values.value(u"CERTIFICATE"_s)),
        .key = dir.filePath(values.value(u"KEY"_s))};
}

enum class Server { Tls, Plain };
enum class Ca { None, Right, Other, Missing };

// What came of a connection: "plain", "encrypted", "verified", or the refusal's message.
QString outcomeOf(Db::Connection &connection)
{
    try {
        connection.open();
    } catch (const Db::DbError &error) {
        return error.message();
    }
    const Db::LinkState link = connection.link();
    if (link.encrypted && !link.tlsVersion.startsWith(u"TLSv1."_s))
        return u"encrypted without a TLS version: "_s + link.tlsVersion;
    return !link.encrypted ? u"plain"_s : link.verified ? u"verified"_s : u"encrypted"_s;
}

// The refusals, by the words that say why.
const QString NoTls = u"offers no encrypted link"_s;
const QString BadCertificate = u"could not be verified against the CA certificate"_s;
const QString Unreadable = u"cannot be read"_s;

// Under Wine the Windows Connector/C (Schannel) verifies one connection against a CA file, but a
// second one made while the first is open fails (CertCreateCertificateChainEngine: invalid
// parameter); whether Windows itself does so, only a Windows machine can show.
constexpr const char *SecondVerifiedLinkUnderWine
    = "Wine: a second connection verified against a CA while one is open fails in Schannel";

} // namespace

class TestTls final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void link_data();
    void link();
    void brokenHandshake_data();
    void brokenHandshake();
    void strippedGreeting_data();
    void strippedGreeting();
    void cachingSha2OnlyOverAVerifiedLink_data();
    void cachingSha2OnlyOverAVerifiedLink();
    void defaultsFile_data();
    void defaultsFile();
    void moduleConnectionsKeepThePolicy();

private:
    TlsServer m_tls;
};

void TestTls::initTestCase()
{
    m_tls = tlsServer();
    QVERIFY2(m_tls.params.port > 0, "OCUMARA_TLS_TEST_SERVER names no TLS test server");
    QVERIFY(QFileInfo(m_tls.ca).isFile());
}

void TestTls::link_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<QString>("host"); // empty: the address the server was started on
    QTest::addColumn<Ca>("ca");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("expected"); // plain, encrypted, verified, or words of the refusal

    QTest::newRow("TLS offered, no CA: encrypted") << Server::Tls << QString() << Ca::None << false << u"encrypted"_s;
    QTest::newRow("TLS offered, RequireTLS") << Server::Tls << QString() << Ca::None << true << u"encrypted"_s;
    QTest::newRow("right CA, IP address") << Server::Tls << QString() << Ca::Right << false << u"verified"_s;
    QTest::newRow("right CA, host name") << Server::Tls << u"localhost"_s << Ca::Right << false << u"verified"_s;
    QTest::newRow("wrong CA") << Server::Tls << QString() << Ca::Other << false << BadCertificate;
    QTest::newRow("wrong name") << Server::Tls << u"unnamed"_s << Ca::Right << false << BadCertificate;
    QTest::newRow("CA file missing") << Server::Tls << QString() << Ca::Missing << false << Unreadable;
    QTest::newRow("no TLS, nothing required: plain") << Server::Plain << QString() << Ca::None << false << u"plain"_s;
    QTest::newRow("no TLS, RequireTLS") << Server::Plain << QString() << Ca::None << true << NoTls;
    QTest::newRow("no TLS, CA") << Server::Plain << QString() << Ca::Right << false << NoTls;
}

void TestTls::link()
{
    QFETCH(Server, server);
    QFETCH(QString, host);
    QFETCH(Ca, ca);
    QFETCH(bool, required);
    QFETCH(QString, expected);

    Db::ConnectionParams params = server == Server::Tls ? m_tls.params : TestServer::params();
    if (host == u"unnamed"_s)
        host = m_tls.unnamedHost;
    if (!host.isEmpty())
        params.host = host;
    params.tls.required = required;
    switch (ca) {
    case Ca::None:
        break;
    case Ca::Right:
        params.tls.serverCa = m_tls.ca;
        break;
    case Ca::Other:
        params.tls.serverCa = m_tls.otherCa;
        break;
    case Ca::Missing:
        params.tls.serverCa = m_tls.ca + u".missing"_s;
        break;
    }
    Db::Connection connection("tis620");
    connection.setParams(params);
    const QString outcome = outcomeOf(connection);
    QVERIFY2(outcome == expected || outcome.contains(expected), qPrintable(outcome));
    if (connection.isOpen()) {
        // The session works over the link it has.
        QCOMPARE(connection.query(u"SELECT 1"_s).text(0, 0), u"1"_s);
        const Db::ResultSet cipher = connection.query(u"SHOW SESSION STATUS LIKE 'Ssl_cipher'"_s);
        QCOMPARE(cipher.text(0, 1).isEmpty(), !connection.link().encrypted);
    }
}

void TestTls::brokenHandshake_data()
{
    QTest::addColumn<Ca>("ca");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("connects");
    QTest::newRow("nothing required: plain link") << Ca::None << false << true;
    QTest::newRow("RequireTLS: refused") << Ca::None << true << false;
    QTest::newRow("CA: refused") << Ca::Right << false << false;
}

// A server whose TLS handshake fails (one that speaks only TLS versions the library no longer does)
// is reached over a plain link when nothing asks for more, and refused when TLS is required.
void TestTls::brokenHandshake()
{
    if (runningUnderWine())
        QSKIP("Wine's Schannel crashes (in QueryContextAttributesW) once a server has answered the TLS hello "
              "with an alert; only Windows itself shows this case");
    QFETCH(Ca, ca);
    QFETCH(bool, required);
    QFETCH(bool, connects);
    FakeMysqlServer fake({.offerBrokenTls = true}, TestServer::params());
    Db::ConnectionParams params = fake.params();
    params.tls = {.serverCa = ca == Ca::Right ? m_tls.ca : QString(), .required = required};
    Db::Connection connection;
    connection.setParams(params);
    const QString outcome = outcomeOf(connection);
    const FakeMysqlServer::Seen seen = fake.seen();
    QCOMPARE(seen.tlsRequests, 1);
    if (connects) {
        QCOMPARE(outcome, u"plain"_s);
        QCOMPARE(seen.connections, 2);
        QCOMPARE(connection.query(u"SELECT 1"_s).text(0, 0), u"1"_s);
    } else {
        QVERIFY2(outcome.contains(ca == Ca::Right ? BadCertificate : u"TLS"_s), qPrintable(outcome));
        // Refused on the failed handshake: no second, plain attempt, and no login sent.
        QCOMPARE(seen.connections, 1);
        QVERIFY(!seen.received.contains(params.user.toUtf8()));
    }
}

void TestTls::strippedGreeting_data()
{
    QTest::addColumn<bool>("loginSent");
    QTest::newRow("CA: refused before the login") << false;
    QTest::newRow("RequireTLS: refused") << true;
}

// A machine in the middle that takes TLS out of the greeting: with a CA the login never leaves;
// with RequireTLS alone the connection is refused once made, before any statement (the library
// has then sent mysql_native_password's answer, which holds no password).
void TestTls::strippedGreeting()
{
    QFETCH(bool, loginSent);
    FakeMysqlServer fake({}, TestServer::params());
    Db::ConnectionParams params = fake.params();
    params.tls = loginSent ? Db::TlsPolicy {.required = true} : Db::TlsPolicy {.serverCa = m_tls.ca};
    Db::Connection connection;
    connection.setParams(params);
    const QString outcome = outcomeOf(connection);
    QVERIFY2(outcome.contains(NoTls), qPrintable(outcome));
    const FakeMysqlServer::Seen seen = fake.seen();
    QCOMPARE(seen.received.contains(params.user.toUtf8()), loginSent);
    QVERIFY(seen.statements.isEmpty());
    QVERIFY(!connection.isOpen());
}

void TestTls::cachingSha2OnlyOverAVerifiedLink_data()
{
    QTest::addColumn<bool>("verified");
    QTest::newRow("verified link: signs in") << true;
    QTest::newRow("TLS not verified: refused") << false;
}

// caching_sha2_password sends the password in clear inside TLS: only to a server whose certificate
// was verified. The fake server speaks TLS with the test server's certificate and asks for it.
void TestTls::cachingSha2OnlyOverAVerifiedLink()
{
    if (runningUnderWine())
        QSKIP("Wine: the fake server's TLS (Qt's Schannel backend as a server) does not complete its handshake, "
              "and the failed handshake crashes Wine's Schannel in the client (QueryContextAttributesW)");
    QFETCH(bool, verified);
    FakeMysqlServer fake({.switchTo = "caching_sha2_password",
                             .tlsCertificate = m_tls.certificate,
                             .tlsKey = m_tls.key,
                             .passThrough = false},
        TestServer::params());
    Db::ConnectionParams params = fake.params();
    params.password = u"sha2-password"_s;
    params.tls.serverCa = verified ? m_tls.ca : QString();
    Db::Connection connection;
    connection.setParams(params);
    const QString outcome = outcomeOf(connection);
    const FakeMysqlServer::Seen seen = fake.seen();
    QCOMPARE(seen.tlsRequests, 1);
    if (verified) {
        QVERIFY2(outcome == u"verified"_s, qPrintable(outcome));
        QVERIFY(seen.afterSwitch.endsWith(QByteArray("sha2-password").append('\0')));
    } else {
        QVERIFY2(outcome.contains(u"caching_sha2_password"_s) && outcome.contains(u"ServerCA"_s), qPrintable(outcome));
        QCOMPARE(seen.afterSwitch, QByteArray());
    }
}

void TestTls::defaultsFile_data()
{
    QTest::addColumn<QByteArray>("connection"); // the [Connection] lines; %1: the CA's absolute path,
                                                // %2: the same in the system's separators
    QTest::addColumn<QString>("serverCa"); // relative to the defaults file's folder, or absolute
    QTest::addColumn<bool>("required");
    QTest::newRow("nothing set") << QByteArray() << QString() << false;
    QTest::newRow("relative ServerCA") << QByteArray("ServerCA=certs/ca.pem\n") << u"certs/ca.pem"_s << false;
    QTest::newRow("absolute ServerCA") << QByteArray("ServerCA=%1\n") << u"%1"_s << false;
    // As a Windows administrator writes it: backslashes, which QSettings would take for escapes.
    QTest::newRow("absolute ServerCA, native separators") << QByteArray("ServerCA=%2\n") << u"%1"_s << false;
    QTest::newRow("RequireTLS=1") << QByteArray("RequireTLS=1\n") << QString() << true;
    QTest::newRow("RequireTLS=0, ServerCA empty") << QByteArray("RequireTLS=0\nServerCA=\n") << QString() << false;
}

// The defaults file names the CA relative to its own folder or absolutely; the module's three
// connections connect with it.
void TestTls::defaultsFile()
{
    QFETCH(QByteArray, connection);
    QFETCH(QString, serverCa);
    QFETCH(bool, required);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"certs"_s));
    const QString ca = dir.filePath(u"certs/ca.pem"_s);
    QVERIFY(QFile::copy(m_tls.ca, ca));
    QFile defaults(dir.filePath(ProgramDefaults::fileName()));
    QVERIFY(defaults.open(QIODevice::WriteOnly));
    defaults.write("[Connection]\n"
        + QString::fromUtf8(connection).replace(u"%1"_s, ca).replace(u"%2"_s, QDir::toNativeSeparators(ca)).toUtf8());
    defaults.close();

    const ProgramDefaults loaded = ProgramDefaults::load(dir.path());
    QCOMPARE(loaded.serverCa,
        serverCa.isEmpty() ? QString() : QDir(dir.path()).filePath(QString(serverCa).replace(u"%1"_s, ca)));
    QCOMPARE(loaded.requireTls, required);

    if (!serverCa.isEmpty() && runningUnderWine())
        QSKIP(SecondVerifiedLinkUnderWine);
    ProgramFiles::setFolder(dir.path());
    const auto back = qScopeGuard([] { ProgramFiles::setFolder({}); });
    QStringList shown;
    const Messages::Handler previous = Messages::setHandler([&shown](const QString &text) { shown.append(text); });
    const auto restore = qScopeGuard([&previous] { Messages::setHandler(previous); });
    THOSxPDM module;
    module.app_ini_file = dir.filePath(u"settings.ini"_s);
    TestServer::writeSettings(module.app_ini_file, m_tls.params);
    module.CheckConnection();
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
    QCOMPARE(module.settings().tls.serverCa, loaded.serverCa);
    for (Db::Connection *c : {&module.HOSxPDBConnection, &module.MyConnection1, &module.MyConnection2}) {
        QVERIFY(c->isOpen());
        QCOMPARE(c->link().encrypted, true);
        QCOMPARE(c->link().verified, !serverCa.isEmpty());
    }
}

// The connections made from a connection's values (the KILL QUERY's, the console's that follow the
// main one) take its link policy with them: a plain server is refused where TLS is required.
void TestTls::moduleConnectionsKeepThePolicy()
{
    Db::ConnectionParams params = TestServer::params();
    params.tls.required = true;
    try {
        Db::killQuery(params, 1);
        QFAIL("the KILL QUERY connection took a plain link where TLS is required");
    } catch (const Db::DbError &error) {
        QVERIFY2(error.message().contains(NoTls), qPrintable(error.message()));
    }
    if (runningUnderWine())
        QSKIP(SecondVerifiedLinkUnderWine);
    Db::Connection verified("tis620");
    Db::ConnectionParams tls = m_tls.params;
    tls.tls.serverCa = m_tls.ca;
    verified.setParams(tls);
    try {
        verified.open();
        Db::killQuery(verified.params(), verified.serverThreadId());
    } catch (const Db::DbError &error) {
        QFAIL(qPrintable(error.message()));
    }
    QVERIFY(verified.link().verified);
}

QTEST_GUILESS_MAIN(TestTls)
#include "test_tls.moc"
