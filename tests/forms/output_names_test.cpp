/*
 * Tests how the name of an output file is derived from the name of the specification. The
 * description pattern says which fixed letters surround the variable part of the stem; that part
 * is then put in place of the star in the target pattern, and the extension is kept unless the
 * caller drops it. When the stem does not fit the pattern, the user is asked whether to go on with
 * the whole stem. Patterns containing path parts are refused with a message, and no name is
 * returned.
 */
#include "forms/output_names.h"

#include <gtest/gtest.h>

#include "support/recording_ui.h"

namespace kiran {
namespace {

TEST(SKind, ClassifiesEveryPatternShape) {
    // The class depends on where the star stands: 4 for a star alone, 1 at the start, 2 at the
    // end, 3 in between and -1 for none. "**" counts as a star at the start.
    const std::pair<const char*, int> cases[] = {
        {"*", 4},     {"*M", 1}, {"*MS", 1}, {"M*", 2}, {"A*M", 3},
        {"AB*CD", 3}, {"M", -1}, {"", -1},   {"**", 1},
    };
    for (const auto& [pattern, kind] : cases) EXPECT_EQ(sKind(pattern), kind) << pattern;
}

struct NameCase {
    const char* specPattern;
    const char* targetPattern;
    const char* file;
    // Selects which target pattern the case sets and uses.
    int kind;
    bool noExt;
    bool answer;  // to the question, when asked
    // "(declined)" marks a call that returns no name.
    const char* expected;
    bool asked;
};

TEST(SFNameChange, DerivesNamesByPatternClass) {
    // ABC123M.TXT with "*M" leaves ABC123, and "*G" turns this into ABC123G.TXT. The stem comes
    // out in upper case, except under the plain "*", where Abc stays Abc; the extension keeps its
    // case. The star may match nothing, so SM fits "S*M" and gives AG, but SM is too short for
    // "SM*M" and raises the question. A description pattern without a star leaves an empty stem,
    // giving G.TXT, and a target without one is appended to the whole stem, giving ABCMG.TXT.
    const NameCase cases[] = {
        // The defaults.
        {"*M", "*G", "ABC123M.TXT", kPatternApplication, false, true, "ABC123G.TXT", false},
        {"*M", "*Y", "ABC123M.TXT", kPatternAbstract, false, true, "ABC123Y.TXT", false},
        {"*M", "*", "ABC123M.TXT", kPatternReference, true, true, "ABC123", false},
        {"*m", "*g", "abc123m.txt", kPatternApplication, false, true, "ABC123G.txt", false},
        // A name that does not fit: Yes takes the whole stem, No abandons.
        {"*M", "*G", "XYZ.TXT", kPatternApplication, false, true, "XYZG.TXT", true},
        {"*M", "*G", "XYZ.TXT", kPatternApplication, false, false, "(declined)", true},
        // Long, hyphenated and Japanese names and a leading hyphen are kept whole.
        {"*M", "*G", "ABCDEFGHM.TXT", kPatternApplication, false, true, "ABCDEFGHG.TXT", false},
        {"*M", "*G", "P2026-0123M.txt", kPatternApplication, false, true, "P2026-0123G.txt", false},
        {"*M", "*", "P2026-0123M.txt", kPatternReference, true, true, "P2026-0123", false},
        {"*M", "*G", "old-patent-faulty.txt", kPatternApplication, false, true,
         "OLD-PATENT-FAULTYG.txt", true},
        {"*M", "*Y", "-draftM.txt", kPatternAbstract, false, true, "-DRAFTY.txt", false},
        {"*M", "*", "-draftM.txt", kPatternReference, true, true, "-DRAFT", false},
        {"*M", "*G", "特許明細書第二版M.txt", kPatternApplication, false, true,
         "特許明細書第二版G.txt", false},
        {"*M", "*", "傘の骨組み構造M.txt", kPatternReference, true, true, "傘の骨組み構造", false},
        {"*M", "G*", "VERY-LONG-SPECIFICATION-NAME-2026M.TXT", kPatternApplication, false, true,
         "GVERY-LONG-SPECIFICATION-NAME-2026.TXT", false},
        // Each class of the specification pattern and of the target.
        {"M*", "G*", "MABC.TXT", kPatternApplication, false, true, "GABC.TXT", false},
        {"M*", "*G", "XABC.TXT", kPatternApplication, false, true, "XABCG.TXT", true},
        {"S*M", "A*G", "SABCM.DOC", kPatternApplication, false, true, "AABCG.DOC", false},
        {"S*M", "A*G", "SM.DOC", kPatternApplication, false, true, "AG.DOC", false},
        {"SM*M", "A*G", "SM.DOC", kPatternApplication, false, true, "ASMG.DOC", true},
        {"*", "*G", "Abc.txt", kPatternApplication, false, true, "AbcG.txt", false},
        {"Q", "*G", "ABC.TXT", kPatternApplication, false, true, "G.TXT", false},
        {"*M", "G", "ABCM.TXT", kPatternApplication, false, true, "ABCMG.TXT", false},
        {"*M", "*", "ABCM", kPatternReference, false, true, "ABC", false},
    };
    for (const NameCase& c : cases) {
        // State and recorder are new for each case, because SFNameChange writes patterns back in
        // upper case and the box count must start from zero.
        ProgramState state;
        state.settings.fileNamePatterns[kPatternDescription] = c.specPattern;
        state.settings.fileNamePatterns[c.kind] = c.targetPattern;
        testing::RecordingUi ui;
        ui.defaultAnswer = c.answer;
        EXPECT_EQ(SFNameChange(state, ui, c.file, c.kind, c.noExt).value_or("(declined)"),
                  c.expected)
            << c.file;
        // A box may appear only for names that do not fit, so a needless question fails the case
        // as well.
        EXPECT_EQ(ui.boxes.size(), c.asked ? 1u : 0u) << c.file;
    }
}

TEST(SFNameChange, QuestionNamesPatternAndStemInUpperCase) {
    ProgramState state;
    state.settings.fileNamePatterns[kPatternDescription] = "*m";
    testing::RecordingUi ui;
    // The returned name is not examined here; the test looks at the question and at the pattern
    // left in the state.
    SFNameChange(state, ui, "xyz.txt", kPatternApplication, false);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].question);
    EXPECT_EQ(ui.boxes[0].title, "ｷﾗﾝ");
    EXPECT_EQ(ui.boxes[0].text,
              "環境設定での明細書ファイル名*Mと、XYZの書式が合いません\n作成しますか？");
    // The patterns stay in upper case; the reference pattern keeps its case.
    EXPECT_EQ(state.settings.fileNamePatterns[kPatternDescription], "*M");
}

