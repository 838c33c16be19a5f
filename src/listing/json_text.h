// Text for the report writers: well-formed UTF-8 whatever the bytes; the
// quoted JSON string is JsonString (json_report.h).
#pragma once

#include <string>
#include <string_view>

#include "common/unicode.h"
#include "listing/json_report.h"

namespace kiran::listing {

// Bytes of the well-formed UTF-8 sequence at byte `at` (1 for ASCII), 0 when
// the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// The text with every byte that is not well-formed UTF-8 replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// The end of the run from byte `at` on that stands in a JSON string as it is
// (no escape, well-formed UTF-8 of the common kinds); the byte there needs a
// closer look.
std::size_t JsonPlainRunEnd(std::string_view utf8, std::size_t at);

// Appends the characters of a JSON string without its quotes; bytes that are
// not UTF-8 (a file name in another encoding) become U+FFFD, so the document
// stays valid JSON. Text that needs no escape is appended run by run.
void AppendJsonStringBody(std::string_view utf8, std::string& out);

// Appends Windows-31J text as a quoted JSON string, decoded straight into
// `out`; only text that needs an escape goes through `scratch`.
void AppendJsonQuotedSjis(std::string_view sjis, SjisDecoder& decoder, std::string& scratch,
                          std::string& out);

}  // namespace kiran::listing
