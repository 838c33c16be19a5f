// Jobs run side by side and handed on in number order.
#include "common/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace kiran {
namespace {

TEST(OrderedJobs, LaterJobsRunWhileAnEarlierOneWaitsAndAreDeliveredAfterIt) {
    // Job 0 cannot end before job 3 has: only a run side by side gets through.
    std::mutex mutex;
    std::condition_variable changed;
    bool thirdDone = false;
    // Has no lock of its own, so the test counts on deliver not being called from two threads at
    // once.
    std::vector<std::size_t> delivered;
    OrderedJobs jobs;
    jobs.count = 12;
    jobs.threads = 4;
    jobs.work = [&](std::size_t i) {
        std::unique_lock<std::mutex> lock(mutex);
        // Waiting releases the mutex, which lets jobs 1 to 3 in on the other threads. The flag is
        // tested before and after each wake, so it does not matter whether job 3 ends before the
        // wait begins.
        if (i == 0) changed.wait(lock, [&] { return thirdDone; });
        if (i == 3) thirdDone = true;
        changed.notify_all();
    };
    jobs.deliver = [&](std::size_t i) {
        delivered.push_back(i);
        return true;
    };
    RunOrderedJobs(jobs);
    ASSERT_EQ(delivered.size(), 12u);
    for (std::size_t i = 0; i < delivered.size(); ++i) EXPECT_EQ(delivered[i], i);
}

TEST(OrderedJobs, JobsSharingAKeyRunOneAfterTheOtherInOrder) {
    const std::vector<std::vector<std::string>> keys = {{"a"}, {"b"}, {"a"},     {"c", "b"},
                                                        {"c"}, {},    {"a", "c"}};
    // Each job gets the highest earlier number that shares one of its keys, or -1. Job 3 has "c"
    // and "b": only job 1 had "b" before, so it gets 1. Job 6 has "a", last seen in job 2, and
    // "c", last seen in job 4, so it gets 4.
    const std::vector<std::ptrdiff_t> after = LatestEarlierWithSameKey(keys);
    EXPECT_EQ(after, (std::vector<std::ptrdiff_t>{-1, -1, 0, 1, 3, -1, 4}));

    std::mutex mutex;
    std::vector<std::pair<std::size_t, bool>> log;  // job, started (else ended)
    OrderedJobs jobs;
    jobs.count = keys.size();
    jobs.threads = 7;
    jobs.after = after;
    jobs.work = [&](std::size_t i) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            log.emplace_back(i, true);
        }
        // The mutex is free between the two entries, so jobs that overlap can show it in the log.
        std::this_thread::yield();
        const std::lock_guard<std::mutex> lock(mutex);
        log.emplace_back(i, false);
    };
    jobs.deliver = [](std::size_t) { return true; };
    RunOrderedJobs(jobs);
    // Entries are added under the mutex, so a place in the log stands for a moment in time.
    auto at = [&](std::size_t job, bool start) {
        return std::find(log.begin(), log.end(), std::make_pair(job, start)) - log.begin();
    };
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] < 0) continue;
        EXPECT_LT(at(static_cast<std::size_t>(after[i]), false), at(i, true)) << "job " << i;
    }
}

TEST(OrderedJobs, AStopStartsNoFurtherJobsAndAFailureComesInItsTurn) {
    std::atomic<std::size_t> started{0};
    std::vector<std::size_t> delivered;
    OrderedJobs jobs;
    jobs.count = 1000;
    jobs.threads = 2;
    jobs.work = [&](std::size_t) { ++started; };
    jobs.deliver = [&](std::size_t i) {
        delivered.push_back(i);
        // Job 2 is still handed on; its false answer is what stops the run.
        return i < 2;
    };
    RunOrderedJobs(jobs);
    EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2}));
    // At most twice the threads run ahead of the last job handed on.
    EXPECT_LE(started.load(), 3u + 4u);

    delivered.clear();
    // Jobs 0 to 4 are delivered first, then the exception of job 5 comes out of RunOrderedJobs in
    // place of its delivery.
    jobs.work = [](std::size_t i) {
        if (i == 5) throw std::runtime_error("job 5");
    };
    jobs.deliver = [&](std::size_t i) {
        delivered.push_back(i);
        return true;
    };
    EXPECT_THROW(RunOrderedJobs(jobs), std::runtime_error);
    EXPECT_EQ(delivered.size(), 5u);
}

}  // namespace
}  // namespace kiran
