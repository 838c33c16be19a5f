/*
 * Serialises drawing calls and findings into byte records on the caller's side, and decodes them
 * on a worker thread that makes the same calls on the target. A record is built in the stage,
 * moved to the current block and queued when the next record does not fit or on a drain; after the
 * replay its buffer returns as a spare. Stage and current block belong to the calling side and
 * need no lock, while the queue, spares, flags and stored exception are shared under the mutex.
 * Writers and Replay() must agree byte for byte, since nothing in a record describes its layout.
 */
#include "listing/background_canvas.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "listing/streamed_copy.h"

namespace kiran {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{256} * 1024;
constexpr std::size_t kMostWaiting = 4;  // blocks sent and not yet replayed
// Calls are put together here, in the drawing side's own cache, and moved to
// the block in larger pieces.
constexpr std::size_t kStageBytes = std::size_t{16} * 1024;

// Reads the recorded calls back in the order they were put.
class BlockReader {
  public:
    // The view must cover only the used part of a block: bytes beyond it may be left from earlier
    // use and would be decoded as calls. No read checks the end, so each record has to be whole.
    explicit BlockReader(std::string_view block) : block_(block) {}
    bool AtEnd() const { return at_ >= block_.size(); }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(block_[at_++]); }
    // Copied bytewise because records are packed: the number after a one-byte op starts at offset
    // 1, where a direct read would be misaligned.
    std::int32_t Int() {
        std::int32_t value = 0;
        std::memcpy(&value, block_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    Rgb Color() {
        const std::uint8_t r = Byte();
        const std::uint8_t g = Byte();
        return Rgb{r, g, Byte()};
    }
    // The view points into the block, whose buffer is reused after the replay, so a target that
    // keeps the text must copy it.
    std::string_view Text(std::size_t size) {
        const std::string_view text(block_.data() + at_, size);
        at_ += size;
        return text;
    }

  private:
    std::string_view block_;
    std::size_t at_ = 0;
};

}  // namespace

// worker_ is the last member declared, so the mutex, queue and flags exist before Work() starts
// using them.
BackgroundCanvas::BackgroundCanvas(ListingCanvas& target)
    : target_(target),
      block_(kBlockBytes, '\0'),
      stage_(kStageBytes, '\0'),
      worker_([this] { Work(); }) {}

BackgroundCanvas::~BackgroundCanvas() {
    try {
        // Rethrows a stored target exception, which must not leave a destructor.
        Drain();
    } catch (...) {
        // What the target threw while the listing was abandoned has no one to go to.
    }
    {
        // Set under the mutex so that the thread cannot test the flag, miss the change and then
        // sleep through the notification.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

// The caller must fill all `size` bytes before the next call here, which may move or reallocate
// the stage. With 262,000 bytes used, 100 staged and 50 asked for, the sum of 262,150 exceeds the
// block's 262,144, so the block goes out first.
char* BackgroundCanvas::Room(std::size_t size) {
    // A call never straddles two blocks: the thread replays a block on its own.
    if (used_ + staged_ + size > block_.size()) {
        if (used_ + staged_ > 0) SendBlock();
        // Reached with nothing recorded, so a record larger than a whole block gets a block grown
        // to fit it.
        if (size > block_.size()) block_.resize(size);
    }
    if (staged_ + size > stage_.size()) {
        MoveStaged(false);
        // Up to 15 bytes can remain after the move, so the stage grows to hold them as well as the
        // long record.
        if (staged_ + size > stage_.size()) stage_.resize(staged_ + size);
    }
    char* room = stage_.data() + staged_;
    staged_ += size;
    return room;
}

void BackgroundCanvas::MoveStaged(bool all) {
    // Whole 16-byte units, so that the next move starts aligned too.
    const std::size_t moved = all ? staged_ : staged_ & ~std::size_t{15};
    StreamCopy(block_.data() + used_, stage_.data(), moved);
    used_ += moved;
    std::memmove(stage_.data(), stage_.data() + moved, staged_ - moved);
    staged_ -= moved;
}

void BackgroundCanvas::PutOpAndInt(Op op, std::int32_t value) {
    char* room = Room(1 + sizeof value);
    room[0] = static_cast<char>(op);
    std::memcpy(room + 1, &value, sizeof value);
}

void BackgroundCanvas::Clear() { PutOp(Op::kClear); }

void BackgroundCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view sjisText,
                                Rgb color) {
    const auto size = static_cast<std::int32_t>(sjisText.size());
    // Op, three colour bytes and three integers make 16 bytes, so a text of 10 bytes takes 26. The
    // text is copied, so the caller's buffer may go once this returns.
    constexpr std::size_t kHead = 4 + 3 * sizeof(std::int32_t);
    char* room = Room(kHead + sjisText.size());
    room[0] = static_cast<char>(Op::kText);
    room[1] = static_cast<char>(color.r);
    room[2] = static_cast<char>(color.g);
    room[3] = static_cast<char>(color.b);
    std::memcpy(room + 4, &x, sizeof x);
    std::memcpy(room + 8, &y, sizeof y);
    std::memcpy(room + 12, &size, sizeof size);
    std::memcpy(room + kHead, sjisText.data(), sjisText.size());
}

void BackgroundCanvas::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                Rgb color, LineStyle style) {
    char* room = Room(5 + 4 * sizeof(std::int32_t));
    room[0] = static_cast<char>(Op::kLine);
    room[1] = static_cast<char>(color.r);
    room[2] = static_cast<char>(color.g);
    room[3] = static_cast<char>(color.b);
    room[4] = static_cast<char>(style);
    const std::int32_t ends[] = {x1, y1, x2, y2};
    std::memcpy(room + 5, ends, sizeof ends);
}

// The thread reads this pointer without the mutex at the start of each block, so set it before
// anything is recorded or right after Drain(). The same sink is returned each time: a later call
// redirects the earlier users too.
FindingSink& BackgroundCanvas::FindingsTo(FindingSink& target) {
    findingTarget_ = &target;
    return findings_;
}

void BackgroundCanvas::PutFinding(const FindingView& finding) {
    // The four lengths come before the four texts, so the reader can cut them apart without
    // separators. Texts of 3, 2, 4 and 20 bytes give a record of 22 + 29 = 51 bytes.
    constexpr std::size_t kHead = 2 + 5 * sizeof(std::int32_t);
    const std::int32_t sizes[] = {static_cast<std::int32_t>(finding.task.size()),
                                  static_cast<std::int32_t>(finding.code.size()),
                                  static_cast<std::int32_t>(finding.kind.size()),
                                  static_cast<std::int32_t>(finding.message.size())};
    char* room = Room(kHead + finding.task.size() + finding.code.size() + finding.kind.size() +
                      finding.message.size());
    room[0] = static_cast<char>(Op::kFinding);
    room[1] = static_cast<char>(finding.counted ? 1 : 0);
    std::memcpy(room + 2, &finding.position, sizeof finding.position);
    std::memcpy(room + 2 + sizeof finding.position, sizes, sizeof sizes);
    char* text = room + kHead;
    for (const std::string_view part :
         {finding.task, finding.code, finding.kind, finding.message}) {
        std::memcpy(text, part.data(), part.size());
        text += part.size();
    }
}

void BackgroundCanvas::Refresh() { PutOp(Op::kRefresh); }

void BackgroundCanvas::RowsFinal(std::int32_t y) { PutOpAndInt(Op::kRowsFinal, y); }

void BackgroundCanvas::SendBlock() {
    MoveStaged(true);
    // Must come before the block is queued, so that the thread sees the copied bytes.
    FenceStreamedStores();
    // The stage grown for one long run does not keep its size.
    if (stage_.size() > 4 * kStageBytes) {
        stage_.resize(kStageBytes);
        stage_.shrink_to_fit();
    }
    std::unique_lock lock(mutex_);
    // The block being replayed has already left the queue, so it comes on top of the four that may
    // wait here.
    if (sent_.size() >= kMostWaiting) {
        producerWaiting_ = true;
        changed_.wait(lock, [this] { return sent_.size() < kMostWaiting; });
        producerWaiting_ = false;
    }
    sent_.push_back(SentBlock{std::move(block_), used_});
    block_.clear();
    if (!spares_.empty()) {
        block_ = std::move(spares_.back());
        spares_.pop_back();
    }
    // Waking a thread is a system call: only one that sleeps is woken.
    const bool wake = workerWaiting_;
    lock.unlock();
    if (wake) changed_.notify_all();
    // A reused block has its size already: only a new one is filled.
    if (block_.size() < kBlockBytes) block_.resize(kBlockBytes);
    used_ = 0;
}

void BackgroundCanvas::Drain() {
    if (used_ + staged_ > 0) SendBlock();
    std::unique_lock lock(mutex_);
    producerWaiting_ = true;
    // Both conditions are needed: the last block leaves the queue before its replay begins.
    changed_.wait(lock, [this] { return sent_.empty() && !replaying_; });
    producerWaiting_ = false;
    // Taking the exception out also resets the failure, so blocks sent later are replayed again.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BackgroundCanvas::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workerWaiting_ = true;
        changed_.wait(lock, [this] { return !sent_.empty() || stopping_; });
        workerWaiting_ = false;
        // Stopping counts only once the queue is empty, so blocks already sent are still handled.
        if (sent_.empty()) return;
        SentBlock block = std::move(sent_.front());
        sent_.pop_front();
        // Set under the same lock as the removal, so Drain() cannot see an empty queue while this
        // block is still to be replayed.
        replaying_ = true;
        const bool failed = failure_ != nullptr;
        const bool wakeProducer = producerWaiting_;  // it may wait for room
        // The replay runs unlocked, so the drawing side can queue more blocks meanwhile.
        lock.unlock();
        if (wakeProducer) changed_.notify_all();
        std::exception_ptr failure;
        try {
            // After a failure the rest is dropped: the target is in no state to go on.
            if (!failed) Replay(std::string_view(block.bytes.data(), block.used));
        } catch (...) {
            failure = std::current_exception();
        }
        // A block that grew for one long run does not keep its size.
        if (block.bytes.size() > 4 * kBlockBytes) block.bytes = std::string();
        lock.lock();
        if (failure) failure_ = failure;
        spares_.push_back(std::move(block.bytes));
        replaying_ = false;
        if (producerWaiting_) changed_.notify_all();  // it may wait for the drain
    }
}

