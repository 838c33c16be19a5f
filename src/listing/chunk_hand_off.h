// Bytes recorded on one thread and handed, a chunk at a time, to work done on
// a thread of its own: the recording side only appends, so putting records in
// their final form (escaping, decoding, spooling) runs beside it.
#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <string_view>

namespace kiran::listing {

class ChunkHandOff {
  public:
    // Called with each chunk, one at a time and in order.
    using Work = std::function<void(std::string_view chunk)>;

    ChunkHandOff(std::size_t chunkBytes, Work work);
    // Waits for the chunk at work; what was not handed over is dropped.
    ~ChunkHandOff();
    ChunkHandOff(const ChunkHandOff&) = delete;
    ChunkHandOff& operator=(const ChunkHandOff&) = delete;

    // The chunk being recorded: append whole records to it, then call HandOverWhenFull.
    std::string& Chunk() { return chunk_; }
    void HandOverWhenFull() {
        if (chunk_.size() >= chunkBytes_) HandOver();
    }
    // Works the rest here and waits for all of it: what the work writes may then be read.
    void Finish();
    // Waits for the chunk at work and drops the records not yet handed over.
    void Discard();

  private:
    void HandOver();
    void Wait();

    std::size_t chunkBytes_;
    Work work_;
    std::string chunk_;
    std::string working_;  // the chunk at work
    std::future<void> done_;
};

}  // namespace kiran::listing
