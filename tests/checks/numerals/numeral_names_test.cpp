/*
 * These tests pin the row that the two numeral listing functions draw. A RecordingCanvas keeps
 * each drawn piece with its text, colour and position, so the checks index into canvas.texts in
 * drawing order. Both calls in the first test share one Listing, which moves down a row between
 * them and carries the error count from the agreeing row to the differing one.
 */
#include "checks/numerals/numeral_names.h"

#include <gtest/gtest.h>

#include "checks/numerals/numeral_words.h"
#include "common/unicode.h"
#include "listing/listing.h"
#include "listing/recording_canvas.h"

namespace kiran {
namespace {

TEST(ListNumeralLines, WriteEachPieceInItsColourAndCountOnlyDifferences) {
    RecordingCanvas canvas;
    Listing listing(canvas);
    const NumeralWords words;
    // Position 70 is page 3, line 12.
    ListNumeralSame(listing, words, 70, Sj("１０ 基板"), Sj("けられた"), Sj("基板１０"),
                    Sj("の上面は"));
    EXPECT_EQ(listing.ErrorCount(), 0);
    ListNumeralDiff(listing, words, 70, Sj("１０ 基板"), Sj("けられた"), Sj("台板１０"),
                    Sj("の上面は"));
    EXPECT_EQ(listing.ErrorCount(), 1);

    struct Piece {
        std::string utf8;
        Rgb color;
    };
    const Rgb excerpt{8, 0, 0};
    const std::vector<Piece> expected = {
        {"  3頁12行:", colors::kBlack}, {"１０ 基板", colors::kLabel},  {" : ", colors::kBlack},
        {"けられた", excerpt},          {"台板１０", colors::kMessage}, {"の上面は", excerpt},
        {" : 相違", colors::kRed}};
    // The agreeing row drew six pieces, because it lacks the closing 相違. The differing row
    // therefore starts at index 6, and the total is 6 + 7 = 13.
    ASSERT_EQ(canvas.texts.size(), 6 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RecordingCanvas::Text& text = canvas.texts[6 + i];
        EXPECT_EQ(SjisToUtf8(text.sjis), expected[i].utf8);
        EXPECT_EQ(text.color, expected[i].color) << expected[i].utf8;
        EXPECT_EQ(text.y, kRowHeight);
    }
    EXPECT_EQ(listing.Color(), colors::kBlack);
}

TEST(ListNumeralLines, PutTheExcerptOfALongNameOnItsOwnLine) {
    RecordingCanvas canvas;
    Listing listing(canvas);
    const NumeralWords words;
    ListNumeralSame(listing, words, 1, Sj("１０ 長い名前"),
                    std::string(kNumeralPrintBreak) + "abcd", Sj("長い名前１０"), Sj("の上"));
    ASSERT_GE(canvas.texts.size(), 4u);
    // The print break marker at the start of the excerpt is not drawn; four spaces indent the text
    // on the second row instead.
    EXPECT_EQ(canvas.texts[3].sjis, "    abcd");
    EXPECT_EQ(canvas.texts[3].x, 0);
    EXPECT_EQ(canvas.texts[3].y, kRowHeight);
}

}  // namespace
}  // namespace kiran
