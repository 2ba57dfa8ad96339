// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version/versioncompare.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks Version::compareVersions() on pairs with a known order, and both it and
// Version::parseVersion() on texts that are no version. Each test reads its rows from the _data
// function of the same name. A valid pair yields a signed number whose sign gives the order, while
// a text that can't be parsed yields an empty optional on whichever side it stands.
class TestVersionCompare : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
    void notAVersion_data();
    void notAVersion();
};

void TestVersionCompare::compare_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<int>("order"); // sign of compareVersions(current, latest)

    QTest::newRow("same") << u"2.60.1.21"_s << u"2.60.1.21"_s << 0;
    QTest::newRow("line break after") << u"2.60.1.21"_s << u"2.60.1.21\r\n"_s << 0;
    QTest::newRow("blanks around") << u"2.60.1.21"_s << u"  2.60.1.21 "_s << 0;
    QTest::newRow("missing part is 0") << u"2.60.1"_s << u"2.60.1.0"_s << 0;
    // Compared as texts, 1.9 would come after 1.10; part by part, 9 is less than 10.
    QTest::newRow("numbers, not texts") << u"1.9.0.0"_s << u"1.10.0.0"_s << -1;
    QTest::newRow("newer build") << u"2.60.1.21"_s << u"2.60.1.22"_s << -1;
    QTest::newRow("older release") << u"2.60.1.21"_s << u"2.59.9.99"_s << 1;
    QTest::newRow("leading zeros") << u"2.060.1.21"_s << u"2.60.1.21"_s << 0;
    QTest::newRow("more parts") << u"2.60.1.21"_s << u"2.60.1.21.1"_s << -1;
    QTest::newRow("largest part") << u"999999999"_s << u"999999998"_s << 1;
}

void TestVersionCompare::compare()
{
    QFETCH(QString, current);
    QFETCH(QString, latest);
    QFETCH(int, order);
    const std::optional<int> result = Version::compareVersions(current, latest);
    // Stops the test on an empty optional, which the lines below dereference.
    QVERIFY(result);
    QCOMPARE((*result > 0) - (*result < 0), order);
    // Swapping the arguments must negate the exact number, not just its sign.
    QCOMPARE(Version::compareVersions(latest, current), -*result);
}

void TestVersionCompare::notAVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u" \r\n"_s;
    QTest::newRow("empty part") << u"1..2"_s;
    QTest::newRow("trailing dot") << u"2.60."_s;
    QTest::newRow("HTML") << u"<html><body>Not Found</body></html>"_s;
    QTest::newRow("letters") << u"2.60.1.21b"_s;
    QTest::newRow("sign") << u"-2.60"_s;
    QTest::newRow("Thai digits") << u"๒.๖๐"_s;
    // Ten digits are refused although 1234567890 would fit a 32-bit int; the nine digits of
    // 999999999 are accepted above.
    QTest::newRow("part too long") << u"1.1234567890"_s;
    QTest::newRow("too many parts") << u"1.2.3.4.5.6.7.8.9"_s;
    QTest::newRow("two lines") << u"2.60\n2.61"_s;
}

void TestVersionCompare::notAVersion()
{
    QFETCH(QString, text);
    QVERIFY(!Version::parseVersion(text));
    QVERIFY(!Version::compareVersions(u"2.60.1.21"_s, text));
    QVERIFY(!Version::compareVersions(text, u"2.60.1.21"_s));
}

QTEST_GUILESS_MAIN(TestVersionCompare)
#include "test_versioncompare.moc"
