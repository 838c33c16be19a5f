#include "checks/claims/claims_dependency.h"

#include <gtest/gtest.h>

#include "checks/claims/claims_words.h"
#include "claims_test_run.h"

namespace kiran {
namespace {

using testing::ClaimsRun;
using Messages = std::vector<std::string>;

TEST(ClaimDependency, MultipleDependentClaimOnMultipleDependentClaims) {
    ClaimsRun run;
    // Claims 3 and 4 have the same body, which adds the similarity message after the two
    // dependency messages.
    run.Analyze({"骨を備えた傘。", "請求項１に記載の傘。", "請求項１又は２に記載の傘。",
                 "請求項１又は２に記載の傘。", "請求項３又は４に記載の傘。"});
    EXPECT_EQ(run.Messages(), (Messages{"複数従属請求項５は、複数従属請求項３に従属しています",
                                        "複数従属請求項５は、複数従属請求項４に従属しています",
                                        "請求項 ３ ､４の内容はほぼ同じです"}));
}

TEST(ClaimDependency, SelfAndLaterReferencesOfClaimFour) {
    struct Case {
        const char* claim4;
        Messages messages;
    } cases[] = {
        {"請求項４に記載の傘。", {"請求項４は、自己に従属しています"}},
        {"請求項５に記載の傘。", {"請求項４は、後の請求項５に従属しています"}},
        {"請求項５又は１に記載の傘。", {}},  // 5 is dropped without a message
        // A later claim that does not exist has no kind to differ from.
        {"請求項９に記載の傘を製造する方法。", {"請求項４は、後の請求項９に従属しています"}},
    };
    for (const Case& c : cases) {
        ClaimsRun run;
        run.Analyze({"骨を備えた傘。", "請求項１に記載の傘Ａ。", "請求項１に記載の傘Ｂ。", c.claim4,
                     "布を備えた傘。"});
        EXPECT_EQ(run.Messages(), c.messages) << c.claim4;
    }
}

TEST(ClaimDependency, OtherKindOfInventionUsesNarrowDigitsFromTen) {
    std::vector<std::string> bodies;
    for (int n = 1; n <= 11; ++n) bodies.push_back("部品" + std::to_string(n) + "を備えた装置。");
    // Index 2 is claim 3, now the only method; the body added next is claim 12, a product that
    // refers to it.
    bodies[2] = "傘の長さを測定する方法。";
    bodies.push_back("請求項３に記載の方法を用いた装置。");
    ClaimsRun run;
    run.Analyze(bodies);
    EXPECT_EQ(run.Messages(), (Messages{"請求項12は、発明の種類が異なる請求項３に従属しています"}));
}

TEST(ClaimDependency, UtilityModelWithAMethodClaim) {
    ClaimsRun run;
    // Analyze sets only the work file and the claim count, so this document kind is still in place
    // when the analysis runs.
    run.result.summary.docKind = kDocDescription | kDocUtilityModel;
    run.Analyze({"骨を備えた傘。", "請求項１に記載の傘を製造する方法。"});
    EXPECT_EQ(run.Messages(),
              (Messages{"請求項２は、発明の種類が異なる請求項１に従属しています",
                        "請求項２は、実用新案登録出願であるのに物の発明ではありません"}));
}

// Today a claim may cite a claim of another category: the line stays as a
// note; under the old layout it counts.
TEST(ClaimDependency, OtherKindIsANoteUnderTodaysLayout) {
    for (const bool current : {false, true}) {
        ClaimsRun run;
        run.result.summary.layoutCurrent = current;
        run.Analyze({"樹脂を含む組成物。", "請求項１に記載の組成物を成形する成形品の製造方法。"});
        const std::vector<Finding> findings = run.listing.Findings();
        ASSERT_EQ(findings.size(), 1u);
        const Finding& finding = findings.front();
        EXPECT_EQ(SjisToUtf8(finding.message),
                  "請求項２は、発明の種類が異なる請求項１に従属しています");
        EXPECT_EQ(finding.counted, !current);
        EXPECT_EQ(run.listing.ErrorCount(), current ? 0 : 1);
    }
}

// The antecedent findings of a claim whose own reference is faulty follow from
// that fault: one uncounted note under the reference message. A later claim
// cited by mistake is still searched.
TEST(ClaimDependency, FaultyReferenceGivesOneAntecedentNote) {
    struct Case {
        std::vector<std::string> bodies;
        Messages messages;
    } cases[] = {
        {{"基台を備える把持装置。", "前記一対の爪が前記基台に支持される請求項３に記載の把持装置。",
          "一対の爪を備える請求項１に記載の把持装置。"},
         {"請求項２は、後の請求項３に従属しています"}},
        {{"基台を備える把持装置。", "前記ボルトと前記ナットとを締結する請求項２に記載の把持装置。"},
         {"請求項２は、自己に従属しています",
          "　（この請求項の「前記ボルト」ほか1件に先行する記載がありません。"
          "引用を直してから確かめてください）"}},
        {{"基台を備える把持装置。", "前記ボルトを締結する請求項２に記載の把持装置。"},
         {"請求項２は、自己に従属しています",
          "　（この請求項の「前記ボルト」に先行する記載がありません。"
          "引用を直してから確かめてください）"}},
        // A sound claim keeps its findings, each counted.
        {{"基台を備える把持装置。", "前記ボルトと前記ナットとを締結する請求項１に記載の把持装置。"},
         {"請求項２の「前記ボルト」に先行する記載がありません",
          "請求項２の「前記ナット」に先行する記載がありません"}},
    };
    for (const Case& c : cases) {
        ClaimsRun run;
        run.state.settings.SetOption("antecedents", true);
        run.Analyze(c.bodies);
        EXPECT_EQ(run.Messages(), c.messages) << c.bodies[1];
        int counted = 0;
        for (const Finding& finding : run.listing.Findings()) counted += finding.counted ? 1 : 0;
        EXPECT_EQ(counted, c.messages.front().find("先行") != std::string::npos ? 2 : 1)
            << c.bodies[1];
    }
}

// A claim cited that was never read (the claims begin at 2) is no claim of
// another kind: the reference is the fault, and its terms are one note.
TEST(ClaimDependency, ReferenceToAClaimThatDoesNotExist) {
    ClaimsRun run;
    run.state.settings.SetOption("antecedents", true);
    run.result.workFile = run.dir.File("missing.txt");
    testing::WriteSjisLines(
        run.result.workFile,
        {"【書類名】明細書", "【発明の名称】傘", "【特許請求の範囲】", "【請求項２】",
         "　前記骨と前記布とを備える請求項１に記載の傘。", "【発明の詳細な説明】"});
    run.AnalyzeLines(2);
    EXPECT_EQ(run.Messages(), (Messages{"請求項２は、存在しない請求項１に従属しています",
                                        "　（この請求項の「前記骨」ほか1件に先行する記載があり"
                                        "ません。引用を直してから確かめてください）"}));
    EXPECT_EQ(run.listing.ErrorCount(), 1);
}

TEST(SimilarClaims, PairDifferingOnlyInTheClaimReferred) {
    ClaimsRun run;
    run.Analyze({"骨を備えた傘。", "請求項１に記載の装置において、Ａを特徴とする装置。",
                 "請求項２に記載の装置において、Ａを特徴とする装置。"});
    EXPECT_EQ(run.Messages(), (Messages{"請求項 ２ ､３の内容はほぼ同じです"}));
    // The separator is a half-width blank and the half-width comma 0xA4.
    const std::string line = Sj("請求項 ２ ､３の内容はほぼ同じです");
    EXPECT_NE(line.find(" \xA4"), std::string::npos);
    // The texts stay reduced; blanks are gone.
    EXPECT_EQ(SjisToUtf8(run.claims.claimTexts[2]), "に記載の装置において、Ａを特徴とする装置。");
}

TEST(SimilarClaims, ShortOrDifferentTextsAreNotPairs) {
    ClaimsRun run;
    // Reduced to "傘。" (too short) and two texts differing after the reference.
    run.Analyze({"傘。", "傘。", "請求項１に記載の傘Ａ。", "請求項１に記載の傘Ｂ。"});
    EXPECT_EQ(run.Messages(), Messages{});
}

TEST(ReadClaims, MoreThanTwoHundredClaims) {
    std::vector<std::string> bodies;
    for (int n = 1; n <= 201; ++n) bodies.push_back("部品" + std::to_string(n) + "を備えた装置。");
    ClaimsRun run;
    run.Analyze(bodies);
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].title, "ｷﾗﾝ");
    EXPECT_EQ(run.ui.boxes[0].text, "請求項２００までを解析します");
    // The application form generated or checked after the run states all 201.
    EXPECT_EQ(run.result.summary.claimCount, 201);
    EXPECT_EQ(run.claims.lastClaimNumber, 201);
    EXPECT_EQ(run.claims.claimTexts.size(), 201u);  // claims 0..200
    EXPECT_EQ(SjisToUtf8(run.claims.claimTexts[200]), "】部品200を備えた装置。");
    EXPECT_NE(run.Label(run.canvas, "200"), nullptr);
    EXPECT_EQ(run.Label(run.canvas, "201"), nullptr);
}

