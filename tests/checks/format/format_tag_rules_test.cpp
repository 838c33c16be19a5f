/*
 * Checks the rules for figure tags, literature tags, paragraph numbers and text length against
 * small tables and single calls. Inputs are written in UTF-8 and turned into Shift_JIS by Sj
 * before the rule sees them. The table loops use EXPECT and print the row's text, so one bad row
 * does not hide the others.
 */
#include "checks/format/format_tag_rules.h"

#include <gtest/gtest.h>

#include "common/unicode.h"

namespace kiran {
namespace {

// The number is the leading run of full-width digits, or 0 without one, and whatever follows is
// the branch. Half-width characters and ＊ make the branch invalid: "５a" gives 5 with an invalid
// branch.
TEST(FormatTagRules, FigureNumbersWithBranches) {
    struct Case {
        const char* rest;
        int number;
        bool hasDigits, hasBranch, branchValid;
    } cases[] = {
        {"１２", 12, true, false, true},   {"１Ａ", 1, true, true, true},
        {"２（ｂ）", 2, true, true, true}, {"３－１", 3, true, true, true},
        {"４．５", 4, true, true, true},   {"Ａ", 0, false, true, true},
        {"1", 0, false, true, false},      {"５a", 5, true, true, false},
        {"６＊", 6, true, true, false},
    };
    for (const Case& c : cases) {
        const FigureNumber figure = ParseFigureNumber(Sj(c.rest));
        EXPECT_EQ(figure.number, c.number) << c.rest;
        EXPECT_EQ(figure.hasDigits, c.hasDigits) << c.rest;
        EXPECT_EQ(figure.hasBranch, c.hasBranch) << c.rest;
        EXPECT_EQ(figure.branchValid, c.branchValid) << c.rest;
    }
}

// One branch after － is allowed, so "１－２" gives 1 with a branch, while an empty or second branch
// rejects the whole number.
TEST(FormatTagRules, LiteratureNumbers) {
    struct Case {
        const char* rest;
        bool valid;
        int number;
        bool hasBranch;
    } cases[] = {
        {"１", true, 1, false}, {"１２", true, 12, false},       {"１－２", true, 1, true},
        {"", false, 0, false},  {"１－", false, 0, false},       {"１Ａ", false, 0, false},
        {"1", false, 0, false}, {"１－２－３", false, 0, false},
    };
    for (const Case& c : cases) {
        const LiteratureNumber number = ParseLiteratureNumber(Sj(c.rest));
        EXPECT_EQ(number.valid, c.valid) << c.rest;
        // The number and branch columns of invalid rows are only fillers and are not compared.
        if (c.valid) {
            EXPECT_EQ(number.number, c.number) << c.rest;
            EXPECT_EQ(number.hasBranch, c.hasBranch) << c.rest;
        }
    }
    // A step of one follows on. The same number does so only when the last argument is true, and
    // the gap from 1 to 3 fails even then.
    EXPECT_TRUE(FollowsOn(2, 1, false));
    EXPECT_FALSE(FollowsOn(1, 1, false));
    EXPECT_TRUE(FollowsOn(1, 1, true));
    EXPECT_FALSE(FollowsOn(3, 1, true));
}

TEST(FormatTagRules, ParagraphWidthAndTextLength) {
    EXPECT_TRUE(IsParagraphNumberWidth(Sj("０００１"), false));
    EXPECT_FALSE(IsParagraphNumberWidth(Sj("１００００"), false));
    EXPECT_TRUE(IsParagraphNumberWidth(Sj("１００００"), true));
    EXPECT_FALSE(IsParagraphNumberWidth(Sj("０９９９９"), true));
    EXPECT_FALSE(IsParagraphNumberWidth(Sj("００１"), true));
    // Four full-width characters pass the old rule; the current one wants digits.
    EXPECT_TRUE(IsParagraphNumberWidth(Sj("００１Ａ"), false));
    EXPECT_FALSE(IsParagraphNumberWidth(Sj("００１Ａ"), true));
    EXPECT_TRUE(IsParagraphNumberWidth(Sj("０００１"), true));

    // Characters are counted, not bytes: 【課題】 is left out, 本発明は gives 4 and ab gives 2.
    EXPECT_EQ(CharsOutsideTags(Sj("【課題】本発明はab")), 6u);
    EXPECT_EQ(CharsOutsideTags(Sj("前【化１】後【】末")), 3u);
    EXPECT_EQ(CharsOutsideTags(Sj("文【途中")), 4u);  // an open bracket alone is text
    EXPECT_EQ(CharsOutsideTags(""), 0u);
}

}  // namespace
}  // namespace kiran
