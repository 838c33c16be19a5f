#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "checks/numerals/numeral_test_run.h"
#include "common/width.h"
#include "document/layout.h"
#include "support/sjis_files.h"

namespace kiran::testing {
namespace {

std::vector<std::string> ReadUtf8Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << line << '\n';
    return out.str();
}

// Each fixture document sits beside the listing it must give (UTF-8, the
// lines below the heading).
struct FixtureCase {
    const char* document;
    const char* expected;
    bool differencesOnly;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.expected; }

class NumeralFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(NumeralFixture, GivesTheExpectedListing) {
    const FixtureCase& c = GetParam();
    NumeralRun run(FixturePath(std::string("numerals/") + c.document), c.differencesOnly);
    EXPECT_EQ(Joined(run.Body()),
              Joined(ReadUtf8Lines(FixturePath(std::string("numerals/") + c.expected))));
}

INSTANTIATE_TEST_SUITE_P(
    Numerals, NumeralFixture,
    ::testing::Values(FixtureCase{"list_and_names.txt", "list_and_names.listing", false},
                      FixtureCase{"list_and_names.txt", "list_and_names.diff.listing", true},
                      FixtureCase{"unlisted.txt", "unlisted.listing", false},
                      FixtureCase{"clean.txt", "clean.listing", false},
                      FixtureCase{"no_section.txt", "no_section.listing", false},
                      FixtureCase{"no_numerals.txt", "no_numerals.listing", false},
                      // Today's layout: legend separators, suffixes, labels and
                      // units, then the consistency checks after the summary.
                      FixtureCase{"current_layout.txt", "current_layout.listing", false},
                      FixtureCase{"current_no_legend.txt", "current_no_legend.listing", false}));

}  // namespace
}  // namespace kiran::testing

namespace kiran::testing {
namespace {

std::vector<std::string> RunOnLines(const std::vector<std::string>& utf8Lines) {
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, utf8Lines);
    return NumeralRun(path).Body();
}

TEST(NumeralCheck, SearchesEveryEntryInTheWholeLine) {
    // The occurrences passed for １０ must not hide ２０, which stands before
    // the second １０.
    const auto body = RunOnLines({"【書類名】明細書", "【０００１】",
                                  "　基板１０と台板２０の間に基板１０がある。", "【符号の説明】",
                                  "１０　基板", "２０　台板"});
    EXPECT_EQ(Joined(body),
              "  1頁 3行:１０ 基板 :    　基板１０と台板２\n"
              "  1頁 3行:１０ 基板 : ０の間に基板１０がある。\n"
              "  1頁 3行:２０ 台板 : 板１０と台板２０の間に基\n"
              "相違はありません\n");
}

TEST(NumeralCheck, UsesEveryEntryOfALongList) {
    std::vector<std::string> lines = {"【書類名】明細書", "【０００１】",
                                      "　部品３２００と部品３４９０がある。", "【符号の説明】"};
    for (int i = 1; i <= 350; ++i) {
        lines.push_back(SjisToUtf8(sjis::WideNumText(i * 10)) + "　部品");
    }
    EXPECT_EQ(Joined(RunOnLines(lines)),
              "  1頁 3行:３２００ 部品 :    　部品３２００と部品３\n"
              "  1頁 3行:３４９０ 部品 : ２００と部品３４９０がある。\n"
              "相違はありません\n");
}

TEST(NumeralCheck, ReportsTheLayoutLineTheNumeralStandsOn) {
    std::string filler;
    for (int i = 0; i < 80; ++i) filler += "あ";
    const auto body =
        RunOnLines({"【書類名】明細書", "【０００１】", "　台板１０は" + filler + "台板１０。",
                    "【符号の説明】", "１０　基板"});
    // The line fills layout lines 3 to 5; the occurrences stand on 3 and 5.
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body[0].rfind("  1頁 3行:", 0), 0u);
    EXPECT_EQ(body[1].rfind("  1頁 5行:", 0), 0u);
}

