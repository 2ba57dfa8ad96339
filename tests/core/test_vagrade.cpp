// SPDX-License-Identifier: GPL-3.0-or-later
// The grading of a pupil's uncorrected visual acuity that colours the examination list's rows.
#include "core/examination/vagrade.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Examination::VaGrade;

namespace {

// Checks how the acuity texts of the right and left eye give one grade for a list row, and which
// colour belongs to each grade. The rows pair texts so that the expected grade shows which eye
// decided it. The lists of texts below are fed to both eyes in turn. This value stands for a row
// without a grade.
constexpr int None = -1;

// Folds the optional into one int, so graded and ungraded rows fit the same column and a failure
// prints both numbers.
int gradeNumber(const std::optional<VaGrade> &grade)
{
    return grade ? int(*grade) : None;
}

// The texts expected to give Reduced; the spelling must match exactly, so an acuity between two of
// them, such as 13/200, has no grade.
const QStringList ReducedTexts {u"20/30"_s, u"20/40"_s, u"20/50"_s, u"20/70"_s, u"20/100"_s, u"20/200"_s, u"15/200"_s,
    u"10/200"_s, u"5/200"_s};
const QStringList FingerTexts {u"CF 3"_s, u"CF 2"_s, u"CF 1"_s, u"FC 3"_s, u"FC 2"_s, u"FC 1"_s, u"HM"_s, u"PJ"_s,
    u"PL"_s};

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

    // The left eye's grade, when it has one, replaces the right eye's.
    QTest::newRow("right no PL, left 20/30") << u"no PL"_s << u"20/30"_s << reduced;
    // 20/20 has no grade, so it does not replace the right eye's 20/40.
    QTest::newRow("right 20/40, left 20/20") << u"20/40"_s << u"20/20"_s << reduced;
    QTest::newRow("right no PL, left empty") << u"no PL"_s << QString() << noLight;
    QTest::newRow("right PJ, left no PL") << u"PJ"_s << u"no PL"_s << noLight;
    QTest::newRow("right FC 2 (HOSxP)") << u"FC 2"_s << QString() << fingers;
    QTest::newRow("right CF 2 (JHCIS)") << u"CF 2"_s << QString() << fingers;
    QTest::newRow("right 13/200") << u"13/200"_s << QString() << None;
    QTest::newRow("left 13/200") << QString() << u"13/200"_s << None;
    // The left text is not empty but has no grade, and the right eye's grade stands.
    QTest::newRow("right 20/200, left 13/200") << u"20/200"_s << u"13/200"_s << reduced;
    QTest::newRow("both 20/20") << u"20/20"_s << u"20/20"_s << None;
    QTest::newRow("both empty") << QString() << QString() << None;
    QTest::newRow("left FC 1 over right 20/50") << u"20/50"_s << u"FC 1"_s << fingers;
    // The left eye wins even with the milder grade: HM alone would give CountFingers, but 20/70
    // makes the row Reduced.
    QTest::newRow("left 20/70 over right HM") << u"HM"_s << u"20/70"_s << reduced;
    // Exact match: same characters, case and length.
    QTest::newRow("no pl") << u"no pl"_s << u"no pl"_s << None;
    QTest::newRow("NO PL") << u"NO PL"_s << QString() << None;
    QTest::newRow("hm") << u"hm"_s << QString() << None;
    QTest::newRow("CF3") << u"CF3"_s << QString() << None;
    // Both eyes carry a trailing blank, so neither can supply a grade if blanks are not trimmed.
    QTest::newRow("trailing blank") << u"20/30 "_s << u"PL "_s << None;
    QTest::newRow("stored spelling 6/9") << u"6/9"_s << QString() << None;
    QTest::newRow("unknown") << u"20/20-1"_s << u"?"_s << None;
    for (const QString &text : ReducedTexts) {
        // The other eye is chosen to expose a mix-up. 20/20 on the left leaves the decision to the
        // right; no PL on the right would give NoLight if the left text were not recognised.
        QTest::addRow("right %s", qPrintable(text)) << text << u"20/20"_s << reduced;
        QTest::addRow("left %s", qPrintable(text)) << u"no PL"_s << text << reduced;
    }
    for (const QString &text : FingerTexts) {
        QTest::addRow("right %s", qPrintable(text)) << text << QString() << fingers;
        // The right eye's 20/30 would give Reduced, so CountFingers can only come from the left
        // text.
        QTest::addRow("left %s", qPrintable(text)) << u"20/30"_s << text << fingers;
    }
    QTest::newRow("left no PL over right 20/30") << u"20/30"_s << u"no PL"_s << noLight;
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
    // Colours are plain 0xRRGGBB numbers without an alpha part: 0xFF0000 is full red.
    QCOMPARE(Examination::gradeColour(VaGrade::Reduced), 0xFFE4B5u);
    QCOMPARE(Examination::gradeColour(VaGrade::CountFingers), 0xFFD700u);
    QCOMPARE(Examination::gradeColour(VaGrade::NoLight), 0xFF0000u);
}

QTEST_GUILESS_MAIN(TestVaGrade)
#include "test_vagrade.moc"
