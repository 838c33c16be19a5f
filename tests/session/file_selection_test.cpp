/*
 * Checks what a file selection leaves in the program state when it is confirmed, confirmed with
 * nothing selected, or closed by its frame. The fixture starts from old values that differ from
 * what the tests pass in, so a kept value can be told from a replaced one.
 */
#include "session/file_selection.h"

#include <gtest/gtest.h>

#include "common/ui.h"
#include "common/unicode.h"

namespace kiran {
namespace {

struct FileSelectionTest : ::testing::Test {
    void SetUp() override {
        state.run.fileDir = "/old";
        state.run.fileNames = {"old.txt"};
        state.run.fileListText = "old.txt ";
        state.settings.fileKinds = {"*.txt", "", "", ""};
    }
    ProgramState state;
};

TEST_F(FileSelectionTest, OkTakesTheNamesTheFolderAndThePattern) {
    // An empty result means the selection was accepted; otherwise it holds the message to show.
    EXPECT_FALSE(AcceptFileSelection(state, {"A.TXT", "b.txt", "c.txt"}, "/docs", "*.RTF"));
    EXPECT_EQ(state.run.FileCount(), 3);
    EXPECT_EQ(state.run.fileListText, "A.TXT b.txt c.txt ");
    EXPECT_EQ(state.run.fileDir, "/docs");
    EXPECT_EQ(state.settings.fileKinds, (std::array<std::string, 4>{"*.rtf", "*.rtf", "", ""}));
}

TEST_F(FileSelectionTest, OkWithoutASelectionKeepsFolderAndPattern) {
    const auto refusal = AcceptFileSelection(state, {}, "/docs", "*.RTF");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->title, kTitleProgram);
    EXPECT_EQ(SjisToUtf8(refusal->text), "ファイルが選択されていません");
    // The refusal still empties the list text, although folder and pattern keep their old values.
    EXPECT_EQ(state.run.fileListText, "");
    EXPECT_EQ(state.run.fileDir, "/old");
    EXPECT_EQ(state.settings.fileKinds[0], "*.txt");
}

TEST_F(FileSelectionTest, FrameCloseKeepsFolderAndPatternNotTheSelection) {
    KeepFolderAndPattern(state, "/docs", "*.HTM");
    EXPECT_EQ(state.run.fileDir, "/docs");
    EXPECT_EQ(state.settings.fileKinds, (std::array<std::string, 4>{"*.htm", "*.htm", "", ""}));
    EXPECT_EQ(state.run.fileListText, "old.txt ");
}

}  // namespace
}  // namespace kiran
