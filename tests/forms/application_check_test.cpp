/*
 * Tests the check that compares an application form with the specification it belongs to. Some
 * tests generate a form and check it by giving the same command twice; the others write a form
 * line by line, set the specification's title, claim count and kind by hand, and call
 * CheckApplication directly. Results are read from the listing, both as single findings, where N
 * marks an error and Y an agreement, and as the closing verdict line. The kind of the
 * specification decides which headings the form may have.
 */
#include "forms/application_check.h"

#include <gtest/gtest.h>

#include "application_harness.h"
#include "forms/application_form.h"

namespace kiran {
namespace {

using testing::ApplicationHarness;

const Date kToday{std::chrono::year{2024}, std::chrono::month{5}, std::chrono::day{1}};

// The findings as "line:kind:message" in UTF-8, the "g" echo lines left out.
std::vector<std::string> Findings(const Listing& listing) {
    std::vector<std::string> out;
    for (const Finding& f : listing.Findings()) {
        if (f.kind == "g") continue;
        out.push_back(std::to_string(f.position) + ":" + f.kind + ":" + SjisToUtf8(f.message));
    }
    return out;
}

// The last line of the listing that holds text.
std::string Verdict(const ApplicationHarness& h) {
    std::string listed = h.Listed();
    while (!listed.empty() && listed.back() == '\n') listed.pop_back();
    // With a single line rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned.
    return listed.substr(listed.rfind('\n') + 1);
}

// The second colon belongs to the message itself, which starts with one in the listing as well.
std::string Empty(int line) {
    return std::to_string(line) + ":N::内容の記入がありません。記入してください。";
}

// Generates the form of `spec` with the answers, then presses the button again.
void GenerateThenCheck(ApplicationHarness& h, GanAnswers answers) {
    // The order of these calls matters. The format check supplies the title and claim count to
    // compare with, the first GenerateDocument writes the form, and the second finds it there and
    // checks it instead.
    h.RunFormatCheck();
    PresetGanAsk dialog(std::move(answers), h.ui);
    TaskContext context = h.Context();
    GenerateDocument(h.state, context, kGenerateApplication, dialog, kToday);
    GenerateDocument(h.state, context, kGenerateApplication, dialog, kToday);
}

TEST(CheckApplication, GeneratedPatentFormReportsExactlyItsEmptyHeadings) {
    ApplicationHarness h("ABC123M.TXT");
    GenerateThenCheck(h, {0, 2, 0, {}, {}});
    EXPECT_EQ(
        Findings(h.listing),
        (std::vector<std::string>{Empty(5), "6:Y:『文書検査装置』は、明細書の記載と整合しています",
                                  "7:Y:『３』は、明細書の記載と整合しています", Empty(9), Empty(10),
                                  Empty(32), Empty(33), Empty(34)}));
    EXPECT_EQ(h.listing.ErrorCount(), 6);
    EXPECT_EQ(Verdict(h), "間違いが６個 あります");
    const std::string form = h.folder.File("ABC123G.TXT");
    EXPECT_EQ(h.window.captions.back(),
              "結果報告（願書） - [ " + form + " ]  ← （明細書）[ ABC123M.TXT ]");
    // Each finding: the form line with its line number, the message, an empty line.
    const std::string listed = h.Listed();
    EXPECT_NE(listed.find(" 5行:【国際特許分類】　　　\n"
                          "                    :内容の記入がありません。記入してください。\n\n"),
              std::string::npos)
        << listed;
}

TEST(CheckApplication, GeneratedUtilityModelFormPassesApartFromEmptyHeadings) {
    ApplicationHarness h("UMX1M.TXT");
    // Applicant code 9 matches no record, so the form gets an applicant block without values. That
    // is why 11 headings are reported empty here, against 6 in the patent form.
    GenerateThenCheck(h, {0, 2, 0, std::string("9"), std::string("1,2")});
    EXPECT_EQ(Findings(h.listing),
              (std::vector<std::string>{
                  Empty(5), "6:Y:『文書検査具』は、明細書の記載と整合しています",
                  "7:Y:『３』は、明細書の記載と整合しています", Empty(9), Empty(10), Empty(26),
                  Empty(27), Empty(28), Empty(29), Empty(30), Empty(31), Empty(32), Empty(33)}));
}

// Runs the check on a form written from UTF-8 lines against a specification
// titled 傘 with five claims.
std::vector<std::string> CheckForm(const std::vector<std::string>& lines,
                                   std::string* verdict = nullptr,
                                   std::uint16_t docKind = kDocDescription) {
    ApplicationHarness h("", false);
    // The values a format check and a generation would leave are set by hand, so the form's lines
    // can be chosen freely. The title has to be in Shift-JIS, like the form it is compared with.
    h.state.run.fileNames = {"SPECM.TXT"};
    h.state.generation.generatedPath = h.folder.File("SPECG.TXT");
    h.result.summary.inventionTitle = Sj("傘");
    h.result.summary.claimCount = 5;
    h.result.summary.docKind = docKind;
    testing::WriteSjisLines(h.state.generation.generatedPath, lines);
    TaskContext context = h.Context();
    CheckApplication(context);
    if (verdict != nullptr) *verdict = Verdict(h);
    return Findings(h.listing);
}

// Each case gives a whole form and the complete list of findings expected, so a line missing from
// the list must pass without a message. In the bracket case, for instance, the sixth line has only
// a tab before its tag and is accepted, while Ａ or x in that place is an error.
TEST(CheckApplication, LayoutTitleAndClaimCases) {
    struct Case {
        const char* name;
        std::vector<std::string> form;
        std::vector<std::string> findings;
    };
    // The reference number is limited in characters, not bytes: eight full-width letters, 16 bytes
    // in Shift-JIS, pass, while nine half-width letters are reported with 9. Trimming goes through
    // blanks, tabs and full-width blanks once, in that order, so a value made of the three in this
    // order counts as empty.
    const Case cases[] = {
        {"first line blank", {"", "【整理番号】　Ａ"}, {"1:N:１行目が【書類名】ではありません"}},
        {"generated first line", {"【書類名】　　　　　　特許願"}, {}},
        {"claim count in full and half width",
         {"【書類名】特許願", "【請求項の数】　　　　５", "【請求項の数】5", "【請求項の数】６"},
         {"2:Y:『５』は、明細書の記載と整合しています", "3:Y:『5』は、明細書の記載と整合しています",
          "4:N:『６』は、『５』と相違します"}},
        {"title differs, continuation agrees",
         {"【書類名】特許願", "【発明の名称】　　　　雨傘", "　の続き"},
         {"2:N:『雨傘』は、『傘』と相違します", "3:Y:『傘』は、明細書の記載と整合しています"}},
        {"unknown and nameless headings",
         {"【書類名】特許願", "【原出願の表示】", "【】"},
         {"2:N::不明です", "3:N::不明です"}},
        {"bracket errors and text before the tag",
         {"【書類名】特許願", "【整理番号", "】逆【", "　Ａ【整理番号】Ｂ", "x【整理番号】B",
          "\t【整理番号】B"},
         {"2:N:2行目の｢【｣，｢】｣の片方がありません", "3:N:3行目の｢【｣，｢】｣が順番にありません",
          "4:N: 4行目の 【 までに空白でない文字があります",
          "5:N: 5行目の 【 までに空白でない文字があります"}},
        {"reference number of more than 8 characters",
         {"【書類名】特許願", "【整理番号】　ＡＢＣＤＥＦＧＨ", "【整理番号】ABCDEFGHI"},
         {"3:N:文字数が9もあります"}},
        {"values trimmed: blanks, then tabs, then full-width blanks",
         {"【書類名】特許願", "【提出日】 \t　", "【提出日】　 x"},
         {Empty(2)}},
        {"statement line is echoed without a message; blocks need no value",
         {"【書類名】特許願", "【特記事項】　　　　　特許法", "【発明者】", "【手数料の表示】"},
         {}},
        {"utility-model form against a patent specification",
         {"【書類名】　　　　　　実用新案登録願", "【考案の名称】　　　　傘",
          "【実用新案登録出願人】"},
         {"1:N:特許願となっていません", "2:N::不明です", "3:N::不明です"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckForm(c.form), c.findings) << c.name;
    }
}

TEST(CheckApplication, UtilityModelSpecificationExpectsUtilityModelForm) {
    // 【発明の名称】 is accepted for a utility model too, whereas 【考案の名称】 is unknown when the
    // specification is for a patent.
    const std::uint16_t utility = kDocDescription | kDocUtilityModel;
    EXPECT_EQ(
        CheckForm({"【書類名】特許願", "【考案の名称】傘", "【考案者】", "【実用新案登録出願人】"},
                  nullptr, utility),
        (std::vector<std::string>{"1:N:実用新案登録願となっていません",
                                  "2:Y:『傘』は、明細書の記載と整合しています"}));
    EXPECT_EQ(CheckForm({"【書類名】実用新案登録願", "【発明の名称】傘"}, nullptr, utility),
              (std::vector<std::string>{"2:Y:『傘』は、明細書の記載と整合しています"}));
}

TEST(CheckApplication, Verdicts) {
    std::string verdict;
    CheckForm({"【書類名】特許願", "【整理番号】Ａ"}, &verdict);
    EXPECT_EQ(verdict, "間違いはありません");
    // Three headings without a value give three errors; the verdict writes the count in full-width
    // digits.
    CheckForm({"【書類名】特許願", "【整理番号】", "【提出日】", "【あて先】"}, &verdict);
    EXPECT_EQ(verdict, "間違いが３個 あります");
}

TEST(CheckApplication, UnreadableFormIsReportedWithoutVerdict) {
    ApplicationHarness h("", false);
    h.state.generation.generatedPath = h.folder.File("missing");
    TaskContext context = h.Context();
    CheckApplication(context);
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_EQ(h.ui.boxes[0].text,
              "願書[ " + h.state.generation.generatedPath + " ]を読めませんでした");
    // Both verdict texts contain 間違い, so its absence rules out either of them.
    EXPECT_EQ(h.Listed().find("間違い"), std::string::npos);
}

}  // namespace
}  // namespace kiran
