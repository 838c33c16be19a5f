// A listing row as cells, one per half-width character (a full-width
// character takes two), and how text is laid into it: the layout the text
// canvas and the HTML report's cell canvas share, so both show a row alike.
//
// A row holds two strings of the same length: the Windows-31J bytes of its
// cells, as one run for a decoder, and their attributes (a colour index in
// the low seven bits, kSecondHalf for the second cell of a wide character).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing_canvas.h"

namespace kiran {

struct CellRow {
    static constexpr std::uint8_t kSecondHalf = 0x80;
    static constexpr std::uint8_t kColorBits = 0x7F;

    std::string bytes;
    std::string attributes;

    void clear() {
        bytes.clear();
        attributes.clear();
    }
    void shrink_to_fit() {
        bytes.shrink_to_fit();
        attributes.shrink_to_fit();
    }
    void swap(CellRow& other) noexcept {
        bytes.swap(other.bytes);
        attributes.swap(other.attributes);
    }
    bool SecondHalf(std::size_t cell) const {
        return (static_cast<std::uint8_t>(attributes[cell]) & kSecondHalf) != 0;
    }
    // Cells up to the last that is not a blank (a wide character's half is never one).
    std::size_t VisibleCells() const;
    // Lays `sjisText` into the cells from `column` on, in `attribute`'s colour:
    // a later text overwrites an earlier one, and overwriting half of a wide
    // character blanks its other half.
    void Draw(std::size_t column, std::string_view sjisText, std::uint8_t attribute);
};

// The colours of a listing, indexed in the order first drawn; index 0 is black.
class CellPalette {
  public:
    // The colour's index; `added` tells whether it was new. Past 127 colours the last index is
    // shared.
    std::uint8_t IndexOf(Rgb color, bool& added) {
        // Colours alternate run by run; a small cache keyed by the colour finds them at once.
        const std::uint32_t key = Key(color);
        Slot& slot = cache_[(key * 2654435761u) >> 28];
        added = false;
        if (slot.used && slot.key == key) return slot.index;
        slot = Slot{key, Find(color, added), true};
        return slot.index;
    }
    const std::vector<Rgb>& Colors() const { return colors_; }

  private:
    static std::uint32_t Key(Rgb color) {
        return std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
    }
    std::uint8_t Find(Rgb color, bool& added);

    std::vector<Rgb> colors_{colors::kBlack};
    std::vector<std::uint32_t> keys_{0};  // the colours as numbers, for a quick search
    struct Slot {
        std::uint32_t key = 0;
        std::uint8_t index = 0;
        bool used = false;
    };
    std::array<Slot, 16> cache_{};
};

// The rows of a listing from the first not yet handed on. A row handed on
// is gone; what is drawn for it later is dropped.
class CellRows {
  public:
    // The row numbered `row`, blank when new; nullptr for a row already handed on.
    CellRow* At(std::int32_t row) {
        if (handedOn_ && row < first_) return nullptr;
        // A line is several runs on one row: the row of the previous run is kept at hand.
        if (last_ != nullptr && row == lastNumber_) return last_;
        last_ = &Find(row);
        lastNumber_ = row;
        return last_;
    }
    // Hands each kept row above `row` to `handOn`, the first first, and drops it.
    template <typename HandOn>
    void HandOnAbove(std::int32_t row, HandOn handOn) {
        while (!rows_.empty() && first_ < row) {
            handOn(rows_.front());
            if (last_ == &rows_.front()) last_ = nullptr;
            // A row handed on lends its buffers to the next one: no allocation per row.
            spare_ = std::move(rows_.front());
            spare_.clear();
            rows_.pop_front();
            ++first_;
            handedOn_ = true;
        }
    }
    // Rows already handed on stay handed on; the listing starts afresh after them.
    void Clear();

    const std::deque<CellRow>& Kept() const { return rows_; }
    CellRow& Kept(std::int32_t row) { return rows_[static_cast<std::size_t>(row - first_)]; }
    std::int32_t First() const { return first_; }
    std::int32_t End() const { return first_ + static_cast<std::int32_t>(rows_.size()); }

  private:
    CellRow& Find(std::int32_t row);

    std::deque<CellRow> rows_;
    CellRow* last_ = nullptr;  // the row At returned last (deque elements stay put)
    std::int32_t lastNumber_ = 0;
    std::int32_t first_ = 0;  // row number of rows_.front()
    bool handedOn_ = false;   // some rows were handed on already
    CellRow spare_;
};

}  // namespace kiran
