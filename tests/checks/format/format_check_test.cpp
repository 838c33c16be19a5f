/*
 * Runs the old-layout format check on whole filings and compares the listing, the error count and
 * the summary it leaves. Most tests start from one description that checks clean, change a few
 * lines and look for the finding that must follow, so that the change is the only cause. Settings
 * are altered through a function applied to the program state for that run. The remaining tests
 * cover the abstract, alone or behind a description, and the application form, which is recognised
 * but not examined.
 */
#include "checks/format/format_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/unicode.h"
#include "support/format_run.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::CountIn;
using testing::ReplaceLine;

using testing::FormatRun;
using testing::RunFormatCheckOnLines;

// A small description in the old layout with every section, checking clean.
std::vector<std::string> CleanDescription() {
    // The old layout puts two full-width blanks before claims, figures and inner sections, three
    // before paragraph numbers, and none before the main headings and 【数１】. A paragraph number
    // stands directly above its section. Some tests insert or erase by index, so adding or
    // removing a line here means adjusting them: index 20 is 【数１】, and 30 and 31 are the drawings
    // section with its figure.
    return {
        "【書類名】明細書",
        "【発明の名称】傘",
        "【特許請求の範囲】",
        "　　【請求項１】",
        "　骨を備えた傘。",
        "　　【請求項２】",
        "　請求項１に記載の傘。",
        "【発明の詳細な説明】",
        "　　　【０００１】",
        "　　【発明の属する技術分野】",
        "　本発明は傘に関する。",
        "　　　【０００２】",
        "　　【従来の技術】",
        "　従来の傘がある。",
        "　　　【０００３】",
        "　　【発明が解決しようとする課題】",
        "　課題がある。",
        "　　　【０００４】",
        "　　【課題を解決するための手段】",
        "　手段がある。",
        "【数１】",
        "　　　【０００５】",
        "　　【発明の実施の形態】",
        "　図１に示す。",
        "　　　【０００６】",
        "　　【実施例】",
        "　実施例である。",
        "　　　【０００７】",
        "　　【発明の効果】",
        "　効果がある。",
        "【図面の簡単な説明】",
        "　　【図１】傘の図である。",
        "　　【符号の説明】",
        "　１　骨",
    };
}

TEST(FormatCheck, CleanDescriptionShowsOnlyTitleVerdictAndSummary) {
    const FormatRun run = RunFormatCheckOnLines(CleanDescription());
    // The whole listing is compared, so one extra remark or blank line fails the test. The totals
    // come from the text: two claims, seven paragraph numbers, one figure and one formula.
    EXPECT_EQ(run.listing,
              "\n書式チェック - [ doc.txt ]\n\n【発明の名称】　傘\n\n間違いはありません\n\n"
              "総数 ：  請求項:2 段落:7 図:1 数:1\n\n");
    EXPECT_EQ(run.errorCount, 0);
    EXPECT_EQ(run.summary.docKind, kDocDescription);
    EXPECT_EQ(run.summary.claimCount, 2);
    EXPECT_EQ(run.summary.paragraphCount, 7);
    EXPECT_EQ(SjisToUtf8(run.summary.inventionTitle), "傘");
}

TEST(FormatCheck, BundledSampleChecksClean) {
    const FormatRun run =
        testing::RunFormatCheckOn(std::string(KIRAN_FIXTURES) + "/../../examples/umbrella.txt");
    EXPECT_EQ(run.errorCount, 0) << run.listing;
    EXPECT_NE(run.listing.find("間違いはありません"), std::string::npos);
}

