/*
 * Checks how the four patterns in settings.fileKinds become the list on offer, how a newly typed
 * pattern changes them, and which pattern a selection starts with. Entry 0 holds the last pattern
 * used; entries 1 to 3 hold recent ones, newest first. The last test covers the folding to lower
 * case that the first two expect in their results.
 */
#include "session/file_patterns.h"

#include <gtest/gtest.h>

namespace kiran {
namespace {

using Kinds = std::array<std::string, 4>;
using List = std::vector<std::string>;

TEST(FilePatternList, StoredPatternsThenTheFixedOnes) {
    const List fixed = {"*.txt", "*.doc", "*.j?w", "*.htm", "*.*"};
    struct Case {
        Kinds kinds;
        List stored;  // the entries before the fixed ones
    };
    // A stored pattern is left out if it is blank, equals a fixed one or occurs twice. In the
    // first row the two *.sgm cancel each other and *.TXT folds to the fixed *.txt, so *.rtf alone
    // remains. Full-width ＤＯＣ folds to full-width letters, which differ from *.doc, so it stays.
    const Case cases[] = {
        {{"*.RTF", "*.sgm", "*.sgm", "*.TXT"}, {"*.rtf"}},
        {{"*.Sgm", "*.SGM", "*.rtf", ""}, {"*.rtf"}},  // equal in any case: both left out
        {{"*.J?W", "*.*", " ", "\t"}, {}},
        {{"*.rtf", "*.sgm", "*.xml", "*.ＤＯＣ"}, {"*.rtf", "*.sgm", "*.xml", "*.ｄｏｃ"}},
    };
    for (const Case& c : cases) {
        List expected = c.stored;
        expected.insert(expected.end(), fixed.begin(), fixed.end());
        EXPECT_EQ(FilePatternList(c.kinds), expected) << c.kinds[0];
    }
}

TEST(RememberFilePattern, LastAndRecentPatterns) {
    struct Case {
        Kinds before;
        const char* typed;
        PatternExit exit;
        Kinds after;
    };
    const auto ok = PatternExit::kOk;
    const auto frame = PatternExit::kClosedByFrame;
    // A new recent pattern goes into entry 1 and pushes the oldest out: *.d after *.a, *.b, *.c
    // drops *.c. One already among the recent ones is not inserted again. *.htm is inserted when
    // the frame closes the selection, but not on OK.
    const Case cases[] = {
        {{"*.txt", "*.rtf", "", ""}, "*.DOC", ok, {"*.doc", "*.doc", "*.rtf", ""}},
        {{"*.txt", "*.a", "*.b", "*.c"}, "*.d", ok, {"*.d", "*.d", "*.a", "*.b"}},
        {{"*.doc", "*.doc", "*.rtf", ""}, "*.RTF", ok, {"*.rtf", "*.doc", "*.rtf", ""}},
        {{"*.doc", "*.a", "", ""}, "*.txt", ok, {"*.txt", "*.a", "", ""}},
        {{"*.doc", "*.a", "", ""}, "*.*", ok, {"*.*", "*.a", "", ""}},
        {{"*.doc", "*.a", "", ""}, "*.JXW", ok, {"*.jxw", "*.a", "", ""}},
        {{"*.doc", "*.a", "", ""}, "*.htm", ok, {"*.htm", "*.a", "", ""}},
        {{"*.doc", "*.a", "", ""}, "*.htm", frame, {"*.htm", "*.htm", "*.a", ""}},
        {{"*.doc", "*.a", "", ""}, "*.txt", frame, {"*.txt", "*.a", "", ""}},
        {{"*.doc", "*.a", "", ""}, "", ok, {"", "*.a", "", ""}},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.settings.fileKinds = c.before;
        RememberFilePattern(state, c.typed, c.exit);
        EXPECT_EQ(state.settings.fileKinds, c.after) << c.typed;
    }
}

TEST(StartPattern, BlankBecomesAllFiles) {
    // The last string is a full-width blank, which counts as blank too.
    for (const char* blank : {"", "  ", "\t", "　"}) {
        ProgramState state;
        state.settings.fileKinds[0] = blank;
        EXPECT_EQ(StartPattern(state), "*.*");
        EXPECT_EQ(state.settings.fileKinds[0], "*.*");
    }
    ProgramState state;
    state.settings.fileKinds[0] = "*.Doc";
    EXPECT_EQ(StartPattern(state), "*.Doc");
}

TEST(LowerCasePattern, FoldsEveryWidthAndKeepsTheRest) {
    EXPECT_EQ(LowerCasePattern("*.DOC"), "*.doc");
    EXPECT_EQ(LowerCasePattern("明細*.ＴＸＴ"), "明細*.ｔｘｔ");
    EXPECT_EQ(LowerCasePattern("\xFF*.A"), "\xFF*.a");  // no UTF-8: kept byte for byte
}

}  // namespace
}  // namespace kiran
