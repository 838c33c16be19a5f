// Hands every drawing call (and, when asked, every finding) to another canvas
// on a thread of its own, in the order made, so a streaming target's
// rendering, decoding and writing run beside the checks instead of after each row.
//
// Calls are recorded into blocks of a fixed size; at most a few blocks wait
// for the thread, so a fast producer waits instead of growing memory. The
// target is touched only by that thread until Drain() returns.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "listing/finding_store.h"
#include "listing/listing_canvas.h"

namespace kiran {

// Aligned to a cache line so that neither thread's writes to it or to
// neighbouring objects (a row writer the thread fills) stall the other.
class alignas(64) BackgroundCanvas : public ListingCanvas {
  public:
    explicit BackgroundCanvas(ListingCanvas& target);
    // Hands on what is left and ends the thread.
    ~BackgroundCanvas() override;
    BackgroundCanvas(const BackgroundCanvas&) = delete;
    BackgroundCanvas& operator=(const BackgroundCanvas&) = delete;

    void Clear() override;
    void DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText, Rgb color) override;
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Rgb color,
                  LineStyle style) override;
    void Refresh() override;
    void RowsFinal(std::int32_t y) override;

    // A finding sink whose findings (and clears) go to `target` on the same
    // thread and in the same order as the drawing calls, for a target that
    // takes rows and findings together (the JSON spool).
    FindingSink& FindingsTo(FindingSink& target);

    // Returns once the targets have been given every call made so far; they
    // may then be used directly until the next call here. Rethrows what a
    // target threw.
    void Drain();

  private:
    enum class Op : std::uint8_t {
        kClear,
        kText,
        kLine,
        kRefresh,
        kRowsFinal,
        kFinding,
        kFindingsClear
    };

    class RecordedFindings : public FindingSink {
      public:
        explicit RecordedFindings(BackgroundCanvas& canvas) : canvas_(canvas) {}
        void Add(const FindingView& finding) override { canvas_.PutFinding(finding); }
        void Clear() override { canvas_.PutOp(Op::kFindingsClear); }

      private:
        BackgroundCanvas& canvas_;
    };

    void PutFinding(const FindingView& finding);

    // Room for `size` more bytes at the end of the block; sends a full block first.
    char* Room(std::size_t size);
    // Moves the staged calls to the block: their whole 16-byte units, or all.
    void MoveStaged(bool all);
    void PutOp(Op op) { *Room(1) = static_cast<char>(op); }
    void PutOpAndInt(Op op, std::int32_t value);
    void SendBlock();
    void Work();
    void Replay(std::string_view calls);

    ListingCanvas& target_;
    FindingSink* findingTarget_ = nullptr;
    RecordedFindings findings_{*this};
    // Written for every call by the drawing side: on a cache line of its own,
    // away from what the thread reads.
    alignas(64) std::string block_;  // calls recorded and not yet sent: its first used_ bytes
    std::size_t used_ = 0;           // (the block is sized ahead, so a call is one copy)
    std::string stage_;              // calls after those: its first staged_ bytes
    std::size_t staged_ = 0;
    alignas(64) std::mutex mutex_;
    std::condition_variable changed_;
    struct SentBlock {
        std::string bytes;  // keeps its size for reuse: only the first `used` count
        std::size_t used = 0;
    };
    std::deque<SentBlock> sent_;       // blocks waiting for the thread, oldest first
    std::vector<std::string> spares_;  // replayed blocks, kept for their buffers
    bool replaying_ = false;
    bool workerWaiting_ = false;    // the thread sleeps until a block comes
    bool producerWaiting_ = false;  // the drawing side sleeps for room or a drain
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace kiran
