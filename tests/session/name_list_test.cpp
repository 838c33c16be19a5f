/*
 * Checks the ways a list of file names enters the run: split from one text, restored from the
 * previous session's settings, or taken from command-line paths. The latter two fill
 * run.fileNames, run.fileDir and run.fileListText together, and the list text has one blank after
 * each name.
 */
#include "session/name_list.h"

#include <gtest/gtest.h>

#include "common/unicode.h"
#include "session/command_line_files.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

TEST(ComLine, SplitsAtSingleByteBlanksOnly) {
    struct Case {
        std::string input;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a.txt  b.txt ", {"a.txt", "b.txt"}},
        {"", {}},
        {"    ", {}},
        {Sj("明細書.txt　x\ty"), {Sj("明細書.txt　x\ty")}},
        {"  lead", {"lead"}},
    };
    for (const Case& c : cases) {
        int count = -1;
        std::vector<std::string> args;
        // The vector starts empty, so ComLine itself has to make room for the names. They are
        // stored from index 1, which is why the loop below compares args[i] with expected[i - 1].
        ComLine(count, args, 60, c.input);
        ASSERT_EQ(count, static_cast<int>(c.expected.size())) << c.input;
        for (int i = 1; i <= count; ++i) EXPECT_EQ(args[i], c.expected[i - 1]);
    }
}

TEST(ComLine, StopsAtTheLimitAndLeavesHigherEntries) {
    std::string list;
    for (int i = 1; i <= 61; ++i) list += "f" + std::to_string(i) + " ";
    int count = 0;
    // The "old" entries show which slots are written: 61 names against a limit of 60 fill 1 to 60
    // and leave 0 and 61 alone.
    std::vector<std::string> args(70, "old");
    ComLine(count, args, 60, list);
    EXPECT_EQ(count, 60);
    EXPECT_EQ(args[60], "f60");
    EXPECT_EQ(args[61], "old");
    EXPECT_EQ(args[0], "old");

    ComLine(count, args, 60, "x y");
    EXPECT_EQ(count, 2);
    // Two names overwrite entries 1 and 2; entry 3 still comes from the first call, so callers
    // must go by count and not by the vector's content.
    EXPECT_EQ(args[3], "f3");
}

TEST(RestorePreviousFiles, RebuildsTheSelection) {
    ProgramState state;
    state.settings.prevFileList = "  a.txt   b.htm ";
    state.settings.prevFileDir = "/docs";
    RestorePreviousFiles(state);
    EXPECT_EQ(state.run.fileNames, (std::vector<std::string>{"a.txt", "b.htm"}));
    EXPECT_EQ(state.run.fileListText, "a.txt b.htm ");
    EXPECT_EQ(state.run.fileDir, "/docs");

    state.settings.prevFileList = "";
    RestorePreviousFiles(state);
    EXPECT_EQ(state.run.FileCount(), 0);
    EXPECT_EQ(state.run.fileListText, "");
}

TEST(CommandLine, ShortLinesAreIgnoredLongerOnesShownTrimmed) {
    // The length is taken after trimming: five characters shrink to two, which is still too short.
    EXPECT_EQ(CommandLineFileListText("  ab "), "");
    EXPECT_EQ(CommandLineFileListText("明細"), "");  // two characters, six bytes
    EXPECT_EQ(CommandLineFileListText(" abc "), "abc");
    EXPECT_EQ(CommandLineFileListText(JoinCommandLine({"a b", "c"})), "a b c");
}

TEST(CommandLine, PathsSelectFilesOfTheFirstPathsFolder) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
    ProgramState state;
    // The folder "sub" is skipped and /elsewhere/y.txt is dropped for lying in another folder. The
    // dots in "/./" and "sub/../" are resolved before folders are compared, so x.jsw and z.htm
    // count as neighbours of the first file.
    ASSERT_TRUE(SelectFilesFromCommandLine(
        state, {dir.File("sub"), dir.File("a b;c.txt"), dir.Path() + "/./x.jsw", "/elsewhere/y.txt",
                dir.File("sub/../z.htm")}));
    EXPECT_EQ(state.run.fileDir, dir.Path());
    EXPECT_EQ(state.run.fileNames, (std::vector<std::string>{"a b;c.txt", "x.jsw", "z.htm"}));
    EXPECT_EQ(state.run.fileListText, "a b;c.txt x.jsw z.htm ");

    ProgramState untouched;
    untouched.run.fileDir = "/keep";
    // With only a folder given there is no file to select, and the state stays untouched.
    EXPECT_FALSE(SelectFilesFromCommandLine(untouched, {dir.File("sub")}));
    EXPECT_EQ(untouched.run.fileDir, "/keep");
}

TEST(CommandLine, RelativePathIsTakenFromTheWorkingFolder) {
    ProgramState state;
    ASSERT_TRUE(SelectFilesFromCommandLine(state, {"doc.txt"}));
    EXPECT_EQ(state.run.fileDir, std::filesystem::current_path().string());
    EXPECT_EQ(state.run.fileNames, std::vector<std::string>{"doc.txt"});
}

}  // namespace
}  // namespace kiran