TEST(SFNameChange, RefusesPatternsThatLeaveTheFolder) {
    // Covers both separators and the double dot, also within a name as in "*..G". The description
    // pattern is held to the same rule as the targets.
    const std::pair<int, const char*> cases[] = {{kPatternApplication, "../*G"},
                                                 {kPatternAbstract, "/TMP/*Y"},
                                                 {kPatternDescription, "..\\*M"},
                                                 {kPatternApplication, "*..G"}};
    for (const auto& [box, pattern] : cases) {
        ProgramState state;
        state.settings.fileNamePatterns[box] = pattern;
        testing::RecordingUi ui;
        // The description pattern is the input side of the derivation, so an application name is
        // requested to bring it into use.
        const int kind = box == kPatternDescription ? kPatternApplication : box;
        EXPECT_FALSE(SFNameChange(state, ui, "ABCM.TXT", kind, false)) << pattern;
        ASSERT_EQ(ui.boxes.size(), 1u) << pattern;
        // The message quotes the offending pattern, so the user can find it in the settings.
        EXPECT_EQ(ui.boxes[0].text, std::string("環境設定のファイル名 ") + pattern +
                                        " に｢/｣｢\\｣｢..｣がありますので、作成を中止します");
    }
}

TEST(SFNameChange, ReferencePatternKeepsItsLetterCase) {
    ProgramState state;
    state.settings.fileNamePatterns[kPatternReference] = "*-ref";
    testing::RecordingUi ui;
    // The M of ABM is removed by the description pattern, left at its default here, and AB
    // replaces the star. Any other target pattern would come out in upper case, as "*g" does
    // above.
    EXPECT_EQ(SFNameChange(state, ui, "ABM.TXT", kPatternReference, true), "AB-ref");
}

}  // namespace
}  // namespace kiran
