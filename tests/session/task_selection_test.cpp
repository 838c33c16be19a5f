/*
 * Clicks the task boxes of the main window through TaskSelection and checks the ticks, the greyed
 * boxes, the messages and the task flags in the shared program state. Each click applies the rules
 * about which boxes exclude each other and writes the flags again from the ticks. The renumbering
 * permission is read from the settings, so a change there shows in the boxes once the lock is
 * applied or renumbering is unticked. Starting a run checks the file field and the ticks, then
 * takes the flags from the boxes.
 */
#include "session/task_selection.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/ui.h"
#include "common/unicode.h"

namespace kiran {
namespace {

const char* const kPrintOnlyMessage = "印刷のみ(P) がチェックしてあると、\r\n番号振りはできません";

// The eight standard boxes ticked, as a string of 0/1 digits in box order.
std::string Digits(const TaskBoxStates& boxes) {
    // The string puts box 0 first, so 10100000 means that boxes 0 and 2 are ticked.
    std::string digits;
    for (int box = 0; box <= kTaskHtmlOnly; ++box) digits += boxes[box] ? '1' : '0';
    return digits;
}
// The flags of the eight boxes.
std::string Digits(const std::array<int, kMaxTaskFlags>& flags) {
    std::string digits;
    for (int box = 0; box <= kTaskHtmlOnly; ++box) digits += static_cast<char>('0' + flags[box]);
    return digits;
}

TEST(TaskSelection, ClickRulesExcludeBoxes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> clicks;
        const char* ticked;    // after the last click; TaskFlags follow the boxes
        const char* messages;  // of every click, joined
    };
    // In the case where a box is unticked, HTML only clears box 0, ticking box 4 clears HTML only,
    // and unticking box 4 leaves nothing: boxes cleared by a rule do not come back.
    const Case cases[] = {
        {"HTML only unticks the four main checks, not the options",
         {{0, true}, {1, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}},
         "00001111",
         ""},
        {"any other tick unticks HTML only", {{7, true}, {6, true}}, "00000010", ""},
        {"an option tick unticks HTML only too", {{7, true}, {4, true}}, "00001000", ""},
        {"unticking a box leaves HTML only",
         {{0, true}, {7, true}, {4, true}, {4, false}},
         "00000000",
         ""},
        {"print only unticks renumbering silently", {{2, true}, {5, true}}, "00000100", ""},
        {"renumbering is refused while print only is ticked",
         {{5, true}, {2, true}},
         "00000100",
         kPrintOnlyMessage},
        {"renumbering alone with its option", {{2, true}, {4, true}}, "00101000", ""},
    };
    for (const Case& c : cases) {
        ProgramState state;
        TaskSelection tasks(state);
        std::string messages;
        // Each click returns the state of the whole row, so the result of the last one is enough
        // for the checks after the loop.
        TaskClick last;
        for (auto [box, ticked] : c.clicks) {
            last = tasks.Click(box, ticked);
            if (last.message) {
                EXPECT_EQ(last.message->title, kTitleKiran) << c.name;
                // Collected over all clicks, so an unexpected message from an earlier click fails
                // the case too.
                messages += SjisToUtf8(last.message->text);
            }
        }
        EXPECT_EQ(Digits(last.ticked), c.ticked) << c.name;
        EXPECT_EQ(Digits(state.run.taskFlags), c.ticked) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(Digits(last.enabled), "11111111") << c.name;
    }
}

TEST(TaskSelection, RenumberingLockGreysBothBoxesAndFreesThemUnticked) {
    ProgramState state;
    TaskSelection tasks(state);
    tasks.Click(kTaskRenumber, true);
    tasks.Click(kTaskNewNumbers, true);
    // Changing the setting does not touch the boxes by itself; the call below brings them into
    // line.
    state.settings.renumberAllowed = false;
    TaskClick locked = tasks.ApplyRenumberingLock();
    // Renumbering loses its tick, but its option in box 4 keeps it and is only greyed.
    EXPECT_EQ(Digits(locked.ticked), "00001000");
    EXPECT_EQ(Digits(locked.enabled), "11010111");
    EXPECT_EQ(state.run.taskFlags[kTaskRenumber], 0);
    EXPECT_FALSE(locked.message);

    state.settings.renumberAllowed = true;
    TaskClick freed = tasks.ApplyRenumberingLock();
    // Lifting the lock enables both boxes again without restoring the tick that the lock removed.
    EXPECT_EQ(Digits(freed.ticked), "00001000");
    EXPECT_EQ(Digits(freed.enabled), "11111111");
}

TEST(TaskSelection, UntickingRenumberingWhileForbiddenGreysNewNumbers) {
    ProgramState state;
    TaskSelection tasks(state);
    tasks.Click(kTaskRenumber, true);
    state.settings.renumberAllowed = false;  // the box still shows a tick
    // The click alone must grey the option, without a separate call to apply the lock.
    EXPECT_FALSE(tasks.Click(kTaskRenumber, false).enabled[kTaskNewNumbers]);
}

TEST(TaskSelection, StoredTasksGoThroughTheRules) {
    ProgramState state;
    // Boxes 0, 2, 4 and 5 are stored, a set that clicking could not produce, as boxes 2 and 5
    // exclude each other.
    state.run.taskFlags = {1, 0, 1, 0, 1, 1, 0, 0};
    TaskSelection tasks(state);
    const TaskClick shown = tasks.ShowStoredTasks();
    // 印刷のみ, set after 番号振り, unticks it without a message.
    EXPECT_EQ(Digits(shown.ticked), "10001100");
    EXPECT_EQ(Digits(state.run.taskFlags), "10001100");
    EXPECT_FALSE(shown.message);

    ProgramState forbidden;
    forbidden.run.taskFlags = {0, 0, 1, 0, 1, 0, 0, 0};
    forbidden.settings.renumberAllowed = false;
    TaskSelection locked(forbidden);
    // The stored flags are shown first and the lock is applied second, so the lock works on boxes
    // that already hold the stored ticks.
    locked.ShowStoredTasks();
    const TaskClick after = locked.ApplyRenumberingLock();
    EXPECT_EQ(Digits(after.ticked), "00001000");
    EXPECT_EQ(Digits(after.enabled), "11010111");
}

TEST(TaskSelection, StartNeedsFilesAndAMainTask) {
    struct Case {
        const char* field;
        std::initializer_list<int> ticked;
        const char* message;  // empty: the run starts
    };
    // A missing file is reported first. New numbers, print only and differences only are mere
    // options, so all three together still do not start a run, while HTML only does.
    const Case cases[] = {
        {"", {0}, "参照(R)ボタンを押して、処理するファイルを指定してください"},
        {"a.txt ", {}, "実行動作を選択してください"},
        {"a.txt ",
         {kTaskNewNumbers, kTaskPrintOnly, kTaskDifferencesOnly},
         "実行動作を選択してください"},
        {"a.txt ", {kTaskHtmlOnly}, ""},
        {"a.txt ", {kTaskClaims}, ""},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.run.fileDir = "/docs";
        // Neither 0 nor the first file, so the checks can tell a start, which sets the index back
        // to 0, from a refusal, which leaves 3.
        state.run.fileIndex = 3;
        TaskSelection tasks(state);
        for (int box : c.ticked) tasks.Click(box, true);
        const auto refusal = tasks.Start(c.field);
        const std::string message = refusal ? SjisToUtf8(refusal->text) : "";
        EXPECT_EQ(message, c.message) << c.field;
        if (refusal) {
            EXPECT_EQ(refusal->title, kTitleKiran);
            // A refused start must not remember the field as the previous run's list.
            EXPECT_EQ(state.settings.prevFileList, "");
            EXPECT_EQ(state.run.fileIndex, 3);
        } else {
            EXPECT_EQ(state.run.fileListText, c.field);
            EXPECT_EQ(state.settings.prevFileList, c.field);
            EXPECT_EQ(state.settings.prevFileDir, "/docs");
            EXPECT_EQ(state.run.fileIndex, 0);
        }
    }
}

TEST(TaskSelection, StartTakesTheBoxesNotFlagsARunChanged) {
    ProgramState state;
    TaskSelection tasks(state);
    tasks.Click(kTaskRenumber, true);
    tasks.Click(kTaskFormatCheck, true);
    // A printing run cleared the flag; the box still shows the tick.
    state.run.taskFlags[kTaskRenumber] = 0;
    // The opposite case: a flag is set whose box is not ticked, and starting has to drop it again.
    state.run.taskFlags[kTaskClaims] = 1;
    ASSERT_FALSE(tasks.Start("a.txt "));
    // Built from the two ticked boxes, 0 and 2. Both direct changes to the flags are gone.
    EXPECT_EQ(Digits(state.run.taskFlags), "10100000");
}

}  // namespace
}  // namespace kiran
