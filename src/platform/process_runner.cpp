#include "platform/process_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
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

// In a child before exec (async-signal-safe calls only): the caller may block
// signals for a watcher thread, and the program gets them all; its standard
// streams read and write nothing.
void UnblockSignalsAndSilence() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO) ::close(null);
    }
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void StartInChild(char* const* args, pid_t parent) {
    // A group of its own, so that a time-out ends the helpers it starts as well.
    ::setpgid(0, 0);
    // Ended with this program, even when this program is killed outright.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    UnblockSignalsAndSilence();
    ::execvp(args[0], args);
    ::_exit(127);
}

// The group is listed while its leader runs.
class ListedGroup {
  public:
    ListedGroup(WorkingTexts& record, pid_t group) : record_(record), group_(group) {
        record_.AddProcessGroup(group_);
    }
    ~ListedGroup() { record_.ForgetProcessGroup(group_); }
    ListedGroup(const ListedGroup&) = delete;
    ListedGroup& operator=(const ListedGroup&) = delete;

  private:
    WorkingTexts& record_;
    pid_t group_;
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

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return outcome;
    if (pid == 0) StartInChild(args.data(), parent);
    // Set from both sides, so the group exists before a time-out may signal it.
    ::setpgid(pid, pid);
    const ListedGroup listed(record_, pid);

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

bool StartDetachedProcess(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The program reports a failed exec through this pipe; a successful exec
    // closes it unwritten.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0) {
        // Between fork and exec: only async-signal-safe calls. The program's
        // parent ends at once, so it belongs to no one here and leaves no zombie.
        ::close(report[0]);
        ::setsid();
        const pid_t program = ::fork();
        if (program != 0) ::_exit(program < 0 ? 1 : 0);
        UnblockSignalsAndSilence();
        ::execvp(args[0], args.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace kiran
