// SPDX-License-Identifier: GPL-3.0-or-later
// Which characters a console statement may hold: what the connection's character set cannot carry
// would reach the server as "?" (an UPDATE would store it), so it is found before sending.
#include "core/console/consolestatement.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestConsoleStatement : public QObject
{
    Q_OBJECT

private slots:
    void uncarriedCharacter_data();
    void uncarriedCharacter();
};

void TestConsoleStatement::uncarriedCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("found"); // the code point, or -1 for none
    const int tis620 = int(Db::TextEncoding::Tis620);
    const int utf8 = int(Db::TextEncoding::Utf8);
    QTest::newRow("ASCII") << u"select * from person where x = \"a?b\""_s << tis620 << -1;
    QTest::newRow("Thai") << u"update person set fname = \"สมชาย\" -- ๑๒๓"_s << tis620 << -1;
    QTest::newRow("Chinese") << u"select \"ก中\""_s << tis620 << 0x4E2D;
    QTest::newRow("first of two") << u"select \"é中\""_s << tis620 << 0xE9;
    QTest::newRow("outside the BMP") << u"select \"😀\""_s << tis620 << 0x1F600;
    QTest::newRow("UTF-8 carries all") << u"select \"中😀ก\""_s << utf8 << -1;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << utf8 << 0xD800;
}

void TestConsoleStatement::uncarriedCharacter()
{
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(int, found);
    const std::optional<char32_t> c = Console::firstUncarriedCharacter(text, Db::TextEncoding(encoding));
    QCOMPARE(c ? int(*c) : -1, found);
}

QTEST_GUILESS_MAIN(TestConsoleStatement)
#include "test_consolestatement.moc"
