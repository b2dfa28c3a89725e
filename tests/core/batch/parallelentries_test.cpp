/*
 * Checks the order that ParallelEntries::run keeps while its workers may overlap. Entries with
 * equal keys are worked on one after another in list order, and the last callback receives each
 * result on the calling thread, also in list order. Sleeps in the workers make a wrong order
 * likely to show.
 */
#include "batch/parallelentries.h"

#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

TEST(ParallelEntries, EntriesWithOneKeyAreTreatedInListOrder)
{
    // Entries 0, 3 and 6 share a key; the earlier ones are the slow ones.
    const auto keyOf = [](qsizetype i) { return i % 3 == 0 ? u"same"_qs : QString::number(i); };
    std::mutex mutex;
    std::vector<qsizetype> sameKeyOrder;
    ParallelEntries::run(
        8, keyOf,
        [&](qsizetype i) -> std::optional<QString> {
            if (i % 3 == 0) {
                // If the three entries overlapped, 6 would be recorded first, as it does not
                // sleep.
                QThread::msleep(i == 6 ? 0 : 30);
                // Keeps the vector intact even if entries with one key did run at the same time,
                // so the test would fail on the order instead of crashing.
                const std::lock_guard lock(mutex);
                sameKeyOrder.push_back(i);
            }
            return std::nullopt;
        },
        [](qsizetype, const std::optional<QString> &) {});
    EXPECT_EQ(sameKeyOrder, (std::vector<qsizetype>{0, 3, 6}));
}

TEST(ParallelEntries, ResultsArriveOnTheCallingThreadInListOrder)
{
    QThread *const caller = QThread::currentThread();
    std::vector<qsizetype> finished;
    std::vector<QString> reasons;
    ParallelEntries::run(
        20, [](qsizetype i) { return QString::number(i); },
        [](qsizetype i) -> std::optional<QString> {
            QThread::msleep(i % 2 == 0 ? 5 : 0); // even entries finish later
            // Every fourth entry returns a reason, which gives 0, 4, 8, 12 and 16.
            return i % 4 == 0 ? std::optional(QString::number(i)) : std::nullopt;
        },
        [&](qsizetype i, const std::optional<QString> &reason) {
            EXPECT_EQ(QThread::currentThread(), caller);
            // Needs no lock, because this callback runs on the caller's thread, as checked above.
            finished.push_back(i);
            if (reason)
                reasons.push_back(*reason);
        });
    std::vector<qsizetype> expected(20);
    for (qsizetype i = 0; i < 20; ++i)
        expected[size_t(i)] = i;
    EXPECT_EQ(finished, expected);
    EXPECT_EQ(reasons, (std::vector<QString>{u"0"_qs, u"4"_qs, u"8"_qs, u"12"_qs, u"16"_qs}));
}

TEST(ParallelEntries, NothingToDoCallsNothing)
{
    bool called = false;
    ParallelEntries::run(
        0, [](qsizetype) { return QString(); },
        [&](qsizetype) -> std::optional<QString> {
            called = true;
            return std::nullopt;
        },
        [&](qsizetype, const std::optional<QString> &) { called = true; });
    EXPECT_FALSE(called);
}
