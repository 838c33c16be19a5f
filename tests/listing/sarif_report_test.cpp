// The SARIF report written as the findings come: the same whatever its spool
// holds in memory, and a file's erased listing leaves neither results nor rules.
#include "listing/sarif_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/unicode.h"

namespace kiran::listing {
namespace {

Finding Make(const char* task, const char* code, std::int32_t position, const char* message,
             bool counted) {
    // The kind is the same for each finding here, so results differ only by task, code, position,
    // message and the counted flag.
    return {task, code, position, Sj("_"), Sj(message), counted};
}

FindingView View(const Finding& f) {
    return {f.task, f.code, f.position, f.kind, f.message, f.counted};
}

TEST(SarifReportStream, StreamedReportIsTheKeptOneThroughSpillsAndClears) {
    std::vector<FileReport> reports(3);
    reports[0].path = "/docs/a b.txt";
    reports[0].firstLayoutLines = {1, 3, 4};
    reports[0].findings = {Make("format", "format/blank", 2, "空白があります", true),
                           Make("numerals", "", 40, "１０ 骨 : 「骨１０」", false)};
    reports[1].path = "missing.txt";
    reports[1].error = "no such file";
    reports[2].path = "c.txt";
    reports[2].findings = {Make("numerals", "", 7, "２０ 布 : 「布２０」", false),
                           Make("format", "format/blank", 3, "空白があります", true)};
    const RuleTexts texts = {{"format/blank", "blank before a tag"}};
    // Writes the same three reports with a given memory bound and returns the whole output, so
    // that runs can be compared as strings. With erasedReading set, c.txt first gets 20 findings
    // that are then cleared.
    auto write = [&](std::size_t memoryBytes, bool erasedReading) {
        SarifReportStream stream(texts, memoryBytes);
        for (const FileReport& report : reports) {
            // The stream receives a pointer to the line table; reports outlives the stream, so it
            // stays valid throughout.
            stream.BeginFile(report.path, &report.firstLayoutLines);
            if (erasedReading && report.path == "c.txt") {
                // A silent first reading whose listing is erased leaves nothing.
                for (int i = 0; i < 20; ++i) {
                    // The temporary Finding lives until Add returns, so the view may refer to its
                    // strings during the call.
                    stream.Add(View(Make("format", "format/gone", i, "消える", true)));
                }
                // Clear must drop only what c.txt has added: the results of the first file have to
                // survive for the output to match.
                stream.Clear();
            }
            for (const Finding& finding : report.findings) stream.Add(View(finding));
            if (!report.error.empty()) stream.FileError(report.path, report.error);
        }
        std::ostringstream out;
        EXPECT_TRUE(stream.WriteTo(out));
        return out.str();
    };
    const std::string kept = write(std::size_t{1} << 20, false);
    EXPECT_EQ(write(std::size_t{1} << 20, true), kept);
    // A bound of 64 bytes is smaller than the results, so this run takes the spilling path and
    // must still match byte for byte.
    EXPECT_EQ(write(64, true), kept);
    EXPECT_NE(kept.find("\"ruleId\": \"format/blank\", \"ruleIndex\": 0"), std::string::npos);
    // These findings have no code, so the rule is named after the task plus a suffix, and its text
    // is the message made general: "２０ 布 : 「布２０」" becomes "# 布 : 「…」". The closing bracket in the
    // search string also requires this to be the last rule.
    EXPECT_NE(kept.find("{\"id\": \"numerals/82b9287d\", \"shortDescription\": {\"text\": \"# 布 : "
                        "「…」\"}}]"),
              std::string::npos);
    EXPECT_NE(kept.find("\"region\": {\"startLine\": 3, \"properties\": {\"page\": 2, "
                        "\"pageLine\": 11, \"layoutLine\": 40}}"),
              std::string::npos);
    EXPECT_NE(kept.find("\"executionSuccessful\": false"), std::string::npos);
    EXPECT_EQ(kept.find("format/gone"), std::string::npos);
}

}  // namespace
}  // namespace kiran::listing
