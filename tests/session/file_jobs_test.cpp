/*
 * Checks the threads each file gets: cores divided by files, rounded down (15 / 4 gives 3), and 1
 * at the least, even for 16 files or 0 cores.
 */
#include "session/file_jobs.h"

#include <gtest/gtest.h>

namespace kiran {
namespace {

TEST(ThreadsPerFile, SharesTheCoresAmongTheFilesCheckedAtOnce) {
    struct Case {
        unsigned files;
        unsigned cores;
        unsigned threads;
    };
    // No files counts as one file, so 0 files on 8 cores get 8.
    for (const Case& c : {Case{1, 15, 15}, Case{4, 15, 3}, Case{15, 15, 1}, Case{16, 15, 1},
                          Case{0, 8, 8}, Case{2, 0, 1}}) {
        EXPECT_EQ(ThreadsPerFile(c.files, c.cores), c.threads)
            << c.files << " files on " << c.cores << " cores";
    }
}

}  // namespace
}  // namespace kiran
