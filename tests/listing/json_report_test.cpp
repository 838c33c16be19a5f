// JSON strings and the per-file spool: escapes, bytes that are not UTF-8, and
// a report that is the same whether its parts stayed in memory or spilled.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/unicode.h"
#include "document/layout.h"
#include "listing/json_report.h"

namespace kiran {
namespace {

TEST(JsonString, EscapesAndReplacesWhatJsonCannotHold) {
    struct Case {
        std::string text;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"", "\"\""},
        {"plain ~\x7f", "\"plain ~\x7f\""},
        {"\"\\\n\r\t\x01\x1f", "\"\\\"\\\\\\n\\r\\t\\u0001\\u001f\""},
        {"\xE3\x81\x82\xEF\xBC\x91\xC2\xA9", "\"\xE3\x81\x82\xEF\xBC\x91\xC2\xA9\""},
        // Leads with a narrower second byte, and four-byte characters.
        {"\xE0\xA0\x80\xED\x9F\xBF\xF0\x9F\x98\x80",
         "\"\xE0\xA0\x80\xED\x9F\xBF\xF0\x9F\x98\x80\""},
        // Overlong, surrogate, stray and cut-off sequences: one U+FFFD a byte.
        {"\xE0\x80\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"\xED\xA0\x80x", "\"\\ufffd\\ufffd\\ufffdx\""},
        {"a\x80\xC0\xAF\xFF", "\"a\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"\xE3\x81", "\"\\ufffd\\ufffd\""},
        {"\xE3\x81\"", "\"\\ufffd\\ufffd\\\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(listing::JsonString(c.text), c.json) << c.text;
}

struct SpoolInput {
    std::vector<Finding> findings;
    std::vector<std::string> rows;  // UTF-8, as rendered
};

SpoolInput ManyFindings() {
    SpoolInput input;
    const std::string longMessage =
        Sj("請求項番号が連続していません。請求項番号が連続していません\\\"");
    for (int i = 0; i < 1000; ++i) {
        // More distinct kinds than a small cache holds, each coming back.
        const std::string kind = Sj("符号") + std::to_string(i % 700);
        const std::string message =
            i % 5 == 0 ? longMessage : Sj("基板") + "\"" + std::to_string(i);
        input.findings.push_back(
            Finding{"numerals", "numerals/x", i % 40, kind, message, i % 3 == 0});
        if (i % 11 == 0)
            input.findings.push_back(Finding{"renumber", "renumber/x", 35, "", message, true});
        if (i % 13 == 0) {
            // One line of a form, then the same number as a layout line.
            input.findings.push_back(Finding{"format", "format/x", 7, "G", "x", false});
            input.findings.push_back(Finding{"format", "format/x", 7, "x", "x", true});
        }
        input.rows.push_back("\xE3\x80\x80\xE5\x9F\xBA" + std::to_string(i) + "\t\x01\n");
    }
    input.rows.emplace_back("\xFF not UTF-8\n");
    return input;
}

// The object as each piece alone makes it.
std::string ExpectedObject(const SpoolInput& input, int errorCount) {
    std::string out = "[\n  {\"path\": \"a.txt\", \"layout\": \"old\", \"errorCount\": " +
                      std::to_string(errorCount) + ", \"findings\": [";
    for (std::size_t i = 0; i < input.findings.size(); ++i) {
        const Finding& f = input.findings[i];
        std::string where;
        if (f.position == 0) {
            where = "null, \"line\": null";
        } else if (f.kind == "G") {
            where = "null, \"line\": " + std::to_string(f.position);
        } else {
            const PagePosition at = PositionOf(f.position);
            where = std::to_string(at.page) + ", \"line\": " + std::to_string(at.line);
        }
        out += (i == 0 ? "\n    " : ",\n    ");
        out += "{\"task\": \"" + f.task + "\", \"code\": \"" + f.code + "\", \"page\": " + where +
               ", \"kind\": " + listing::JsonString(SjisToUtf8(f.kind)) +
               ", \"message\": " + listing::JsonString(SjisToUtf8(f.message)) +
               (f.counted ? ", \"counted\": true}" : ", \"counted\": false}");
    }
    out += "\n  ], \"listing\": \"";
    for (const std::string& row : input.rows) {
        const std::string quoted = listing::JsonString(row);
        out += quoted.substr(1, quoted.size() - 2);
    }
    return out + "\"}\n]\n";
}

TEST(JsonSpool, ReportIsTheSameInMemoryAndSpilled) {
    const SpoolInput input = ManyFindings();
    int counted = 0;
    for (const Finding& f : input.findings) counted += f.counted ? 1 : 0;
    const std::string expected = ExpectedObject(input, counted);

    struct Bounds {
        std::size_t memoryBytes;
        std::size_t chunkBytes;
    };
    for (const Bounds bounds :
         {Bounds{300, 64}, Bounds{4096, 5000}, Bounds{listing::JsonFileSpool::kMemoryBytes, 100000},
          Bounds{listing::JsonFileSpool::kMemoryBytes, listing::JsonFileSpool::kChunkBytes}}) {
        // Records handed over in chunks of every size; findings and rows of an
        // erased listing, spilled or not, are void.
        const std::size_t memoryBytes = bounds.memoryBytes;
        listing::JsonFileSpool spool(memoryBytes, bounds.chunkBytes);
        for (int i = 0; i < 500; ++i) {
            // Of the task and code the first finding kept has too.
            spool.Add(
                FindingView{"numerals", "numerals/x", 1, "x", "dropped by the clearing", true});
            spool.AddListingRow("dropped too\n");
        }
        spool.Clear();
        for (const Finding& f : input.findings) {
            spool.Add(FindingView{f.task, f.code, f.position, f.kind, f.message, f.counted});
        }
        for (const std::string& row : input.rows) spool.AddListingRow(row);
        EXPECT_EQ(spool.ErrorCount(), counted);

        std::ostringstream out;
        listing::JsonReportStream stream(out);
        stream.Begin();
        listing::FileReport report;
        report.path = "a.txt";
        spool.WriteTo(stream, report);
        stream.End();
        EXPECT_TRUE(spool.Ok());
        EXPECT_EQ(spool.SpilledBytes() > 0, memoryBytes < expected.size()) << memoryBytes;
        EXPECT_EQ(out.str(), expected) << memoryBytes;
    }
}

}  // namespace
}  // namespace kiran
