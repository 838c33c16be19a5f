// What the numeral check's readers hand to its listing, a batch of lines at a time.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

// What the unlisted scan and the name check found on a run of lines, as the
// listing will need it: the texts in one buffer, the rows pointing into it.
struct FoundBatch {
    struct Row {
        bool unlisted;  // else a name row
        bool same;      // a name row whose text is the listed name
        std::size_t entry;
        std::int32_t line;  // layout line
        std::size_t at;     // in text: the row's pieces, one after the other
        std::array<std::size_t, 5> sizes;
    };
    std::string text;
    std::vector<Row> rows;
    bool last = false;  // the text ends here
    std::exception_ptr failure;

    void Clear() {
        text.clear();
        rows.clear();
        last = false;
        failure = nullptr;
    }
    void Add(Row row, std::initializer_list<std::string_view> pieces) {
        row.at = text.size();
        std::size_t i = 0;
        for (const std::string_view piece : pieces) {
            text += piece;
            row.sizes[i++] = piece.size();
        }
        rows.push_back(row);
    }
    // Pieces [first, first + count) of the row, as one text.
    std::string_view Pieces(const Row& row, std::size_t first, std::size_t count = 1) const {
        std::size_t at = row.at;
        for (std::size_t i = 0; i < first; ++i) at += row.sizes[i];
        std::size_t size = 0;
        for (std::size_t i = first; i < first + count; ++i) size += row.sizes[i];
        return std::string_view(text).substr(at, size);
    }
};

// Batches handed from the thread that reads and checks the text to the one
// that lists: a few at most wait, so memory stays flat, and batches come back
// for reuse.
class FoundQueue {
  public:
    // False once the listing side has stopped: the reading side stops too.
    bool Put(FoundBatch& batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return full_.size() < kMostWaiting || stopped_; });
        if (stopped_) return false;
        full_.push_back(std::move(batch));
        batch = TakeSpare();
        changed_.notify_all();
        return true;
    }
    // The next batch; `batch` goes back for reuse.
    void Take(FoundBatch& batch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !full_.empty(); });
        spares_.push_back(std::move(batch));
        batch = std::move(full_.front());
        full_.pop_front();
        changed_.notify_all();
    }
    void Stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

  private:
    static constexpr std::size_t kMostWaiting = 4;
    FoundBatch TakeSpare() {
        if (spares_.empty()) return {};
        FoundBatch spare = std::move(spares_.back());
        spares_.pop_back();
        spare.Clear();
        return spare;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<FoundBatch> full_;
    std::vector<FoundBatch> spares_;
    bool stopped_ = false;
};

}  // namespace kiran
