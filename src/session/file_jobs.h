// The order among files checked side by side.
#pragma once

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace kiran {

// For each file of a run, the latest earlier file it must wait for (-1: none;
// see OrderedJobs::after): the same document, or one whose working text has
// the same name (same name before the extension), and every document an
// outside program converts (they share its profile and its converter).
std::vector<std::ptrdiff_t> FilesCheckedInTurn(const std::vector<std::string>& paths);

// Files a run checks side by side: `wanted` (0: one per core), at most the
// number of files.
unsigned FileJobCount(int wanted, std::size_t files);

// Threads each file may use while `filesAtOnce` files are checked side by
// side: the cores shared among them, at least one.
unsigned ThreadsPerFile(unsigned filesAtOnce, unsigned cores = std::thread::hardware_concurrency());

}  // namespace kiran
