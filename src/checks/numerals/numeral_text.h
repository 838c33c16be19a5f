// A line of text split into characters once, for the position arithmetic of
// the reference-numeral check. Positions here are 1-based character positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

class CharTable {
  public:
    void Assign(std::string_view text);

    std::string_view Text() const { return text_; }
    // Number of characters.
    int Length() const { return length_; }
    // The character at 1-based position `pos`; empty outside 1..Length().
    std::string_view At(int pos) const;
    std::uint16_t CodeAt(int pos) const {
        return pos >= 1 && pos <= Length() ? codes_[pos - 1] : 0;
    }
    // The first position from `pos` on whose character is a full-width digit
    // (with `halfWidthToo`, or a half-width one); Length() + 1 when none is.
    int NextDigit(int pos, bool halfWidthToo = false) const;
    // 0-based byte offset of the character at `pos` (text size past the end).
    std::size_t ByteOffset(int pos) const;
    // `count` characters from `pos`, clipped to the text.
    std::string_view Mid(int pos, int count) const;
    // The `count` characters before `pos`, filled in front with half-width
    // blanks where the text (taken to begin at position `first`) begins later.
    std::string Before(int pos, int count, int first = 1) const;

  private:
    std::string_view text_;
    int length_ = 0;
    // Sized for the longest line so far: a line is split without allocating.
    std::vector<std::uint32_t> offsets_;
    std::vector<std::uint16_t> codes_;
};

// The layout line a character of the line in hand stands on: the line's
// first layout line plus the layout lines its bytes before that character fill.
struct CharLayoutLines {
    const CharTable* text = nullptr;
    std::int32_t first = 0;  // layout line of the line's first byte
    std::int32_t last = 0;   // the line's last layout line
    std::int32_t carry = 0;  // bytes of its first layout line filled before it
    std::size_t from = 0;    // bytes of the line before the table's text
    std::int32_t operator()(int pos) const;
};

}  // namespace kiran
