// The claims analysis task: dependency rules between claims, nearly
// identical claims and the dependency diagram.
#pragma once

#include "checks/task_context.h"

namespace kiran {

// Reads the claims of result.workFile (up to state.claimCount, which the
// format check leaves, with state.docKind), writes the diagram and the
// findings to the listing and leaves the claim lists in the result state.
// A working text that cannot be read gives the message box "エラーです" and
// abandons the task.
void AnalyzeClaims(TaskContext& context);

}  // namespace kiran
