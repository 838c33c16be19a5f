/*
 * Classifies Windows-31J characters by numeric code, so the per-character loops need no string
 * comparisons. The string forms go through SingleCode first, and the two classes build lookup
 * tables in their constructors.
 */
#include "checks/numerals/numeral_chars.h"

#include <string>

#include "common/width.h"

namespace kiran {
namespace {

// One character exactly, or code 0 (never matched by any test).
std::uint16_t SingleCode(std::string_view character) {
    // Rejects two characters passed together as well as the empty string.
    if (character.empty() || sjis::CharByteLength(character, 0) != character.size()) return 0;
    return sjis::CharCode(character);
}

}  // namespace

bool IsNumAlphaCode(std::uint16_t code) {
    return (code >= '0' && code <= '9') || (code >= 0x8260 && code <= 0x829A) ||
           IsWideDigitCode(code) || (code >= 0x839F && code <= 0x83D6) || code == '\'' ||
           code == 0x8166 || code == '-' || code == 0x817C || code == 0x8160 || code == 0x8168;
}

bool IsNumAlphabetCode(std::uint16_t code) {
    // The gap from 0x828B to 0x8290 is ｋ to ｐ. Half-width codes never match here, so half-width
    // text must be widened first.
    return (code >= 0x8260 && code <= 0x828A) || (code >= 0x8291 && code <= 0x829A) ||
           IsWideDigitCode(code) || code == 0x8168 || code == 0x8166 || code == 0x8150;
}

bool IsNumeralEndChrCode(std::uint16_t code) {
    return code == ';' || code == 0x8147 || code == 0x8141 || code == 0x8143 || code == ',';
}

bool IsWideDigit(std::string_view character) { return IsWideDigitCode(SingleCode(character)); }
bool IsAnyDigit(std::string_view character) { return IsAnyDigitCode(SingleCode(character)); }

FullWidthForm::FullWidthForm() {
    for (std::size_t byte = 0; byte < narrowToWide_.size(); ++byte) {
        const std::string narrow(1, static_cast<char>(byte));
        const std::string wide = sjis::ToFullWidth(narrow);
        // Code 0 stays 0, so "no character" is not turned into a real one.
        narrowToWide_[byte] = byte == 0 ? 0 : sjis::CharCode(wide);
    }
}

CodeSet::CodeSet(std::string_view sjisCharacters) {
    // Repeated characters are harmless, as each sets the same bit again.
    sjis::CharCursor cursor(sjisCharacters);
    while (!cursor.AtEnd()) bits_.set(cursor.Next().Code());
}

}  // namespace kiran
