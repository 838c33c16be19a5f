// Bytes recorded on one thread and handed, a chunk at a time, to work done on
// a thread of its own: the recording side only appends, so putting records in
// their final form (escaping, decoding, spooling) runs beside it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kiran::listing {

class ChunkHandOff {
  public:
    // Called with each chunk, one at a time and in order.
    using Work = std::function<void(std::string_view chunk)>;

    ChunkHandOff(std::size_t chunkBytes, Work work);
    // Waits for the chunk at work and ends the thread; what was not handed over is dropped.
    ~ChunkHandOff();
    ChunkHandOff(const ChunkHandOff&) = delete;
    ChunkHandOff& operator=(const ChunkHandOff&) = delete;

    // Room for a record of `size` bytes at the end of the chunk being
    // recorded, to be filled at once; then call HandOverWhenFull.
    char* Room(std::size_t size) {
        // Records are put together in a stage of the recording side's own and
        // moved to the chunk in larger pieces.
        if (staged_ + size > stage_.size()) MakeRoom(size);
        char* room = stage_.data() + staged_;
        staged_ += size;
        return room;
    }
    void HandOverWhenFull() {
        if (used_ + staged_ >= chunkBytes_) HandOver();
    }
    // Works the rest here and waits for all of it: what the work writes may
    // then be read. Rethrows what the work threw.
    void Finish();
    // Waits for the chunk at work and drops the records not yet handed over.
    void Discard();

  private:
    void HandOver();
    void MakeRoom(std::size_t size);
    // Moves the staged records to the chunk: all of them, or whole 16-byte units.
    void MoveStaged(bool all);
    // Until the thread has no chunk; rethrows what the work threw.
    void Wait();
    void RethrowFailure();
    void Run();

    std::size_t chunkBytes_;
    Work work_;
    std::string chunk_;  // the chunk being recorded: its first used_ bytes
    std::size_t used_ = 0;
    std::string stage_;  // records not yet moved to the chunk: its first staged_ bytes
    std::size_t staged_ = 0;
    struct Handed {
        std::string bytes;  // keeps its size for reuse: only the first `used` count
        std::size_t used = 0;
    };
    // Chunks handed over and not yet worked, oldest first; the front one is
    // the thread's while `busy_`. A few may wait, so a burst of records does
    // not wait for the thread.
    std::deque<Handed> handed_;
    std::vector<std::string> spares_;  // worked chunks, kept for their buffers
    std::mutex mutex_;
    std::condition_variable changed_;
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // started at the first hand-over
};

}  // namespace kiran::listing
