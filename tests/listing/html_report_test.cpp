// The HTML section written as the listing is drawn is the one made from the
// whole drawing: rows above and below the claims diagram, the diagram's texts
// in their order, a cleared start, whatever the spool keeps in memory.
#include "listing/html_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/unicode.h"
#include "common/width.h"
#include "listing/listing.h"
#include "listing/tee_canvas.h"

namespace kiran::listing {
namespace {

// A listing like a file's: a first reading erased, rows, a held diagram whose
// labels go back up, lines, and rows after it.
void DrawFile(Listing& listing, bool diagram) {
    listing.ListLine(0, Sj("消える読み"));
    listing.ClearListing();
    listing.ListLine(0, "");
    listing.SetColor(colors::kDarkRed);
    listing.ListLine(0, Sj("書式チェック - [ a.txt ] & <b>"));
    listing.SetColor(colors::kBlack);
    for (int i = 0; i < 40; ++i) listing.ListLine(0, Sj("行") + std::to_string(i));
    if (!diagram) return;
    const std::int32_t top = listing.CurrentY();
    listing.HoldRowsFrom(top);
    listing.ListLine(0, Sj("請求項の従属関係"));
    for (int claim = 1; claim <= 6; ++claim) {
        listing.SetListY(top + (claim % 3 + 1) * kRowHeight);
        listing.SetListX(claim * 4 * kCellWidth);
        listing.ListLine(1, sjis::WideNumText(claim));
        if (claim > 1) {
            listing.DrawLine(claim * 400 - 10, top + 190, (claim - 1) * 400 + 160, top + 420,
                             colors::kPurple, LineStyle::kSolid);
        }
    }
    listing.SetListX(0);
    listing.SetListY(top + 8 * kRowHeight);
    listing.ReleaseRows();
    for (int i = 0; i < 30; ++i) listing.ListLine(0, Sj("後") + std::to_string(i));
}

TEST(HtmlListingCanvas, SectionAsDrawnIsTheSectionOfTheWholeDrawing) {
    for (const bool diagram : {false, true}) {
        RecordingCanvas picture;
        Listing whole(picture);
        DrawFile(whole, diagram);
        FileReport report;
        report.path = "a&b.txt";
        report.errorCount = 3;
        SplitAroundDiagram(picture, report);
        const std::string kept = RenderHtml({report});

        for (const std::size_t memoryBytes : {std::size_t{1} << 20, std::size_t{32}}) {
            HtmlListingCanvas html(memoryBytes);
            Listing streamed(html);
            DrawFile(streamed, diagram);
            std::ostringstream out;
            out << HtmlPageHead();
            EXPECT_TRUE(html.WriteSection(out, -1, report.path, "", 3, "", true));
            out << kHtmlPageTail;
            EXPECT_EQ(out.str(), kept) << diagram << " " << memoryBytes;
        }
        EXPECT_EQ(kept.find(SjisToUtf8(Sj("消える"))), std::string::npos);
        EXPECT_EQ(kept.find("<figure") != std::string::npos, diagram);
    }
}

// Cells overwritten as the text canvas overwrites them: half of a wide
// character, text past the row's end, blanks between colours, controls and
// the characters HTML gives a meaning, rows drawn out of order and far apart.
TEST(HtmlListingCanvas, RowsOfCellsReadAsTheTextCanvasDrawsThem) {
    struct Draw {
        std::int32_t x;
        std::int32_t y;
        std::string utf8;
        Rgb color;
    };
    const std::vector<std::vector<Draw>> cases = {
        {{0, 0, "全角の行", colors::kBlack}, {100, 0, "x", colors::kRed}},
        {{0, 0, "ab", colors::kBlue}, {200, 0, "全", colors::kRed}, {0, 0, "漢", colors::kBlue}},
        {{300, 200, "離れて", colors::kPurple}, {0, 0, "上 下", colors::kMessage}},
        {{0, 400, "a  b", colors::kRed},
         {100, 400, "  ", colors::kBlue},
         {0, 4000, "<&>\"", colors::kLabel}},
        {{0, 0, "\x1b[2J\x07\t末尾   ", colors::kOrange}, {-100, 0, "捨て", colors::kRed}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        RecordingCanvas picture;
        HtmlListingCanvas html(64);
        for (const Draw& draw : cases[c]) {
            picture.DrawText(draw.x, draw.y, Sj(draw.utf8), draw.color);
            html.DrawText(draw.x, draw.y, Sj(draw.utf8), draw.color);
        }
        FileReport report;
        report.path = "a.txt";
        SplitAroundDiagram(picture, report);
        std::ostringstream out;
        out << HtmlPageHead();
        EXPECT_TRUE(html.WriteSection(out, -1, report.path, "", 0, "", true));
        out << kHtmlPageTail;
        EXPECT_EQ(out.str(), RenderHtml({report})) << c;
    }
}

}  // namespace
}  // namespace kiran::listing
