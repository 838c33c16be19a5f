// The claims analysis task: dependency rules between claims, nearly
// identical claims and the dependency diagram.
#pragma once

#include <string_view>

#include "checks/claims/claim_lists.h"
#include "checks/task_context.h"

namespace kiran {

// Its name on the command line, in JSON and in finding records.
inline constexpr std::string_view kClaimsTaskName = "claims";

// Reads the claims of result.workFile (up to result.summary.claimCount, which the
// format check leaves, with result.summary.docKind), writes the diagram and the
// findings to the listing. A working text that cannot be read gives the
// message box "エラーです" and abandons the task.
void AnalyzeClaims(TaskContext& context);
// The same, leaving the claim lists and the diagram's places in `claims`.
void AnalyzeClaims(TaskContext& context, ClaimLists& claims);

}  // namespace kiran
