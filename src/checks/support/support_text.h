// Document text as the support check compares it: one Windows-31J character
// code per element, blanks dropped and ASCII widened, so 「0.5 μm」 and
// 「０．５μｍ」 read the same.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

// Windows-31J codes (lead byte << 8 | trail byte; a single byte keeps its
// value), not UTF-16: the check never decodes the document.
using SjisCodes = std::u16string;

// The codes of `sjis` with blanks dropped and ASCII widened. With `byteOffsets`,
// also where each code's character starts in `sjis` (in bytes).
void NormalizeCodes(std::string_view sjis, SjisCodes& codes,
                    std::vector<std::uint32_t>* byteOffsets = nullptr);

// The program's own words (UTF-8) in the same form.
SjisCodes CodesOf(std::string_view utf8);

// Windows-31J bytes of codes, for messages.
std::string BytesOf(std::u16string_view codes);

namespace codes {

inline bool IsDigit(char16_t c) { return c >= 0x824F && c <= 0x8258; }
inline int DigitValue(char16_t c) { return c - 0x824F; }
inline bool IsLatin(char16_t c) {
    return (c >= 0x8260 && c <= 0x8279) || (c >= 0x8281 && c <= 0x829A);
}
inline bool IsGreek(char16_t c) { return c >= 0x839F && c <= 0x83D6; }
inline bool IsHiragana(char16_t c) { return c >= 0x829F && c <= 0x82F1; }
// Katakana with the long-vowel mark ー.
inline bool IsKatakana(char16_t c) { return (c >= 0x8340 && c <= 0x8396) || c == 0x815B; }
// Kanji of both levels and the repeat mark 々.
inline bool IsKanji(char16_t c) {
    return (c >= 0x889F && c <= 0x9FFC) || (c >= 0xE040 && c <= 0xEAA4) || c == 0x8158;
}

inline constexpr char16_t kOpenBracket = 0x8179;   // 【
inline constexpr char16_t kCloseBracket = 0x817A;  // 】
inline constexpr char16_t kOpenParen = 0x8169;     // （
inline constexpr char16_t kCloseParen = 0x816A;    // ）
inline constexpr char16_t kLongVowel = 0x815B;     // ー
inline constexpr char16_t kMiddleDot = 0x8145;     // ・

}  // namespace codes
}  // namespace kiran
