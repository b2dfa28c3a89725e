/*
 * Spreads entries over threads while reporting them in list order. Positions are grouped by key,
 * workers claim whole groups through an atomic counter, and results pass through Results, where
 * the calling thread waits for each index in turn. The groups are complete before the first thread
 * starts and are only read after that.
 */
#include "parallelentries.h"

#include <QHash>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace ParallelEntries {
namespace {

// Entry positions grouped by key, groups in the order of their first entry.
std::vector<std::vector<qsizetype>> groupsByKey(qsizetype count,
                                                const std::function<QString(qsizetype)> &keyOf)
{
    std::vector<std::vector<qsizetype>> groups;
    QHash<QString, size_t> groupOfKey;
    for (qsizetype i = 0; i < count; ++i) {
        const QString key = keyOf(i);
        auto found = groupOfKey.constFind(key);
        if (found == groupOfKey.cend()) {
            // The size before emplace_back is the index of the group about to be added. Keys a, b,
            // a give the groups {0, 2} and {1}.
            found = groupOfKey.insert(key, groups.size());
            groups.emplace_back();
        }
        groups[*found].push_back(i);
    }
    return groups;
}

// Several writes wait on the disk at once; more threads than cores keep it busy.
size_t workerCount(size_t groups)
{
    // With 8 cores and 100 groups this gives 32 threads, with 3 groups only 3, and with none no
    // thread at all.
    const size_t wanted = size_t(qMax(2, QThread::idealThreadCount())) * 4;
    return qMin(wanted, groups);
}

// One slot per entry, filled by a worker and read by the calling thread. The separate ready flag
// is needed because an empty reason already means success.
class Results
{
public:
    explicit Results(qsizetype count) : m_reasons(size_t(count)), m_ready(size_t(count), false) {}

    void set(qsizetype index, std::optional<QString> reason)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_reasons[size_t(index)] = std::move(reason);
            m_ready[size_t(index)] = true;
        }
        m_changed.notify_all();
    }

    std::optional<QString> waitFor(qsizetype index)
    {
        std::unique_lock lock(m_mutex);
        // The predicate is checked before sleeping, so a result set earlier is not missed and a
        // spurious wake-up does no harm.
        m_changed.wait(lock, [&] { return bool(m_ready[size_t(index)]); });
        return m_reasons[size_t(index)];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::optional<QString>> m_reasons;
    std::vector<bool> m_ready;
};

} // namespace

void run(qsizetype count, const std::function<QString(qsizetype index)> &keyOf, const Treat &treat,
         const Finished &finished)
{
    const std::vector<std::vector<qsizetype>> groups = groupsByKey(count, keyOf);
    Results results(count);
    std::atomic<size_t> nextGroup = 0;
    const auto work = [&] {
        for (size_t g = nextGroup++; g < groups.size(); g = nextGroup++) {
            for (const qsizetype index : groups[g])
                results.set(index, treat(index));
        }
    };
    // Declared after everything the workers use: jthread joins in its destructor, so the threads
    // end before the results, counter and groups are destroyed.
    std::vector<std::jthread> workers;
    for (size_t i = 0; i < workerCount(groups.size()); ++i)
        workers.emplace_back(work);
    for (qsizetype i = 0; i < count; ++i)
        finished(i, results.waitFor(i));
}

} // namespace ParallelEntries