TEST(ReadClaims, ClaimTextIncludesFormulaLinesAndContinuations) {
    ClaimsRun run;
    run.result.workFile = run.dir.File("formula.txt");
    testing::WriteSjisLines(run.result.workFile,
                            {"【書類名】明細書", "　　【請求項１】骨と", "　布と、", "【化１】",
                             "　を備えた傘。", "　　【請求項２】", "　請求項１に記載の傘。",
                             "　　【請求項の数】２", "【発明の詳細な説明】"});
    run.AnalyzeLines(2);
    // Left reduced by the similarity check: the blanks are gone.
    EXPECT_EQ(SjisToUtf8(run.claims.claimTexts[1]), "】骨と布と、【化１】を備えた傘。");
    EXPECT_EQ(run.claims.claimDeps[2], "1");
    EXPECT_EQ(run.claims.claimKinds[1], kClaimProduct);
}

// A file that ends with its last claim (a claims document of its own) still
// has that claim analysed.
TEST(ReadClaims, LastClaimAtTheEndOfTheFileIsKept) {
    ClaimsRun run;
    run.result.workFile = run.dir.File("claims_only.txt");
    testing::WriteSjisLines(run.result.workFile,
                            {"【書類名】特許請求の範囲", "【請求項１】", "　骨を備えた傘。",
                             "【請求項２】", "　請求項２に記載の傘。"});
    run.AnalyzeLines(2);
    EXPECT_EQ(run.claims.claimDeps[2], "2");
    EXPECT_EQ(run.Messages(), (Messages{"請求項２は、自己に従属しています"}));
}

