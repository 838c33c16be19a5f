#include "support/cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "support/sjis_files.h"

extern char** environ;

namespace kiran::testing {

namespace {

// Starts argv[0] (a full path) with the data folder set and the standard files given.
pid_t Start(std::vector<std::string> argv, const std::string& home, const std::string& outFile,
            const std::string& errFile) {
    std::vector<char*> rawArgs;
    for (std::string& arg : argv) rawArgs.push_back(arg.data());
    rawArgs.push_back(nullptr);
    // The environment as it is, with the data folder set.
    std::string homeVariable = "KIRAN_HOME=" + home;
    std::vector<char*> rawEnv;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "KIRAN_HOME=", 11) != 0) rawEnv.push_back(*variable);
    }
    rawEnv.push_back(homeVariable.data());
    rawEnv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    posix_spawn(&pid, rawArgs[0], &actions, nullptr, rawArgs.data(), rawEnv.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

CliRun Finish(pid_t pid, const TempDir& logs) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return {};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(logs.File("out")),
            ReadBytes(logs.File("err"))};
}

}  // namespace

pid_t StartCli(const std::vector<std::string>& args, const std::string& home,
               const std::string& outFile, const std::string& errFile) {
    std::vector<std::string> argv = {KIRAN_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return Start(std::move(argv), home, outFile, errFile);
}

CliRun RunCli(const std::vector<std::string>& args, const std::string& home) {
    TempDir logs;
    return Finish(StartCli(args, home, logs.File("out"), logs.File("err")), logs);
}

CliRun RunCliMeasured(const std::vector<std::string>& args, const std::string& home) {
    TempDir logs;
    // The measuring program forks kiran-cli from a small process of its own, so
    // the figure is kiran-cli's alone, not this test program's.
    std::vector<std::string> argv = {kTimeProgram,      "-f",          "%M", "-o",
                                     logs.File("peak"), KIRAN_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    CliRun run = Finish(Start(std::move(argv), home, logs.File("out"), logs.File("err")), logs);
    const std::string peak = ReadBytes(logs.File("peak"));
    // The last line holds the figure (a line before it may tell how the program ended).
    const std::size_t last = peak.find_last_of("\n", peak.size() >= 2 ? peak.size() - 2 : 0);
    run.peakKilobytes = std::atol(peak.c_str() + (last == std::string::npos ? 0 : last + 1));
    return run;
}

}  // namespace kiran::testing
