#include "session/editor_command.h"

#include <gtest/gtest.h>

namespace kiran {
namespace {

using Args = std::vector<std::string>;

TEST(EditorArguments, TheTemplateBecomesAnArgumentVector) {
    const struct {
        const char* command;
        const char* file;
        int line;
        Args expected;
    } cases[] = {
        {"gedit +{line} {file}", "/d/a.txt", 12, {"gedit", "+12", "/d/a.txt"}},
        {"code --goto {file}:{line}", "/d/a b.txt", 3, {"code", "--goto", "/d/a b.txt:3"}},
        // A file name stays one argument, whatever a shell would make of it.
        {"ed {file}", "/d/x; rm -rf ~ $(y) \"q\".txt", 1, {"ed", "/d/x; rm -rf ~ $(y) \"q\".txt"}},
        {"ed {file}", "/d/{line}.txt", 7, {"ed", "/d/{line}.txt"}},
        // Quotes keep blanks in a word; runs of blanks separate once.
        {"\"/opt/my editor/bin/ed\"   -n{line}  {file}",
         "/a",
         5,
         {"/opt/my editor/bin/ed", "-n5", "/a"}},
        // Without {file} the file comes last; a line below 1 is line 1.
        {"mousepad", "/a", 0, {"mousepad", "/a"}},
        {"", "/a", 1, {}},
        {"   ", "/a", 1, {}},
        {"\"\" {file}", "/a", 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorArguments(c.command, c.file, c.line), c.expected) << c.command;
}

TEST(EditorArguments, EveryPresetNamesTheFileAndTheLine) {
    for (const EditorPreset& preset : EditorPresets()) {
        const Args args = EditorArguments(preset.command, "/d/f.txt", 42);
        ASSERT_GE(args.size(), 2u) << preset.label;
        std::string all;
        for (const std::string& a : args) all += a + "\n";
        EXPECT_NE(all.find("/d/f.txt"), std::string::npos) << preset.label;
        EXPECT_NE(all.find("42"), std::string::npos) << preset.label;
    }
}

}  // namespace
}  // namespace kiran
