// The dependency rules between claims and the messages they give.
#pragma once

#include "checks/claims/claims_words.h"
#include "checks/task_context.h"

namespace kiran {

// Runs the dependency rules for claims 1 to result.lastClaimNumber, draws the
// diagram and writes the messages below it. Needs the claim lists filled by
// ReadClaims.
void ClaimDependency(TaskContext& context);

}  // namespace kiran
