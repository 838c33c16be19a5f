// A finding as a raw record, for handing findings to another thread in a
// chunk of bytes: a flags byte (counted; task and code as in the record
// before), the task and code unless they are, the line, kind and message,
// each text as its size (four bytes) and its bytes. A check writes runs of
// findings of one task and code: those are recorded once a run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "listing/chunk_hand_off.h"
#include "listing/finding_store.h"

namespace kiran::listing {

class FindingRecorder {
  public:
    // Records the finding at the end of the chunk being recorded, in one copy.
    void Record(const FindingView& finding, ChunkHandOff& records);
    // The records not handed over were dropped: the next one stands on its own.
    void Forget() { known_ = false; }

  private:
    bool known_ = false;
    std::string task_;
    std::string code_;
};

class FindingReader {
  public:
    // The finding recorded at byte `at` of a chunk; `at` moves past it. Its
    // views point into the chunk and into the reader, until the next Read.
    FindingView Read(std::string_view chunk, std::size_t& at);

  private:
    std::string task_;
    std::string code_;
};

}  // namespace kiran::listing
