/*
 * Checks which Shift-JIS codes the two character rule sets refuse and how refused characters
 * appear in the listing. The class functions are asked code by code, mostly at the edges of
 * permitted ranges, and a result above zero means refusal. The scanning tests send text through
 * ScanBadChars and read the rendered canvas. The count of reported characters goes into each call
 * and comes back in its result, so the limit spans several lines only if the caller passes it on.
 */
#include "checks/format/char_rules.h"

#include <gtest/gtest.h>

#include "common/unicode.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"

namespace kiran {
namespace {

// Neighbouring codes mark where a range begins or ends: 0x8748 is accepted and 0x8749 refused,
// 0x824E is refused and 0x824F accepted.
TEST(CharClass, AcceptsOnlyTheFilingCharacterSet) {
    struct Case {
        std::uint16_t code;
        bool refused;
    } cases[] = {
        {0x8740, false},                   // ①
        {0x8748, false},                   // ⑨
        {0x8749, true},                    // ⑩
        {0x8754, true},                    // Ⅰ
        {0x81A1, true},                    // ■
        {0x81A0, false},                   // □
        {0x81B8, true},                    // ∈
        {0x824E, true},  {0x824F, false},  // ０
        {0x84BF, true},  {0x889F, false},  // 亜
        {0xED40, false},                   // 纊
        {0xEDA5, true},  {0xF040, true},   // user-defined
    };
    for (const Case& c : cases) EXPECT_EQ(CharClass(c.code) > 0, c.refused) << std::hex << c.code;
}

// The two rule sets disagree in both directions: ∈ (81B8) is refused by CharClass and accepted
// here, ① (8740) the other way round. Single bytes are asked with doubleByte false, and of those
// listed only the printable ASCII ones pass; a half-width katakana byte such as B1 does not.
TEST(CurrentCharClass, AcceptsJisX0208AndPrintableAscii) {
    struct Case {
        std::uint16_t code;
        bool doubleByte;
        bool refused;
    } cases[] = {
        {0x8140, true, false},                                               // 　
        {0x81A1, true, true},                                                // ■
        {0x81A0, true, false},                                               // □
        {0x81AD, true, true},  {0x81B8, true, false},                        // ∈
        {0x81FC, true, true},                                                // ◯
        {0x824E, true, true},  {0x824F, true, false},                        // ０
        {0x84BE, true, false}, {0x84BF, true, true},  {0x8740, true, true},  // ①
        {0x889F, true, false},                                               // 亜
        {0x9872, true, false}, {0x9873, true, true},  {0x989E, true, true}, {0x989F, true, false},
        {0xEAA4, true, false}, {0xEAA5, true, true},  {0xED40, true, true}, {0xFA5C, true, true},
        {0x20, false, false},  {0x7E, false, false},  {0x7F, false, true},  {0x09, false, true},
        {0xB1, false, true},  // ｱ
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrentCharClass(c.code, c.doubleByte) > 0, c.refused) << std::hex << c.code;
    }
}

TEST(ScanBadChars, CurrentRulesReportSingleBytesWithTwoDigits) {
    TextCanvas canvas;
    Listing listing(canvas);
    // The letter a takes column 1, so the refused bytes stand in columns 2 and 3. The control byte
    // cannot be shown and is printed as ？, with its code still given as 01.
    ScanBadChars(listing, Sj("aｱ") + "\x01", 1, 0, 20, kCurrentCharRules);
    EXPECT_EQ(canvas.Render(false),
              "  1頁 1行 2桁:『ｱ』:この文字(SJIS:B1)は、特許庁形式では使えない文字です\n"
              "  1頁 1行 3桁:『？』:この文字(SJIS:01)は、特許庁形式では使えない文字です\n");
}

std::string ScanLines(const std::vector<std::pair<std::string, std::int32_t>>& lines, int limit,
                      int* reported = nullptr) {
    TextCanvas canvas;
    Listing listing(canvas);
    int count = 0;
    for (const auto& [line, firstLayoutLine] : lines) {
        // Hands the count so far back in; starting each line from 0 would give every line a limit
        // of its own.
        count = ScanBadChars(listing, Sj(line), firstLayoutLine, count, limit).reported;
    }
    if (reported != nullptr) *reported = count;
    return canvas.Render(false);
}

TEST(ScanBadChars, ReportsPageLineColumnAndCode) {
    // The column is the one where the character ends: 本文 fills columns 1 to 4 and ∈ takes 5 and 6,
    // so 6 is listed.
    EXPECT_EQ(ScanLines({{"本文∈", 5}}, 20),
              "  1頁 5行 6桁:『∈』:この文字(SJIS:81B8)は、特許庁形式では使えない文字です\n");
    // Half-width letters count one column each.
    EXPECT_NE(ScanLines({{std::string(30, 'a') + "∈", 1}}, 20).find(" 1行32桁:"),
              std::string::npos);
}

std::string Repeated(const char* utf8, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += utf8;
    return text;
}

TEST(ScanBadChars, PositionsInLongLinesNameTheirPrintedRowAndColumn) {
    // The 36th character ends on byte 72: the last column of the line's first row.
    const std::string text = ScanLines({{Repeated("あ", 35) + "∈■", 3}}, 20);
    EXPECT_NE(text.find(" 3行72桁:『∈』"), std::string::npos) << text;
    // The next character takes bytes 73 and 74 of the text, which are columns 1 and 2 of the
    // following row.
    EXPECT_NE(text.find(" 4行 2桁:『■』"), std::string::npos) << text;
}

TEST(ScanBadChars, StopsAtTheLimit) {
    int reported = 0;
    // Three reports from the first line leave room for one from the second; its other ∈ is not
    // listed.
    const std::string text = ScanLines({{"∈∈∈", 1}, {"∈∈", 2}}, 4, &reported);
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

}  // namespace
}  // namespace kiran
