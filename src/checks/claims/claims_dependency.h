// The dependency rules between claims and the messages they give.
#pragma once

#include "checks/claims/claims_options.h"
#include "checks/claims/claims_words.h"
#include "checks/task_context.h"

namespace kiran {

// Runs the dependency rules for claims 1 to result.lastClaimNumber, draws the
// diagram and writes the messages below it. Needs the claim lists filled by
// ReadClaims. Under today's rules a multiple dependent claim citing another
// one is said to be refused for filings from 2022-04-01.
void ClaimDependency(TaskContext& context, const ClaimsOptions& options = {});

}  // namespace kiran
