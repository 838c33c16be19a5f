// The antecedent-basis findings of the claims just read, written to the listing.
#pragma once

#include "checks/claims/claim_lists.h"

#include <string>

#include "checks/claims/claims_antecedent_rules.h"
#include "checks/claims/claims_antecedents.h"
#include "checks/claims/claims_reading.h"
#include "checks/task_context.h"

namespace kiran {

// The claims as the antecedent check reads them, from the claim lists (not yet
// reduced by SimilarClaims) and the lines ReadClaims recorded.
std::vector<AntecedentClaim> AntecedentClaimsOf(const TaskContext& context, const ClaimLists& lists,
                                                const ClaimLineTable& lines);

// The claims' antecedent findings, one per claim and term, in claim order.
// A claim is searched together with every claim it cites that exists, a
// later one included.
std::vector<MissingAntecedent> FindClaimAntecedents(const TaskContext& context,
                                                    const ClaimLists& lists,
                                                    const ClaimLineTable& lines);

// "請求項19の「前記回収率」に先行する記載がありません", with the cited
// claims that lack the term for a multiple dependent claim (Windows-31J).
// Claim numbers are written as the dependency messages write them.
std::string AntecedentMessage(const MissingAntecedent& missing);

// The term as a finding shows it, opener included (Windows-31J).
std::string AntecedentTermText(const MissingAntecedent& missing);

// One counted finding per claim and term, at the line of its opener.
void ListMissingAntecedents(TaskContext& context, const std::vector<MissingAntecedent>& missing);

}  // namespace kiran
