// Text for the report writers: well-formed UTF-8 whatever the bytes; the
// quoted JSON string is JsonString (json_report.h).
#pragma once

#include <string>
#include <string_view>

#include "listing/json_report.h"

namespace kiran::cli {

// Bytes of the well-formed UTF-8 sequence at byte `at` (1 for ASCII), 0 when
// the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// The text with every byte that is not well-formed UTF-8 replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace kiran::cli
