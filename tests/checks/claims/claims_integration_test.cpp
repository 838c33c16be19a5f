#include <gtest/gtest.h>

#include "checks/claims/claims_analysis.h"
#include "checks/format/format_check.h"
#include "common/unicode.h"
#include "listing/text_canvas.h"
#include "support/recording_ui.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// The format check, run silently, leaves the claim count and document kind
// the analysis works from.
TEST(ClaimsIntegration, FormatCheckThenAnalysisOnAFixture) {
    ProgramState state;
    state.run.taskFlags[kTaskClaims] = 1;
    state.run.fileNames = {"umbrella_claims.txt"};
    state.run.fileIndex = 1;
    ResultState result;
    result.workFile = testing::FixturePath("claims/umbrella_claims.txt");
    TextCanvas canvas;
    Listing listing(canvas);
    testing::RecordingUi ui;
    TaskContext context{state, result, listing, ui};

    const FormatSummary summary = FormatCheck(context);
    ASSERT_EQ(summary.claimCount, 5);
    ASSERT_TRUE(summary.IsDescription());
    listing.ClearListing();
    ClaimLists claims;
    AnalyzeClaims(context, claims);

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(claims.claimDeps[5], "2-4");
    EXPECT_EQ(claims.claimKinds[3], 3);
    const std::string text = canvas.Render(false);
    // The diagram is readable as text: claim 1 on row 7, claims 2 and 3 below it,
    // claims 4 and 5 one more level down.
    const std::string expected =
        "請求項の従属関係 - [ umbrella_claims.txt ]\n"
        "\n"
        "物:生産方法:方法\n"
        "\n\n\n\n"
        " １\n"
        "\n\n\n\n\n\n"
        "         ２      ３\n"
        "\n\n\n\n\n\n"
        "                         ４      ５\n"
        "\n"  // the messages start two rows below the deepest row
        "請求項３は、発明の種類が異なる請求項１に従属しています\n"
        "請求項３は、発明の種類が異なる請求項２に従属しています\n"
        "請求項４は、発明の種類が異なる請求項３に従属しています\n"
        "複数従属請求項５は、複数従属請求項３に従属しています\n"
        "請求項５は、発明の種類が異なる請求項３に従属しています\n";
    EXPECT_EQ(text, expected);
}

// Today's layout keeps the claims in a document of their own in the same file
// (before or after the description); the format check's count and kind of
// that document drive the analysis.
TEST(ClaimsIntegration, ClaimsDocumentOfTheCurrentLayout) {
    struct Case {
        const char* fixture;
        int claimCount;
        std::vector<std::string> deps;
        std::vector<int> rows;
        std::vector<std::string> messages;
    } cases[] = {
        {"../../examples/current-layout.txt", 3, {"0", "1", "1,2"}, {7, 14, 14}, {}},
        {"claims/utility_current.txt",
         2,
         {"0", "1"},
         {7, 14},
         {"請求項２は、発明の種類が異なる請求項１に従属しています",
          "請求項２は、実用新案登録出願であるのに物の発明ではありません"}},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.run.taskFlags[kTaskClaims] = 1;
        state.run.fileNames = {"doc.txt"};
        state.run.fileIndex = 1;
        ResultState result;
        result.workFile = testing::FixturePath(c.fixture);
        TextCanvas canvas;
        Listing listing(canvas);
        testing::RecordingUi ui;
        TaskContext context{state, result, listing, ui};

        const FormatSummary summary = FormatCheck(context);
        ASSERT_TRUE(summary.layoutCurrent) << c.fixture;
        ASSERT_EQ(summary.claimCount, c.claimCount) << c.fixture;
        listing.ClearListing();
        ClaimLists claims;
        AnalyzeClaims(context, claims);

        EXPECT_TRUE(ui.boxes.empty()) << c.fixture;
        for (int n = 1; n <= c.claimCount; ++n) {
            EXPECT_EQ(claims.claimDeps[n], c.deps[n - 1]) << c.fixture << " claim " << n;
            EXPECT_EQ(claims.claimRows[n], c.rows[n - 1]) << c.fixture << " claim " << n;
        }
        std::vector<std::string> messages;
        for (const Finding& finding : listing.Findings()) {
            if (finding.task == "claims") messages.push_back(SjisToUtf8(finding.message));
        }
        EXPECT_EQ(messages, c.messages) << c.fixture;
    }
}

}  // namespace
}  // namespace kiran
