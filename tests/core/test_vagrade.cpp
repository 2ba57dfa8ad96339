// SPDX-License-Identifier: GPL-3.0-or-later
// The grading of a pupil's uncorrected visual acuity that colours the examination list's rows.
#include "core/examination/vagrade.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Examination::VaGrade;

namespace {

// Feeds pairs of acuity texts to Examination::rowGrade() and compares the grade with the one each
// table row expects. rowGrade_data() fills the table with right text, left text and grade, and
// rowGrade() then runs once per row. Grades travel as plain ints, with None for an empty optional;
// since the pair rows expect the qMax of two grades, None must stay below them and the enum must
// rise with severity. colours() checks each grade's colour without a table.
constexpr int None = -1;

// Turns the optional into the int form of the table's grade column, so a missing grade and a wrong
// one both show up as numbers in a failed comparison.
int gradeNumber(const std::optional<VaGrade> &grade)
{
    return grade ? int(*grade) : None;
}

const QStringList ReducedTexts {u"20/30"_s, u"20/40"_s, u"20/50"_s, u"20/70"_s, u"20/100"_s, u"20/200"_s, u"15/200"_s,
    u"13/200"_s, u"10/200"_s, u"5/200"_s};
const QStringList FingerTexts {
    u"CF 3"_s, u"CF 2"_s, u"CF 1"_s, u"FC 3"_s, u"FC 2"_s, u"FC 1"_s, u"HM"_s, u"PJ"_s, u"PL"_s};

} // namespace

class TestVaGrade : public QObject
{
    Q_OBJECT

private slots:
    void rowGrade_data();
    void rowGrade();
    void colours();
};

void TestVaGrade::rowGrade_data()
{
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("grade");
    const int reduced = int(VaGrade::Reduced);
    const int fingers = int(VaGrade::CountFingers);
    const int noLight = int(VaGrade::NoLight);

    // Every pair of eyes, one reading of each grade (and none) on either side: the worse eye decides.
    struct Reading
    {
        const char *name;
        QString text;
        int grade;
    };
    const QList<Reading> readings {{"20/20", u"20/20"_s, None}, {"empty", QString(), None},
        {"20/200", u"20/200"_s, reduced}, {"13/200", u"13/200"_s, reduced}, {"FC 2", u"FC 2"_s, fingers},
        {"CF 1", u"CF 1"_s, fingers}, {"PL", u"PL"_s, fingers}, {"no PL", u"no PL"_s, noLight}};
    // Eight readings on each side give 64 rows. For example, right 20/200 with left FC 2 expects
    // qMax(reduced, fingers), which is fingers, and the mirrored row expects the same.
    for (const Reading &right : readings) {
        for (const Reading &left : readings)
            QTest::addRow("right %s, left %s", right.name, left.name)
                << right.text << left.text << qMax(right.grade, left.grade);
    }
    // Seen at a JHCIS unit: one blind eye is red, whatever the other reads.
    QTest::newRow("right no PL, left 20/30") << u"no PL"_s << u"20/30"_s << noLight;
    QTest::newRow("right HM, left 20/70") << u"HM"_s << u"20/70"_s << fingers;
    QTest::newRow("right 20/40, left 20/20") << u"20/40"_s << u"20/20"_s << reduced;
    // Exact match: same characters, case and length.
    QTest::newRow("no pl") << u"no pl"_s << u"no pl"_s << None;
    QTest::newRow("NO PL") << u"NO PL"_s << QString() << None;
    QTest::newRow("hm") << u"hm"_s << QString() << None;
    QTest::newRow("CF3") << u"CF3"_s << QString() << None;
    // One blank at the end is enough to lose the grade, since neither text may be trimmed before
    // matching: 20/30 and PL without it are both graded.
    QTest::newRow("trailing blank") << u"20/30 "_s << u"PL "_s << None;
    QTest::newRow("stored spelling 6/9") << u"6/9"_s << QString() << None;
    QTest::newRow("stored spelling 4/60") << QString() << u"4/60"_s << None;
    QTest::newRow("unknown") << u"20/20-1"_s << u"?"_s << None;
    // Each graded text, on either side, against an ungraded and a milder eye.
    for (const QString &text : ReducedTexts) {
        QTest::addRow("right %s", qPrintable(text)) << text << u"20/20"_s << reduced;
        // The null right text adds nothing, so the grade comes from the left eye alone.
        QTest::addRow("left %s", qPrintable(text)) << QString() << text << reduced;
    }
    for (const QString &text : FingerTexts) {
        QTest::addRow("right %s over left 20/30", qPrintable(text)) << text << u"20/30"_s << fingers;
        QTest::addRow("left %s over right 20/30", qPrintable(text)) << u"20/30"_s << text << fingers;
        QTest::addRow("right %s under left no PL", qPrintable(text)) << text << u"no PL"_s << noLight;
    }
}

void TestVaGrade::rowGrade()
{
    QFETCH(QString, right);
    QFETCH(QString, left);
    QFETCH(int, grade);
    QCOMPARE(gradeNumber(Examination::rowGrade(right, left)), grade);
}

void TestVaGrade::colours()
{
    // Colours are 0xRRGGBB values with no alpha bits set.
    QCOMPARE(Examination::gradeColour(VaGrade::Reduced), 0xFFE4B5u);
    QCOMPARE(Examination::gradeColour(VaGrade::CountFingers), 0xFFD700u);
    QCOMPARE(Examination::gradeColour(VaGrade::NoLight), 0xFF0000u);
}

QTEST_GUILESS_MAIN(TestVaGrade)
#include "test_vagrade.moc"
