/*
 * Fills the settings form from a program state, changes single boxes and applies the form back,
 * then checks the state and any refusal. Applying works in a fixed order: flags, then the
 * renumbering lock, then names and patterns, and it stops at the first pattern it refuses, so
 * earlier changes stay. The form holds several flags the other way round from the settings, and a
 * trip through both conversions must give the first values again.
 */
#include "session/settings_form.h"

#include <gtest/gtest.h>

#include "common/ui.h"
#include "common/unicode.h"

namespace kiran {
namespace {

// The expected messages are UTF-8, while a refusal carries Shift JIS, so the tests convert the
// refusal's text before they compare.
const char* const kNeedsStarAndMore = "ファイル名は必ず｢*｣と他の文字を組み合わせてください";
const char* const kNeedsStar = "整理番号名は必ず｢*｣を用いてください";
const char* const kNoFolder = "ファイル名に｢/｣｢\\｣｢..｣は使えません";

TEST(ApplySettingsForm, FileNamePatternChecks) {
    struct Case {
        int box;
        const char* pattern;  // UTF-8, as file names are
        const char* message;  // empty: accepted
    };
    // The first three boxes name files and need a star together with some other character; the
    // reference pattern needs just the star. That is why a lone star passes in one box and is
    // refused in another.
    const Case cases[] = {
        {kPatternApplication, "*G", ""},
        {kPatternApplication, "*", kNeedsStarAndMore},
        {kPatternDescription, "M", kNeedsStarAndMore},
        {kPatternAbstract, "", kNeedsStarAndMore},
        {kPatternAbstract, "明", kNeedsStarAndMore},
        {kPatternAbstract, "*明", ""},
        {kPatternDescription, "a*b", ""},
        {kPatternReference, "*", ""},
        {kPatternReference, "REF", kNeedsStar},
        {kPatternReference, "", kNeedsStar},
        // A name in another folder; the reference pattern names no file.
        {kPatternApplication, "../*G", kNoFolder},
        {kPatternAbstract, "sub/*Y", kNoFolder},
        {kPatternDescription, "*..M", kNoFolder},
        {kPatternDescription, "\\*M", kNoFolder},
        {kPatternReference, "../*", ""},
    };
    for (const Case& c : cases) {
        ProgramState state;
        SettingsForm form = SettingsFormOf(state);
        // The rest of the form comes from a new state, whose patterns pass the checks, so a
        // refusal can only be due to this one box.
        form.fileNamePatterns[c.box] = c.pattern;
        const auto refusal = ApplySettingsForm(state, form);
        EXPECT_EQ(refusal ? SjisToUtf8(refusal->message.text) : "", c.message) << c.pattern;
        if (refusal) {
            // The refusal names the box at fault as well as the message, and both have to fit the
            // same pattern.
            EXPECT_EQ(refusal->patternBox, c.box);
            EXPECT_EQ(refusal->message.title, kTitleProgram);
        } else {
            EXPECT_EQ(state.settings.fileNamePatterns[c.box], c.pattern);
        }
    }
}

TEST(ApplySettingsForm, RefusedOkKeepsWhatItAppliedBeforeTheRefusedPattern) {
    ProgramState state;
    SettingsForm form = SettingsFormOf(state);
    form.jstxPath = "/opt/jstxt";
    form.skipParagraphChecks = true;
    form.forbidRenumbering = true;
    form.commissionerName = Sj(" 長官 ");
    form.ignoreChar = Sj("＊");
    // The second pattern is a lone star and is refused. The two after it are valid, so if they are
    // missing from the state, applying really stopped there.
    form.fileNamePatterns = {"*A", "*", "*C", "*D"};
    state.run.taskFlags[kTaskRenumber] = 1;

    int lockCalls = 0;
    // The callback runs in the middle of applying, so the checks inside it see which fields have
    // been taken over by then and which have not.
    const auto refusal = ApplySettingsForm(state, form, [&] {
        // The lock comes after the flags and before the names and patterns.
        ++lockCalls;
        EXPECT_FALSE(state.settings.renumberAllowed);
        // The flag was set to 1 before the call; by the time the callback runs, the lock has
        // already cleared it.
        EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 0);
        EXPECT_EQ(state.settings.ignoreChar, "");
    });
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->patternBox, kPatternDescription);
    EXPECT_EQ(lockCalls, 1);
    EXPECT_EQ(state.settings.jstxPath, "/opt/jstxt");
    EXPECT_FALSE(state.settings.checkParagraphs);
    EXPECT_TRUE(state.settings.checkBlanks);
    EXPECT_EQ(SjisToUtf8(state.settings.commissionerName), "長官");
    EXPECT_EQ(SjisToUtf8(state.settings.ignoreChar), "＊");
    // Patterns are checked and stored one at a time: the first is the new one, the refused one and
    // the two behind it still have their old values.
    EXPECT_EQ(state.settings.fileNamePatterns, (std::array<std::string, 4>{"*A", "*M", "*Y", "*"}));
}

