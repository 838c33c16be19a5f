// The references of one claim, expanded from its reference string.
#pragma once

#include <string_view>
#include <vector>

namespace kiran {

// ClaimRefList(1..k) of one claim.
struct ClaimRefList {
    // References in order. Numbers not below the claim's own survive only as
    // the last entry; the last entry is 0 when the reference string ended in
    // a range or held no number.
    std::vector<int> refs;

    int First() const { return refs.empty() ? 0 : refs.front(); }
    // A claim with two or more entries is a multiple dependent claim.
    bool IsMultiple() const { return refs.size() >= 2; }
};

// Expands the reference string ("1,3-5") of claim number `claim`.
ClaimRefList ExpandClaimRefs(std::string_view references, int claim);

}  // namespace kiran
