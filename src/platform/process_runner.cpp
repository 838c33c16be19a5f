#include "platform/process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>



namespace kiran {
namespace {

constexpr std::chrono::milliseconds kPollInterval{20};

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Frees the spawn attributes however Run leaves.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

ProcessOutcome PosixProcessRunner::Run(const std::vector<std::string>& argv,
                                       const std::function<void()>& poll,
                                       std::chrono::milliseconds timeLimit) {
    ProcessOutcome outcome;
    if (argv.empty() || argv[0].empty()) return outcome;

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A group of its own, so that a time-out ends the helpers it starts as well.
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETPGROUP);

    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &setup.actions, &setup.attributes, args.data(), environ) != 0) {
        return outcome;
    }

    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // The shell's "cannot execute" status: the program never ran.
            const int code = ExitCodeOf(status);
            outcome.status =
                code == 127 ? ProcessOutcome::Status::kNotStarted : ProcessOutcome::Status::kExited;
            outcome.exitCode = code;
            return outcome;
        }
        if (done < 0 && errno != EINTR) {
            outcome.status = ProcessOutcome::Status::kExited;
            return outcome;
        }
        if (timeLimit.count() > 0 && std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            outcome.status = ProcessOutcome::Status::kTimedOut;
            return outcome;
        }
        if (poll) poll();
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace kiran
