#include <gtest/gtest.h>

#include "session/name_list.h"

namespace kiran {
namespace {

TEST(RememberShownFiles, OnlyAListWithNamesReplacesThePreviousRun) {
    struct Case {
        const char* shown;
        const char* remembered;
        const char* folder;
    };
    const Case cases[] = {
        {"spec.txt ", "spec.txt ", "/docs"},
        {"   ", "old.txt ", "/old"},
        {"", "old.txt ", "/old"},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.prevFileList = "old.txt ";
        state.prevFileDir = "/old";
        state.fileListText = c.shown;
        state.fileDir = "/docs";
        RememberShownFiles(state);
        EXPECT_EQ(state.prevFileList, c.remembered) << '"' << c.shown << '"';
        EXPECT_EQ(state.prevFileDir, c.folder) << '"' << c.shown << '"';
    }
}

}  // namespace
}  // namespace kiran
