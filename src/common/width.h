// Full-width and half-width forms of Windows-31J text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kiran::sjis {

// Half-width characters (ASCII letters, digits and symbols, the blank,
// half-width katakana) become their double-byte counterparts; a katakana
// followed by a voiced mark becomes the one voiced double-byte katakana.
std::string ToFullWidth(std::string_view text);

// Double-byte characters that have a single-byte form become it; voiced
// katakana become two single-byte characters. Everything else stays.
std::string ToHalfWidth(std::string_view text);

// The numeric value of a text read the way the classic BASIC Val does:
// blanks and tabs are skipped, an optional sign, then decimal digits up to the
// first other character; no digits give 0. The result saturates at the
// 32-bit range.
std::int32_t LeadingNumber(std::string_view text);

// The numeric value of a number written in a tag: narrowed first.
std::int32_t TagNumber(std::string_view text);

// Decimal text of a number, no leading blank for positive numbers.
std::string NumText(std::int64_t value);

// Decimal text in full-width digits (and a full-width minus), as written in messages and forms.
std::string WideNumText(std::int64_t value);

inline bool IsWideDigitCode(std::uint16_t code) { return code >= 0x824F && code <= 0x8258; }

}  // namespace kiran::sjis
