// Starting an outside program and waiting for it while the caller stays responsive.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/working_texts.h"

namespace kiran {

struct ProcessOutcome {
    enum class Status {
        kExited,      // the program ran and ended; exitCode holds its status
        kNotStarted,  // the program is missing or cannot be executed
        kTimedOut,    // the time limit passed; the program and its children were killed
    };
    Status status = Status::kNotStarted;
    int exitCode = -1;
};

class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;

    // Runs argv[0] with the arguments argv[1..] exactly as given, never through a
    // shell, so no character of a file name can start another command. argv[0]
    // without a folder part is looked up on PATH. `poll` is called between the
    // checks for the program's end. A timeLimit of zero waits without limit.
    virtual ProcessOutcome Run(const std::vector<std::string>& argv,
                               const std::function<void()>& poll,
                               std::chrono::milliseconds timeLimit) = 0;
};

// The POSIX way: fork and exec in a process group of its own, standard input
// and output on /dev/null, waitpid polled every few milliseconds. The program
// is killed when this process ends, however it ends; while it runs its group
// is listed in `record`, so that an interrupt ends the programs it started too
// (EndRunCleanup).
class PosixProcessRunner : public ProcessRunner {
  public:
    explicit PosixProcessRunner(WorkingTexts record = {}) : record_(std::move(record)) {}

    ProcessOutcome Run(const std::vector<std::string>& argv, const std::function<void()>& poll,
                       std::chrono::milliseconds timeLimit) override;

  private:
    WorkingTexts record_;
};

// Starts argv[0] with the arguments argv[1..] exactly as given (never through
// a shell; argv[0] without a folder part is looked up on PATH) and returns at
// once, leaving the program to run on after this one ends (an editor, say).
// False when it could not be started: missing, not executable, no process.
bool StartDetachedProcess(const std::vector<std::string>& argv);

}  // namespace kiran
