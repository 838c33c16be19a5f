// The split of a line around its bracketed tag 【…】.
#pragma once

#include <cstddef>
#include <string_view>

namespace kiran {

inline constexpr std::string_view kOpenBracket = "\x81\x79";   // 【
inline constexpr std::string_view kCloseBracket = "\x81\x7A";  // 】

struct HeadingSplit {
    std::size_t openPos = 0;   // 1-based byte position of the first 【, 0 when none
    std::size_t closePos = 0;  // 1-based byte position of the first 】, 0 when none
    std::string_view headBefore;
    std::string_view headName;
    std::string_view headAfter;

    bool HasOpen() const { return openPos != 0; }
    bool HasClose() const { return closePos != 0; }
    bool HasAnyBracket() const { return openPos != 0 || closePos != 0; }
    // Both brackets present and 【 first: the parts below are filled.
    bool IsTag() const { return openPos != 0 && closePos != 0 && openPos < closePos; }
};

// Finds both brackets (on character boundaries) and, when the line is a tag
// line, the three parts (SplitHeading). The views point into `line`.
HeadingSplit SplitHeading(std::string_view line);

// Blank count of the text before 【 in half-width units (" " counts 1,
// "　" counts 2), up to the first other character; `stopChar` receives that
// character (empty when the text is blanks only).
struct BlankCount {
    int units = 0;
    std::string_view stopChar;
};
BlankCount CountLeadingBlanks(std::string_view headBefore);

}  // namespace kiran