// One planted fault each: the finding it must produce.
TEST(FormatCheck, ReportsEachPlantedFault) {
    // Both from and to are whole lines, and finding is a piece of the listing. In the last case
    // the changed line is the 11th of the file and five full-width characters fill columns 1 to 10
    // before ∈, which therefore ends in column 12: 1頁11行12桁.
    struct Case {
        const char* from;
        const char* to;
        const char* finding;
    } cases[] = {
        {"　　【請求項１】", "　　【請求項２】",
         "  1頁 4行:【請求項２】:請求項番号が連続していません"},
        {"　　【従来の技術】", "  【従来の技術】",
         "【従来の技術】:【の前の空白の数（2文字）が違います"},
        {"　　【請求項２】", "【請求項２】", "【請求項２】:【の前の空白の数（２文字）が違います"},
        {"　　【図１】傘の図である。", "　　【図１Ａ】傘の図である。",
         "【図１Ａ】:【図？？】に数字でない文字があります"},
        {"　　【図１】傘の図である。", "　　【図1】傘の図である。",
         "【図1】:【図？？】に数字でない文字があります"},
        {"　　【図１】傘の図である。", "　　【図２】傘の図である。",
         "【図２】:図番号が連続していません"},
        {"　　　【０００２】", "　　　【０００３】", "【０００３】:段落番号が連続していません"},
        {"　　　【０００２】", "　　【０００２】",
         "【０００２】:【の前の空白の数（３文字）が違います"},
        {"　　　【０００２】", "　　　【００２】", "【００２】:全角４文字ではありません"},
        {"　　　【０００２】", "　　　【】", "行目:全角４文字ではありません"},
        {"　　　【０００２】", "　　　本文", "【従来の技術】:前行に段落番号がありません"},
        {"【数１】", "　【数１】", "【数１】:【の前の空白の数（０）が違います"},
        {"【数１】", "【数１】xy", "【数１】:】の後に不正な文字があります"},
        {"【数１】", "【数２】", "【数２】:数の番号が連続していません"},
        {"【数１】", "【数】", "【数】:【？？】の内容が少ないです"},
        {"【数１】", "【数1】", "【数1】:【？？】の内容が全角ではありません"},
        {"　手段がある。", "　手段【がある。", "行目:｢【｣，｢】｣の片方がありません"},
        {"　手段がある。", "　手段】が【ある。", "行目:｢【｣，｢】｣が順番にありません"},
        {"　　【発明の効果】", "　x【発明の効果】",
         "【発明の効果】:【の前に不適切な文字「x」があります"},
        {"【発明の名称】傘", "【発明の名称】  ",
         "【発明の名称】:発明の名称の内容の記載がありません"},
        {"【書類名】明細書", "明細書", "  1頁 1行目:１行目が【書類名】ではありません"},
        {"　　【発明の効果】", "　　【発明の効果 】",
         "☆      :【発明の効果】がありません（原則必須）"},
        {"　　【符号の説明】", "　　【符号】", "☆      :【符号の説明】がありません（原則必須）"},
        {"　本発明は傘に関する。", "　本発明は∈に関する。",
         "  1頁11行12桁:『∈』:この文字(SJIS:81B8)は、特許庁形式では使えない文字です"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy, so the faults of earlier cases do not add up.
        std::vector<std::string> lines = CleanDescription();
        ReplaceLine(lines, c.from, c.to);
        const FormatRun run = RunFormatCheckOnLines(lines);
        // Other findings may stand beside the wanted one, as a single edit can break more than one
        // rule. What must not appear is the verdict that there are no mistakes.
        EXPECT_NE(run.listing.find(c.finding), std::string::npos) << "planted: " << c.to << "\n"
                                                                  << run.listing;
        EXPECT_EQ(CountIn(run.listing, "間違いはありません"), 0u) << c.to;
    }
}

TEST(FormatCheck, ClaimNumberingResumesAfterAGap) {
    std::vector<std::string> lines = CleanDescription();
    // The second claim is changed first. Done the other way round, there would be two lines 【請求項２】
    // for a moment and the later replacement could hit the wrong one.
    ReplaceLine(lines, "　　【請求項２】", "　　【請求項３】");
    ReplaceLine(lines, "　　【請求項１】", "　　【請求項２】");
    const FormatRun run = RunFormatCheckOnLines(lines);
    // Claims ２ and ３ give one finding: ２ is wrong where １ was due, and after it the count goes on
    // from the number found, so ３ is right.
    EXPECT_EQ(CountIn(run.listing, "請求項番号が連続していません"), 1u);
}

TEST(FormatCheck, LargestTagNumbersAreGapsNotOverflows) {
    // 2147483647 is the largest int: the number after it is counted without overflow.
    std::vector<std::string> lines = CleanDescription();
    // Each kind of number makes two jumps, up to a very large value and back down. For the claims
    // these are 2147483647 where １ was due and then ２, which does not follow it; hence two
    // findings.
    ReplaceLine(lines, "　　【請求項１】", "　　【請求項２１４７４８３６４７】");
    ReplaceLine(lines, "　　【図１】傘の図である。",
                "　　【図２１４７４８３６４７】傘の図である。");
    // The figure that follows the largest number goes to the end of the list, where it shifts none
    // of the lines addressed by index below.
    lines.push_back("　　【図１】傘の図である。");
    // Paragraph numbers have four digits in this layout, so ９９９９ is their largest; the ０００６ after
    // it is the second gap.
    ReplaceLine(lines, "　　　【０００５】", "　　　【９９９９】");
    ReplaceLine(lines, "【数１】", "【数２１４７４８３６４７】");
    // Index 21 is the place right behind the formula changed above, so 【数２】 follows 【数２１４７４８３６４７】.
    lines.insert(lines.begin() + 21, "【数２】");
    const FormatRun run = RunFormatCheckOnLines(lines);
    EXPECT_EQ(CountIn(run.listing, "請求項番号が連続していません"), 2u) << run.listing;
    EXPECT_EQ(CountIn(run.listing, "図番号が連続していません"), 2u) << run.listing;
    EXPECT_EQ(CountIn(run.listing, "数の番号が連続していません"), 2u) << run.listing;
    EXPECT_EQ(CountIn(run.listing, "段落番号が連続していません"), 2u) << run.listing;
}

TEST(FormatCheck, SectionsOutOfOrderAndMissingRemarks) {
    std::vector<std::string> lines = CleanDescription();
    // Move 図面の簡単な説明 and its figure behind 符号の説明.
    lines.erase(lines.begin() + 30, lines.begin() + 32);
    // The heading now comes after 【符号の説明】. The remark names 【符号の説明】, the section that was met too
    // early, and not the one that arrived late, and the whole disorder counts as one mistake.
    lines.push_back("【図面の簡単な説明】");
    const FormatRun run = RunFormatCheckOnLines(lines);
    EXPECT_NE(run.listing.find("☆      :【符号の説明】の順番が間違っています"), std::string::npos)
        << run.listing;
    EXPECT_NE(run.listing.find("間違いが1個 あります"), std::string::npos) << run.listing;

    // Without figures the drawings section is not needed and not counted.
    std::vector<std::string> noFigures = CleanDescription();
    noFigures.erase(noFigures.begin() + 30, noFigures.begin() + 32);
    const FormatRun bare = RunFormatCheckOnLines(noFigures);
    EXPECT_NE(bare.listing.find("【図面の簡単な説明】がありません（図がないので不要）"),
              std::string::npos);
    // A missing drawings section is still mentioned, but without a figure in the text the remark
    // does not count, so the verdict stays good.
    EXPECT_NE(bare.listing.find("間違いはありません"), std::string::npos) << bare.listing;
}

TEST(FormatCheck, BlankCountsAcceptBothWidths) {
    std::vector<std::string> lines = CleanDescription();
    // Four ASCII blanks are as wide as two full-width ones. The blank rule goes by width and not
    // by the number of characters.
    ReplaceLine(lines, "　　【従来の技術】", "    【従来の技術】");
    EXPECT_EQ(RunFormatCheckOnLines(lines).errorCount, 0);
}

TEST(FormatCheck, SettingsSwitchOffBlankAndParagraphRules) {
    std::vector<std::string> lines = CleanDescription();
    // Plants one fault for each rule at once: missing blanks, a formula with a wrong number and
    // text behind it, and gaps in the paragraphs, claims and figures. Each run below then shows
    // which of them its setting silences.
    ReplaceLine(lines, "　　【従来の技術】", "【従来の技術】");
    ReplaceLine(lines, "【数１】", "【数２】xy");
    ReplaceLine(lines, "　　　【０００３】", "　　　【０００９】");
    ReplaceLine(lines, "　　【請求項２】", "　　【請求項５】");
    ReplaceLine(lines, "　　【図１】傘の図である。", "　　【図３】傘の図である。");

    const FormatRun noBlanks =
        RunFormatCheckOnLines(lines, [](ProgramState& s) { s.settings.checkBlanks = false; });
    EXPECT_EQ(CountIn(noBlanks.listing, "空白の数"), 0u);
    // The rule on text behind a closing bracket goes with the blank rule, so xy after 【数２】 is
    // passed over as well.
    EXPECT_EQ(CountIn(noBlanks.listing, "】の後に不正な文字"), 0u);

    const FormatRun noParagraphs =
        RunFormatCheckOnLines(lines, [](ProgramState& s) { s.settings.checkParagraphs = false; });
    EXPECT_EQ(CountIn(noParagraphs.listing, "段落番号が連続していません"), 0u);
    // Formula numbers fall under the paragraph setting. Claims and figures do not, so ５ after １
    // and the lone figure ３ are still reported once each.
    EXPECT_EQ(CountIn(noParagraphs.listing, "数の番号が連続していません"), 0u);
    EXPECT_EQ(CountIn(noParagraphs.listing, "請求項番号が連続していません"), 1u);
    EXPECT_EQ(CountIn(noParagraphs.listing, "図番号が連続していません"), 1u);
}

TEST(FormatCheck, ParagraphNumberRightBeforeASection) {
    const std::vector<std::string> adjacent = {"【書類名】明細書", "　　　【０００１】",
                                               "　　【発明の属する技術分野】"};
    // The number must be on the line directly above the section. A single empty line between them,
    // as in the next case, is enough for the finding.
    EXPECT_EQ(CountIn(RunFormatCheckOnLines(adjacent).listing, "前行に段落番号がありません"), 0u);
    const std::vector<std::string> apart = {"【書類名】明細書", "　　　【０００１】", "",
                                            "　　【発明の属する技術分野】"};
    EXPECT_EQ(CountIn(RunFormatCheckOnLines(apart).listing, "前行に段落番号がありません"), 1u);
    const std::vector<std::string> beforeClaims = {"【書類名】明細書", "　　　【０００１】",
                                                   "【特許請求の範囲】"};
    // Before the claims heading the rule is reversed: a paragraph number directly above it is
    // itself the fault.
    EXPECT_EQ(CountIn(RunFormatCheckOnLines(beforeClaims).listing, "前行が段落番号になっています"),
              1u);
}

TEST(FormatCheck, IgnoredLeadCharacter) {
    std::vector<std::string> lines = CleanDescription();
    ReplaceLine(lines, "　　　【０００２】", "＊　　　【０００２】");
    // The lead character is dropped before blanks are counted: three full-width blanks remain
    // after ＊, as the rule for paragraph numbers asks. Had it been taken as text, the line would
    // be reported.
    const FormatRun run =
        RunFormatCheckOnLines(lines, [](ProgramState& s) { s.settings.ignoreChar = Sj("＊"); });
    EXPECT_EQ(run.errorCount, 0) << run.listing;
}

TEST(FormatCheck, LongTitleIsBrokenAfterFortyCharacters) {
    std::vector<std::string> lines = CleanDescription();
    std::string title;
    // Of the 45 characters, 40 stay on the first row and five go to the next, which is indented by
    // twenty spaces.
    for (int i = 0; i < 45; ++i) title += "傘";
    ReplaceLine(lines, "【発明の名称】傘", "【発明の名称】" + title);
    const FormatRun run = RunFormatCheckOnLines(lines);
    std::string first = "【発明の名称】　";
    for (int i = 0; i < 40; ++i) first += "傘";
    EXPECT_NE(run.listing.find(first + "\n" + std::string(20, ' ') + "傘傘傘傘傘\n"),
              std::string::npos)
        << run.listing;
}

TEST(FormatCheck, UtilityModelDescriptionUsesItsOwnSectionNames) {
    std::vector<std::string> lines = CleanDescription();
    // The seven headings that differ for a utility model are changed together, since a heading
    // left in the patent form would be reported as missing or unknown.
    ReplaceLine(lines, "【発明の名称】傘", "【考案の名称】傘");
    ReplaceLine(lines, "【特許請求の範囲】", "【実用新案登録請求の範囲】");
    ReplaceLine(lines, "【発明の詳細な説明】", "【考案の詳細な説明】");
    ReplaceLine(lines, "　　【発明の属する技術分野】", "　　【考案の属する技術分野】");
    ReplaceLine(lines, "　　【発明が解決しようとする課題】", "　　【考案が解決しようとする課題】");
    ReplaceLine(lines, "　　【発明の実施の形態】", "　　【考案の実施の形態】");
    ReplaceLine(lines, "　　【発明の効果】", "　　【考案の効果】");
    const FormatRun run = RunFormatCheckOnLines(lines);
    EXPECT_EQ(run.errorCount, 0) << run.listing;
    // The kind is a set of flags, so a utility model is still a description. The listing shows its
    // title under the label 【発明の名称】 all the same.
    EXPECT_EQ(run.summary.docKind, kDocDescription | kDocUtilityModel);
    EXPECT_NE(run.listing.find("【発明の名称】　傘"), std::string::npos);
}

TEST(FormatCheck, ApplicationFormIsOnlyRecognised) {
    const FormatRun run =
        RunFormatCheckOnLines({"【書類名】特許願", "【整理番号】Ａ１", "　　【請求項１】"});
    // Neither the verdict nor the totals follow, and the claim tag in the third line draws no
    // remark: the check stops once the form is recognised.
    EXPECT_EQ(run.listing, "\n書式チェック - [ doc.txt ]\n\n特許願書です\n");
    EXPECT_EQ(run.summary.docKind, kDocApplicationForm);
}

TEST(FormatCheck, AbstractSizeMessages) {
    // The length is judged on the file's bytes and printed as half of them. Both 801 and 800 print
    // 400, yet only 801 counts as too long, while 199 bytes print as 99 and are too few.
    struct Case {
        std::size_t bytes;
        const char* message;
    } cases[] = {
        {1000, "要約書の文字数が、500文字もあり、多いです(100～400文字程度が適正)"},
        {801, "要約書の文字数が、400文字もあり、多いです"},
        {800, "要約書の文字数は、400文字あります(100～400文字程度が適正)"},
        {199, "要約書の文字数が、99文字しかなく、少ないです(100～400文字程度が適正)"},
    };
    for (const Case& c : cases) {
        std::string head = Sj("【書類名】要約書\r\n【要約】\r\n【課題】\r\n");
        const std::string tail = Sj("【解決手段】\r\n【選択図】図１\r\n");
        // Fills the file to exactly c.bytes, with 2 for the line end after the filling. The fixed
        // lines take 38 and 30 bytes, so 199 leaves 129. The subtraction is unsigned: a case below
        // 70 bytes would wrap round to a huge length.
        const std::size_t fill = c.bytes - head.size() - tail.size() - 2;
        head += std::string(fill, 'a') + "\r\n" + tail;
        testing::TempDir dir;
        testing::WriteBytes(dir.File("abs.txt"), head);
        const FormatRun run = testing::RunFormatCheckOn(dir.File("abs.txt"));
        EXPECT_NE(run.listing.find(c.message), std::string::npos) << c.bytes << "\n" << run.listing;
        EXPECT_NE(run.listing.find("要約書です"), std::string::npos);
        EXPECT_EQ(run.summary.docKind, kDocAbstract);
    }
}

TEST(FormatCheck, AbstractMissingSections) {
    const FormatRun run =
        RunFormatCheckOnLines({"【書類名】要約書", "【課題】", "【要約】", "【選択図】"});
    EXPECT_NE(run.listing.find("☆      :【解決手段】がありません（必須）"), std::string::npos)
        << run.listing;
    EXPECT_NE(run.listing.find("☆      :【課題】の順番が間違っています"), std::string::npos);
    // The missing 【解決手段】 and the misplaced 【課題】 are the two errors. So short an abstract is also
    // remarked on for its length, but that does not count.
    EXPECT_EQ(run.errorCount, 2);
}

// An abstract in the old layout, alone or after a description, with or
// without the 【選択図】 that ends the check.
TEST(FormatCheck, AbstractEndsWithItsOwnFinalCheck) {
    const std::vector<std::string> abstractHead = {"【書類名】要約書", "【要約】", "【課題】傘。",
                                                   "【解決手段】骨。"};
    struct Case {
        const char* name;
        bool afterDescription;
        bool selectedFigure;
        int errors;  // the missing 【選択図】 only
    } cases[] = {
        {"alone, with 選択図", false, true, 0},
        {"alone, without 選択図", false, false, 1},
        {"after a description, with 選択図", true, true, 0},
        {"after a description, without 選択図", true, false, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        // With a description in front, the abstract begins in the middle of the file, and its
        // closing check must not depend on being the only document.
        if (c.afterDescription) lines = CleanDescription();
        lines.insert(lines.end(), abstractHead.begin(), abstractHead.end());
        if (c.selectedFigure) lines.push_back("【選択図】図１");
        const FormatRun run = RunFormatCheckOnLines(lines);
        EXPECT_EQ(CountIn(run.listing, "【選択図】がありません（図があれば必須）"),
                  c.selectedFigure ? 0u : 1u)
            << c.name << "\n"
            << run.listing;
        // Exactly one length remark, whether the check ends at 【選択図】 or at the end of the file.
        // Ending at both would print it twice.
        EXPECT_EQ(CountIn(run.listing, "要約書の文字数"), 1u) << c.name;
        EXPECT_EQ(CountIn(run.listing, "順番が間違っています"), 0u) << c.name;
        EXPECT_EQ(CountIn(run.listing, "発明の名称の内容の記載がありません"), 0u) << c.name;
        // The length remark for these short abstracts is not an error, so the cases with 【選択図】
        // come to 0.
        EXPECT_EQ(run.errorCount, c.errors) << c.name;
        // The title is the description's own, never the text after 【要約】 nor an earlier file's.
        EXPECT_EQ(SjisToUtf8(run.summary.inventionTitle), c.afterDescription ? "傘" : "") << c.name;
        // The claims analysis of a description followed by its abstract needs its claim count.
        EXPECT_EQ(run.summary.claimCount, c.afterDescription ? 2 : 0) << c.name;
    }
}

TEST(FormatCheck, TwentyBadCharactersThenTheLimitRemark) {
    std::vector<std::string> lines = CleanDescription();
    // Fifteen bad characters here and ten on the next line make 25. The limit of 20 is therefore
    // reached in the middle of the second line, five characters in.
    lines.push_back("∈∈∈∈∈∈∈∈∈∈∈∈∈∈∈");
    lines.push_back("■■■■■■■■■■");
    const FormatRun run = RunFormatCheckOnLines(lines);
    EXPECT_EQ(CountIn(run.listing, "特許庁形式では使えない文字です"), 20u);
    EXPECT_EQ(CountIn(run.listing, "\n２０件以上の不正文字報告はしません\n"), 1u);
    EXPECT_EQ(run.errorCount, 21);  // each reported character and the remark

    const FormatRun silent =
        RunFormatCheckOnLines(lines, [](ProgramState& s) { s.run.taskFlags.fill(0); });
    EXPECT_EQ(silent.listing, "");  // run only for its data: nothing examined, nothing kept
    EXPECT_EQ(silent.summary.claimCount, 2);
}

}  // namespace
}  // namespace kiran
