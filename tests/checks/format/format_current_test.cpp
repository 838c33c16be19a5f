// The format check under the current filing layout: separate documents in one
// file, paragraph numbers after headings, figure branches, literature numbers,
// headings of earlier layouts, the abstract's text length and the character set.
#include <gtest/gtest.h>

#include <algorithm>

#include "checks/format/format_check.h"
#include "common/unicode.h"
#include "support/format_run.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::CountIn;
using testing::ReplaceLine;

using testing::FormatRun;
using testing::RunFormatCheckOnLines;

std::string Repeat(const char* utf8, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += utf8;
    return text;
}

// An abstract document whose text after 【要約】 has exactly `chars` characters.
std::vector<std::string> AbstractDocument(int chars) {
    // The text is 30 characters for the problem, 2 for 図１ and the rest for the solution, so 250
    // gives 218. Values below 32 cannot be met. The result has five lines, and the tests that
    // exchange the abstract erase exactly five.
    const int problem = 30;
    const int solution = chars - problem - 2;  // 2 for 図１
    return {"【書類名】要約書", "【要約】", "【課題】" + Repeat("課", problem),
            "【解決手段】" + Repeat("解", solution), "【選択図】図１"};
}

// Description, claims, abstract and drawings as a patent attorney files them today.
std::vector<std::string> CurrentFiling() {
    std::vector<std::string> lines = {
        "【書類名】明細書",
        "【発明の名称】傘",
        "【技術分野】",
        "【０００１】",
        "　本発明は傘に関する。",
        "【背景技術】",
        "【０００２】",
        "　従来の傘がある（特許文献１、非特許文献１）。",
        "【先行技術文献】",
        "【特許文献】",
        "【０００３】",
        "【特許文献１】特開２０１０－１２３４５６号公報",
        "【特許文献２】特開２０１１－２３４５６７号公報",
        "【非特許文献】",
        "【０００４】",
        "【非特許文献１】傘の本、２０１２年",
        "【発明の概要】",
        "【発明が解決しようとする課題】",
        "【０００５】",
        "　課題がある。",
        "【課題を解決するための手段】",
        "【０００６】",
        "　手段がある。",
        "【数１】",
        "【発明の効果】",
        "【０００７】",
        "　効果がある。",
        "【図面の簡単な説明】",
        "【０００８】",
        "【図１】傘の図である。",
        "【図２】骨の図である。",
        "【発明を実施するための形態】",
        "【０００９】",
        "　図１に示す傘１は骨２を備える。",
        "【実施例１】",
        "【００１０】",
        "　実施例である。",
        "【実施例２】",
        "【００１１】",
        "　別の実施例である。",
        "【産業上の利用可能性】",
        "【００１２】",
        "　雨の日に使える。",
        "【符号の説明】",
        "【００１３】",
        "１　傘",
        "２　骨",
        "【書類名】特許請求の範囲",
        "【請求項１】",
        "　骨を備えた傘。",
        "【請求項２】",
        "　請求項１に記載の傘。",
    };
    // 250 characters lie inside the wanted range of 200 to 400, so the abstract adds no complaint
    // to the clean filing.
    for (const std::string& line : AbstractDocument(250)) lines.push_back(line);
    // Repeats the figure tags of the description. They are the drawings themselves and start again
    // at １ without a numbering finding.
    for (const char* line : {"【書類名】図面", "【図１】", "【図２】"}) lines.push_back(line);
    return lines;
}

void Remove(std::vector<std::string>& lines, const std::string& line) {
    const auto it = std::find(lines.begin(), lines.end(), line);
    // Stops before erase would be given the end iterator. The assertion only leaves this helper,
    // so the calling test goes on with its lines unchanged, though marked as failed.
    ASSERT_NE(it, lines.end()) << line;
    lines.erase(it);
}

FormatRun RunCurrent(const std::vector<std::string>& lines) {
    return RunFormatCheckOnLines(lines);  // "auto" finds the current headings
}

