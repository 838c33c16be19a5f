// A finding as a raw record, for handing findings to another thread in a
// chunk of bytes: its task, code, line, counted flag, kind and message, each
// text as its size (four bytes) and its bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "listing/chunk_hand_off.h"
#include "listing/finding_store.h"

namespace kiran::listing {

// Records the finding at the end of the chunk being recorded, in one copy.
void RecordFinding(const FindingView& finding, ChunkHandOff& records);

// The finding recorded at byte `at` of a chunk; `at` moves past it. Its views
// point into the chunk.
FindingView ReadFinding(std::string_view chunk, std::size_t& at);

}  // namespace kiran::listing
