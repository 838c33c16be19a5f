// JSON string literals for the report writers.
#pragma once

#include <string>
#include <string_view>

namespace kiran::cli {

// A quoted JSON string; bytes that are not UTF-8 (a file name in another
// encoding) become U+FFFD, so the document stays valid JSON.
std::string JsonString(std::string_view utf8);

// The text with every byte that is not well-formed UTF-8 replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace kiran::cli
