// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/tis620.h"

#include <QTest>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <iconv.h>
#endif

using namespace Qt::StringLiterals;

namespace {

#ifdef Q_OS_WIN
// What the system's converter for code page 874 makes of one byte, or nothing when it calls the
// byte invalid. Windows gives bytes that 874 leaves undefined private-use characters, Wine the C1
// control of the same number; both count as undefined. There is no TIS-620 converter of its own: 874 is its superset.
std::optional<char16_t> iconvDecode(const char *charset, unsigned char byte)
{
    if (qstrcmp(charset, "CP874") != 0)
        return std::nullopt;
    const char in = char(byte);
    wchar_t out[2] = {};
    if (MultiByteToWideChar(874, MB_ERR_INVALID_CHARS, &in, 1, out, 2) != 1)
        return std::nullopt;
    if ((out[0] >= 0xE000 && out[0] <= 0xF8FF) || (byte >= 0x80 && byte <= 0x9F && out[0] == byte))
        return std::nullopt;
    return char16_t(out[0]);
}
#else
// What the C library's converter makes of one byte, or nothing when it calls the byte invalid.
std::optional<char16_t> iconvDecode(const char *charset, unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-16LE", charset);
    if (cd == iconv_t(-1))
        qFatal("iconv has no %s", charset);
    char in[1] = {char(byte)};
    char out[8] = {};
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t status = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (status == size_t(-1) || outLeft != sizeof out - 2)
        return std::nullopt;
    return char16_t(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
}
#endif

} // namespace

// Holds the decoder against iconv as an independent source, then the encoder against the decoder,
// and pins single cases by hand.
class TestTis620 : public QObject
{
    Q_OBJECT

private slots:
    void decodesEveryByteLikeIconv();
    void roundTripsEveryDefinedByte();
    void encode_data();
    void encode();
    void decodesThaiWord();
};

void TestTis620::decodesEveryByteLikeIconv()
{
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t ours = Text::tis620Char(static_cast<unsigned char>(byte));
        const std::optional<char16_t> cp874 = iconvDecode("CP874", static_cast<unsigned char>(byte));
        const std::optional<char16_t> tis620 = iconvDecode("TIS-620", static_cast<unsigned char>(byte));
        const QByteArray where = "byte 0x" + QByteArray::number(byte, 16);
        // Code page 874 is the superset: every byte it defines decodes as it says, every other one
        // decodes to the replacement character.
        QVERIFY2(ours == cp874.value_or(char16_t(0xFFFD)), where.constData());
        // TIS-620 defines fewer bytes than code page 874, so it is compared only where iconv
        // accepts the byte.
        if (tis620)
            QVERIFY2(ours == *tis620, where.constData());
    }
}

void TestTis620::roundTripsEveryDefinedByte()
{
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t c = Text::tis620Char(static_cast<unsigned char>(byte));
        // Undefined bytes share the replacement character, so there is no way back to the byte
        // they came from.
        if (c == 0xFFFD)
            continue;
        QCOMPARE(Text::toCp874(QStringView(&c, 1)), QByteArray(1, char(byte)));
    }
    // The whole Thai block: 0xA1-0xFB, without the four unassigned code points.
    int thai = 0;
    // The range has 91 code points; without 0x0E3B to 0x0E3E, 87 remain, the number checked below.
    for (char16_t c = 0x0E01; c <= 0x0E5B; ++c) {
        const QByteArray bytes = Text::toCp874(QStringView(&c, 1));
        const bool assigned = c < 0x0E3B || c > 0x0E3E;
        QCOMPARE(bytes == "?", !assigned);
        thai += assigned;
    }
    QCOMPARE(thai, 87);
}

void TestTis620::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii and controls") << u"cid|fname\r\n"_s << QByteArray("cid|fname\r\n");
    // Thai letters lie at a fixed distance: U+0E15 becomes 0xB5, just as U+0E01 becomes 0xA1.
    QTest::newRow("thai") << u"ตรวจตา"_s << QByteArray("\xB5\xC3\xC7\xA8\xB5\xD2");
    QTest::newRow("baht sign and thai digits") << u"\u0E3F\u0E50\u0E59"_s << QByteArray("\xDF\xF0\xF9");
    // These characters are in code page 874 but lie outside the Thai block, so the fixed distance
    // does not work for them.
    QTest::newRow("windows extras") << u"\u20AC\u2026\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u00A0"_s
                                    << QByteArray("\x80\x85\x91\x92\x93\x94\x95\x96\x97\xA0");
    QTest::newRow("latin letter with accent") << u"café"_s << QByteArray("caf?");
    QTest::newRow("unassigned thai code point") << u"\u0E3B"_s << QByteArray("?");
    // The two halves of the pair must give one question mark together, not one each.
    QTest::newRow("surrogate pair is one character") << u"a\U0001F600b"_s << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    QTest::newRow("replacement character") << u"\uFFFD"_s << QByteArray("?");
}

void TestTis620::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Text::toCp874(text), bytes);
}

void TestTis620::decodesThaiWord()
{
    QCOMPARE(Text::fromTis620("\xCA\xC3\xD8\xBB 20/200"), u"สรุป 20/200"_s);
    // Neither byte has a character, and each gives its own replacement character, so the length is
    // kept.
    QCOMPARE(Text::fromTis620("\xDB\xFF"), u"\uFFFD\uFFFD"_s);
}

QTEST_GUILESS_MAIN(TestTis620)
#include "test_tis620.moc"
