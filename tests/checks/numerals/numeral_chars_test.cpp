/*
 * Pins down how single characters are classed for numerals, how half-width codes are widened, and
 * how a text is searched for its next digit. The class tests work on Shift_JIS codes, the digit
 * tests on strings. The search works on a CharTable, which must be given its text by Assign first,
 * and counts positions from 1.
 */
#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_text.h"

#include <gtest/gtest.h>

#include "common/unicode.h"

namespace kiran {
namespace {

// Neither of the first two classes contains the other: half-width 0, ｋ, ｐ, ω, － and ～ pass only
// the first, ￣ only the second.
TEST(NumeralChars, TestOneCharacterEach) {
    struct Case {
        const char* utf8;
        bool numAlpha, numAlphabet, endChr, anyDigit;
    };
    const Case cases[] = {
        {"0", true, false, false, true},   {"９", true, true, false, true},
        {"Ａ", true, true, false, false},  {"ｊ", true, true, false, false},
        {"ｋ", true, false, false, false}, {"ｐ", true, false, false, false},
        {"ｑ", true, true, false, false},  {"ω", true, false, false, false},
        {"’", true, true, false, false},   {"”", true, true, false, false},
        {"￣", false, true, false, false}, {"－", true, false, false, false},
        {"～", true, false, false, false}, {"a", false, false, false, false},
        {"、", false, false, true, false}, {"；", false, false, true, false},
        {",", false, false, true, false},  {"。", false, false, false, false},
        {"", false, false, false, false},  {"１２", false, false, false, false},
    };
    for (const Case& c : cases) {
        // The rows "" and "１２" become code 0, which must belong to none of the three classes.
        const std::string s = Sj(c.utf8);
        // The loops pass the code of one character; anything else has none.
        const std::uint16_t code = sjis::CharCount(s) == 1 ? sjis::CharCode(s) : 0;
        EXPECT_EQ(IsNumAlphaCode(code), c.numAlpha) << c.utf8;
        EXPECT_EQ(IsNumAlphabetCode(code), c.numAlphabet) << c.utf8;
        EXPECT_EQ(IsNumeralEndChrCode(code), c.endChr) << c.utf8;
        // This takes the string itself, so the "１２" row shows that two digits together do not pass
        // as one.
        EXPECT_EQ(IsAnyDigit(s), c.anyDigit) << c.utf8;
        // A wide digit is a digit of two bytes in Shift_JIS, which rules out half-width "0".
        EXPECT_EQ(IsWideDigit(s), c.anyDigit && s.size() == 2) << c.utf8;
    }
}

TEST(NumeralChars, FullWidthFormWidensSingleBytes) {
    const FullWidthForm wide;
    // Full-width digits run on from 0x824F, so '5' becomes 0x824F + 5 = 0x8254. A code that is
    // already two bytes wide comes back unchanged, as the last check shows.
    EXPECT_EQ(wide('5'), 0x8254);
    EXPECT_EQ(wide('m'), 0x828D);
    EXPECT_EQ(wide(' '), 0x8140);
    EXPECT_EQ(wide(')'), 0x816A);
    EXPECT_EQ(wide(0xA4), 0x8141);  // ､ to 、
    EXPECT_EQ(wide(0x8254), 0x8254);
}

// Without a match the result is one past the last character: ten characters searched from 2 give
// 11, and an empty text gives 1. A half-width digit counts only when halfWidthToo is set, so the
// same text ending in 5 gives 12 without it and 11 with it.
TEST(CharTable, NextDigitFindsTheFirstDigitFromAPosition) {
    // Digits before, at and after the eight-character blocks the search tries at once.
    struct Case {
        const char* utf8;
        int from;
        bool halfWidthToo;
        int found;
    } cases[] = {
        {"あいうえおかきく１", 1, false, 9},
        {"あいうえおかきくけこさしすせそた０", 1, false, 17},
        {"あいうえおかきくけこさしすせそた０", 17, false, 17},
        {"あいうえおかきくけこさしすせそた０", 18, false, 18},
        {"１あいうえおかきくけ", 2, false, 11},
        {"あいうえおかきくけこ5", 1, false, 12},
        {"あいうえおかきくけこ5", 1, true, 11},
        {"ＡＢ：－／9", 1, true, 6},
        {"", 1, true, 1},
    };
    for (const Case& c : cases) {
        CharTable text;
        const std::string sjis = Sj(c.utf8);
        text.Assign(sjis);
        EXPECT_EQ(text.NextDigit(c.from, c.halfWidthToo), c.found) << c.utf8 << " " << c.from;
    }
}

}  // namespace
}  // namespace kiran
