// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worktoken.h"

#include <QTest>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

using Progress = WorkToken::Progress;

// Checks a token that one thread uses to report progress and another uses to cancel the work.
// Reports travel from report to progress as a done/total pair that must stay together, and a
// cancel travels the other way, surfacing as an exception from throwIfCancelled or as a call of
// the cancel action. Single-threaded cases fix the plain rules; two others run real threads
// against one shared token. Those join their threads before checking results, because the
// assertion macros may leave the function early.
class TestWorkToken final : public QObject
{
    Q_OBJECT

private slots:
    void startsUnreportedAndRunning();
    void keepsTheLatestReport_data();
    void keepsTheLatestReport();
    void cancelMakesTheWorkThrow();
    void workOnAnotherThreadStopsWhenCancelled();
    void readsEachReportWhole_data();
    void readsEachReportWhole();
    void cancelRunsTheCancelAction();
};

void TestWorkToken::startsUnreportedAndRunning()
{
    const WorkToken token;
    QCOMPARE(token.progress(), (Progress {0, 0}));
    QVERIFY(!token.isCancelled());
    token.throwIfCancelled();
}

void TestWorkToken::keepsTheLatestReport_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");

    QTest::newRow("back to nothing") << qint64(0) << qint64(0);
    QTest::newRow("size not known") << qint64(120) << qint64(0);
    QTest::newRow("part way") << qint64(5) << qint64(10);
    QTest::newRow("complete") << qint64(10) << qint64(10);
    // Here done exceeds the signed 32-bit range and total even the unsigned one: cut to 32 bits,
    // 6,000,000,123 would read back as 1,705,032,827.
    QTest::newRow("beyond 32 bits") << qint64(3'000'000'000) << qint64(6'000'000'123);
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() - 1 << std::numeric_limits<qint64>::max();
}

void TestWorkToken::keepsTheLatestReport()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);

    WorkToken token;
    // No data row equals this pair, so a token that kept its first report would fail in every row.
    token.report(7, 9);
    token.report(done, total);
    QCOMPARE(token.progress(), (Progress {done, total}));
    QVERIFY(!token.isCancelled());
}

void TestWorkToken::cancelMakesTheWorkThrow()
{
    WorkToken token;
    token.report(3, 4);
    token.cancel();
    QVERIFY(token.isCancelled());
    // Progress stays readable after a cancel, and reporting does not undo it.
    QCOMPARE(token.progress(), (Progress {3, 4}));
    token.report(4, 4);
    QVERIFY(token.isCancelled());

    QString message;
    try {
        token.throwIfCancelled();
        QFAIL("a cancelled token did not throw");
    } catch (const Cancelled &) {
        // Caught as the failure type that every command already handles, with words for the user.
        try {
            // Rethrowing keeps the exception's real type, so the inner handler matches only if
            // Cancelled derives from AppError.
            throw;
        } catch (const AppError &error) {
            message = error.message();
        }
    }
    QVERIFY(!message.isEmpty());
    QCOMPARE(message, Cancelled {}.message());
}

void TestWorkToken::workOnAnotherThreadStopsWhenCancelled()
{
    WorkToken token;
    std::atomic<bool> stoppedByCancel {false};
    std::thread work {[&] {
        try {
            // The loop has no end of its own; throwIfCancelled is the only way out, so a cancel
            // that went unseen would hang the join below.
            for (qint64 row = 1;; ++row) {
                token.report(row, 0);
                token.throwIfCancelled();
            }
        } catch (const Cancelled &) {
            stoppedByCancel = true;
        }
    }};
    // Rows start at 1, so a done of 0 means that the thread has not reported yet. Waiting ensures
    // that the cancel meets running work.
    while (token.progress().done == 0)
        std::this_thread::yield();
    token.cancel();
    work.join();
    QVERIFY(stoppedByCancel);
}

void TestWorkToken::readsEachReportWhole_data()
{
    QTest::addColumn<int>("writers");
    QTest::newRow("one writer") << 1;
    QTest::newRow("two writers") << 2;
}

void TestWorkToken::readsEachReportWhole()
{
    QFETCH(int, writers);
    constexpr qint64 Reports = 2'000'000;

    // Writer w reports (i, 3i + w + 1): a pair whose total does not belong to its done was torn
    // from two reports. The writers start once the reader reads, so the two overlap.
    WorkToken token;
    std::atomic<bool> reading {false};
    std::atomic<int> running {writers};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&token, &reading, &running, w] {
            while (!reading)
                std::this_thread::yield();
            for (qint64 i = 1; i <= Reports; ++i)
                token.report(i, 3 * i + w + 1);
            // Counted down after the writer's last report, so the reader keeps sampling until all
            // writers have finished.
            --running;
        });
    }

    qint64 reads = 0;
    qint64 torn = 0;
    Progress tornPair;
    reading = true;
    while (running > 0) {
        const Progress seen = token.progress();
        // Solves the total for w: (5, 17) gives 17 - 15 - 1 = 1, the second writer. Mixing in a
        // neighbouring report shifts the result by 3, as (6, 17) gives -2, which falls outside the
        // range for one or two writers.
        const qint64 writer = seen.total - 3 * seen.done - 1;
        // The unreported {0, 0} would compute as writer -1, so it is exempted.
        if (seen != Progress {0, 0} && (writer < 0 || writer >= writers)) {
            ++torn;
            tornPair = seen;
        }
        ++reads;
    }
    for (std::thread &thread : threads)
        thread.join();

    QVERIFY2(torn == 0,
        qPrintable(QStringLiteral("%1 of %2 reads mixed two reports, e.g. %3 of %4")
                       .arg(torn)
                       .arg(reads)
                       .arg(tornPair.done)
                       .arg(tornPair.total)));
    // Each writer ends on i = Reports, so whichever reported last, done is known and only w is
    // open.
    const Progress last = token.progress();
    QCOMPARE(last.done, Reports);
    QVERIFY(last.total - 3 * Reports - 1 >= 0 && last.total - 3 * Reports - 1 < writers);
}

// The counters are read straight after each call, so the action must run inside cancel or
// setCancelAction, not later.
void TestWorkToken::cancelRunsTheCancelAction()
{
    // Set while the work waits: cancel runs it once.
    WorkToken token;
    int runs = 0;
    token.setCancelAction([&runs] { ++runs; });
    QCOMPARE(runs, 0);
    token.cancel();
    QCOMPARE(runs, 1);

    // Cleared before the wait ends: cancelling later runs nothing.
    WorkToken cleared;
    int late = 0;
    cleared.setCancelAction([&late] { ++late; });
    cleared.setCancelAction({});
    cleared.cancel();
    QCOMPARE(late, 0);

    // Set after the cancel (the work had not reached its statement yet): it runs at once.
    WorkToken early;
    early.cancel();
    int atOnce = 0;
    early.setCancelAction([&atOnce] { ++atOnce; });
    QCOMPARE(atOnce, 1);
}

QTEST_APPLESS_MAIN(TestWorkToken)
#include "test_worktoken.moc"
