#include "listing/chunk_hand_off.h"

#include <system_error>
#include <utility>

namespace kiran::listing {
namespace {

// Room for the record that crosses the chunk's bound, so a chunk is allocated once.
constexpr std::size_t kRecordSlack = std::size_t{64} << 10;

}  // namespace

ChunkHandOff::ChunkHandOff(std::size_t chunkBytes, Work work)
    : chunkBytes_(chunkBytes), work_(std::move(work)) {
    chunk_.reserve(chunkBytes_ + kRecordSlack);
}

ChunkHandOff::~ChunkHandOff() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The chunk at work is finished first: it uses what the work writes to.
    thread_.join();
}

void ChunkHandOff::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) return;
        lock.unlock();
        try {
            work_(working_);
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void ChunkHandOff::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ChunkHandOff::HandOver() {
    Wait();
    working_.swap(chunk_);
    chunk_.clear();
    chunk_.reserve(chunkBytes_ + kRecordSlack);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: worked here and now.
            work_(working_);
            return;
        }
    }
    {
        const std::lock_guard lock(mutex_);
        busy_ = true;
    }
    changed_.notify_all();
}

void ChunkHandOff::Finish() {
    Wait();
    work_(chunk_);
    chunk_.clear();
}

void ChunkHandOff::Discard() {
    Wait();
    chunk_.clear();
}

}  // namespace kiran::listing
