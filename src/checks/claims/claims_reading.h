// Reading the claims of a description into the claims analysis's claim lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/claims/claim_lists.h"
#include "checks/claims/claims_words.h"
#include "checks/task_context.h"
#include "document/line_reader.h"

namespace kiran {

// Where one line of a stored claim begins in its text and where it stands in
// the layout, so a finding can name the layout line of its character.
struct ClaimLine {
    std::size_t byteOffset = 0;  // in the claim text
    std::size_t byteInLine = 0;  // where that text starts in the line (after 】 on a tag line)
    std::int32_t firstLayoutLine = 0;
    std::int32_t lastLayoutLine = 0;
    std::int32_t layoutCarry = 0;  // the carry before the line
};
// The lines of every stored claim, indexed by claim number.
using ClaimLineTable = std::vector<std::vector<ClaimLine>>;

// Empties the claim lists and the diagram's rows and columns and sizes them
// for claims 0 to kMaxClaims, so nothing of an earlier document remains.
void ResetClaimLists(ClaimLists& claims);

// The reference string and the kind of invention of one claim text.
void AnalyzeClaimText(std::string_view sjisText, const ClaimWords& words, std::string& references,
                      int& kind);

// Reads the claims from `reader` (open on the working text) into
// claims.claimTexts, claimDeps and claimKinds, up to result.summary.claimCount
// (claims beyond kMaxClaims are left out with a message box; the count itself
// is kept); sets claims.lastClaimNumber. With `lines`, also records where the
// lines of each claim stand in the layout.
void ReadClaims(LineReader& reader, TaskContext& context, ClaimLists& claims,
                const ClaimWords& words, ClaimLineTable* lines = nullptr);

}  // namespace kiran
