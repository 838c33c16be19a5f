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

}  // namespace
}  // namespace kiran::listing
