// Pieces of the format check that judge one tag or one line on their own:
// figure numbers with a branch, literature numbers, paragraph-number widths
// and the text length of an abstract.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kiran {

// The text after 図 of a figure tag, split into its leading full-width digits
// and a branch (【図１Ａ】, 【図２（ｂ）】, 【図３－１】).
struct FigureNumber {
    int number = 0;          // value of the leading full-width digits
    bool hasDigits = false;  // at least one leading full-width digit
    bool hasBranch = false;  // something follows the digits
    bool branchValid =
        true;  // the branch holds full-width letters, digits, "（", "）", "－", "．" only
};
FigureNumber ParseFigureNumber(std::string_view rest);

// The text after 特許文献 or 非特許文献: full-width digits, optionally "－" and
// full-width digits.
struct LiteratureNumber {
    bool valid = false;
    int number = 0;
    bool hasBranch = false;
};
LiteratureNumber ParseLiteratureNumber(std::string_view rest);

// Whether `number` is the one after `last`, counted in 64 bits: a tag number
// from the document may be the largest int.
inline bool IsNextNumber(std::int64_t number, std::int64_t last) { return number == last + 1; }

// Whether a numbered tag follows its predecessor: the next number, or with a
// branch also the same number again.
inline bool FollowsOn(int number, int last, bool hasBranch) {
    return IsNextNumber(number, last) || (hasBranch && number == last);
}

// A paragraph-number tag name of the right width: four full-width characters;
// under the current layout four full-width digits, or five from 10000 on.
bool IsParagraphNumberWidth(std::string_view name, bool currentLayout);

// Characters (a double-byte character counts 1, a single-byte one 1) of a
// text, leaving out every tag: each 【 up to its 】. A 【 without a 】 after it
// is text.
std::size_t CharsOutsideTags(std::string_view text);

}  // namespace kiran