TEST(ReadClaims, OddInputIsReadWithoutHarm) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string deps1;
    } cases[] = {
        {"binary", std::string("\x00\xFF\x81\x79\x01\x81\x7A\x82\r\n", 10) + Sj("【請求項１】骨。"),
         "0"},
        {"lead byte at the end", Sj("【請求項１】請求項１") + "\x82", "1"},
        {"huge claim number", Sj("【請求項１】骨。\r\n【請求項９９９９９９９９９９９】請求項１"),
         "0"},
        {"bracket without partner", Sj("【請求項１】請求項\r\n】【\r\n【請求項２"), "?"},
    };
    for (const Case& c : cases) {
        ClaimsRun run;
        run.result.workFile = run.dir.File("odd.txt");
        testing::WriteBytes(run.result.workFile, c.bytes);
        run.AnalyzeLines(2);
        EXPECT_EQ(run.claims.claimDeps[1], c.deps1) << c.name;
        EXPECT_TRUE(run.ui.boxes.empty()) << c.name;
    }
}

TEST(AnalyzeClaims, UnreadableWorkingTextAbandonsOnlyTheTask) {
    ClaimsRun run;
    run.listing.ListLine(0, Sj("前のタスク"));
    run.result.workFile = run.dir.File("missing.txt");
    run.AnalyzeLines(3);
    ASSERT_EQ(run.ui.boxes.size(), 1u);
    EXPECT_EQ(run.ui.boxes[0].title, "KIRAN");
    EXPECT_EQ(run.ui.boxes[0].text, "エラーです");
    ASSERT_EQ(run.canvas.texts.size(), 1u);  // nothing written after the earlier task
    EXPECT_TRUE(run.claims.claimTexts[1].empty());
}

TEST(AnalyzeClaims, NothingOfAnEarlierDocumentRemains) {
    ClaimsRun run;
    run.Analyze({"骨を備えた傘。", "請求項１に記載の傘。", "請求項１又は２に記載の傘。"});
    ASSERT_EQ(run.claims.claimRows[3], 14);
    run.Analyze({"布を備えた傘。"});
    EXPECT_TRUE(run.claims.claimTexts[2].empty());
    EXPECT_TRUE(run.claims.claimDeps[3].empty());
    EXPECT_EQ(run.claims.claimKinds[2], kClaimUnknown);
    EXPECT_EQ(run.claims.claimRows[3], 0);
    EXPECT_EQ(run.claims.claimCols[3], 0);
    EXPECT_EQ(run.Messages(), Messages{});
}

}  // namespace
}  // namespace kiran