TEST(ApplySettingsForm, TrimsTheIgnoredCharacterAndTheCommissionerName) {
    struct Case {
        const char* typed;
        const char* ignoreChar;
    };
    // Half-width blanks go first, then the first character is kept: " ab " becomes ab and then a.
    // A full-width character counts as one, so ＊x gives the whole ＊, and a full-width blank is a
    // character like any other.
    const Case cases[] = {
        {" ab ", "a"}, {"＊", "＊"}, {"＊x", "＊"}, {"   ", ""}, {"", ""}, {"　x", "　"},
    };
    for (const Case& c : cases) {
        ProgramState state;
        SettingsForm form = SettingsFormOf(state);
        form.ignoreChar = Sj(c.typed);
        // The typed text is also put behind the name, so the cases that end in half-width blanks
        // test the trimming at the end, and the two blanks in front test it at the start.
        form.commissionerName = Sj(std::string("  特許　太郎") + c.typed);
        ASSERT_FALSE(ApplySettingsForm(state, form));
        EXPECT_EQ(SjisToUtf8(state.settings.ignoreChar), c.ignoreChar) << c.typed;
        // Half-width blanks only: the full-width blank inside and in front stays.
        const std::string name = SjisToUtf8(state.settings.commissionerName);
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(name.rfind("特許　太郎", 0), 0u) << name;
        EXPECT_NE(name.back(), ' ') << name;
    }
}

TEST(ApplySettingsForm, BoxesAreTheNegatedFlagsBothWays) {
    ProgramState state;
    state.settings.checkBlanks = false;
    state.settings.renumberAllowed = false;
    state.settings.parisNotDefault = true;
    state.settings.layoutProfile = LayoutProfile::kOld;
    state.settings.jstxPath = "/x/JSTXT.EXE";
    const SettingsForm form = SettingsFormOf(state);
    // A check that is switched off appears as a ticked skip box, and the paragraph check, left on,
    // as an unticked one.
    EXPECT_TRUE(form.skipBlankCheck);
    EXPECT_FALSE(form.skipParagraphChecks);
    EXPECT_TRUE(form.forbidRenumbering);
    EXPECT_FALSE(form.parisDefault);

    ProgramState applied = state;
    // The form is applied unchanged to a copy, so every difference from the first state would come
    // from the two conversions.
    ASSERT_FALSE(ApplySettingsForm(applied, form));
    EXPECT_EQ(applied.settings.checkBlanks, state.settings.checkBlanks);
    EXPECT_EQ(applied.settings.checkParagraphs, state.settings.checkParagraphs);
    EXPECT_EQ(applied.settings.renumberAllowed, state.settings.renumberAllowed);
    EXPECT_EQ(applied.settings.parisNotDefault, state.settings.parisNotDefault);
    EXPECT_EQ(applied.settings.layoutProfile, LayoutProfile::kOld);
    EXPECT_EQ(applied.settings.jstxPath, state.settings.jstxPath);

    // 符号の整合性も調べる is ticked for the flag itself, not its negation.
    SettingsForm unticked = form;
    // Without a choice the option is empty, not false. Setting it to false below therefore counts
    // as a choice and has to survive both ways.
    EXPECT_FALSE(unticked.taskOptions.Get("numeral-consistency").has_value());
    unticked.taskOptions.Set("numeral-consistency", false);
    ASSERT_FALSE(ApplySettingsForm(applied, unticked));
    EXPECT_EQ(applied.settings.Option("numeral-consistency"), std::optional<bool>(false));
    EXPECT_EQ(SettingsFormOf(applied).taskOptions.Get("numeral-consistency"),
              std::optional<bool>(false));

    SettingsForm utf8 = form;
    utf8.inputEncoding = InputEncoding::kUtf8;
    ASSERT_FALSE(ApplySettingsForm(applied, utf8));
    EXPECT_EQ(applied.settings.inputEncoding, InputEncoding::kUtf8);
    EXPECT_EQ(SettingsFormOf(applied).inputEncoding, InputEncoding::kUtf8);
}

}  // namespace
}  // namespace kiran
