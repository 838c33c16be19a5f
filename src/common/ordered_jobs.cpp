/*
 * Runs numbered jobs on worker threads while the calling thread hands their results on in number
 * order. Workers claim numbers from a shared counter, wait for the job theirs depends on, run it
 * and mark it done. The delivering loop waits for each mark in turn, and its progress lets workers
 * claim further numbers. One mutex guards the marks and counters, and one condition variable
 * announces their changes. A separate helper derives the dependencies from keys that jobs share.
 */
#include "common/ordered_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace kiran {
namespace {

class JobRun {
  public:
    explicit JobRun(const OrderedJobs& jobs)
        : jobs_(jobs),
          threads_(std::max(1u, jobs.threads)),
          done_(jobs.count, 0),
          failures_(jobs.count) {}

    void Run() {
        std::vector<std::thread> workers;
        // Eight threads for three jobs start three workers; with no jobs, one worker starts and
        // returns at once.
        const unsigned started = static_cast<unsigned>(
            std::min<std::size_t>(threads_, std::max<std::size_t>(jobs_.count, 1)));
        for (unsigned t = 0; t < started; ++t) workers.emplace_back([this] { Work(); });
        std::exception_ptr failure;
        try {
            Deliver();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // A failed delivery can leave workers waiting on a full window; without this flag and
            // the wake-up below, the joins would hang.
            stopped_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers) worker.join();
        if (failure) std::rethrow_exception(failure);
    }

  private:
    void Deliver() {
        for (std::size_t i = 0; i < jobs_.count; ++i) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return done_[i] != 0; });
            }
            // Read without the lock: the worker stored it before setting the mark under the mutex,
            // and nothing writes it afterwards.
            if (failures_[i]) std::rethrow_exception(failures_[i]);
            const bool more = jobs_.deliver(i);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                delivered_ = i + 1;
                if (!more) stopped_ = true;
            }
            changed_.notify_all();
            if (!more) return;
        }
    }

    void Work() {
        const std::size_t window = std::size_t{2} * threads_;
        for (;;) {
            std::size_t job = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] {
                    // With 4 threads the window is 8, so after 3 deliveries jobs 0 to 10 may be
                    // claimed.
                    return stopped_ || next_ >= jobs_.count || next_ < delivered_ + window;
                });
                if (stopped_ || next_ >= jobs_.count) return;
                job = next_++;
                // The job it waits for started earlier, so it is running or done.
                if (job < jobs_.after.size() && jobs_.after[job] >= 0) {
                    const auto first = static_cast<std::size_t>(jobs_.after[job]);
                    // A stop does not end this wait: a job once claimed still runs.
                    changed_.wait(lock, [&] { return done_[first] != 0; });
                }
            }
            try {
                jobs_.work(job);
            } catch (...) {
                failures_[job] = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                done_[job] = 1;
            }
            changed_.notify_all();
        }
    }

    const OrderedJobs& jobs_;
    unsigned threads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<char> done_;
    std::vector<std::exception_ptr> failures_;  // each written by its job's worker only
    std::size_t next_ = 0;
    std::size_t delivered_ = 0;
    bool stopped_ = false;
};

}  // namespace

void RunOrderedJobs(const OrderedJobs& jobs) { JobRun(jobs).Run(); }

std::vector<std::ptrdiff_t> LatestEarlierWithSameKey(
    const std::vector<std::vector<std::string>>& keys) {
    std::vector<std::ptrdiff_t> after(keys.size(), -1);
    std::map<std::string, std::ptrdiff_t> latest;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (const std::string& key : keys[i]) {
            auto [at, added] = latest.emplace(key, static_cast<std::ptrdiff_t>(i));
            if (!added) {
                // Keys {a}, {b}, {a, b} give -1, -1, 1: the third job meets 0, then 1, and keeps
                // the larger.
                after[i] = std::max(after[i], at->second);
                at->second = static_cast<std::ptrdiff_t>(i);
            }
        }
    }
    return after;
}

}  // namespace kiran
