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
    // The chunk at work uses what the work writes to; a failure no longer matters.
    if (done_.valid()) done_.wait();
}

void ChunkHandOff::Wait() {
    if (done_.valid()) done_.get();
}

void ChunkHandOff::HandOver() {
    Wait();
    working_.swap(chunk_);
    chunk_.clear();
    chunk_.reserve(chunkBytes_ + kRecordSlack);
    try {
        done_ = std::async(std::launch::async, [this] { work_(working_); });
    } catch (const std::system_error&) {
        // No thread to be had: worked here and now.
        work_(working_);
    }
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
