#include "checks/claims/claims_ref_list.h"

#include <algorithm>
#include <cstdint>

#include "common/width.h"

namespace kiran {
namespace {

// A reference string holds half-width digits and the separators "," and "-".
int ItemNumber(std::string_view item) { return sjis::LeadingNumber(item); }

// Entries not below the claim itself are overwritten by the next entry.
void Store(std::vector<int>& refs, std::size_t& k, int number, int claim) {
    if (refs.size() < k) refs.resize(k);
    refs[k - 1] = number;
    if (number < claim) ++k;
}

}  // namespace

ClaimRefList ExpandClaimRefs(std::string_view references, int claim) {
    std::string_view s = references;
    if (!s.empty() && (s.back() == '-' || s.back() == ',')) s.remove_suffix(1);

    // A malformed string of many ranges is cut short.
    constexpr int kMaxRanges = 100;
    std::vector<int> refs;
    std::size_t k = 1;
    int ranges = 0;
    while (true) {
        const std::size_t comma = s.find(',');
        const std::size_t dash = s.find('-');
        const bool rangeNext =
            dash != std::string_view::npos && (comma == std::string_view::npos || dash < comma);
        // Past the range limit a range counts as the number before its "-".
        const bool asItem = !rangeNext || ranges >= kMaxRanges;
        if (comma == std::string_view::npos && asItem) break;
        if (asItem) {
            Store(refs, k, ItemNumber(s.substr(0, comma)), claim);
            s.remove_prefix(comma + 1);
            continue;
        }
        ++ranges;
        const int from = ItemNumber(s.substr(0, dash));
        const std::string_view afterDash = s.substr(dash + 1);
        const std::size_t rangeEnd = afterDash.find(',');
        const int to = ItemNumber(afterDash.substr(0, rangeEnd));
        // Numbers not below the claim never stay; stepping through them would
        // only cost time on a long range.
        const int last = std::min(to, std::max(from, claim));
        for (std::int64_t m = from; m <= last; ++m) Store(refs, k, static_cast<int>(m), claim);
        s = rangeEnd == std::string_view::npos ? std::string_view()
                                               : afterDash.substr(rangeEnd + 1);
    }
    if (refs.size() < k) refs.resize(k);
    refs[k - 1] = ItemNumber(s);
    refs.resize(k);
    return ClaimRefList{std::move(refs)};
}

}  // namespace kiran
