// Pairs of claims whose texts are nearly the same.
#pragma once

#include <string>
#include <string_view>

#include "checks/claims/claim_lists.h"
#include "checks/claims/claims_words.h"
#include "checks/task_context.h"

namespace kiran {

// A claim text without its reference to other claims and without blanks: a
// reference at the start (within the first four characters) is cut off with
// the claim number after it, any other reference ends the text.
std::string ReducedClaimText(std::string_view sjisText, const ClaimWords& words);

// Reduces claims.claimTexts of claims 1 to result.summary.claimCount in place and
// writes a line for every pair whose reduced texts are equal and longer than
// three characters.
void SimilarClaims(TaskContext& context, ClaimLists& claims, const ClaimWords& words);

}  // namespace kiran