// A long text is read in batches, a large one by several readers beside the
// listing: every line's rows still come whole and in the order of the text,
// the unlisted numeral's first, whichever batch the text ends in (the counts
// make texts of 2, 64, 128, 602 and 642 lines; the filler makes a text of
// more than 256 KB).
TEST(NumeralCheck, ListsALongTextInTheOrderOfItsLines) {
    struct Case {
        int paragraphs;
        int fillerChars;  // after each paragraph's numerals
    };
    for (const Case c :
         {Case{0, 0}, Case{31, 0}, Case{63, 0}, Case{300, 0}, Case{300, 440}, Case{320, 440}}) {
        const std::string text = "　部材２５と基板１０がある。";
        std::string filler;
        for (int i = 0; i < c.fillerChars; ++i) filler += "あ";
        std::vector<std::string> lines = {"【書類名】明細書", "【発明の詳細な説明】"};
        for (int i = 1; i <= c.paragraphs; ++i) {
            lines.push_back("【" + SjisToUtf8(sjis::WideNumText(i)) + "】");
            lines.push_back(text + filler);
        }
        lines.insert(lines.end(), {"【符号の説明】", "１０　基板"});
        const auto body = RunOnLines(lines);
        const std::string where =
            std::to_string(c.paragraphs) + "/" + std::to_string(c.fillerChars);
        ASSERT_EQ(body.size(), 2u * c.paragraphs + 1) << where;
        LayoutCounter layout;
        for (std::size_t i = 0; i < 2; ++i) layout.Advance(Sj(lines[i]).size());
        for (int i = 0; i < c.paragraphs; ++i) {
            layout.Advance(Sj(lines[2 + 2 * i]).size());
            const std::int32_t at = layout.Advance(Sj(lines[3 + 2 * i]).size());
            const PagePosition position = PositionOf(at);
            const std::string prefix =
                RightAligned(position.page, 3) + "頁" + RightAligned(position.line, 2) + "行:";
            EXPECT_EQ(body[2 * i], prefix + "「   　部材２５と基板」:の『２５』は符号にありません")
                << where << " " << i;
            EXPECT_EQ(body[2 * i + 1], prefix + "１０ 基板 : 材２５と基板１０がある。")
                << where << " " << i;
        }
        EXPECT_EQ(body.back(), c.paragraphs == 0
                                   ? std::string("相違はありません")
                                   : "相違が" + std::to_string(c.paragraphs) + "個 あります")
            << where;
    }
}

// A listing that fails part way through a large text stops its readers too:
// the failure comes out, nothing waits for ever.
TEST(NumeralCheck, AListingThatFailsStopsTheReaders) {
    class FailingCanvas : public ListingCanvas {
      public:
        void Clear() override {}
        void DrawText(std::int32_t, std::int32_t y, std::string_view, Rgb) override {
            if (y > 200 * kRowHeight) throw std::runtime_error("listing failed");
        }
        void DrawLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb,
                      LineStyle) override {}
    };
    std::string filler;
    for (int i = 0; i < 440; ++i) filler += "あ";
    std::vector<std::string> lines = {"【書類名】明細書"};
    for (int i = 1; i <= 2000; ++i) lines.push_back("　部材２５と基板１０がある。" + filler);
    lines.insert(lines.end(), {"【符号の説明】", "１０　基板"});
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, lines);
    FailingCanvas canvas;
    Listing listing(canvas);
    ProgramState state;
    state.run.taskFlags[kTaskNumeralCheck] = 1;
    state.run.threadsPerFile = 4;
    ResultState result;
    result.summary.docKind = kDocDescription;
    result.workFile = path;
    RecordingUi ui;
    TaskContext context{state, result, listing, ui};
    EXPECT_THROW(NumeralCheck(context), std::runtime_error);
}

int CountedFindings(const Listing& listing) {
    int counted = 0;
    for (const Finding& finding : listing.Findings()) counted += finding.counted ? 1 : 0;
    return counted;
}

