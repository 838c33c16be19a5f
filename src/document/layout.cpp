#include "document/layout.h"

#include <charconv>
#include <iterator>

namespace kiran {

std::string RightAligned(std::int64_t value, std::size_t width) {
    // Every listing row carries a few of these: one allocation at most.
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    const auto length = static_cast<std::size_t>(end - digits);
    if (length >= width) return std::string(end - width, end);
    std::string text(width - length, ' ');
    text.append(digits, length);
    return text;
}

}  // namespace kiran
