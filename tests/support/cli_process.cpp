#include "support/cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "support/sjis_files.h"

extern char** environ;

namespace kiran::testing {

pid_t StartCli(const std::vector<std::string>& args, const std::string& home,
               const std::string& outFile, const std::string& errFile) {
    std::vector<std::string> argv = {KIRAN_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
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

CliRun RunCli(const std::vector<std::string>& args, const std::string& home) {
    TempDir logs;
    const pid_t pid = StartCli(args, home, logs.File("out"), logs.File("err"));
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return {};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(logs.File("out")),
            ReadBytes(logs.File("err"))};
}

}  // namespace kiran::testing
