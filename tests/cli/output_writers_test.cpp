// A report writer takes the listing's rows on the canvas's thread and its
// findings where the checks write them: a listing erased part way, after many
// rows and findings went on their way, leaves the report of what followed the
// erasure alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/output_writer.h"
#include "common/unicode.h"
#include "listing/listing.h"

namespace kiran::cli {
namespace {

// Enough rows and findings to be handed over in many chunks and spilled.
void DrawRows(Listing& listing, const std::string& word, int rows) {
    for (int i = 0; i < rows; ++i) {
        const std::string text = Sj(word) + std::to_string(i);
        listing.SetColor(i % 2 == 0 ? colors::kBlack : colors::kRed);
        listing.ListLine(0, text + " <&>");
        listing.NoteFinding("numerals/name", Sj("符号"), i + 1, text, i % 3 == 0);
    }
}

std::string Report(OutputWriter& writer, bool erased) {
    std::ostringstream out;
    std::ostringstream err;
    listing::FileReport report;
    report.path = "a.txt";
    writer.RunStarted(out);
    {
        const std::unique_ptr<FileWriter> file = writer.FileStarted(report, {out, err});
        Listing listing(file->Canvas());
        listing.SetFindingSink(&file->Findings());
        listing.SetTask("numerals");
        if (erased) {
            DrawRows(listing, "消える", 40000);
            listing.ClearListing();
        }
        DrawRows(listing, "残る", 3000);
        listing.ListLine(0, "");
        file->Drained();
        EXPECT_TRUE(file->FileFinished(true));
        EXPECT_EQ(file->ErrorCount(), 1000);
    }
    writer.FileDelivered(report);
    writer.RunFinished(out);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

TEST(OutputWriters, ErasedListingLeavesTheReportOfWhatFollowed) {
    const std::pair<const char*, std::unique_ptr<OutputWriter> (*)()> formats[] = {
        {"json", [] { return MakeJsonWriter(); }},
        {"sarif", [] { return MakeSarifWriter({}, false, -1); }},
        {"html", [] { return MakeHtmlWriter(); }},
        {"csv", [] { return MakeCsvWriter(); }},
    };
    for (const auto& [name, make] : formats) {
        const std::string kept = Report(*make(), false);
        EXPECT_EQ(Report(*make(), true), kept) << name;
        EXPECT_NE(kept.find(SjisToUtf8(Sj("残る2999"))), std::string::npos) << name;
        EXPECT_EQ(kept.find(SjisToUtf8(Sj("消える"))), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace kiran::cli