void BackgroundCanvas::Replay(std::string_view calls) {
    // Read once a block, not once a call: the drawing side keeps writing
    // near them.
    ListingCanvas& target = target_;
    FindingSink* const findingTarget = findingTarget_;
    BlockReader reader(calls);
    // Fields must be read in the order they were written, each into its own variable, because
    // function arguments have no fixed order of evaluation.
    while (!reader.AtEnd()) {
        switch (static_cast<Op>(reader.Byte())) {
            case Op::kClear:
                target.Clear();
                break;
            case Op::kText: {
                const Rgb color = reader.Color();
                const std::int32_t x = reader.Int();
                const std::int32_t y = reader.Int();
                const auto size = static_cast<std::size_t>(reader.Int());
                target.DrawText(x, y, reader.Text(size), color);
                break;
            }
            case Op::kLine: {
                const Rgb color = reader.Color();
                const auto style = static_cast<LineStyle>(reader.Byte());
                const std::int32_t x1 = reader.Int();
                const std::int32_t y1 = reader.Int();
                const std::int32_t x2 = reader.Int();
                const std::int32_t y2 = reader.Int();
                target.DrawLine(x1, y1, x2, y2, color, style);
                break;
            }
            case Op::kRefresh:
                target.Refresh();
                break;
            case Op::kRowsFinal:
                target.RowsFinal(reader.Int());
                break;
            case Op::kFinding: {
                const bool counted = reader.Byte() != 0;
                const std::int32_t position = reader.Int();
                const auto taskSize = static_cast<std::size_t>(reader.Int());
                const auto codeSize = static_cast<std::size_t>(reader.Int());
                const auto kindSize = static_cast<std::size_t>(reader.Int());
                const auto messageSize = static_cast<std::size_t>(reader.Int());
                const std::string_view task = reader.Text(taskSize);
                const std::string_view code = reader.Text(codeSize);
                const std::string_view kind = reader.Text(kindSize);
                const std::string_view message = reader.Text(messageSize);
                // findingTarget is set by then, because the recording sink can only be obtained
                // through FindingsTo().
                findingTarget->Add(FindingView{task, code, position, kind, message, counted});
                break;
            }
            case Op::kFindingsClear:
                findingTarget->Clear();
                break;
        }
    }
}

}  // namespace kiran
