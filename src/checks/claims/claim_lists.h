// What the claims analysis reads of the claims and where its diagram places
// them: the task's own data, kept for the length of one document's analysis.
#pragma once

#include <string>
#include <vector>

namespace kiran {

// Indexed by claim number (0 unused but for claimRows[0], the parent row of an
// independent claim).
struct ClaimLists {
    int lastClaimNumber = 0;  // the last claim the claims reading took
    std::vector<std::string> claimTexts;
    std::vector<std::string> claimDeps;  // reference strings
    std::vector<int> claimKinds;
    std::vector<int> claimRows;
    std::vector<int> claimCols;
};

}  // namespace kiran
