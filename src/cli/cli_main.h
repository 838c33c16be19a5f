// The whole command line of kiran-cli over a table of tasks, so that a build
// or a test with more tasks gets them on the command line without other changes.
#pragma once

#include <string>
#include <vector>

#include "checks/task_registry.h"

namespace kiran::cli {

// `args` without the program name. Returns the exit status.
int RunCli(const std::vector<std::string>& arguments, const TaskRegistry& tasks);

}  // namespace kiran::cli
