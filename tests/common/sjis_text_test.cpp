/*
 * Checks the Shift-JIS text helpers, where one character takes one or two bytes and a second byte
 * can look like ASCII or like a first byte. Literals are written in UTF-8 and pass through Sj,
 * while broken input is spelled as raw bytes. The later tests cover width conversion and the
 * numbers read from tags.
 */
#include "common/sjis_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

TEST(SjisText, CountsCharactersAndBytesSeparately) {
    const std::string text = Sj("ab【書類名】ｱ");
    // Two letters, five double-byte characters and one half-width katakana make 8 characters and 2
    // + 10 + 1 = 13 bytes.
    EXPECT_EQ(sjis::CharCount(text), 8u);
    EXPECT_EQ(text.size(), 13u);
}

TEST(SjisText, LeadByteAtEndIsOneBrokenCharacter) {
    const std::string text = "a\x82";
    EXPECT_EQ(sjis::CharCount(text), 2u);
    EXPECT_EQ(sjis::CharByteLength(text, 1), 1u);
    // A lead byte without its trail byte becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(SjisToUtf8("\x82"), "\xEF\xBF\xBD");
}

TEST(SjisText, FindsTextOnlyOnCharacterBoundaries) {
    // "ア" is 0x83 0x41; its trail byte must not match "A".
    const std::string text = Sj("アA");
    EXPECT_EQ(sjis::FindText(text, "A"), 2u);
    // 表 ends in 0x5C, the backslash byte.
    EXPECT_EQ(sjis::FindText(Sj("表"), "\\"), std::string_view::npos);
}

TEST(SjisText, StartsCharAgreesWithAWalkFromTheStart) {
    // Trail bytes in the lead-byte range (亜 0x889F, ー 0x815B after 0x81),
    // half-width katakana, a lone lead byte at the end.
    for (const std::string& text :
         {Sj("亜亜。"), Sj("a表。ｱ"), std::string("\x81\x81\x81\x42"), Sj("ーー。") + "\x82"}) {
        std::vector<bool> starts(text.size() + 1, false);
        for (std::size_t at = 0; at < text.size(); at += sjis::CharByteLength(text, at)) {
            starts[at] = true;
        }
        // The end of the text counts as a boundary too, hence the extra element.
        starts[text.size()] = true;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            EXPECT_EQ(sjis::StartsChar(text, at), starts[at]) << "offset " << at;
        }
    }
}

TEST(SjisText, MidAndLeftCountCharacters) {
    const std::string text = Sj("請求項１２");
    EXPECT_EQ(std::string(sjis::CharsFrom(text, 3)), Sj("１２"));
    EXPECT_EQ(std::string(sjis::MidChars(text, 1, 2)), Sj("求項"));
    // A count beyond the five characters gives the whole text.
    EXPECT_EQ(std::string(sjis::LeftChars(text, 10)), text);
}

TEST(Width, NarrowAndWidenRoundTrip) {
    struct Case {
        const char* wide;
        const char* narrow;
    } cases[] = {
        {"０１２３", "0123"}, {"ＡＢｃ", "ABc"}, {"　", " "},
        {"ガパア", "ｶﾞﾊﾟｱ"},  {"（１）", "(1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sjis::ToHalfWidth(Sj(c.wide)), Sj(c.narrow)) << c.wide;
        EXPECT_EQ(sjis::ToFullWidth(Sj(c.narrow)), Sj(c.wide)) << c.narrow;
    }
    EXPECT_EQ(sjis::ToHalfWidth(Sj("漢字")), Sj("漢字"));
}

TEST(Width, TagNumbersAreNarrowedBeforeTheirValue) {
    EXPECT_EQ(sjis::TagNumber(Sj("００１２")), 12);
    // Reading stops at the first character that is not a digit; a number too large for int is held
    // at its maximum.
    EXPECT_EQ(sjis::TagNumber(Sj("１Ａ")), 1);
    EXPECT_EQ(sjis::TagNumber(""), 0);
    EXPECT_EQ(sjis::TagNumber("99999999999"), 2147483647);
    EXPECT_EQ(sjis::WideNumText(205), Sj("２０５"));
}

}  // namespace
}  // namespace kiran
