// The dependency rules between claims and the messages they give.
#pragma once

#include <vector>

#include "checks/claims/claim_lists.h"
#include "checks/claims/claims_antecedents.h"
#include "checks/claims/claims_options.h"
#include "checks/claims/claims_words.h"
#include "checks/task_context.h"

namespace kiran {

// Runs the dependency rules for claims 1 to claims.lastClaimNumber, draws the
// diagram and writes the messages below it. Needs the claim lists filled by
// ReadClaims. Under today's rules a multiple dependent claim citing another
// one is said to be refused for filings from 2022-04-01, and a claim citing a
// claim of another kind is allowed drafting (a note, not counted).
//
// `missing` holds the antecedent findings when they are asked for. Those of a
// claim whose own reference is faulty (itself, a later claim, a claim that
// does not exist) follow from that fault: they become one uncounted note under
// its reference message and are taken out of `missing`.
void ClaimDependency(TaskContext& context, ClaimLists& claims, const ClaimsOptions& options = {},
                     std::vector<MissingAntecedent>* missing = nullptr);

// True when claim `claim` exists among the claims read (its text was stored).
bool ClaimExists(const ClaimLists& claims, int claim);

}  // namespace kiran
