#include "checks/task_registry.h"

#include <gtest/gtest.h>

#include "cli/cli_main.h"
#include "cli/cli_options.h"
#include "common/unicode.h"
#include "support/sjis_files.h"

namespace kiran {
namespace {

// The standard tasks and one more, as a new task folder would register it.
TaskRegistry WithToyTask() {
    TaskRegistry tasks = StandardTasks();
    TaskEntry toy;
    toy.name = "toy";
    toy.run = [](TaskContext& context) {
        context.listing.ListLine(0, Sj("トイ検査 - [ ") + context.CurrentFileName() + " ]");
    };
    tasks.Add(toy);
    return tasks;
}

TEST(TaskRegistry, StandardTasksInTheirOrder) {
    EXPECT_EQ(StandardTasks().Names(),
              (std::vector<std::string>{"format", "numerals", "renumber", "claims", "support"}));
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
    EXPECT_NE(cli::UsageText(tasks).find("format, numerals, renumber, claims, support, toy"),
              std::string::npos);
    std::string error;
    EXPECT_FALSE(cli::ParseCheckOptions({"--tasks", "toy", "a.txt"}, StandardTasks(), error));

    testing::TempDir dir;
    const std::string spec = dir.File("umbrella.txt");
    testing::WriteBytes(spec,
                        testing::ReadBytes(testing::FixturePath("claims/umbrella_claims.txt")));
    ::testing::internal::CaptureStdout();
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
    EXPECT_LT(format, claims);
    EXPECT_LT(claims, toy);
}

}  // namespace
}  // namespace kiran
