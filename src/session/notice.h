// A message box a model asks its window to show: the window only displays it.
#pragma once

#include <string>
#include <string_view>

namespace kiran {

struct Notice {
    std::string_view title;  // kTitleKiran or kTitleProgram
    std::string text;        // Windows-31J
};

}  // namespace kiran
