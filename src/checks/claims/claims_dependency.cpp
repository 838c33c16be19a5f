#include "checks/claims/claims_dependency.h"

#include <algorithm>

#include "checks/claims/claims_diagram.h"
#include "checks/claims/claims_messages.h"
#include "checks/claims/claims_ref_list.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

// The message texts, converted once per task.
struct DependencyWords {
    std::string claim = Sj("請求項");
    std::string selfTail = Sj("は、自己に従属しています");
    std::string laterMid = Sj("は、後の請求項");
    std::string dependsTail = Sj("に従属しています");
    std::string multiple = Sj("複数従属請求項");
    std::string multipleMid = Sj("は、複数従属請求項");
    std::string otherKindMid = Sj("は、発明の種類が異なる請求項");
    std::string refusedToday = Sj("（2022年4月1日以降の出願では認められません）");
    std::string utilityTail = Sj("は、実用新案登録出願であるのに物の発明ではありません");
};

int KindOf(const ResultState& result, int claim) {
    if (claim < 1 || claim >= static_cast<int>(result.claimKinds.size())) return kClaimUnknown;
    return result.claimKinds[claim];
}

}  // namespace

void ClaimDependency(TaskContext& context, const ClaimsOptions& options) {
    const DependencyWords text;
    ResultState& result = context.result;
    Listing& listing = context.listing;

    // The claim whose number ended the reading (beyond the count) was never stored.
    const int lastClaim = std::min({result.lastClaimNumber, result.summary.claimCount, kMaxClaims});
    ClaimsDiagram diagram(context);
    diagram.DrawFrame(lastClaim);

    std::vector<bool> multiple(kMaxClaims + 1, false);
    auto isMultiple = [&](int claim) {
        return claim >= 1 && claim <= kMaxClaims && multiple[claim];
    };
    std::vector<std::pair<std::string_view, std::string>> messages;  // code, text
    for (int c = 1; c <= lastClaim; ++c) {
        const ClaimRefList list = ExpandClaimRefs(result.claimDeps[c], c);
        if (list.IsMultiple()) multiple[c] = true;
        const std::string self = Wchr(c);
        if (list.First() != 0) {
            for (const int p : list.refs) {
                if (p == 0) break;
                const std::string other = Wchr(p);
                if (p == c) {
                    messages.emplace_back(claims_codes::kSelfDependent,
                                          text.claim + self + text.selfTail);
                } else if (p > c) {
                    messages.emplace_back(
                        claims_codes::kLaterDependent,
                        text.claim + self + text.laterMid + other + text.dependsTail);
                }
                if (isMultiple(p) && isMultiple(c)) {
                    messages.emplace_back(claims_codes::kMultipleOnMultiple,
                                          text.multiple + self + text.multipleMid + other +
                                              text.dependsTail +
                                              (options.currentLayout ? text.refusedToday : ""));
                }
                if (KindOf(result, c) != KindOf(result, p)) {
                    messages.emplace_back(
                        claims_codes::kOtherKind,
                        text.claim + self + text.otherKindMid + other + text.dependsTail);
                }
            }
        }
        if ((result.summary.docKind & kDocUtilityModel) != 0 &&
            result.claimKinds[c] != kClaimProduct) {
            messages.emplace_back(claims_codes::kUtilityNotProduct,
                                  text.claim + self + text.utilityTail);
        }
        diagram.PlaceClaim(c, list, result.claimKinds[c]);
    }
    diagram.Close();

    listing.SetColor(colors::kMessage);
    for (const auto& [code, message] : messages) {
        listing.ListLine(0, message);
        listing.CountFinding(code, message);
    }
    listing.SetColor(colors::kBlack);
    listing.Refresh();
}

}  // namespace kiran
