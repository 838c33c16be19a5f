// Numbered jobs run on several threads, their results handed on in number
// order: a run over many files checks them side by side and still reports
// them one after the other, as given.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kiran {

struct OrderedJobs {
    std::size_t count = 0;
    // Threads that run jobs (at least one); the calling thread only delivers.
    unsigned threads = 1;
    // Runs job i. Called on a worker thread; jobs run in any order and at once.
    std::function<void(std::size_t)> work;
    // Hands job i on. Called on the calling thread for i = 0, 1, ... once job i
    // is done; false stops the run (no job starts after it).
    std::function<bool(std::size_t)> deliver;
    // after[i] < i: a job that must be done before job i starts (-1 or
    // missing: none). Jobs that share a file or a working text wait so for each
    // other, in number order.
    std::vector<std::ptrdiff_t> after;
};

// Runs the jobs; returns when every job started is done. At most twice
// `threads` jobs are started past the last one delivered, so the results
// waiting to be handed on stay bounded. An exception from `work` is rethrown
// here when its job's turn to be delivered comes (the run stops there).
void RunOrderedJobs(const OrderedJobs& jobs);

// For each job, the latest earlier job sharing one of its keys, else -1.
std::vector<std::ptrdiff_t> LatestEarlierWithSameKey(
    const std::vector<std::vector<std::string>>& keys);

}  // namespace kiran
