// Copies into a buffer that another thread reads next, past the caches.
#pragma once

#include <cstddef>

namespace kiran {

// Copies `size` bytes into a buffer a thread on another core will read. The
// buffer's lines were last read by that thread: ordinary stores would wait
// for each line to come back first, streaming stores write past the caches.
void StreamCopy(char* to, const char* from, std::size_t size);

// Streamed stores are seen by another thread only after this fence.
void FenceStreamedStores();

}  // namespace kiran
