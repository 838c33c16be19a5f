#include "document/layout.h"

namespace kiran {

std::string RightAligned(std::int64_t value, std::size_t width) {
    std::string text = std::string(width, ' ') + std::to_string(value);
    return text.substr(text.size() - width);
}

}  // namespace kiran
