/*
 * Feeds argument lists to ParseCheckOptions and checks either the options it returns or the
 * refusal it writes into the error string. The first test runs a table of accepted and refused
 * lists and compares the error text; the second reads one long list and checks the fields it
 * fills. Both pass StandardTasks(), which decides the task names that are known.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiran::cli {
namespace {

TEST(ParseCheckOptions, ValuesInBothFormsAndTheirRefusals) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {{"--format", "sarif", "a.txt"}, ""},
        {{"--format=csv", "--layout=old", "-j3", "a.txt"}, ""},
        {{"-j", "2", "--office-timeout", "5", "--encoding", "utf-8", "a.txt"}, ""},
        {{"--format", "xml", "a.txt"}, "--format takes text, json, sarif, csv or html"},
        {{"--color=sometimes", "a.txt"}, "--color takes auto, always or never"},
        {{"-j0", "a.txt"}, "-j takes a number of files at once (at least 1)"},
        {{"--jobs", "2x", "a.txt"}, "-j takes a number of files at once (at least 1)"},
        {{"--office-timeout", "-4", "a.txt"}, "--office-timeout takes a number of seconds"},
        {{"--tasks", "", "a.txt"}, "--tasks needs at least one task"},
        {{"--tasks", "format,spelling", "a.txt"}, "unknown or unavailable task: spelling"},
        {{"a.txt", "--home"}, "--home needs a value"},
        {{"--frob", "a.txt"}, "unknown option: --frob"},
        {{"--yes"}, "no file given"},
    };
    for (const Case& c : cases) {
        // A refusal has to replace this text, not add to it. After an accepted list the string is
        // not looked at.
        std::string error = "left from before";
        const auto options = ParseCheckOptions(c.args, StandardTasks(), error);
        // An empty expected error stands for acceptance. The first argument labels a failure, so
        // no case may have an empty list.
        EXPECT_EQ(options.has_value(), *c.error == '\0') << c.args[0];
        if (!options) {
            EXPECT_EQ(error, c.error) << c.args[0];
        }
    }
}

TEST(ParseCheckOptions, ReadsEveryKindOfArgument) {
    std::string error;
    const auto options = ParseCheckOptions(
        {"--tasks=numerals,claims", "--format", "json", "--layout", "current", "-j4", "--no",
         "--differences-only", "--no-antecedents", "--diagram", "d.svg", "a.txt", "--", "--b.txt"},
        StandardTasks(), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->tasks, (std::vector<std::string>{"numerals", "claims"}));
    EXPECT_EQ(options->format, OutputFormat::kJson);
    EXPECT_EQ(options->layout, LayoutProfile::kCurrent);
    EXPECT_EQ(options->jobs, 4);
    EXPECT_EQ(options->answer, Answer::kNo);
    EXPECT_TRUE(options->differencesOnly);
    // The name is stored without its "no-" and with false, while a bare --no sets the answer.
    EXPECT_EQ(options->taskOptions,
              (std::vector<std::pair<std::string, bool>>{{"antecedents", false}}));
    EXPECT_EQ(options->diagramPath, "d.svg");
    // After "--" even a name with leading dashes is a file.
    EXPECT_EQ(options->files, (std::vector<std::string>{"a.txt", "--b.txt"}));
}

}  // namespace
}  // namespace kiran::cli
