/*
 * Drives a Listing through its writing calls and checks what reaches the canvas behind it. The
 * tests read the result either as rendered text from a TextCanvas or as separate draw calls, with
 * position and colour, from a RecordingCanvas. The printing test puts a RecordingPrinter in place
 * of the screen between StartPrinting and StopPrinting. The last two tests leave Listing out and
 * draw straight onto a TextCanvas, where 100 units of x make one half-width cell and 200 units of
 * y one row.
 */
#include "listing/listing.h"

#include <gtest/gtest.h>

#include "common/unicode.h"
#include "listing/recording_canvas.h"
#include "listing/text_canvas.h"

namespace kiran {
namespace {

std::string Rendered(const std::function<void(Listing&)>& write) {
    TextCanvas canvas;
    Listing listing(canvas);
    write(listing);
    return canvas.Render(false);
}

TEST(ReportLine, RendersEachKind) {
    struct Case {
        const char* kind;
        std::int32_t position;
        const char* expected;
        int counted;
    } cases[] = {
        {"", 29, "  1頁29行目:文\n", 1},
        {"", 30, "  2頁 1行目:文\n", 1},
        {"**符号", 5, "  1頁 5行:「符号」:文\n", 1},
        {"_", 5, "文\n", 1},
        {"Y", 5, "                    文\n", 0},
        {"N", 5, "                    文\n", 1},
        {"g", 31, "31行:文\n", 0},
        {"G", 120, "120行:文\n", 1},
        {"従来の技術", 5, "  1頁 5行:【従来の技術】:文\n", 1},
    };
    for (const Case& c : cases) {
        int errors = 0;
        // The count is read inside the callback because the Listing is gone once Rendered returns.
        const std::string text = Rendered([&](Listing& listing) {
            listing.ReportLine("test/x", Sj("文"), Sj(c.kind), c.position);
            errors = listing.ErrorCount();
        });
        EXPECT_EQ(text, c.expected) << c.kind;
        EXPECT_EQ(errors, c.counted) << c.kind;
    }
}

TEST(ReportLine, UsesTheFindingColours) {
    RecordingCanvas canvas;
    Listing listing(canvas);
    listing.ReportLine("test/x", Sj("メッセージ"), Sj("図１"), 1);
    listing.ReportLine("test/x", Sj("相違"), "N", 2);
    // The first report draws three texts, the second, of kind "N", only one. The label starts at x
    // 1000 because the prefix "  1頁 1行:" fills 10 half-width cells.
    ASSERT_EQ(canvas.texts.size(), 4u);
    EXPECT_EQ(canvas.texts[0].color, colors::kBlack);
    EXPECT_EQ(canvas.texts[1].color, colors::kLabel);
    EXPECT_EQ(canvas.texts[2].color, colors::kMessage);
    EXPECT_EQ(canvas.texts[3].color, colors::kRed);
    // Prefix, label and message follow each other on one row.
    EXPECT_EQ(canvas.texts[1].x, 1000);
    EXPECT_EQ(canvas.texts[2].y, 0);
    EXPECT_EQ(canvas.texts[3].y, 200);
    EXPECT_EQ(listing.Color(), colors::kBlack);
}

TEST(Listing, NeverDropsALine) {
    TextCanvas canvas;
    Listing listing(canvas);
    for (int i = 0; i < 5000; ++i) listing.ListLine(0, std::to_string(i));
    // SetListY takes canvas units, not a row number, hence the factor; the gap of about 4000 rows
    // must not lose the line after it.
    listing.SetListY(9000 * kRowHeight);
    listing.ListLine(0, "far");
    const std::string text = canvas.Render(false);
    EXPECT_NE(text.find("4999\n"), std::string::npos);
    EXPECT_NE(text.find("far\n"), std::string::npos);
}

TEST(Listing, ClearingStartsAtTheTop) {
    TextCanvas canvas;
    Listing listing(canvas);
    listing.ListLine(0, "old");
    listing.ReportLine("test/x", "x", "", 1);
    // Clearing has to reset the row as well as the content, or blank rows would come before "new".
    listing.ClearListing();
    listing.ListLine(0, "new");
    EXPECT_EQ(canvas.Render(false), "new\n");
    EXPECT_TRUE(listing.Findings().empty());
}

TEST(Listing, PrintingJoinsPartsOfALineAndKeepsEveryPage) {
    RecordingCanvas screen;
    Listing listing(screen);
    RecordingPrinter printer(10 * kRowHeight);
    listing.StartPrinting(printer);
    // The first argument 1 leaves the row open, so "cd" continues at x 200, two cells in, on the
    // same row.
    listing.ListLine(1, "ab");
    listing.ListLine(0, "cd");
    ASSERT_EQ(printer.pages[0].texts.size(), 2u);
    EXPECT_EQ(printer.pages[0].texts[1].x, 200);
    EXPECT_EQ(printer.pages[0].texts[1].y, 0);

    for (int i = 0; i < 60; ++i) listing.ListLine(0, "line");
    // 61 rows at 10 a page: nothing is left out and nothing goes to the screen.
    EXPECT_EQ(printer.pages.size(), 7u);
    EXPECT_EQ(printer.pages[6].texts.size(), 1u);
    EXPECT_EQ(printer.pages[1].texts[0].y, 0);
    EXPECT_TRUE(screen.texts.empty());

    listing.ClearListing();  // does nothing while printing
    EXPECT_EQ(screen.clearCount, 0);
    listing.StopPrinting();
    EXPECT_EQ(printer.endedJobs, 1);
    EXPECT_FALSE(listing.Printing());
}

TEST(TextCanvas, OverwritesCellsAndKeepsWideCharactersWhole) {
    TextCanvas canvas;
    canvas.DrawText(0, 0, Sj("全角全角"), colors::kBlack);
    // The x takes cell 1, so cell 0 can no longer hold half a character and turns blank.
    canvas.DrawText(100, 0, "x", colors::kBlack);  // lands on the second half of 全
    canvas.DrawText(0, 400, "y", colors::kBlack);
    EXPECT_EQ(canvas.Render(false), " x角全角\n\ny\n");

    // A run that starts inside a row and goes on past its end: the half it
    // lands on is blanked, the rest of the row follows the run.
    TextCanvas longer;
    longer.DrawText(0, 0, Sj("全角"), colors::kBlack);
    const std::string tail(100000, 'z');
    longer.DrawText(300, 0, Sj("あ") + tail, colors::kRed);
    EXPECT_EQ(longer.Render(false), SjisToUtf8(Sj("全 あ") + tail) + "\n");
    const std::string red = "\x1b[38;2;255;0;0m";
    const std::string coloured = longer.Render(true);
    // The red escape stands directly before あ, so the blanked half cell in front of it is not part
    // of the red run.
    EXPECT_EQ(coloured.find(red) + red.size(), coloured.find("あ"));
}

TEST(TextCanvas, ColoursRunsWithAnsiEscapes) {
    TextCanvas canvas;
    canvas.DrawText(0, 0, "a", colors::kRed);
    canvas.DrawText(100, 0, "b", colors::kBlue);
    EXPECT_EQ(canvas.Render(true), "\x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[0m\n");
}

}  // namespace
}  // namespace kiran
