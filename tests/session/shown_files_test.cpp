/*
 * Sets up a previous run's list and folder, offers the list now shown, and checks that both are
 * replaced together or both kept.
 */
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
    // A list of blanks holds no name and counts as empty, so it must not wipe out the remembered
    // run.
    const Case cases[] = {
        {"spec.txt ", "spec.txt ", "/docs"},
        {"   ", "old.txt ", "/old"},
        {"", "old.txt ", "/old"},
    };
    for (const Case& c : cases) {
        ProgramState state;
        state.settings.prevFileList = "old.txt ";
        state.settings.prevFileDir = "/old";
        state.run.fileListText = c.shown;
        state.run.fileDir = "/docs";
        RememberShownFiles(state);
        EXPECT_EQ(state.settings.prevFileList, c.remembered) << '"' << c.shown << '"';
        EXPECT_EQ(state.settings.prevFileDir, c.folder) << '"' << c.shown << '"';
    }
}

}  // namespace
}  // namespace kiran