// Published specifications that an attorney finds clean: no counted finding,
// with the consistency checks learning names from their text.
TEST(NumeralCheck, FindsNothingInCleanPublications) {
    for (const char* name : {"real/jp2021041306a.txt", "real/jp2021044249a.txt"}) {
        NumeralRun run(FixturePath(name));
        EXPECT_EQ(CountedFindings(run.listing), 0) << name << "\n" << Joined(run.Body());
        EXPECT_EQ(Joined(run.Body()), "明細書中に【符号の説明】がありません\n") << name;
    }
}

// The translated publication with the legend of its figure 2 added as an
// attorney would write it: its real text then gives one remark only, the part
// it introduces as 下部円錐状先細部９ｂ and calls 下部９ｂ afterwards.
TEST(NumeralCheck, PublicationWithItsLegendGivesOnlyItsRealRemark) {
    std::vector<std::string> lines;
    {
        std::ifstream in(FixturePath("real/jp2021044249a.txt"), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(SjisToUtf8(line));
        }
    }
    const auto claims = std::find(lines.begin(), lines.end(), "【書類名】特許請求の範囲");
    ASSERT_NE(claims, lines.end());
    lines.insert(claims, {"【符号の説明】",     "【０２１３】",         "１　スクリュ",
                          "１ａ　回転軸",       "１ｂ　螺旋状ブレード", "２　回転ユニット",
                          "３　アジテータ羽根", "３ａ　上部",           "３ｂ　中間部",
                          "３ｃ　下部",         "４　支持ロッド",       "５　整流板",
                          "６　回転アーム",     "７　回転シャフト",     "８　入口",
                          "９　混合容器",       "９ａ　上部",           "９ｂ　下部",
                          "１０　出口",         "１１　電気モータ",     "１２　電動モータ"});
    TempDir dir;
    const std::string path = dir.File("doc.txt");
    WriteSjisLines(path, lines);
    NumeralRun run(path, true);
    EXPECT_EQ(CountedFindings(run.listing), 1) << Joined(run.Body());
    EXPECT_EQ(Joined(run.Body()),
              " 24頁 3行:９ｂ 下部 : 円錐状先細部９ｂを有する : 相違\n相違が1個 あります\n");
}

TEST(NumeralCheck, ConsistencyChecksFollowTheirSetting) {
    NumeralRun off(FixturePath("numerals/current_layout.txt"), false, false);
    const std::vector<std::string> body = off.Body();
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.back(), "相違が6個 あります");
    NumeralRun noLegend(FixturePath("numerals/current_no_legend.txt"), false, false);
    EXPECT_EQ(Joined(noLegend.Body()), "明細書中に【符号の説明】がありません\n");
}

// A range is used through any of its numerals, a numeral written in
// half-width digits is used too.
TEST(NumeralCheck, ALegendRangeIsUsedWhenOneOfItsNumeralsIs) {
    const auto body =
        RunOnLines({"【書類名】明細書", "【技術分野】", "【０００１】",
                    "　歯２０～２５は歯車３０の外周にある。軸40は細い。", "【符号の説明】",
                    "【０００２】", "２０～２５　歯", "３０　歯車", "４０　軸", "５０　台"});
    ASSERT_EQ(body.size(), 3u) << Joined(body);
    EXPECT_EQ(body.back(),
              "  1頁10行:「５０」:【符号の説明】の『５０　台』は本文で使われていません");
}

TEST(NumeralCheck, OldLayoutNeverRunsTheConsistencyChecks) {
    // An unused entry (２０) and a slip (０１ for １０) stay unreported under
    // the old rules, whatever the setting.
    const auto body = RunOnLines({"【書類名】明細書", "【発明の詳細な説明】", "【０００１】",
                                  "　まず基板１０を置き、基板１０を押え、基板１０を削る。",
                                  "【符号の説明】", "１０　基板", "２０　台板"});
    EXPECT_EQ(body.back(), "相違はありません");
}

}  // namespace
}  // namespace kiran::testing
