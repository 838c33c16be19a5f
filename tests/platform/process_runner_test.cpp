/*
 * Tests running other programs with real processes: Run, which waits and reports the outcome, and
 * StartDetachedProcess, which leaves the program on its own. The first test needs three processes:
 * the test forks a runner, and the runner starts a program. Since events in other processes can't
 * be waited for directly, the tests poll for files and process states up to a deadline.
 */
#include "platform/process_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/sjis_files.h"

namespace kiran {
namespace {

using testing::ReadBytes;
using testing::TempDir;

// True while the process exists and has not ended (a zombie has ended).
bool Running(pid_t pid) {
    // The line starts with the pid, the name in parentheses and the state letter. Splitting at
    // blanks works as long as the name has none, as with sh and sleep. If the process is gone, the
    // file can't be read and the result is false.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    return stat >> pidText >> name >> state && state != "Z" && state != "X";
}

// Polls because the program is a grandchild of the test, and waitpid accepts only direct children.
bool EndsWithin(pid_t pid, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (Running(pid)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(PosixProcessRunner, TheProgramEndsWhenThisProcessIsKilled) {
    TempDir dir;
    const std::string pidFile = dir.File("pid");
    const pid_t runner = ::fork();
    ASSERT_GE(runner, 0);
    // The child must leave through _exit, or it would go on running the remaining tests as a
    // second copy.
    if (runner == 0) {
        // Stands for kiran-cli waiting on a hung converter, without a time limit.
        PosixProcessRunner processes;
        // The shell writes its pid under a temporary name and renames it, so the pid file is
        // complete as soon as it exists. Then exec replaces the shell without changing the pid, so
        // the number read below is that of sleep.
        processes.Run({"/bin/sh", "-c",
                       "echo $$ > '" + pidFile + "'.tmp; mv '" + pidFile + "'.tmp '" + pidFile +
                           "'; exec sleep 60"},
                      {}, std::chrono::milliseconds(0));
        ::_exit(0);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(pidFile) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const pid_t program = static_cast<pid_t>(std::stol(ReadBytes(pidFile)));
    // Without this check, a program that had already ended would make the test pass for nothing.
    // SIGKILL can't be caught, so the runner gets no chance to stop the program itself.
    ASSERT_TRUE(Running(program));
    ::kill(runner, SIGKILL);
    ::waitpid(runner, nullptr, 0);
    EXPECT_TRUE(EndsWithin(program, std::chrono::seconds(10)));
    // Keeps a failed run from leaving the sleep behind.
    if (Running(program)) ::kill(program, SIGKILL);
}

TEST(PosixProcessRunner, ReportsExitStatusAndMissingPrograms) {
    PosixProcessRunner processes;
    const ProcessOutcome failed =
        processes.Run({"/bin/sh", "-c", "exit 3"}, {}, std::chrono::milliseconds(0));
    EXPECT_EQ(failed.status, ProcessOutcome::Status::kExited);
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(processes.Run({"/no/such/program"}, {}, std::chrono::milliseconds(0)).status,
              ProcessOutcome::Status::kNotStarted);
    // A name without a slash takes the search along PATH, unlike the full path above.
    EXPECT_EQ(processes.Run({"no-such-program-on-path"}, {}, std::chrono::milliseconds(0)).status,
              ProcessOutcome::Status::kNotStarted);
}

// A started program runs on its own with its arguments as given, however
// they look to a shell; a missing one is reported at once.
TEST(StartDetachedProcess, RunsTheArgumentsAsGivenAndReportsAMissingProgram) {
    TempDir dir;
    // One file name with blanks and a semicolon; a shell would split it into several words and a
    // second command.
    const std::string marker = dir.File("a b; touch x");
    ASSERT_TRUE(StartDetachedProcess({"touch", marker}));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_FALSE(StartDetachedProcess({dir.File("no-such-program")}));
    EXPECT_FALSE(StartDetachedProcess({}));
}

}  // namespace
}  // namespace kiran
