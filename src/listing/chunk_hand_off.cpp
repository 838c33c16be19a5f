#include "listing/chunk_hand_off.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

#include "listing/streamed_copy.h"

namespace kiran::listing {
namespace {

// Room for the record that crosses the chunk's bound, so a chunk is allocated once.
constexpr std::size_t kRecordSlack = std::size_t{64} << 10;
constexpr std::size_t kStageBytes = std::size_t{16} << 10;
constexpr std::size_t kMostHanded = 8;  // chunks handed over and not yet worked

}  // namespace

ChunkHandOff::ChunkHandOff(std::size_t chunkBytes, Work work)
    : chunkBytes_(chunkBytes),
      work_(std::move(work)),
      chunk_(chunkBytes_ + kRecordSlack, '\0'),
      stage_(kStageBytes, '\0') {}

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

void ChunkHandOff::MakeRoom(std::size_t size) {
    MoveStaged(false);
    // A record larger than the stage: the stage grows to hold it.
    if (staged_ + size > stage_.size()) stage_.resize(staged_ + size);
}

void ChunkHandOff::MoveStaged(bool all) {
    // Whole 16-byte units, so that the next move starts aligned too.
    const std::size_t moved = all ? staged_ : staged_ & ~std::size_t{15};
    if (used_ + moved > chunk_.size()) chunk_.resize(std::max(2 * chunk_.size(), used_ + moved));
    StreamCopy(chunk_.data() + used_, stage_.data(), moved);
    used_ += moved;
    std::memmove(stage_.data(), stage_.data() + moved, staged_ - moved);
    staged_ -= moved;
}

void ChunkHandOff::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !handed_.empty() || stopping_; });
        if (handed_.empty()) return;
        busy_ = true;
        Handed& chunk = handed_.front();
        lock.unlock();
        try {
            work_(std::string_view(chunk.bytes.data(), chunk.used));
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        spares_.push_back(std::move(handed_.front().bytes));
        handed_.pop_front();
        busy_ = false;
        changed_.notify_all();
    }
}

void ChunkHandOff::RethrowFailure() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ChunkHandOff::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return handed_.empty(); });
    RethrowFailure();
}

void ChunkHandOff::HandOver() {
    MoveStaged(true);
    FenceStreamedStores();
    // The stage grown for one long record does not keep its size.
    if (stage_.size() > 4 * kStageBytes) {
        stage_.resize(kStageBytes);
        stage_.shrink_to_fit();
    }
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: worked here and now.
            work_(std::string_view(chunk_.data(), used_));
            used_ = 0;
            return;
        }
    }
    std::string next;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return handed_.size() < kMostHanded; });
        RethrowFailure();
        handed_.push_back(Handed{std::move(chunk_), used_});
        if (!spares_.empty()) {
            next = std::move(spares_.back());
            spares_.pop_back();
        }
    }
    changed_.notify_all();
    chunk_ = std::move(next);
    used_ = 0;
    if (chunk_.size() < chunkBytes_ + kRecordSlack) chunk_.resize(chunkBytes_ + kRecordSlack);
}

void ChunkHandOff::Finish() {
    Wait();
    MoveStaged(true);
    FenceStreamedStores();
    work_(std::string_view(chunk_.data(), used_));
    used_ = 0;
}

void ChunkHandOff::Discard() {
    Wait();
    used_ = 0;
    staged_ = 0;
}

}  // namespace kiran::listing
