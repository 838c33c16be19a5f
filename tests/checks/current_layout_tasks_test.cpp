// The tasks after the format check on a filing in the current layout: the
// format check decides the layout, the numeral check and the renumbering follow it.
#include <gtest/gtest.h>

#include "checks/format/format_check.h"
#include "checks/numerals/numeral_check.h"
#include "checks/numerals/numeral_list.h"
#include "checks/numerals/numeral_words.h"
#include "checks/renumber/renumber.h"
#include "checks/renumber/renumber_current.h"
#include "checks/task_context.h"
#include "common/unicode.h"
#include "document/line_reader.h"
#include "listing/listing.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// Each line goes through Sj and gets CRLF, the last one too, so an expected text built here can be
// compared byte for byte with a written file. An empty list gives an empty file.
std::string Lines(const std::vector<std::string>& utf8Lines) {
    std::string text;
    for (const std::string& line : utf8Lines) text += Sj(line) + "\r\n";
    return text;
}

// Runs the format check and then one later task on the same state, as the driver does.
struct TaskRun {
    // Puts the filing into this run's own directory and points both the file list and
    // result.workFile at it. The renumbering rewrites that file in place, so a second TaskRun in
    // the same test works on a text of its own.
    explicit TaskRun(const std::vector<std::string>& lines) : listing(canvas) {
        path = dir.File("SPEC.TXT");
        testing::WriteBytes(path, Lines(lines));
        state.run.fileNames = {"SPEC.TXT"};
        state.run.fileIndex = 1;
        result.workFile = path;
    }
    // Adds the task's flag to whatever a test has already set, so kTaskNewNumbers must be set
    // before this call. One context serves both functions: what the format check leaves in result,
    // such as summary.layoutCurrent, is there for the later function.
    void Run(TaskIndex task, void (*function)(TaskContext&)) {
        state.run.taskFlags[task] = 1;
        TaskContext context{state, result, listing, ui};
        FormatCheck(context);
        // Drops the format check's own findings. Without this, Findings() would mix them with
        // those of the later task.
        listing.ClearListing();
        function(context);
    }
    // Gives each finding as kind, bar and message in UTF-8, for example ０００３|【０００２】に変えました. Page
    // and line are left out; a test that cares about the position renders the canvas instead.
    std::vector<std::string> Findings() const {
        std::vector<std::string> out;
        for (const Finding& finding : listing.Findings()) {
            out.push_back(SjisToUtf8(finding.kind) + "|" + SjisToUtf8(finding.message));
        }
        return out;
    }

    TempDir dir;
    std::string path;
    // Must stay above listing: members are built in the order they are declared, and the
    // constructor hands canvas to listing.
    TextCanvas canvas;
    Listing listing;
    ProgramState state;
    ResultState result;
    testing::RecordingUi ui;
};

// Mixes several situations in one filing: text on the number's own line (０００１), a gap (０００２ is
// absent), a heading followed by text without a number (発明が解決しようとする課題), a number with blanks
// before it (０００５), and numbers in the sequence listing, claims and abstract, which the
// renumbering must leave alone.
const std::vector<std::string> kFiling = {
    "【書類名】明細書",
    "【発明の名称】傘",
    "【技術分野】",
    "【０００１】本発明は傘に関する。",
    "【背景技術】",
    "【０００３】",
    "　従来の傘がある。",
    "【先行技術文献】",
    "【特許文献】",
    "【０００４】",
    "【特許文献１】特開２０１０－１２３４５６号公報",
    "【発明の概要】",
    "【発明が解決しようとする課題】",
    "　課題がある。",
    "【図面の簡単な説明】",
    "　　　【０００５】",
    "【図１】傘の図である。",
    "【符号の説明】",
    "【０００６】",
    "１０　骨",
    "２０　布",
    "【配列表】",
    "【０００９】",
    "【書類名】特許請求の範囲",
    "【請求項１】",
    "【０００７】",
    "　骨１０を備えた傘。",
    "【書類名】要約書",
    "【要約】",
    "【０００８】",
};

