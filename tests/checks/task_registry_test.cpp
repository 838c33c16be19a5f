/*
 * Checks that adding one entry to a task registry is enough to make a task known to the command
 * line, the settings file and the box selection. A toy task is added to a copy of the standard
 * table, and that copy is passed to each of them in turn; they must take its name, flag, option
 * and exclusions from there. Some of the same calls are repeated with the standard table, where
 * the toy is unknown. Tests that write files do so in a temporary folder, which also serves as the
 * home of the settings.
 */
#include "checks/task_registry.h"

#include <gtest/gtest.h>

#include "cli/cli_main.h"
#include "cli/cli_options.h"
#include "common/unicode.h"
#include "session/settings_file.h"
#include "session/task_selection.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// A function, because the registry entry and the task's own run function both need the same
// option. `key` names it in the settings object, `settingsKey` begins its line in the settings
// file, and `flag` gives the pair --toy-deep and --no-toy-deep.
TaskOption ToyDeepOption() {
    return {.key = "toy-deep",
            .settingsKey = "toy-deep=",
            .flag = "toy-deep",
            .label = "深く調べる",
            .help = "the toy check looks deeper"};
}

// The standard tasks and one more, as a new task folder would register it: a
// heading, a box, one option and one message.
TaskRegistry WithToyTask() {
    TaskRegistry tasks = StandardTasks();
    // No flag is given: the registry assigns one, and the tests read it back through Find. Adding
    // to a copy leaves the standard table as it is for the tests that compare with it.
    tasks.Add({.name = "toy",
               .title = {.heading = "トイ検査"},
               .box = {.caption = "トイ検査", .accessKeys = "&5&ｴ", .tip = "トイを調べます"},
               .options = {ToyDeepOption()},
               .messages = {{"toy/found", MessageKind::kFinding, "トイがあります", "", ""}},
               .run = [](TaskContext& context) {
                   // An option that was never set counts as on here: the JSON test below gets the
                   // finding without passing --toy-deep and loses it with --no-toy-deep.
                   if (!TaskOptionOn(context.state.settings, ToyDeepOption(), false)) return;
                   context.listing.ReportLine("toy/found", Sj("トイがあります"), "", 1);
               }});
    return tasks;
}

TEST(TaskRegistry, StandardTasksInTheirOrder) {
    EXPECT_EQ(StandardTasks().Names(), (std::vector<std::string>{"format", "numerals", "renumber",
                                                                 "claims", "terms", "support"}));
    const TaskEntry* format = StandardTasks().Find("format");
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(format->givesSummary);
    EXPECT_EQ(format->flag, kTaskFormatCheck);
    EXPECT_EQ(StandardTasks().Find("claims")->flag, kTaskClaims);
    EXPECT_EQ(StandardTasks().Find("nothing"), nullptr);
}

TEST(TaskRegistry, AnAddedTaskIsOnTheCommandLineAndRunsInOrder) {
    const TaskRegistry tasks = WithToyTask();
    EXPECT_GT(tasks.Find("toy")->flag, kTaskHtmlOnly);  // a flag of its own, after the boxes
    EXPECT_NE(cli::UsageText(tasks).find("format, numerals, renumber, claims, terms, support, toy"),
              std::string::npos);
    std::string error;
    EXPECT_FALSE(cli::ParseCheckOptions({"--tasks", "toy", "a.txt"}, StandardTasks(), error));

    testing::TempDir dir;
    const std::string spec = dir.File("umbrella.txt");
    testing::WriteBytes(spec,
                        testing::ReadBytes(testing::FixturePath("claims/umbrella_claims.txt")));
    ::testing::internal::CaptureStdout();
    // The tasks are asked for in reverse but must run in table order: format, claims, toy. --home
    // points at the temporary folder, which keeps the user's own settings out of the run.
    const int status = cli::RunCli(
        {"check", "--tasks", "toy,claims,format", "--home", dir.Path(), "--color", "never", spec},
        tasks);
    const std::string out = ::testing::internal::GetCapturedStdout();  // UTF-8
    EXPECT_LE(status, 1);
    const std::size_t format = out.find("書式チェック - [ umbrella.txt ]");
    const std::size_t claims = out.find("請求項の従属関係 - [ umbrella.txt ]");
    const std::size_t toy = out.find("トイ検査 - [ umbrella.txt ]");
    ASSERT_NE(format, std::string::npos) << out;
    ASSERT_NE(toy, std::string::npos) << out;
    // A missing claims heading would fail the next check, since find then gives npos, which is
    // larger than the toy's position.
    EXPECT_LT(format, claims);
    EXPECT_LT(claims, toy);
    // The driver wrote the separator before the heading.
    EXPECT_NE(out.rfind("──\n\n", toy), std::string::npos);
    EXPECT_NE(out.find("トイがあります", toy), std::string::npos);
}

