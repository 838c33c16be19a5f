// Layout-line counting: every reported position is a layout line of the
// filing layout, 72 bytes a line and 29 lines a page.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiran {

inline constexpr std::int32_t kLineBytes = 72;
inline constexpr std::int32_t kPageLines = 29;

// Where one line stands in the layout: its first and last layout line and
// the bytes its first layout line had filled before it.
struct LineSpan {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t carry = 0;
    // The layout line a byte of the line stands on.
    std::int32_t At(std::size_t byteInLine) const {
        const std::int64_t line =
            first + (static_cast<std::int64_t>(byteInLine) + carry) / kLineBytes;
        return static_cast<std::int32_t>(std::min<std::int64_t>(line, last));
    }
};

class LayoutCounter {
  public:
    // Counts one line of `lineBytes` bytes (AdvanceLayout) and returns the
    // line's first layout line. Afterwards LayoutLine() is its last one.
    std::int32_t Advance(std::size_t lineBytes) {
        const std::int32_t first = layoutLine_ + 1;
        const std::int64_t sum = static_cast<std::int64_t>(lineBytes) + layoutCarry_;
        layoutLine_ = static_cast<std::int32_t>(layoutLine_ + 1 + sum / kLineBytes);
        layoutCarry_ = static_cast<std::int32_t>(sum % 2);
        return first;
    }
    // Counts one line as Advance does and tells where it stands.
    LineSpan AdvanceSpan(std::size_t lineBytes) {
        const std::int32_t carry = layoutCarry_;
        const std::int32_t first = Advance(lineBytes);
        return LineSpan{first, layoutLine_, carry};
    }
    std::int32_t LayoutLine() const { return layoutLine_; }
    std::int32_t LayoutCarry() const { return layoutCarry_; }

  private:
    std::int32_t layoutLine_ = 0;
    std::int32_t layoutCarry_ = 0;
};

// Page and line within the page of a 1-based layout line.
struct PagePosition {
    std::int32_t page;
    std::int32_t line;
};

constexpr PagePosition PositionOf(std::int32_t layoutLine) {
    return {(layoutLine - 1) / kPageLines + 1, (layoutLine - 1) % kPageLines + 1};
}

// Decimal text right-aligned in `width` characters; a wider number keeps its last `width` digits.
std::string RightAligned(std::int64_t value, std::size_t width);
// The same, appended to `out` (a listing row's position is made without temporaries).
void AppendRightAligned(std::string& out, std::int64_t value, std::size_t width);

}  // namespace kiran
