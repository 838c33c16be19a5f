#include "checks/claims/claims_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "checks/claims/claims_words.h"
#include "claims_test_run.h"

namespace kiran {
namespace {

using testing::ClaimsRun;

std::vector<std::string> Independent(int count) {
    std::vector<std::string> bodies;
    for (int n = 1; n <= count; ++n)
        bodies.push_back("部品" + std::to_string(n) + "を備えた装置。");
    return bodies;
}

// Row and column of every claim, and where its label went on the canvas.
void ExpectPlaced(ClaimsRun& run, const RecordingCanvas& on, int claim, int row, int column,
                  std::int32_t top = 0, const std::string& mark = "") {
    EXPECT_EQ(run.claims.claimRows[claim], row) << "row of " << claim;
    EXPECT_EQ(run.claims.claimCols[claim], column) << "column of " << claim;
    const RecordingCanvas::Text* label = run.Label(on, Wchr(claim) + mark);
    ASSERT_NE(label, nullptr) << "label of " << claim;
    EXPECT_EQ(label->x, column * 100) << claim;
    EXPECT_EQ(label->y, row * 200 + top) << claim;
}

TEST(ClaimsDiagram, FiveClaimsRowsColumnsAndLines) {
    ClaimsRun run;
    run.Analyze({"骨を備えた傘。", "請求項１に記載の傘Ａ。", "請求項１に記載の傘Ｂ。",
                 "請求項２に記載の傘を製造する方法。", "布を測定する方法。"});
    const int rows[] = {7, 14, 14, 21, 7};
    for (int c = 1; c <= 5; ++c) ExpectPlaced(run, run.canvas, c, rows[c - 1], (c - 1) * 8 + 1);

    // Labels take the colour of their kind on screen and carry no mark.
    EXPECT_EQ(run.Label(run.canvas, Wchr(1))->color, (Rgb{64, 0, 0}));
    EXPECT_EQ(run.Label(run.canvas, Wchr(4))->color, colors::kBlue);
    EXPECT_EQ(run.Label(run.canvas, Wchr(5))->color, colors::kRed);

    // From just above the left of the label to just below the right of the parent.
    ASSERT_EQ(run.canvas.lines.size(), 3u);
    struct Expected {
        int x1, y1, x2, y2;
        Rgb color;
    } lines[] = {
        {9 * 100 - 10, 14 * 200 - 10, 2 * 100 + 60, 14 * 100 + 220, colors::kRed},       // 2 -> 1
        {17 * 100 - 10, 14 * 200 - 10, 2 * 100 + 60, 14 * 100 + 220, colors::kMagenta},  // 3 -> 1
        {25 * 100 - 10, 21 * 200 - 10, 10 * 100 + 60, 28 * 100 + 220, Rgb{0, 8, 0}},     // 4 -> 2
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& line = run.canvas.lines[i];
        EXPECT_EQ((std::vector<int>{line.x1, line.y1, line.x2, line.y2}),
                  (std::vector<int>{lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}))
            << i;
        EXPECT_EQ(line.color, lines[i].color) << i;
    }

    // Heading and legend at the top; the messages start below the deepest row.
    ASSERT_GE(run.canvas.texts.size(), 4u);
    EXPECT_EQ(SjisToUtf8(run.canvas.texts[0].sjis), "請求項の従属関係 - [ doc.txt ]");
    EXPECT_EQ(SjisToUtf8(run.canvas.texts[1].sjis), "物:");
    EXPECT_EQ(SjisToUtf8(run.canvas.texts[2].sjis), "生産方法:");
    EXPECT_EQ(SjisToUtf8(run.canvas.texts[3].sjis), "方法");
    const auto& message = run.canvas.texts.back();
    EXPECT_EQ(SjisToUtf8(message.sjis), "請求項４は、発明の種類が異なる請求項２に従属しています");
    EXPECT_EQ(message.x, 0);
    EXPECT_EQ(message.y, (2 * 21 + 4) * 100);
    EXPECT_EQ(message.color, colors::kMessage);
}

TEST(ClaimsDiagram, ReferenceToTheLargestNumberDrawsNoWildLine) {
    // 2147483647 is the largest int: its sum with a claim number must not wrap.
    ClaimsRun run;
    run.Analyze({"骨を備えた傘。", "請求項２１４７４８３６４７に記載の傘。",
                 "請求項１又は２１４７４８３６４７に記載の傘。"});
    for (const auto& line : run.canvas.lines) {
        EXPECT_GE(line.x2, 0);
        EXPECT_GE(line.y2, 0);
    }
}

TEST(ClaimsDiagram, FollowsEarlierTasksBelowARule) {
    ClaimsRun run;
    run.state.run.taskFlags[kTaskFormatCheck] = 1;
    run.listing.ListLine(0, Sj("書式チェック"));
    run.Analyze({"骨を備えた傘。"});
    ASSERT_GE(run.canvas.texts.size(), 3u);
    EXPECT_EQ(SjisToUtf8(run.canvas.texts[0].sjis), "書式チェック");
    std::string rule;
    for (int i = 0; i < 50; ++i) rule += "─";
    EXPECT_EQ(SjisToUtf8(run.canvas.texts[1].sjis), rule);
    EXPECT_EQ(run.canvas.texts[1].y, 2 * 200);
    EXPECT_EQ(run.canvas.texts[1].color, colors::kDarkRed);
    // The diagram's rows count from the heading below the rule.
    ExpectPlaced(run, run.canvas, 1, 7, 1, 4 * 200);
}

TEST(ClaimsDiagram, BlocksOfTwentyFiveClaims) {
    std::vector<std::string> bodies = Independent(27);
    for (int c = 2; c <= 24; ++c) bodies[c - 1] = "請求項１に記載の装置" + std::to_string(c) + "。";
    bodies[25] = "請求項２５に記載の装置。";
    bodies[26] = "請求項３に記載の装置。";
    ClaimsRun run;
    run.Analyze(bodies);
    // 27 claims: columns 4 apart, levels 5 rows apart; the deepest row of the
    // first block is 10.
    ExpectPlaced(run, run.canvas, 1, 5, 1);
    ExpectPlaced(run, run.canvas, 24, 10, 23 * 4 + 1);
    ExpectPlaced(run, run.canvas, 25, 13, 1);  // three rows below the block base
    ExpectPlaced(run, run.canvas, 26, 18, 5);  // one level below claim 25
    ExpectPlaced(run, run.canvas, 27, 15, 9);  // parent in the first block: five rows below
    // The block's rule of 100 "_" stands one row below the base.
    const RecordingCanvas::Text* rule = run.Label(run.canvas, std::string(100, '_'));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->y, 11 * 200);
    EXPECT_EQ(rule->x, 0);
    // Later blocks' lines start 20 units off the label.
    const auto& line = run.canvas.lines.back();  // 27 -> 3
    EXPECT_EQ(line.x1, 9 * 100 - 20);
    EXPECT_EQ(line.y1, 15 * 200 - 20);
}

TEST(ClaimsDiagram, EveryTwentyFifthClaimStartsABlock) {
    ClaimsRun run;
    run.Analyze(Independent(80));
    int count = 0;
    for (const auto& text : run.canvas.texts) count += text.sjis == std::string(100, '_');
    EXPECT_EQ(count, 3);
    EXPECT_EQ(run.claims.claimRows[24], 5);
    EXPECT_EQ(run.claims.claimRows[25], 8);
    EXPECT_EQ(run.claims.claimRows[49], 8);
    EXPECT_EQ(run.claims.claimRows[50], 11);
    EXPECT_EQ(run.claims.claimRows[75], 14);
    EXPECT_EQ(run.claims.claimCols[75], 1);
    EXPECT_EQ(run.claims.claimCols[80], 5 * 4 + 1);
}

TEST(ClaimsDiagram, SpacingByClaimCount) {
    struct Case {
        int count;
        ClaimSpacing spacing;
    } cases[] = {{7, {8, 8, 7}},  {8, {7, 7, 7}},  {14, {7, 7, 7}},
                 {15, {6, 6, 6}}, {17, {6, 6, 6}}, {18, {5, 4, 6}},
                 {21, {5, 4, 6}}, {22, {4, 3, 5}}, {200, {4, 3, 5}}};
    for (const Case& c : cases) {
        const ClaimSpacing got = SpacingFor(c.count);
        EXPECT_EQ((std::vector<int>{got.screenColumns, got.paperColumns, got.levelRows}),
                  (std::vector<int>{c.spacing.screenColumns, c.spacing.paperColumns,
                                    c.spacing.levelRows}))
            << c.count;
    }
}

TEST(ClaimsDiagram, TwentyTwoClaimsOnScreen) {
    ClaimsRun run;
    std::vector<std::string> bodies = Independent(22);
    bodies[1] = "請求項１に記載の装置。";
    run.Analyze(bodies);
    ExpectPlaced(run, run.canvas, 1, 5, 1);
    ExpectPlaced(run, run.canvas, 2, 10, 5);
    ExpectPlaced(run, run.canvas, 22, 5, 21 * 4 + 1);
}

TEST(ClaimsDiagram, OnPaperMarksAndBlackDottedLines) {
    ClaimsRun run;
    RecordingPrinter printer;
    run.listing.StartPrinting(printer);
    std::vector<std::string> bodies = Independent(22);
    bodies[3] = "請求項３に記載の装置を製造する方法。";
    bodies[11] = "傘の長さを測定する方法。";
    run.Analyze(bodies);
    ASSERT_EQ(printer.pages.size(), 1u);
    const RecordingCanvas& paper = printer.pages[0];
    EXPECT_TRUE(run.canvas.texts.empty());
    // One empty line before the heading: the diagram starts one row down.
    ExpectPlaced(run, paper, 3, 5, 2 * 3 + 1, 200);
    ExpectPlaced(run, paper, 4, 10, 3 * 3 + 1, 200, "'");
    ExpectPlaced(run, paper, 12, 5, 11 * 3 + 1, 200, "\"");
    EXPECT_EQ(SjisToUtf8(paper.texts[2].sjis), "生産方法('):");
    EXPECT_EQ(SjisToUtf8(paper.texts[3].sjis), "方法(\")");
    ASSERT_EQ(paper.lines.size(), 1u);
    const auto& line = paper.lines[0];
    EXPECT_EQ(line.color, colors::kBlack);
    EXPECT_EQ(line.style, LineStyle::kDotted);
    EXPECT_EQ(line.x1, 10 * 100 - 20);
    EXPECT_EQ(line.y1, 10 * 200 - 10 + 200);
}

TEST(ClaimsDiagram, OnPaperMovesWholeToTheNextPageWhenTheRestIsTooShort) {
    ClaimsRun run;
    RecordingPrinter printer(40 * kRowHeight);
    run.listing.StartPrinting(printer);
    for (int i = 0; i < 30; ++i) run.listing.ListLine(0, "earlier");
    // Five claims go 21 rows deep: with its heading the diagram needs 24 rows, 10 are left.
    run.Analyze({"骨を備えた傘。", "請求項１に記載の傘Ａ。", "請求項１に記載の傘Ｂ。",
                 "請求項２に記載の傘を製造する方法。", "布を測定する方法。"});
    ASSERT_EQ(printer.pages.size(), 2u);
    const RecordingCanvas& next = printer.pages[1];
    ASSERT_NE(run.Label(next, Sj("請求項の従属関係 - [ doc.txt ]")), nullptr);
    // On paper a label carries the mark of its kind after the number.
    for (int c = 1; c <= 5; ++c) {
        const bool placed =
            std::any_of(next.texts.begin(), next.texts.end(),
                        [&](const auto& text) { return text.sjis.rfind(Wchr(c), 0) == 0; });
        EXPECT_TRUE(placed) << c;
    }
    EXPECT_EQ(next.lines.size(), 3u);
    EXPECT_TRUE(printer.pages[0].lines.empty());

    // A diagram taller than a page stays where it is: moving it would gain nothing.
    ClaimsRun tall;
    RecordingPrinter small(20 * kRowHeight);
    tall.listing.StartPrinting(small);
    tall.listing.ListLine(0, "earlier");
    tall.Analyze({"骨を備えた傘。", "請求項１に記載の傘Ａ。", "請求項２に記載の傘Ｂ。"});
    EXPECT_NE(tall.Label(small.pages[0], Sj("請求項の従属関係 - [ doc.txt ]")), nullptr);
}

TEST(ClaimsDiagram, NoLineToALaterOrMissingClaimAndNoLabelForAGap) {
    ClaimsRun run;
    run.result.workFile = run.dir.File("gap.txt");
    // Claims 1, 2 and 4: claim 2 refers to the later claim 4, claim 4 to the missing 3.
    testing::WriteSjisLines(
        run.result.workFile,
        {"【書類名】明細書", "【発明の名称】傘", "【特許請求の範囲】", "　　【請求項１】",
         "　骨を備えた傘。", "　　【請求項２】", "　請求項４に記載の傘。", "　　【請求項４】",
         "　請求項３に記載の傘。", "【発明の詳細な説明】"});
    run.claims.lastClaimNumber = 4;
    run.AnalyzeLines(4);
    EXPECT_EQ(run.Label(run.canvas, Wchr(3)), nullptr);
    EXPECT_NE(run.Label(run.canvas, Wchr(4)), nullptr);
    // Every line ends at a label below the heading.
    const std::int32_t firstClaimTop = run.claims.claimRows[1] * kRowHeight;
    for (const auto& line : run.canvas.lines) {
        EXPECT_GE(std::min(line.y1, line.y2), firstClaimTop) << line.x1;
    }
}

}  // namespace
}  // namespace kiran
