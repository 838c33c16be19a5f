// The optional character the author puts in column 1 that is not part of the document.
#pragma once

#include <string>
#include <string_view>

namespace kiran {

// When `ignoreChar` is not empty and the line's first character equals it,
// removes that character from `line` and returns it; otherwise returns an
// empty string. An empty line is never shortened.
std::string StripIgnoredLead(std::string& line, std::string_view ignoreChar);

}  // namespace kiran
