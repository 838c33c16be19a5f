/*
 * Checks the pieces that take a document apart line by line. LineReader delivers lines without
 * their ends, StripIgnoredLead and SplitHeading work on a single Shift-JIS line, and LayoutCounter
 * turns line lengths in bytes into layout lines, from which PositionOf gives page and line. The
 * tests call each piece on its own, mostly with tables of inputs. Japanese literals are converted
 * to Shift-JIS first, since lengths and offsets are in bytes.
 */
#include <gtest/gtest.h>

#include "common/unicode.h"
#include "document/heading.h"
#include "document/ignored_lead.h"
#include "document/layout.h"
#include "document/line_reader.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// A line takes one layout line plus one more for each full 72 bytes: 71 gives 1, 72 gives 2, 144
// gives 3. layoutAfterEach is the running sum; 71 twice gives 1 + 2 = 3, as the carry makes the
// second line count as 72.
TEST(LayoutCounter, CountsBytesWithTheParityCarry) {
    struct Case {
        std::vector<std::size_t> lineBytes;
        std::vector<std::int32_t> layoutAfterEach;
    } cases[] = {
        {{0}, {1}},
        {{71}, {1}},
        {{72}, {2}},
        {{143}, {2}},
        {{144}, {3}},
        // The first odd line leaves a carry that pushes the second over the boundary.
        {{71, 71}, {1, 3}},
        {{70, 71}, {1, 2}},
    };
    for (const Case& c : cases) {
        LayoutCounter counter;
        for (std::size_t i = 0; i < c.lineBytes.size(); ++i) {
            const std::int32_t before = counter.LayoutLine();
            // Advance returns the layout line on which the line just added starts, one past the
            // sum before it, and not the new sum.
            EXPECT_EQ(counter.Advance(c.lineBytes[i]), before + 1);
            EXPECT_EQ(counter.LayoutLine(), c.layoutAfterEach[i]) << "line " << i;
        }
    }
}

TEST(LayoutCounter, CountsBeyondSixteenBits) {
    LayoutCounter counter;
    for (int i = 0; i < 40000; ++i) counter.Advance(10);
    EXPECT_EQ(counter.LayoutLine(), 40000);
    // (40000 - 1) / 29 + 1 gives page 1380; in a field of three characters the leading digit is
    // lost and 380 remains.
    EXPECT_EQ(PositionOf(40000).page, 1380);
    EXPECT_EQ(RightAligned(PositionOf(40000).page, 3), "380");
}

TEST(PositionText, PagesOfTwentyNineLines) {
    EXPECT_EQ(PositionOf(1).page, 1);
    EXPECT_EQ(PositionOf(29).line, 29);
    EXPECT_EQ(PositionOf(29).page, 1);
    EXPECT_EQ(PositionOf(30).page, 2);
    EXPECT_EQ(PositionOf(30).line, 1);
    EXPECT_EQ(RightAligned(1, 3), "  1");
    EXPECT_EQ(RightAligned(5, 2), " 5");
    EXPECT_EQ(RightAligned(12345, 3), "345");
}

// The first 【 is paired with the first 】, so a second 】 stays in headAfter. Without a pair in the
// right order the line is no tag and all three parts are empty, even where text stands before a
// lone bracket.
TEST(SplitHeading, SplitsAtTheFirstBrackets) {
    struct Case {
        const char* line;
        const char* before;
        const char* name;
        const char* after;
        bool tag;
    } cases[] = {
        {"　　【従来の技術】", "　　", "従来の技術", "", true},
        {"【請求項１】ａ】", "", "請求項１", "ａ】", true},
        {"【発明の名称】折り畳み傘", "", "発明の名称", "折り畳み傘", true},
        {"】逆【", "", "", "", false},
        {"片方【だけ", "", "", "", false},
        {"括弧なし", "", "", "", false},
    };
    for (const Case& c : cases) {
        const std::string line = Sj(c.line);
        const HeadingSplit split = SplitHeading(line);
        EXPECT_EQ(split.IsTag(), c.tag) << c.line;
        EXPECT_EQ(SjisToUtf8(split.headBefore), c.before) << c.line;
        EXPECT_EQ(SjisToUtf8(split.headName), c.name) << c.line;
        EXPECT_EQ(SjisToUtf8(split.headAfter), c.after) << c.line;
    }
    // Units are half-width columns: a full-width blank counts 2 and a plain one 1, so the mixed
    // line gives 1 + 2 = 3.
    EXPECT_EQ(CountLeadingBlanks(Sj("　　")).units, 4);
    EXPECT_EQ(CountLeadingBlanks(Sj(" 　x ")).units, 3);
    EXPECT_EQ(SjisToUtf8(CountLeadingBlanks(Sj(" 　x ")).stopChar), "x");
}