TEST(CurrentLayout, TodaysFilingChecksClean) {
    const FormatRun run = RunCurrent(CurrentFiling());
    // Each document gets its own title line, and the verdict and totals come once at the end. The
    // totals show 図:2 although the figure tags occur four times, because those in the drawings
    // document are not added.
    EXPECT_EQ(run.listing,
              "\n書式チェック - [ doc.txt ]\n（現行様式で検査します）\n\n＜明細書＞\n"
              "【発明の名称】　傘\n\n\n＜特許請求の範囲＞\n\n＜要約書＞\n\n"
              "要約書の文字数は、250文字あります(400文字以内)\n\n＜図面＞\n\n"
              "間違いはありません\n\n総数 ：  請求項:2 段落:13 図:2 数:1\n\n");
    EXPECT_EQ(run.errorCount, 0);
    EXPECT_TRUE(run.summary.layoutCurrent);
    // The claims and drawings documents set no flag of their own; only the description and the
    // abstract show in docKind.
    EXPECT_EQ(run.summary.docKind, kDocDescription | kDocAbstract);
    EXPECT_EQ(run.summary.claimCount, 2);
    EXPECT_EQ(run.summary.paragraphCount, 13);
    EXPECT_EQ(SjisToUtf8(run.summary.inventionTitle), "傘");
}

TEST(CurrentLayout, BundledSampleChecksClean) {
    const FormatRun run =
        testing::RunFormatCheckOn(testing::FixturePath("../../examples/current-layout.txt"));
    EXPECT_EQ(run.errorCount, 0) << run.listing;
    EXPECT_NE(run.listing.find("（現行様式で検査します）"), std::string::npos);
    EXPECT_NE(run.listing.find("間違いはありません"), std::string::npos) << run.listing;
    EXPECT_EQ(run.summary.claimCount, 3);
}

