// `kiran-cli check`: runs the selected tasks on each file and prints the listing.
#pragma once

#include "cli/cli_options.h"

namespace kiran::cli {

// Returns the exit status: 0 no counted finding, 1 findings, 2 an I/O error.
int RunCheckCommand(const CheckOptions& options, const TaskRegistry& tasks);

}  // namespace kiran::cli