TEST(SplitHeading, BracketBytesInsideACharacterAreNotBrackets) {
    // 0x81 0x79 is 【 only on a character boundary: here 0x81 is the trail byte of 0x9F81.
    const std::string line = "\x9F\x81\x79";
    EXPECT_FALSE(SplitHeading(line).HasAnyBracket());
}

TEST(SplitHeading, FindsBracketsAnywhereInALongLine) {
    // The search tries the bytes in blocks: brackets at every offset across them.
    for (std::size_t lead = 0; lead < 40; ++lead) {
        for (const std::size_t trail : {0, 1, 15, 16, 17}) {
            const std::string line =
                std::string(lead, 'x') + Sj("【名】") + std::string(trail, 'y');
            const HeadingSplit split = SplitHeading(line);
            // Positions count from 1, so a bracket at the very start of the line has position 1.
            EXPECT_EQ(split.openPos, lead + 1) << lead << " " << trail;
            EXPECT_EQ(SjisToUtf8(split.headName), "名") << lead << " " << trail;
            const std::string closeOnly =
                std::string(lead, 'x') + Sj("】") + std::string(trail, 'y');
            EXPECT_EQ(SplitHeading(closeOnly).closePos, lead + 1) << lead << " " << trail;
        }
    }
}

TEST(StripIgnoredLead, RemovesOnlyTheLeadingCharacter) {
    const std::string mark = Sj("＊");
    struct Case {
        const char* line;
        const char* expected;
        bool removed;
    } cases[] = {
        {"＊【０００１】", "【０００１】", true},
        {"＊", "", true},
        {"", "", false},
        {"本文＊", "本文＊", false},
    };
    for (const Case& c : cases) {
        std::string line = Sj(c.line);
        // The line is changed in place and the removed character returned; an empty result means
        // that nothing was taken off.
        const std::string removed = StripIgnoredLead(line, mark);
        EXPECT_EQ(SjisToUtf8(line), c.expected);
        EXPECT_EQ(!removed.empty(), c.removed) << c.line;
    }
}

// A lone CR is no line end and stays in the text. A line end at the end of the file adds no empty
// line, an empty file has no lines, and a last line without an end is still delivered.
TEST(LineReader, AcceptsEveryLineEnd) {
    testing::TempDir dir;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("doc.txt");
        testing::WriteBytes(path, c.bytes);
        LineReader reader;
        ASSERT_TRUE(reader.Open(path));
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
    }
    LineReader reader;
    EXPECT_FALSE(reader.Open(dir.File("missing.txt")));
    // POSIX lets a folder be opened for reading although it has no lines to give, so Open has to
    // refuse it itself.
    EXPECT_FALSE(reader.Open(dir.Path()));
}

TEST(LineReader, ReadsLinesLongerThanItsBuffer) {
    testing::TempDir dir;
    const std::string longLine(300000, 'x');
    testing::WriteBytes(dir.File("long.txt"), longLine + "\r\nshort");
    LineReader reader;
    ASSERT_TRUE(reader.Open(dir.File("long.txt")));
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line.size(), longLine.size());
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "short");
    EXPECT_FALSE(reader.ReadLine(line));
}

// The comparison is strict: 65535 bytes with the limit 65535 are not longer. In the first case the
// CR is byte 65536, the last of its block, and only the LF in the next block shows that it is not
// part of the line.
TEST(HasLineLongerThan, MeasuresLinesWithoutTheirEndAcrossBlocks) {
    testing::TempDir dir;
    const std::string x(65535, 'x');  // the read block is 65,536 bytes
    struct Case {
        std::string bytes;
        std::size_t limit;
        bool longer;
    } cases[] = {
        {x + "\r\n", 65535, false},  // the CR ends a block, its LF starts the next
        {x + "x\r\n", 65535, true}, {"a\r\n" + x + "\n" + "b", 65535, false},
        {x + "\rx\n", 65535, true},  // a lone CR belongs to the line
        {x + "x", 65535, true},      // the last line has no line end
        {x, 65535, false},          {"", 0, false},
        {"\r\n\r\n", 0, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("doc.txt");
        testing::WriteBytes(path, c.bytes);
        EXPECT_EQ(HasLineLongerThan(path, c.limit), c.longer) << c.bytes.size();
    }
    EXPECT_FALSE(HasLineLongerThan(dir.File("missing.txt"), 0));
}

}  // namespace
}  // namespace kiran
