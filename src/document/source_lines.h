// From the layout lines the findings carry back to the lines of the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

// The first layout line of every line of the working text, counted as the
// checks count them (the ignored lead character removed). Empty when the file
// cannot be read.
std::vector<std::int32_t> FirstLayoutLines(const std::string& path, std::string_view ignoreChar);

// The 1-based text line that holds `layoutLine`; 0 when there is none.
std::int32_t TextLineOf(const std::vector<std::int32_t>& firstLayoutLines, std::int32_t layoutLine);

}  // namespace kiran
