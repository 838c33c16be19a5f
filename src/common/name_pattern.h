// File-name patterns of the settings name files beside the specification;
// a pattern may not lead anywhere else.
#pragma once

#include <string_view>

namespace kiran {

// True when the pattern holds a folder separator ("/" or "\") or "..", with
// which a generated name would point outside the specification's folder.
bool NamePatternLeavesFolder(std::string_view pattern);

}  // namespace kiran