TEST(CurrentLayoutTasks, RenumberingPutsNumbersAfterHeadingsAndLeavesOtherDocuments) {
    TaskRun run(kFiling);
    // Set before the runs that expect a missing number to be put in; here that is ０００４ after
    // 【発明が解決しようとする課題】.
    run.state.run.taskFlags[kTaskNewNumbers] = 1;
    run.Run(kTaskRenumber, &RenumberParagraphs);
    EXPECT_TRUE(run.result.summary.layoutCurrent);
    EXPECT_TRUE(run.result.renumberDone);
    EXPECT_EQ(ReadBytes(run.dir.File("SPEC.T$T")), Lines(kFiling));  // the backup is the old text
    // ０００１ keeps its number but its text moves to a line of its own behind a full-width space.
    // ０００３ and ０００４ each go down by one, a new ０００４ fills the missing place, and ０００５ and ０００６ are
    // then already right.
    EXPECT_EQ(ReadBytes(run.path),
              Lines({
                        "【書類名】明細書",
                        "【発明の名称】傘",
                        "【技術分野】",
                        "【０００１】",
                        "　本発明は傘に関する。",
                        "【背景技術】",
                        "【０００２】",
                        "　従来の傘がある。",
                        "【先行技術文献】",
                        "【特許文献】",
                        "【０００３】",
                        "【特許文献１】特開２０１０－１２３４５６号公報",
                        "【発明の概要】",
                        "【発明が解決しようとする課題】",
                        "【０００４】",
                        "　課題がある。",
                        "【図面の簡単な説明】",
                        "【０００５】",
                        "【図１】傘の図である。",
                        "【符号の説明】",
                        "【０００６】",
                        "１０　骨",
                        "２０　布",
                        "【配列表】",
                        "【０００９】",
                    })
                  .append(Lines({"【書類名】特許請求の範囲", "【請求項１】", "【０００７】",
                                 "　骨１０を備えた傘。", "【書類名】要約書", "【要約】",
                                 "【０００８】"})));
    // Splitting the line of ０００１ and removing the blanks before ０００５ alter the file too, but
    // neither is listed as a finding.
    EXPECT_EQ(run.Findings(), (std::vector<std::string>{
                                  "０００３|【０００２】に変えました",
                                  "０００４|【０００３】に変えました",
                                  "発明が解決しようとする課題|後に【０００４】を付加しました",
                              }));

    // A second run finds nothing to do.
    TaskRun again({});
    // Replaces the empty file made by the constructor with the raw bytes of the first result, so
    // nothing is encoded a second time.
    testing::WriteBytes(again.path, ReadBytes(run.path));
    again.Run(kTaskRenumber, &RenumberParagraphs);
    EXPECT_FALSE(again.result.renumberDone);
    EXPECT_TRUE(again.Findings().empty());
}

TEST(CurrentLayoutTasks, RenumbersADescriptionWithoutItsDocumentNameLine) {
    // The lines before the first 【書類名】 are a description of their own.
    TaskRun run({"【発明の名称】傘", "【技術分野】", "【０００１】", "　傘に関する。",
                 "【背景技術】", "【０００３】", "　従来の傘。", "【書類名】特許請求の範囲",
                 "【請求項１】", "【０００９】"});
    // Runs without kTaskNewNumbers, since both headings that need a number have one. The second
    // paragraph goes from ３ to ２, while ０００９ in the claims stays because only the description is
    // counted.
    run.Run(kTaskRenumber, &RenumberParagraphs);
    EXPECT_TRUE(run.result.renumberDone);
    EXPECT_EQ(run.Findings(), (std::vector<std::string>{"０００３|【０００２】に変えました"}));
    EXPECT_EQ(ReadBytes(run.path),
              Lines({"【発明の名称】傘", "【技術分野】", "【０００１】", "　傘に関する。",
                     "【背景技術】", "【０００２】", "　従来の傘。", "【書類名】特許請求の範囲",
                     "【請求項１】", "【０００９】"}));
}

TEST(CurrentLayoutTasks, CopiesTextBeforeATagUnchangedOutsideTheDescription) {
    const std::vector<std::string> claims = {
        "【書類名】特許請求の範囲", "【請求項１】", "　下記の式【化１】で表される化合物。",
        "【書類名】要約書",         "【要約】",     "　式【化１】の物。"};
    std::vector<std::string> filing = {"【書類名】明細書", "【発明の名称】薬", "【技術分野】",
                                       "【０００１】", "　本文。"};
    filing.insert(filing.end(), claims.begin(), claims.end());
    TaskRun run(filing);
    run.Run(kTaskRenumber, &RenumberParagraphs);
    // The tags 【化１】 stand in the middle of claim and abstract lines. Splitting those lines there
    // would show up as a finding, a set renumberDone or a changed file.
    EXPECT_TRUE(run.Findings().empty());
    EXPECT_FALSE(run.result.renumberDone);
    EXPECT_EQ(ReadBytes(run.path), Lines(filing));

    // Text before 【書類名】 ends a description: the line is split there and
    // the claims that follow are still copied unchanged.
    TaskRun glued({"【書類名】明細書", "【発明の名称】薬", "【技術分野】", "【０００１】",
                   "　本文。【書類名】特許請求の範囲", "　下記の式【化１】の化合物。"});
    glued.Run(kTaskRenumber, &RenumberParagraphs);
    // One finding for one split: the text before 【書類名】 gets its own line end, while 【化１】 on the
    // next line, by then inside the claims, stays behind its text.
    EXPECT_EQ(glued.Findings(),
              (std::vector<std::string>{"書類名|【？？？】の前にスペース以外の文字があったので改行"
                                        "しました。再度チェックが必要です"}));
    EXPECT_EQ(ReadBytes(glued.path),
              Lines({"【書類名】明細書", "【発明の名称】薬", "【技術分野】", "【０００１】",
                     "　本文。", "【書類名】特許請求の範囲", "　下記の式【化１】の化合物。"}));
}

