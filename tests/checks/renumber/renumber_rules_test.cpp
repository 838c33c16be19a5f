/*
 * The renumbering is checked here by its results: the rewritten bytes, the backup, the findings
 * and the closing line. The table runs fixture documents through one shared body, while the tests
 * after it build or load their own text for the notice about added line breaks and for documents
 * past 9,999 paragraphs. No format check runs first, so a paragraph count that matters is set by
 * hand before Run.
 */
#include <gtest/gtest.h>

#include "checks/renumber/renumber_test_run.h"
#include "common/width.h"

namespace kiran::testing {
namespace {

// Each fixture document sits beside the text the rewrite must give, byte for byte.
struct RuleCase {
    // Picks both files, name.txt as the input and name.expected.txt as the result.
    const char* name;
    bool newNumbers;
    const char* ignoreChar;  // UTF-8
    // Written as "kind|message", in the order in which the run reports them. The kind may be
    // empty, which leaves the bar at the start.
    std::vector<std::string> findings;
    std::string lastLine;
    bool renumberDone;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class RenumberFixture : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RenumberFixture, RewritesByteForByte) {
    const RuleCase& c = GetParam();
    const std::string document = ReadBytes(FixturePath(std::string("renumber/") + c.name + ".txt"));
    RenumberRun run;
    WriteBytes(run.result.workFile, document);
    run.state.run.taskFlags[kTaskNewNumbers] = c.newNumbers ? 1 : 0;
    run.state.settings.ignoreChar = Sj(c.ignoreChar);
    // This stands for the count from the format check and appears as the first number of the
    // closing line, as in "4から3".
    run.result.summary.paragraphCount = 4;
    run.Run();
    EXPECT_EQ(run.Document(),
              ReadBytes(FixturePath(std::string("renumber/") + c.name + ".expected.txt")));
    // The backup is expected in the cases with nothing to renumber too, so it is made whether or
    // not the text changes.
    EXPECT_EQ(run.Backup(), document);
    EXPECT_EQ(run.Findings(), c.findings);
    EXPECT_EQ(run.LastLine(), c.lastLine);
    EXPECT_EQ(run.result.renumberDone, c.renumberDone);
    EXPECT_EQ(run.listing.ErrorCount(), static_cast<int>(c.findings.size()));
}

const std::string kNothingToDo = "番号振りを行う必要がありませんでした";

// In gaps, ０００３ and ０００４ move down to close the gap, which leaves three paragraphs. In new_numbers
// each inserted number pushes the later ones up: ０００１ goes in before the first heading, so the old
// ０００１ becomes ０００２, and the old ０００５ ends as ０００６. In doc_kind a finding is reported and counted
// although no number changes, so renumberDone stays false.
INSTANTIATE_TEST_SUITE_P(
    Renumber, RenumberFixture,
    ::testing::Values(
        RuleCase{"gaps",
                 false,
                 "",
                 {"０００３|【０００２】に変えました", "０００４|【０００３】に変えました"},
                 "段落番号を振り、4から3にしました",
                 true},
        RuleCase{"text_after_tag", false, "", {}, kNothingToDo, false},
        RuleCase{"split",
                 false,
                 "",
                 {"０００６|【？？？】の前にスペース以外の文字があったので改行しました。"
                  "再度チェックが必要です",
                  "０００７|【０００２】に変えました"},
                 "段落番号を振り、4から2にしました",
                 true},
        RuleCase{"outside", false, "", {}, kNothingToDo, false},
        RuleCase{"new_numbers",
                 true,
                 "",
                 {"発明の属する技術分野|前に【０００１】を付加しました",
                  "０００１|【０００２】に変えました", "従来の技術|前に【０００３】を付加しました",
                  "|「。」「改行」「空白」を発見しましたので【０００４】を付加しました",
                  "|「。」「改行」「空白」を発見しましたので【０００５】を付加しました",
                  "０００５|【０００６】に変えました"},
                 "段落番号を振り、4から6にしました",
                 true},
        RuleCase{"ignore_char", false, "＊", {}, kNothingToDo, false},
        RuleCase{"doc_kind", false, "", {"書類名|【書類名】が要約書です"}, kNothingToDo, false}));

// In the first document 【０００６】 follows text on its line, but no number is changed, so the closing
// line is the plain one. In the second a number does change, and the notice about the break comes
// directly before the summary.
TEST(RenumberParagraphs, TellsOfTheBreakOnlyWhenANumberChanged) {
    RenumberRun run;
    WriteSjisLines(run.result.workFile, {"【書類名】明細書", "【発明の詳細な説明】", "【０００１】",
                                         "本文【０００６】"});
    run.Run();
    EXPECT_EQ(run.LastLine(), "番号振りを行う必要がありませんでした");

    RenumberRun changed;
    WriteBytes(changed.result.workFile, ReadBytes(FixturePath("renumber/split.txt")));
    changed.Run();
    const std::string listing = changed.canvas.Render(false);
    EXPECT_NE(
        listing.find("【？？？】の前に改行を入れました。再度チェックが必要です\n段落番号を振り、"),
        std::string::npos);
}

TEST(RenumberParagraphs, KeepsTheLastFourDigitsFrom10000On) {
    RenumberRun run;
    std::vector<std::string> lines = {"【書類名】明細書", "【発明の詳細な説明】"};
    // Every paragraph carries the same number, so the result depends on the running count and not
    // on the old numbers.
    for (int i = 1; i <= 10001; ++i) lines.push_back("【０００１】本文。");
    WriteSjisLines(run.result.workFile, lines);
    run.Run();
    const std::string document = SjisToUtf8(run.Document());
    EXPECT_NE(document.find("　　　【９９９９】\r\n　本文。\r\n　　　【００００】\r\n　本文。\r\n"
                            "　　　【０００１】\r\n"),
              std::string::npos);
    // Only the last four digits are kept: 12345 gives ２３４５, just as paragraph 10000 gives ００００ and
    // 10001 gives ０００１ again.
    EXPECT_EQ(ParagraphNumberText(12345), Sj("２３４５"));
    // The closing line gives the true count, 10001, not the shortened number. It starts from 0
    // because no paragraph count was set in this run.
    EXPECT_EQ(run.LastLine(), "段落番号を振り、0から10001にしました");
    // The repeated numbers are a counted finding.
    EXPECT_NE(run.canvas.Render(false).find(
                  "段落が9999を超えましたので、段落番号が重複しています\n段落番号を振り"),
              std::string::npos);
    ASSERT_FALSE(run.listing.Findings().empty());
    EXPECT_TRUE(run.listing.Findings().back().counted);

    // A second run over the repeated numbers says so again.
    RenumberRun again;
    WriteBytes(again.result.workFile, ReadBytes(run.result.workFile));
    again.Run();
    EXPECT_NE(again.canvas.Render(false).find("段落が9999を超えました"), std::string::npos);

    // 9,999 paragraphs fit.
    RenumberRun fits;
    // Two heading lines and 9,999 paragraphs remain, the largest number that needs no repeat.
    lines.resize(2 + 9999);
    WriteSjisLines(fits.result.workFile, lines);
    fits.Run();
    EXPECT_EQ(fits.listing.Findings().back().counted, true);  // the changed numbers
    // The searched words also begin the longer message of the first run, so their absence rules
    // out both.
    EXPECT_EQ(fits.canvas.Render(false).find("段落が9999を超えました"), std::string::npos);
}

}  // namespace
}  // namespace kiran::testing