// One planted fault each: the finding it must produce, and nothing else counted.
TEST(CurrentLayout, ReportsEachPlantedFault) {
    // plant edits a clean filing, and findings lists everything that must follow from it. An edit
    // that draws two findings has both listed, because the number of entries is also the expected
    // error count.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> plant;
        std::vector<const char*> findings;
    } cases[] = {
        {"missing 技術分野",
         [](auto& l) { Remove(l, "【技術分野】"); },
         {"     ☆      :【技術分野】がありません（原則必須）"}},
        {"heading without its paragraph number",
         [](auto& l) { Remove(l, "【００１３】"); },
         {"【符号の説明】:次行に段落番号がありません"}},
        {"gap in 特許文献",
         [](auto& l) {
             // Number ３ directly after １ leaves out ２.
             ReplaceLine(l, "【特許文献２】特開２０１１－２３４５６７号公報", "【特許文献３】特開");
         },
         {"【特許文献３】:特許文献の番号が連続していません"}},
        {"non-patent literature of another form",
         [](auto& l) {
             ReplaceLine(l, "【非特許文献１】傘の本、２０１２年", "【非特許文献Ａ】本");
         },
         {"【非特許文献Ａ】:非特許文献の番号が連続していません"}},
        {"figure branch out of order",
         [](auto& l) {
             // Goes in after 【図２】. The form of the branch is allowed, but the number falls back
             // from ２ to １.
             l.insert(std::find(l.begin(), l.end(), "【発明を実施するための形態】"),
                      "【図１Ｂ】骨の断面図である。");
         },
         {"【図１Ｂ】:図番号が連続していません"}},
        {"figure branch of other characters",
         [](auto& l) { ReplaceLine(l, "【図２】骨の図である。", "【図２ｂ＊】骨の図である。"); },
         {"【図２ｂ＊】:【図？？】に数字でない文字があります"}},
        {"① and ｱ in the text",
         [](auto& l) { ReplaceLine(l, "　課題がある。", "　課題①がｱる。"); },
         {"桁:『①』:この文字(SJIS:8740)は、特許庁形式では使えない文字です",
          "桁:『ｱ』:この文字(SJIS:B1)は、特許庁形式では使えない文字です"}},
        {"abstract of 450 characters",
         [](auto& l) {
             const auto at = std::find(l.begin(), l.end(), "【書類名】要約書");
             l.erase(at, at + 5);
             // Searched for only after the erase, which makes earlier iterators into the later
             // part of the vector invalid.
             const auto drawings = std::find(l.begin(), l.end(), "【書類名】図面");
             const auto abstract = AbstractDocument(450);
             l.insert(drawings, abstract.begin(), abstract.end());
         },
         {"要約書の文字数が、450文字もあり、多いです(400文字以内、200～400文字が望ましい)"}},
        {"従来の技術 in place of 背景技術",
         [](auto& l) { ReplaceLine(l, "【背景技術】", "【従来の技術】"); },
         {"  1頁 6行:【従来の技術】:現行の様式では【背景技術】です"}},
        {"paragraph number in the claims",
         [](auto& l) { ReplaceLine(l, "【請求項２】", "【００１４】"); },
         {"【００１４】:この書類には段落番号を記載できません"}},
        {"paragraph gap",
         [](auto& l) { ReplaceLine(l, "【００１３】", "【００１５】"); },
         {"【００１５】:段落番号が連続していません"}},
        {"paragraph number with a letter",
         [](auto& l) { ReplaceLine(l, "【００１３】", "【００１Ａ】"); },
         {"【００１Ａ】:全角４文字ではありません"}},
        {"sections out of order",
         [](auto& l) {
             // Exchanges the two headings in two steps. After the first there are two lines
             // 【技術分野】, and the second step changes the upper one, so 【産業上の利用可能性】 ends up at the
             // top and 【技術分野】 near the end.
             ReplaceLine(l, "【産業上の利用可能性】", "【技術分野】");
             ReplaceLine(l, "【技術分野】", "【産業上の利用可能性】");  // the first of the two
         },
         {"     ☆      :【背景技術】の順番が間違っています",
          "     ☆      :【産業上の利用可能性】の順番が間違っています"}},
        {"half-width character in the title",
         [](auto& l) { ReplaceLine(l, "【発明の名称】傘", "【発明の名称】傘ABC"); },
         {"【発明の名称】:発明の名称に半角文字があります"}},
        {"claims document without claims",
         [](auto& l) {
             // Only the tags go and the claim texts stay, so the document is not empty but holds
             // no claim.
             Remove(l, "【請求項１】");
             Remove(l, "【請求項２】");
         },
         {"     ☆      :【請求項１】がありません"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = CurrentFiling();
        c.plant(lines);
        const FormatRun run = RunCurrent(lines);
        for (const char* finding : c.findings) {
            EXPECT_NE(run.listing.find(finding), std::string::npos) << finding << "\n"
                                                                    << run.listing;
        }
        // Compares the count as well as the texts, so a side effect of the edit, such as a second
        // remark about the same line, fails the case.
        EXPECT_EQ(run.errorCount, static_cast<int>(c.findings.size())) << run.listing;
    }
}

TEST(CurrentLayout, AcceptsWhatTodaysFilingsAllow) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> change;
    } cases[] = {
        {"figure branches",
         [](auto& l) {
             // The figures become １Ａ, １（ｂ） and ２－１. The same number may return with another
             // branch, and the next number may begin with a branch at once; letters, bracketed
             // letters and digits after a dash all pass.
             ReplaceLine(l, "【図１】傘の図である。", "【図１Ａ】傘の図である。");
             ReplaceLine(l, "【図２】骨の図である。", "【図１（ｂ）】骨の図である。");
             l.insert(std::find(l.begin(), l.end(), "【発明を実施するための形態】"),
                      "【図２－１】骨の断面図である。");
         }},
        {"literature with branches",
         [](auto& l) {
             // After literature １ comes １－２, a branch of the same number, so no ２ is missed.
             ReplaceLine(l, "【特許文献２】特開２０１１－２３４５６７号公報",
                         "【特許文献１－２】特開");
         }},
        {"the office's replacement notation",
         [](auto& l) { ReplaceLine(l, "　課題がある。", "　▲高▼橋の課題がある。"); }},
        {"no optional headings",
         [](auto& l) {
             // Removes the headings but leaves their paragraph numbers and texts. The numbers
             // still run without a gap, and a number need not have a heading above it.
             for (const char* line : {"【背景技術】", "【発明の効果】", "【実施例１】",
                                      "【実施例２】", "【産業上の利用可能性】", "【符号の説明】"}) {
                 Remove(l, line);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = CurrentFiling();
        c.change(lines);
        const FormatRun run = RunCurrent(lines);
        EXPECT_EQ(run.errorCount, 0) << run.listing;
    }

    std::vector<std::string> lines = CurrentFiling();
    // The jump from １１ to 10000 is the one gap. 10001 follows properly, and both are accepted as
    // five-digit numbers.
    ReplaceLine(lines, "【００１２】", "【１００００】");
    ReplaceLine(lines, "【００１３】", "【１０００１】");
    const FormatRun five = RunCurrent(lines);
    EXPECT_EQ(CountIn(five.listing, "段落番号が連続していません"), 1u) << five.listing;
    EXPECT_EQ(CountIn(five.listing, "全角４文字ではありません"), 0u);
    // The total is the last paragraph number and not the number of tags, which is still 13.
    EXPECT_EQ(five.summary.paragraphCount, 10001);
    // Five digits are allowed only where they are needed: 1000 written with a leading zero is
    // refused for its form.
    ReplaceLine(lines, "【１０００１】", "【０１０００】");
    EXPECT_EQ(CountIn(RunCurrent(lines).listing, "【０１０００】:全角４文字ではありません"), 1u);
}

// Small filings beside the listing they must give, byte for byte.
TEST(CurrentLayout, FixturesGiveTheirListings) {
    for (const char* name : {"doc_name_findings", "figure_typo", "first_line_text"}) {
        const std::string base = testing::FixturePath(std::string("format/current/") + name);
        const FormatRun run = testing::RunFormatCheckOn(base + ".txt");
        // Compares the bytes of the expected file without any conversion, so its blank lines and
        // line ends count too.
        EXPECT_EQ(run.listing, testing::ReadBytes(base + ".expected")) << name;
    }
}

TEST(CurrentLayout, HeadingsOfEarlierLayoutsAreNamed) {
    struct Case {
        const char* heading;
        const char* message;
    } cases[] = {
        {"発明の属する技術分野", "現行の様式では【技術分野】です"},
        {"発明の実施の形態", "現行の様式では【発明を実施するための形態】です"},
        {"発明を実施するための最良の形態", "現行の様式では【発明を実施するための形態】です"},
        {"発明の開示", "現行の様式では【発明の概要】です"},
        {"発明の詳細な説明", "現行の様式では用いない見出しです"},
        {"特許請求の範囲", "特許請求の範囲は【書類名】特許請求の範囲の別の書類にします"},
        {"考案の属する技術分野", "現行の様式では【技術分野】です"},
        {"考案の実施の形態", "現行の様式では【考案を実施するための形態】です"},
        {"考案の開示", "現行の様式では【考案の概要】です"},
        {"考案の詳細な説明", "現行の様式では用いない見出しです"},
        {"実用新案登録請求の範囲",
         "実用新案登録請求の範囲は【書類名】実用新案登録請求の範囲の別の書類にします"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = CurrentFiling();
        // Goes between 【０００１】 and its text, which makes it the fifth line of the first page.
        lines.insert(lines.begin() + 4, std::string("【") + c.heading + "】");
        const FormatRun run = RunCurrent(lines);
        EXPECT_NE(run.listing.find(std::string("  1頁 5行:【") + c.heading + "】:" + c.message),
                  std::string::npos)
            << run.listing;
        // The old heading draws just this remark. It is not also reported for lacking a paragraph
        // number or for standing out of order.
        EXPECT_EQ(run.errorCount, 1) << c.heading << "\n" << run.listing;
    }
}

TEST(CurrentLayout, CharacterSetOfTheCurrentLayout) {
    // ▲ and ▼ are accepted only as a pair round exactly one character. With ▲▲高▼▼ the inner pair
    // passes and the outer two are refused, giving one 81A3 and one 81A5; with two characters
    // between them, as in ▲高い▼, both marks are refused.
    struct Case {
        const char* text;
        std::vector<const char*> refused;  // codes as listed
    } cases[] = {
        {"▲高▼", {}},
        {"▲高", {"81A3"}},
        {"高▼", {"81A5"}},
        {"▲▲高▼▼", {"81A3", "81A5"}},
        {"▲高い▼", {"81A3", "81A5"}},
        {"■□◯", {"81A1", "81FC"}},
        {"∈∵≒", {}},
        {"①Ⅰ", {"8740", "8754"}},
        {"ab\tc~", {"09"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = CurrentFiling();
        ReplaceLine(lines, "　課題がある。", std::string("　") + c.text);
        const FormatRun run = RunCurrent(lines);
        // The count must match as well, so a character that should pass cannot be reported
        // unnoticed. The rest of the filing contributes none.
        EXPECT_EQ(CountIn(run.listing, "特許庁形式では使えない文字です"), c.refused.size())
            << c.text << "\n"
            << run.listing;
        for (const char* code : c.refused) {
            EXPECT_NE(run.listing.find(std::string("(SJIS:") + code + ")"), std::string::npos)
                << c.text;
        }
    }
}

TEST(CurrentLayout, SequenceListingAndApplicationFormAreNotChecked) {
    // The application form carries ① and ■, which would be refused in a description.
    std::vector<std::string> lines = {"【書類名】特許願", "【整理番号】ＡＢ①■",
                                      "【あて先】特許庁長官殿"};
    for (const std::string& line : CurrentFiling()) lines.push_back(line);
    const auto free = std::find(lines.begin(), lines.end(), "【書類名】特許請求の範囲");
    // Puts the sequence listing at the end of the description, just before the claims. ００１４
    // continues the count from ００１３. After 【配列表】 come refused characters and an empty tag, and
    // neither may be reported up to the next 【書類名】.
    lines.insert(free,
                 {"【配列表フリーテキスト】", "【００１４】", "【配列表】", "<110> ■①", "【】"});
    const FormatRun run = RunCurrent(lines);
    EXPECT_EQ(run.errorCount, 0) << run.listing;
    EXPECT_NE(run.listing.find("\n＜特許願＞\n"), std::string::npos);
    // The sentence the old layout prints for an application form must not appear; here the form is
    // one document among several and gets a title line.
    EXPECT_EQ(CountIn(run.listing, "特許願書です"), 0u);
    EXPECT_EQ(run.summary.docKind, kDocApplicationForm | kDocDescription | kDocAbstract);
}

TEST(CurrentLayout, AbstractLengthCountsTextWithoutTags) {
    // Both ends of the range are tried from each side. Too many characters is an error, while too
    // few is only a remark, so 401 counts 1 and 199 counts 0.
    struct Case {
        int chars;
        const char* message;
        int errors;
    } cases[] = {
        {401, "要約書の文字数が、401文字もあり、多いです(400文字以内、200～400文字が望ましい)", 1},
        {400, "要約書の文字数は、400文字あります(400文字以内)", 0},
        {200, "要約書の文字数は、200文字あります(400文字以内)", 0},
        {199, "要約書の文字数が、199文字しかなく、少ないです(200～400文字が望ましい)", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = CurrentFiling();
        const auto at = std::find(lines.begin(), lines.end(), "【書類名】要約書");
        // Takes out the five lines of the old abstract so that the new one, put in before the
        // drawings, is the only one measured.
        lines.erase(at, at + 5);
        const auto drawings = std::find(lines.begin(), lines.end(), "【書類名】図面");
        const auto abstract = AbstractDocument(c.chars);
        lines.insert(drawings, abstract.begin(), abstract.end());
        const FormatRun run = RunCurrent(lines);
        EXPECT_NE(run.listing.find(c.message), std::string::npos) << c.chars << run.listing;
        EXPECT_EQ(run.errorCount, c.errors) << c.chars;
    }

    // An abstract on its own needs the setting; its sections are checked in order.
    std::vector<std::string> alone = {"【書類名】要約書", "【課題】" + Repeat("課", 250),
                                      "【要約】", "【０００１】"};
    // Nothing in these lines marks the current layout, so the automatic choice falls back to the
    // old one. The same lines are then run again with the layout fixed by the setting.
    const FormatRun old = RunFormatCheckOnLines(alone);
    EXPECT_FALSE(old.summary.layoutCurrent);
    const FormatRun current = RunFormatCheckOnLines(
        alone, [](ProgramState& s) { s.settings.layoutProfile = LayoutProfile::kCurrent; });
    EXPECT_TRUE(current.summary.layoutCurrent);
    EXPECT_NE(current.listing.find("【課題】の順番が間違っています"), std::string::npos)
        << current.listing;
    EXPECT_NE(current.listing.find("【解決手段】がありません（原則必須）"), std::string::npos);
    EXPECT_NE(current.listing.find("【選択図】がありません（図があれば必須）"), std::string::npos);
    EXPECT_NE(current.listing.find("【０００１】:この書類には段落番号を記載できません"),
              std::string::npos);
    // Counting starts at 【要約】. The 250 characters of 【課題】 stand before it, and after it there is
    // only a tag, so the length is 0.
    EXPECT_NE(current.listing.find("要約書の文字数が、0文字しかなく"), std::string::npos);
}

TEST(CurrentLayout, ProfileChoice) {
    // The automatic choice goes by whole tags: 【技術分野】 decides for the current layout, but neither
    // 【発明の属する技術分野】 nor the bare word in running text does. 【発明の開示】 also selects it, although that
    // heading is then reported as outdated, and so does a separate claims document. A fixed
    // profile overrules what the headings say.
    struct Case {
        std::vector<std::string> lines;
        LayoutProfile profile;
        bool current;
    } cases[] = {
        {{"【書類名】明細書", "【発明の名称】傘", "【発明の属する技術分野】"},
         LayoutProfile::kAuto,
         false},
        {{"【書類名】明細書", "【発明の名称】傘", "【技術分野】"}, LayoutProfile::kAuto, true},
        {{"【書類名】明細書", "【発明の名称】傘", "【発明の開示】"}, LayoutProfile::kAuto, true},
        {{"【書類名】特許請求の範囲", "【請求項１】"}, LayoutProfile::kAuto, true},
        {{"【書類名】明細書", "本文の技術分野という言葉"}, LayoutProfile::kAuto, false},
        {{"【書類名】明細書", "【技術分野】"}, LayoutProfile::kOld, false},
        {{"【書類名】明細書", "【発明の属する技術分野】"}, LayoutProfile::kCurrent, true},
    };
    for (const Case& c : cases) {
        const FormatRun run = RunFormatCheckOnLines(
            c.lines, [&](ProgramState& s) { s.settings.layoutProfile = c.profile; });
        EXPECT_EQ(run.summary.layoutCurrent, c.current) << c.lines.back();
        // The line naming the layout is printed just for the current one; an old-layout listing
        // has no counterpart.
        EXPECT_EQ(CountIn(run.listing, "（現行様式で検査します）"), c.current ? 1u : 0u);
    }
    // The old rules on today's filing: the old findings, as the user asked for.
    const FormatRun forced = RunFormatCheckOnLines(
        CurrentFiling(), [](ProgramState& s) { s.settings.layoutProfile = LayoutProfile::kOld; });
    // Today's claims start at the margin, while the old layout wants two full-width blanks before
    // them.
    EXPECT_NE(forced.listing.find("【請求項１】:【の前の空白の数（２文字）が違います"),
              std::string::npos)
        << forced.listing;
    EXPECT_NE(forced.listing.find("明細書、要約書です"), std::string::npos);
}

TEST(CurrentLayout, UnlabelledLinesAndUtilityModels) {
    // Lines before the first 【書類名】 form a description of their own only when
    // they hold a section, a claim or a figure.
    std::vector<std::string> lines = CurrentFiling();
    // A single note in front costs one error, for the first line. It holds no tag, so it is not
    // taken for a description lacking its sections.
    lines.insert(lines.begin(), "メモ：提出前に確認");
    FormatRun run = RunCurrent(lines);
    EXPECT_NE(run.listing.find("１行目が【書類名】ではありません"), std::string::npos);
    EXPECT_EQ(run.errorCount, 1) << run.listing;
    // One figure tag among the leading lines is enough to make them a description, and the
    // sections required of it are then missing.
    lines.insert(lines.begin() + 1, "【図１】");
    run = RunCurrent(lines);
    EXPECT_NE(run.listing.find("【発明の概要】がありません（必須）"), std::string::npos)
        << run.listing;

    // A utility model names its own headings and must have the drawings section.
    std::vector<std::string> utility = CurrentFiling();
    // Renames every heading that has its own form for a utility model, and the claims document
    // too, so that the clean result below rests on none of the patent names.
    ReplaceLine(utility, "【発明の名称】傘", "【考案の名称】傘");
    ReplaceLine(utility, "【発明の概要】", "【考案の概要】");
    ReplaceLine(utility, "【発明が解決しようとする課題】", "【考案が解決しようとする課題】");
    ReplaceLine(utility, "【発明の効果】", "【考案の効果】");
    ReplaceLine(utility, "【発明を実施するための形態】", "【考案を実施するための形態】");
    ReplaceLine(utility, "【書類名】特許請求の範囲", "【書類名】実用新案登録請求の範囲");
    run = RunCurrent(utility);
    EXPECT_EQ(run.errorCount, 0) << run.listing;
    // Masks the one flag, because docKind also carries those of the description and the abstract.
    EXPECT_EQ(run.summary.docKind & kDocUtilityModel, kDocUtilityModel);
    const auto at = std::find(utility.begin(), utility.end(), "【図面の簡単な説明】");
    // Four lines: the heading, its paragraph number and the two figures.
    utility.erase(at, at + 4);
    const auto drawings = std::find(utility.begin(), utility.end(), "【書類名】図面");
    // Removes the drawings document as well, so no figure is left anywhere. For a utility model
    // the section stays required even then, whereas the old-layout check calls it unnecessary when
    // there are no figures.
    utility.erase(drawings, utility.end());
    run = RunCurrent(utility);
    EXPECT_NE(run.listing.find("【図面の簡単な説明】がありません（必須）"), std::string::npos)
        << run.listing;
}

TEST(CurrentLayout, SettingsSwitchOffParagraphRules) {
    std::vector<std::string> lines = CurrentFiling();
    // Leaves 【背景技術】 without its number, and the next line adds a jump to ２０. With the setting off
    // neither the missing number nor the gaps count.
    Remove(lines, "【０００２】");
    ReplaceLine(lines, "【０００９】", "【００２０】");
    const FormatRun run =
        RunFormatCheckOnLines(lines, [](ProgramState& s) { s.settings.checkParagraphs = false; });
    EXPECT_EQ(run.errorCount, 0) << run.listing;
}

}  // namespace
}  // namespace kiran
