#include "listing/chunk_hand_off.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace kiran::listing {
namespace {

// Room for the record that crosses the chunk's bound, so a chunk is allocated once.
constexpr std::size_t kRecordSlack = std::size_t{64} << 10;

}  // namespace

ChunkHandOff::ChunkHandOff(std::size_t chunkBytes, Work work)
    : chunkBytes_(chunkBytes), work_(std::move(work)), chunk_(chunkBytes_ + kRecordSlack, '\0') {}

void ChunkHandOff::Grow(std::size_t size) {
    // A record larger than the slack: the chunk grows to hold it.
    chunk_.resize(std::max(2 * chunk_.size(), used_ + size));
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
            work_(std::string_view(working_.data(), workingUsed_));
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
    workingUsed_ = std::exchange(used_, 0);
    if (chunk_.size() < chunkBytes_ + kRecordSlack) chunk_.resize(chunkBytes_ + kRecordSlack);
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: worked here and now.
            work_(std::string_view(working_.data(), workingUsed_));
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
    work_(std::string_view(chunk_.data(), used_));
    used_ = 0;
}

void ChunkHandOff::Discard() {
    Wait();
    used_ = 0;
}

}  // namespace kiran::listing
