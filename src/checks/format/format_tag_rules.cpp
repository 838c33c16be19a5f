/*
 * Judges single tag names and stretches of Windows-31J text by stepping through their characters.
 * The two number parsers and the width test share one measurement, the byte length of the leading
 * full-width digits: the part before that point becomes the number and the part after it is judged
 * as a branch. No state is kept and no finding is written here; callers get plain values to act
 * on.
 */
#include "checks/format/format_tag_rules.h"

#include "common/sjis_text.h"
#include "common/width.h"
#include "document/heading.h"

namespace kiran {
namespace {

// Ａ to Ｚ and ａ to ｚ lie in two separate code ranges, and the codes between them are not letters.
bool IsWideLetter(std::uint16_t code) {
    return (code >= 0x8260 && code <= 0x8279) || (code >= 0x8281 && code <= 0x829A);
}

constexpr std::uint16_t kWideOpenParen = 0x8169;   // （
constexpr std::uint16_t kWideCloseParen = 0x816A;  // ）
constexpr std::uint16_t kWideMinus = 0x817C;       // －
constexpr std::uint16_t kWideFullStop = 0x8144;    // ．

bool IsBranchChar(const sjis::CharRef& ch) {
    if (!ch.IsDoubleByte()) return false;
    const std::uint16_t code = ch.Code();
    return sjis::IsWideDigitCode(code) || IsWideLetter(code) || code == kWideOpenParen ||
           code == kWideCloseParen || code == kWideMinus || code == kWideFullStop;
}

bool IsWideDigit(const sjis::CharRef& ch) {
    return ch.IsDoubleByte() && sjis::IsWideDigitCode(ch.Code());
}

// Byte length of the leading full-width digits.
std::size_t WideDigitsLength(std::string_view text) {
    sjis::CharCursor cursor(text);
    while (!cursor.AtEnd()) {
        // Taken before Next() moves on, so that the length leaves out the character that ended the
        // digits.
        const std::size_t at = cursor.ByteOffset();
        if (!IsWideDigit(cursor.Next())) return at;
    }
    return text.size();
}

}  // namespace

FigureNumber ParseFigureNumber(std::string_view rest) {
    FigureNumber figure;
    const std::size_t digits = WideDigitsLength(rest);
    figure.hasDigits = digits > 0;
    figure.number = figure.hasDigits ? sjis::TagNumber(rest.substr(0, digits)) : 0;
    const std::string_view branch = rest.substr(digits);
    figure.hasBranch = !branch.empty();
    sjis::CharCursor cursor(branch);
    while (!cursor.AtEnd()) {
        // The flag starts out true and is cleared by one bad character, so an empty branch stays
        // valid.
        if (!IsBranchChar(cursor.Next())) figure.branchValid = false;
    }
    return figure;
}

LiteratureNumber ParseLiteratureNumber(std::string_view rest) {
    LiteratureNumber literature;
    const std::size_t digits = WideDigitsLength(rest);
    if (digits == 0) return literature;
    literature.number = sjis::TagNumber(rest.substr(0, digits));
    std::string_view after = rest.substr(digits);
    if (!after.empty()) {
        if (sjis::CharCode(sjis::LeftChars(after, 1)) != kWideMinus) return literature;
        // The full-width minus takes two bytes. １－２ keeps number 1 and its second part is merely
        // tested for digits; １－ alone stays invalid.
        after.remove_prefix(2);
        const std::size_t branchDigits = WideDigitsLength(after);
        if (branchDigits == 0 || branchDigits != after.size()) return literature;
        literature.hasBranch = true;
    }
    literature.valid = true;
    return literature;
}

bool IsParagraphNumberWidth(std::string_view name, bool currentLayout) {
    if (!currentLayout) return name.size() == 8 && sjis::CharCount(name) == 4;
    if (WideDigitsLength(name) != name.size()) return false;
    // Each digit takes two bytes, so 8 bytes are four digits and 10 are five. ００１２３ is refused
    // because its value is below 10000.
    return name.size() == 8 || (name.size() == 10 && sjis::TagNumber(name) >= 10000);
}

std::size_t CharsOutsideTags(std::string_view text) {
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = sjis::FindText(text, kOpenBracket, at);
        const std::size_t stop = open == std::string_view::npos ? text.size() : open;
        // あ【課題】いう adds 1 before the tag and 2 after it, 3 in all.
        count += sjis::CharCount(text.substr(at, stop - at));
        if (open == std::string_view::npos) break;
        const std::size_t close = sjis::FindText(text, kCloseBracket, open);
        if (close == std::string_view::npos) {
            count += sjis::CharCount(text.substr(open));
            break;
        }
        at = close + kCloseBracket.size();
    }
    return count;
}

}  // namespace kiran
