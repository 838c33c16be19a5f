// Streaming targets must write exactly what the stored listing renders.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "common/unicode.h"
#include "listing/json_report.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"

namespace kiran {
namespace {

using Script = std::function<void(Listing&)>;

// The reference side: the canvas keeps the whole listing and renders it once the script is done,
// so later overwriting and clearing are already settled.
std::string Stored(const Script& write, bool ansi) {
    TextCanvas canvas;
    Listing listing(canvas);
    write(listing);
    return canvas.Render(ansi);
}

std::string Streamed(const Script& write, bool ansi, std::string* keptAfter = nullptr) {
    TextCanvas canvas;
    std::string out;
    // Must be set before the script writes, so that rows go to the callback as they become final.
    // The callback holds a reference to the local string, which is complete only after
    // FinishStream.
    canvas.StreamRows(ansi, [&out](std::string_view row) { out += row; });
    Listing listing(canvas);
    write(listing);
    // Rendered before the stream is finished, to show what the canvas still holds at that moment;
    // finishing then hands out the row left open.
    if (keptAfter != nullptr) *keptAfter = canvas.Render(false);
    canvas.FinishStream();
    return out;
}

TEST(TextStream, WritesWhatTheStoredListingRenders) {
    const struct {
        const char* name;
        Script write;
    } cases[] = {
        {"findings and colours",
         [](Listing& l) {
             l.ListLine(0, "");
             l.ReportLine("test/x", Sj("メッセージ"), Sj("図１"), 31);
             l.SetColor(colors::kBlue);
             l.ListLine(1, Sj("総数 ："));
             l.SetColor(colors::kRed);
             l.ListLine(0, "  12");
             l.ReportLine("test/x", Sj("相違"), "N", 2);
         }},
        {"gaps, trailing blanks and a row reached by moving down",
         [](Listing& l) {
             l.ListLine(0, "a   ");
             // Rows 1 to 4 are skipped without being written, so the stream has to produce them as
             // blank rows once row 5 is reached.
             l.SetListY(5 * kRowHeight);
             l.ListLine(0, Sj("全角"));
             l.SetListY(9 * kRowHeight);  // moved to, never written: not a row
         }},
        {"a held diagram goes back up and overwrites half a wide character",
         [](Listing& l) {
             l.ListLine(0, "before");
             // Rows from here on must stay changeable, because the script goes back up to them.
             // Without the hold, the first diagram row could already have been streamed when "x"
             // is drawn into it.
             l.HoldRowsFrom(l.CurrentY());
             const std::int32_t top = l.CurrentY();
             l.ListLine(0, Sj("１２３"));
             l.ListLine(0, Sj("四五六"));
             l.SetListY(top);
             // One cell in is the right half of the wide "１", which covers cells 0 and 1. Both
             // renderings must treat the broken character alike.
             l.SetListX(kCellWidth);
             l.ListLine(1, "x");
             // Goes below the diagram before releasing it: top and top + 1 hold text, top + 2
             // stays blank and "after" lands on top + 3.
             l.SetListY(top + 3 * kRowHeight);
             l.ReleaseRows();
             l.ListLine(0, "after");
         }},
        {"cleared before anything was final",
         [](Listing& l) {
             // A first argument of 1 leaves the row open, so nothing has been streamed yet and the
             // clearing can still take it back.
             l.ListLine(1, "gone");
             l.ClearListing();
             l.ListLine(0, "kept");
         }},
    };
    for (const auto& c : cases) {
        for (const bool ansi : {false, true}) {
            EXPECT_EQ(Streamed(c.write, ansi), Stored(c.write, ansi)) << c.name << " ansi " << ansi;
        }
    }
}

TEST(TextStream, KeepsNoRowItHasWritten) {
    std::string kept;
    const std::string out = Streamed(
        [](Listing& l) {
            for (int i = 0; i < 1000; ++i) l.ListLine(0, std::to_string(i));
            l.ListLine(1, "open");
        },
        false, &kept);
    EXPECT_EQ(kept, "open\n");  // only the row still being written
    // The last nine characters are "999\n" (4) and "open\n" (5): the open row comes out on
    // finishing, right after the last closed one.
    EXPECT_EQ(out.substr(out.size() - 9), "999\nopen\n");
}

TEST(SjisDecoder, DecodesAsSjisToUtf8) {
    // One decoder serves all the calls, so anything it keeps from an earlier text must not change
    // a later result.
    SjisDecoder decoder;
    auto decoded = [&decoder](std::string_view sjis) {
        // The leading "<" shows that Append adds to the string: if it overwrote the text, cutting
        // off the first character would lose a decoded byte.
        std::string out = "<";
        decoder.Append(sjis, out);
        return out.substr(1);
    };
    // Every byte and byte pair alone, and inside text, where an undecodable
    // pair must not shift what follows.
    for (int lead = 0; lead < 256; ++lead) {
        std::string row;
        for (int trail = 0; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_EQ(decoded(pair), SjisToUtf8(pair)) << lead << " " << trail;
            // Each pair is followed by a valid two-byte character. If the decoder consumed one
            // byte too many or too few after a bad pair, that character would come out wrong.
            row += pair + Sj("あ");
        }
        ASSERT_EQ(decoded(row), SjisToUtf8(row)) << lead;
        // A lead byte with nothing after it, where the decoder must not read past the end of the
        // text.
        const std::string single(1, static_cast<char>(lead));
        ASSERT_EQ(decoded(single), SjisToUtf8(single)) << lead;
    }
}

TEST(JsonStream, WritesOneObjectPerFileAsEachIsDone) {
    const std::string kind = Sj("請求項３");
    const std::string message = Sj("請求項番号が連続していません\"\\");
    listing::FileReport missing;
    missing.path = "missing.txt";
    missing.error = "no such file";
    listing::FileReport checked;
    checked.path = "a.txt";
    checked.layoutCurrent = true;
    checked.findings = {Finding{"format", "format/x", 35, kind, message, true},
                        Finding{"numerals", "numerals/x", 0, "g", "x", false}};
    checked.errorCount = 1;
    checked.listingText = "row one\n\tsecond \x01 row\n";

    std::ostringstream out;
    listing::JsonReportStream stream(out);
    stream.Begin();
    // A finished report is written whole, while the next file goes through a spool; both must give
    // the same object layout, with the comma between them.
    stream.Write(missing);
    listing::JsonFileSpool spool;
    ASSERT_TRUE(spool.Ok());
    // Added before the clearing, so neither this finding nor its row may appear in the output or
    // raise the count.
    spool.Add(FindingView{"format", "format/x", 1, "x", "dropped by the clearing", true});
    spool.AddListingRow("dropped too\n");
    spool.Clear();
    for (const Finding& f : checked.findings) {
        spool.Add(FindingView{f.task, f.code, f.position, f.kind, f.message, f.counted});
    }
    spool.AddListingRow("row one\n");
    spool.AddListingRow("\tsecond \x01 row\n");
    // Keeps the path, layout and error count but drops the findings and the listing, so those two
    // can reach the output only from the spool.
    listing::FileReport head = checked;
    head.findings.clear();
    head.listingText.clear();
    spool.WriteTo(stream, head);
    stream.End();
    EXPECT_EQ(
        out.str(),
        "[\n"
        "  {\"path\": \"missing.txt\", \"error\": \"no such file\", \"layout\": \"old\", "
        "\"errorCount\": 0, \"findings\": [], \"listing\": \"\"},\n"
        "  {\"path\": \"a.txt\", \"layout\": \"current\", \"errorCount\": 1, \"findings\": [\n"
        "    {\"task\": \"format\", \"code\": \"format/x\", \"page\": 2, \"line\": 6, \"kind\": "
        "\"請求項３\", "
        "\"message\": \"請求項番号が連続していません\\\"\\\\\", \"counted\": true},\n"
        "    {\"task\": \"numerals\", \"code\": \"numerals/x\", \"page\": null, \"line\": null, "
        "\"kind\": \"g\", "
        "\"message\": \"x\", \"counted\": false}\n"
        "  ], \"listing\": \"row one\\n\\tsecond \\u0001 row\\n\"}\n"
        "]\n");

    // With no file written, the result must still be a complete, empty JSON array.
    std::ostringstream none;
    listing::JsonReportStream empty(none);
    empty.Begin();
    empty.End();
    EXPECT_EQ(none.str(), "[\n]\n");
}

}  // namespace
}  // namespace kiran
