/*
 * Formats integers as fixed-width decimal columns, the returning form by way of the appending one.
 */
#include "document/layout.h"

#include <charconv>
#include <iterator>

namespace kiran {

std::string RightAligned(std::int64_t value, std::size_t width) {
    std::string text;
    AppendRightAligned(text, value, width);
    return text;
}

void AppendRightAligned(std::string& out, std::int64_t value, std::size_t width) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    const auto length = static_cast<std::size_t>(end - digits);
    // Cutting from the left takes the sign too: -123 at width 3 gives 123.
    if (length >= width) {
        out.append(end - width, width);
        return;
    }
    out.append(width - length, ' ');
    out.append(digits, length);
}

}  // namespace kiran
