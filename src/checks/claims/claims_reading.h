// Reading the claims of a description into the result window's claim lists.
#pragma once

#include <string>
#include <string_view>

#include "checks/claims/claims_words.h"
#include "checks/task_context.h"
#include "document/line_reader.h"

namespace kiran {

// Empties the claim lists and the diagram's rows and columns and sizes them
// for claims 0 to kMaxClaims, so nothing of an earlier document remains.
void ResetClaimLists(ResultState& result);

// The reference string and the kind of invention of one claim text.
void AnalyzeClaimText(std::string_view sjisText, const ClaimWords& words, std::string& references,
                      int& kind);

// Reads the claims from `reader` (open on the working text) into
// result.claimTexts, claimDeps and claimKinds, up to result.summary.claimCount
// (claims beyond kMaxClaims are left out with a message box; the count itself
// is kept); sets result.lastClaimNumber.
void ReadClaims(LineReader& reader, TaskContext& context, const ClaimWords& words);

}  // namespace kiran
