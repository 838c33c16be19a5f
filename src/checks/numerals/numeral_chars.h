// Character tests of the reference-numeral check. Each test takes one
// character (1 or 2 bytes of Windows-31J); the *Code forms take its code as
// sjis::CharCode gives it, for the per-character loops.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "common/sjis_text.h"

namespace kiran {

// A character of a numeral in the list: digits, Latin and Greek letters,
// primes, hyphens, the wave dash.
bool IsNumAlphaCode(std::uint16_t code);
// A character that continues a numeral in the text: digits, full-width
// letters except ｋ..ｐ (units such as ｍｍ end the numeral), primes, ￣.
bool IsNumAlphabetCode(std::uint16_t code);
// A character that ends a name in the list: ; ； 、 ， ,
bool IsNumeralEndChrCode(std::uint16_t code);
constexpr bool IsWideDigitCode(std::uint16_t code) { return code >= 0x824F && code <= 0x8258; }
constexpr bool IsAnyDigitCode(std::uint16_t code) {
    return IsWideDigitCode(code) || (code >= '0' && code <= '9');
}

bool IsWideDigit(std::string_view character);
// A half-width or full-width decimal digit; false for the empty string.
bool IsAnyDigit(std::string_view character);

// The full-width form of single characters, looked up by code: a single-byte
// character maps to its double-byte counterpart (when it has one), a
// double-byte character to itself. Built once per task.
class FullWidthForm {
  public:
    FullWidthForm();
    std::uint16_t operator()(std::uint16_t code) const {
        return code < narrowToWide_.size() ? narrowToWide_[code] : code;
    }

  private:
    std::array<std::uint16_t, 256> narrowToWide_{};
};

// A set of character codes (the characters of a Windows-31J text).
class CodeSet {
  public:
    CodeSet() = default;
    explicit CodeSet(std::string_view sjisCharacters);
    bool Contains(std::uint16_t code) const { return code != 0 && bits_.test(code); }

  private:
    std::bitset<65536> bits_;
};

}  // namespace kiran