TEST(TaskRegistry, AnAddedTasksOptionIsAFlagOfTheCommandLine) {
    const TaskRegistry tasks = WithToyTask();
    const std::string usage = cli::UsageText(tasks);
    EXPECT_NE(usage.find("[--toy-deep|--no-toy-deep]"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --toy-deep          the toy check looks deeper\n"), std::string::npos)
        << usage;
    std::string error;
    const auto parsed = cli::ParseCheckOptions({"--no-toy-deep", "a.txt"}, tasks, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->taskOptions,
              (std::vector<std::pair<std::string, bool>>{{"toy-deep", false}}));
    EXPECT_FALSE(cli::ParseCheckOptions({"--no-toy-deep", "a.txt"}, StandardTasks(), error));

    testing::TempDir dir;
    const std::string spec = dir.File("umbrella.txt");
    testing::WriteBytes(spec,
                        testing::ReadBytes(testing::FixturePath("claims/umbrella_claims.txt")));
    for (const bool deep : {true, false}) {
        ::testing::internal::CaptureStdout();
        std::vector<std::string> args{"check", "--tasks", "toy",     "--format",
                                      "json",  "--home",  dir.Path()};
        // The true case passes no flag at all, so it tests the option's default and not --toy-deep
        // itself.
        if (!deep) args.push_back("--no-toy-deep");
        args.push_back(spec);
        cli::RunCli(args, tasks);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("\"task\": \"toy\", \"code\": \"toy/found\"") != std::string::npos, deep)
            << out;
    }
}

TEST(TaskRegistry, AnAddedTasksOptionAndTickAreKeptInTheSettingsFile) {
    const TaskRegistry tasks = WithToyTask();
    const int flag = tasks.Find("toy")->flag;
    testing::TempDir dir;
    ProgramState state;
    state.dataFolder = dir.Path();
    ASSERT_EQ(LoadSettings(state, tasks), SettingsSource::kDefaults);
    // Off is the opposite of what an unset option means, so the false read back later has to come
    // from the file.
    state.settings.SetOption("toy-deep", false);
    state.run.taskFlags[flag] = 1;
    state.run.taskFlags[kTaskNumeralCheck] = 1;
    ASSERT_TRUE(SaveSettings(state, tasks));
    const std::string bytes = testing::ReadBytes(dir.File("kiran.ini"));
    EXPECT_NE(bytes.find("\r\ntoy-deep=0\r\n"), std::string::npos) << bytes;
    // The twelve digits stay as an older reader knows them; the tick is beside them.
    EXPECT_NE(bytes.find("settings=010000011100\r\n"), std::string::npos) << bytes;
    // The digits of the standard tasks added after the boxes, then the toy's.
    const std::string added = std::string(flag - (kTaskHtmlOnly + 1), '0') + "1";
    // `added` holds one digit for each flag after kTaskHtmlOnly, up to the toy's: with a flag of
    // kTaskHtmlOnly + 3 it would be 001. The line end in the search string makes sure that no
    // digit follows the toy's.
    EXPECT_NE(bytes.find("moretask=" + added + "\r\n"), std::string::npos) << bytes;

    ProgramState back;
    back.dataFolder = dir.Path();
    ASSERT_EQ(LoadSettings(back, tasks), SettingsSource::kRead);
    EXPECT_EQ(back.settings.Option("toy-deep"), std::optional<bool>(false));
    EXPECT_EQ(back.run.taskFlags[flag], 1);
    EXPECT_EQ(back.run.taskFlags[kTaskNumeralCheck], 1);

    // The standard table reads the same file as before and leaves the toy's lines alone.
    ProgramState standard;
    standard.dataFolder = dir.Path();
    ASSERT_EQ(LoadSettings(standard), SettingsSource::kRead);
    EXPECT_FALSE(standard.settings.Option("toy-deep").has_value());
    EXPECT_EQ(standard.run.taskFlags[kTaskNumeralCheck], 1);
}

TEST(TaskRegistry, AnAddedTasksBoxFollowsTheBoxRules) {
    const TaskRegistry tasks = WithToyTask();
    const int flag = tasks.Find("toy")->flag;
    ProgramState state;
    TaskSelection selection(state, tasks);
    // Each click builds on the one before, and its result shows the ticks as they stand
    // afterwards.
    EXPECT_TRUE(selection.Click(flag, true).ticked[flag]);
    EXPECT_EQ(state.run.taskFlags[flag], 1);
    // HTML文書整形のみ unticks every task, the added one too; a task's tick unticks it.
    EXPECT_FALSE(selection.Click(kTaskHtmlOnly, true).ticked[flag]);
    EXPECT_FALSE(selection.Click(flag, true).ticked[kTaskHtmlOnly]);
    // The added task alone is a task to start.
    state.run.fileDir = "/tmp";
    EXPECT_FALSE(selection.Start("a.txt").has_value());
    EXPECT_EQ(state.run.taskFlags[flag], 1);

    // Its exclusions work both ways.
    TaskRegistry exclusive = StandardTasks();
    // Only this entry names the exclusion; the numerals entry knows nothing of it. The clicks go
    // numerals, alone, numerals, and each of the last two must untick the other box.
    exclusive.Add({.name = "alone", .box = {.caption = "単独", .excludes = {"numerals"}}});
    const int alone = exclusive.Find("alone")->flag;
    ProgramState other;
    TaskSelection boxes(other, exclusive);
    boxes.Click(kTaskNumeralCheck, true);
    TaskClick click = boxes.Click(alone, true);
    EXPECT_FALSE(click.ticked[kTaskNumeralCheck]);
    click = boxes.Click(kTaskNumeralCheck, true);
    EXPECT_FALSE(click.ticked[alone]);
}

}  // namespace
}  // namespace kiran
