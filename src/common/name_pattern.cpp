/*
 * Looks for either separator or two dots anywhere, so "a..b" also matches.
 */
#include "common/name_pattern.h"

namespace kiran {

bool NamePatternLeavesFolder(std::string_view pattern) {
    return pattern.find_first_of("/\\") != std::string_view::npos ||
           pattern.find("..") != std::string_view::npos;
}

}  // namespace kiran