TEST(CurrentLayoutTasks, NumberAddedAfterAHeadingIsListedAtTheHeading) {
    // The line after 【技術分野】 takes three layout lines; the finding still
    // stands at the heading's own line.
    const std::string longLine = [] {
        std::string text = "　";
        for (int i = 0; i < 100; ++i) text += "傘";
        return text;
    }();
    TaskRun run({"【書類名】明細書", "【発明の名称】傘", "【技術分野】", longLine, "【背景技術】",
                 "【０００３】", "　従来の傘。"});
    run.state.run.taskFlags[kTaskNewNumbers] = 1;
    run.Run(kTaskRenumber, &RenumberParagraphs);
    const std::string listing = run.canvas.Render(false);
    EXPECT_NE(listing.find("  1頁 3行:【技術分野】:後に【０００１】を付加しました"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("  1頁 8行:【０００３】:【０００２】に変えました"), std::string::npos)
        << listing;
}

TEST(CurrentLayoutTasks, RenumberingStartsAgainInEachDescription) {
    // As in the format check, the second description counts from 1 again, and
    // the "。" ending the first one does not number its first indented line.
    const std::vector<std::string> filing = {
        "【書類名】明細書", "【発明の名称】傘", "【技術分野】",
        "【０００１】",     "　傘に関する。",   "【書類名】特許請求の範囲",
        "【請求項１】",     "　傘。",           "【書類名】明細書",
        "【発明の名称】杖", "　【数１】",       "【技術分野】",
        "【０００１】",     "　杖に関する。"};
    TaskRun run(filing);
    run.state.run.taskFlags[kTaskNewNumbers] = 1;
    run.Run(kTaskRenumber, &RenumberParagraphs);
    // Both descriptions already count from 1, so an unchanged file shows the restart: a count
    // carried over would turn the second ０００１ into ０００２.
    EXPECT_TRUE(run.Findings().empty());
    EXPECT_FALSE(run.result.renumberDone);
    EXPECT_EQ(ReadBytes(run.path), Lines(filing));
}

TEST(CurrentLayoutTasks, FiveDigitParagraphNumbers) {
    EXPECT_EQ(SjisToUtf8(CurrentParagraphNumberText(1)), "０００１");
    // The last number of four digits. Smaller ones are filled up with zeros to four, and from
    // 10000 on the text grows to five digits instead of being cut.
    EXPECT_EQ(SjisToUtf8(CurrentParagraphNumberText(9999)), "９９９９");
    EXPECT_EQ(SjisToUtf8(CurrentParagraphNumberText(10000)), "１００００");
    EXPECT_EQ(SjisToUtf8(CurrentParagraphNumberText(12345)), "１２３４５");
}

TEST(CurrentLayoutTasks, NumeralListRunsPastTheParagraphNumber) {
    TaskRun run(kFiling);
    // In kFiling the tag 【０００６】 stands between 【符号の説明】 and the first numeral. If it ended the
    // list, there would be no numerals to compare and the first message looked for below would
    // appear.
    run.Run(kTaskNumeralCheck, &NumeralCheck);
    const std::string listing = run.canvas.Render(false);
    EXPECT_EQ(listing.find("【符号の説明】に符号がありません"), std::string::npos) << listing;
    EXPECT_NE(listing.find("相違はありません"), std::string::npos) << listing;

    // The old layout ends the list at any tag, as before.
    TempDir dir;
    testing::WriteBytes(dir.File("a.txt"), Lines(kFiling));
    const NumeralWords words;
    for (bool current : {true, false}) {
        // A new reader in each round, so both begin at the top of the file. With current true the
        // tag 【０００６】 is passed over and the entries １０ and ２０ are read; with false that same tag
        // ends the list before its first entry.
        LineReader reader;
        ASSERT_TRUE(reader.Open(dir.File("a.txt")));
        EXPECT_EQ(ReadNumeralList(reader, words, current).entries.size(), current ? 2u : 0u);
    }
}

}  // namespace
}  // namespace kiran
