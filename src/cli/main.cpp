// kiran-cli: batch checks of filing documents for scripts and CI.
#include <csignal>
#include <string>
#include <vector>

#include "checks/task_registry.h"
#include "cli/cli_main.h"

int main(int argc, char** argv) {
    // A closed output pipe must not kill the run before it removes its temporary files;
    // the failed write is noticed instead.
    std::signal(SIGPIPE, SIG_IGN);
    return kiran::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc),
                              kiran::StandardTasks());
}
