/*
 * Tests which numbers the renumbering gives and what it reports about them. A parameterized test
 * rewrites fixture documents and compares the result byte for byte with an expected file, together
 * with findings, last line and backup. The tests after it build their documents in code, for the
 * notice about inserted line breaks and for the largest number each layout can hold. Layout,
 * paragraph count and options are set directly on the RenumberRun before it runs, since no format
 * check comes first.
 */
#include <gtest/gtest.h>

#include "checks/renumber/renumber_current.h"
#include "checks/renumber/renumber_test_run.h"
#include "common/width.h"

namespace kiran::testing {
namespace {

// Each fixture document sits beside the text the rewrite must give, byte for byte.
struct RuleCase {
    // Names both files: gaps stands for renumber/gaps.txt and renumber/gaps.expected.txt.
    const char* name;
    bool newNumbers;
    const char* ignoreChar;  // UTF-8
    // In listing order, as "kind|message". Every entry is also expected to count as an error, so
    // the length of this list is the expected error count.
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
    // The count before renumbering, which the last line repeats: with three paragraphs left, gaps
    // reports 4から3. It is the same for each fixture, whatever the document holds.
    run.result.summary.paragraphCount = 4;
    run.Run();
    const std::string expected =
        ReadBytes(FixturePath(std::string("renumber/") + c.name + ".expected.txt"));
    EXPECT_EQ(run.Document(), expected);
    // A rewrite that changes no byte leaves the document alone and makes no backup.
    if (expected == document) {
        EXPECT_FALSE(run.HasBackup());
    } else {
        EXPECT_EQ(run.Backup(), document);
    }
    EXPECT_EQ(run.Findings(), c.findings);
    EXPECT_EQ(run.LastLine(), c.lastLine);
    EXPECT_EQ(run.result.renumberDone, c.renumberDone);
    EXPECT_EQ(run.listing.ErrorCount(), static_cast<int>(c.findings.size()));
}

const std::string kNothingToDo = "番号振りを行う必要がありませんでした";

// In new_numbers the added 0001 pushes the old 0001 to 0002, the next heading gets 0003, two
// paragraph breaks get 0004 and 0005, and the old 0005 becomes 0006, hence 4から6. The doc_kind case
// has a counted finding although nothing is rewritten.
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

// In the first document no number changes, so the closing line says there was nothing to do. In
// split 0007 becomes 0002, and the notice about the break must stand directly before the closing
// line.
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

// A number the layout cannot write (five digits under the old layout, six
// under today's) stops the renumbering with a counted finding, the document
// as it was and no backup; the largest number that fits is written.
TEST(RenumberParagraphs, StopsBeforeANumberTheLayoutCannotWrite) {
    struct Case {
        bool current;
        int largest;
        const char* lastNumber;  // UTF-8, as written for the largest paragraph
    };
    for (const Case c :
         {Case{false, 9999, "　　　【９９９９】"}, Case{true, 99999, "【９９９９９】"}}) {
        SCOPED_TRACE(c.largest);
        std::vector<std::string> lines = {"【書類名】明細書",
                                          c.current ? "【発明の名称】傘" : "【発明の詳細な説明】"};
        if (c.current) lines.push_back("【技術分野】");
        // One paragraph more than fits, 10000 or 100000. They are all numbered 0001, so nearly
        // every one would produce a change finding if the run did not hold them back.
        for (int i = 1; i <= c.largest + 1; ++i) lines.push_back("【０００１】");
        RenumberRun over;
        over.result.summary.layoutCurrent = c.current;
        WriteSjisLines(over.result.workFile, lines);
        const std::string before = over.Document();
        over.Run();
        EXPECT_EQ(over.Document(), before);
        EXPECT_FALSE(over.HasBackup());
        EXPECT_FALSE(over.result.renumberDone);
        EXPECT_EQ(over.LastLine(),
                  "段落が" + std::to_string(c.largest) +
                      "を超えますので、番号振りを中止しました。文書は元のままです");
        // None of the numbers it would have changed is reported as changed.
        ASSERT_EQ(over.listing.Findings().size(), 1u);
        EXPECT_TRUE(over.listing.Findings().back().counted);

        RenumberRun fits;
        fits.result.summary.layoutCurrent = c.current;
        // Without the last tag exactly the largest number of paragraphs is left, which tests the
        // limit from its other side.
        lines.pop_back();
        WriteSjisLines(fits.result.workFile, lines);
        fits.Run();
        EXPECT_TRUE(fits.result.renumberDone);
        const std::string document = SjisToUtf8(fits.Document());
        // The line end is part of the search, so the tag must close its line. The older layout
        // indents it by three full-width spaces, today's does not.
        EXPECT_NE(document.find(std::string(c.lastNumber) + "\r\n"), std::string::npos);
        // paragraphCount was never set in this run, so the old count reads 0.
        EXPECT_EQ(fits.LastLine(),
                  "段落番号を振り、0から" + std::to_string(c.largest) + "にしました");
    }
}

// Numbers that are right already, five digits and all, are left as they are.
TEST(RenumberParagraphs, RightFiveDigitNumbersLeaveTheDocumentUntouched) {
    std::vector<std::string> lines = {"【書類名】明細書", "【発明の名称】傘", "【技術分野】"};
    // Goes past 9999 so that the step from four to five digits, at 10000, lies inside the
    // document.
    for (int i = 1; i <= 10002; ++i) {
        // The number text comes in Shift_JIS and is converted because WriteSjisLines takes UTF-8
        // lines.
        lines.push_back("【" + SjisToUtf8(CurrentParagraphNumberText(i)) + "】");
        lines.push_back("　本文。");
    }
    RenumberRun run;
    run.result.summary.layoutCurrent = true;
    WriteSjisLines(run.result.workFile, lines);
    // Equal bytes alone would not tell an untouched document from one rewritten with the same
    // text; the time of the last write does.
    const auto time = std::filesystem::last_write_time(run.result.workFile);
    const std::string before = run.Document();
    run.Run();
    EXPECT_EQ(run.Document(), before);
    EXPECT_EQ(std::filesystem::last_write_time(run.result.workFile), time);
    EXPECT_FALSE(run.HasBackup());
    EXPECT_EQ(run.LastLine(), "番号振りを行う必要がありませんでした");
    EXPECT_TRUE(run.listing.Findings().empty());
}

}  // namespace
}  // namespace kiran::testing
