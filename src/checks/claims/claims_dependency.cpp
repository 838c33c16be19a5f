/*
 * Goes through the claims in number order, turns each faulty reference into a message and places
 * the claim in the diagram in the same pass. The messages are gathered rather than written at
 * once, because the listing is busy with the grid until the diagram is closed; only then are they
 * listed below it. Antecedent findings of a claim with a broken reference are moved out of the
 * caller's list into that same message queue.
 */
#include "checks/claims/claims_dependency.h"

#include <algorithm>

#include "checks/claims/claims_antecedent_findings.h"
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
    std::string missingMid = Sj("は、存在しない請求項");
    // The note is built from these pieces around the first term. One finding gives noteLead, term,
    // noteOne; three give noteLead, term, noteMid, 2, noteMany.
    std::string noteLead = Sj("　（この請求項の「");
    std::string noteOne = Sj("」に先行する記載がありません。引用を直してから確かめてください）");
    std::string noteMid = Sj("」ほか");
    std::string noteMany = Sj("件に先行する記載がありません。引用を直してから確かめてください）");
};

// The code is only a view, so the text behind it must outlive the message list. With counted false
// the message is still listed, but goes to NoteFinding instead of CountFinding.
struct Message {
    std::string_view code;
    std::string text;
    bool counted = true;
};

// The antecedent findings of one claim as one note, and those findings taken
// out of the list.
std::string TakeAntecedentNote(std::vector<MissingAntecedent>& missing, int claim,
                               const DependencyWords& text) {
    // Relies on the findings standing in claim order, as FindMissingAntecedents returns them: one
    // claim's findings are then a single run from first to end.
    const auto first =
        std::find_if(missing.begin(), missing.end(),
                     [claim](const MissingAntecedent& m) { return m.claim == claim; });
    if (first == missing.end()) return {};
    const auto end = std::find_if(first, missing.end(),
                                  [claim](const MissingAntecedent& m) { return m.claim != claim; });
    const auto others = static_cast<int>(end - first) - 1;
    std::string note = text.noteLead + AntecedentTermText(*first);
    note += others == 0 ? text.noteOne : text.noteMid + sjis::NumText(others) + text.noteMany;
    // The note already holds its own copy of the term, so erasing the run, which invalidates
    // first, comes last.
    missing.erase(first, end);
    return note;
}

// A number outside the list gives kClaimUnknown instead of reading past the end.
int KindOf(const ClaimLists& claims, int claim) {
    if (claim < 1 || claim >= static_cast<int>(claims.claimKinds.size())) return kClaimUnknown;
    return claims.claimKinds[claim];
}

}  // namespace

bool ClaimExists(const ClaimLists& claims, int claim) {
    return claim >= 1 && claim < static_cast<int>(claims.claimTexts.size()) &&
           !claims.claimTexts[claim].empty();
}

void ClaimDependency(TaskContext& context, ClaimLists& claims, const ClaimsOptions& options,
                     std::vector<MissingAntecedent>* missing) {
    const DependencyWords text;
    const ResultState& result = context.result;
    Listing& listing = context.listing;

    // The claim whose number ended the reading (beyond the count) was never stored.
    const int lastClaim = std::min({claims.lastClaimNumber, result.summary.claimCount, kMaxClaims});
    // The constructor sizes the row and column lists and DrawFrame sets the grid's top, so both
    // must precede the first PlaceClaim.
    ClaimsDiagram diagram(context, claims);
    diagram.DrawFrame(lastClaim);

    // Filled as the loop advances, so only claims up to the current one are known. If claims 3 and
    // 5 are both multiple and 5 cites 3, entry 3 is already set when 5 is checked; a later claim
    // still reads as false.
    std::vector<bool> multiple(kMaxClaims + 1, false);
    auto isMultiple = [&](int claim) {
        return claim >= 1 && claim <= kMaxClaims && multiple[claim];
    };
    std::vector<Message> messages;
    for (int c = 1; c <= lastClaim; ++c) {
        // The lists of dependencies and kinds are indexed directly, so they need an entry for
        // every number up to lastClaim.
        const ClaimRefList list = ExpandClaimRefs(claims.claimDeps[c], c);
        if (list.IsMultiple()) multiple[c] = true;
        const std::string self = Wchr(c);
        bool faultNoted = false;
        // Called right after a reference message is queued, so the note stands beneath it. The
        // flag allows one attempt per claim, however many of its references are faulty.
        const auto noteFault = [&]() {
            if (faultNoted || missing == nullptr) return;
            faultNoted = true;
            std::string note = TakeAntecedentNote(*missing, c, text);
            if (!note.empty())
                messages.push_back(Message{claims_codes::kAntecedentNote, std::move(note), false});
        };
        if (list.First() != 0) {
            for (const int p : list.refs) {
                // A zero ends the references.
                if (p == 0) break;
                const std::string other = Wchr(p);
                if (p == c) {
                    messages.push_back(
                        Message{claims_codes::kSelfDependent, text.claim + self + text.selfTail});
                    noteFault();
                } else if (p > c) {
                    messages.push_back(
                        Message{claims_codes::kLaterDependent,
                                text.claim + self + text.laterMid + other + text.dependsTail});
                    noteFault();
                    // A later claim never read has no kind to compare with either.
                    if (!ClaimExists(claims, p)) continue;
                } else if (!ClaimExists(claims, p)) {
                    // A claim never read has no kind to compare with.
                    messages.push_back(
                        Message{claims_codes::kMissingClaim,
                                text.claim + self + text.missingMid + other + text.dependsTail});
                    noteFault();
                    // Skips the kind comparison, which could otherwise add a second message for
                    // the same reference.
                    continue;
                }
                if (isMultiple(p) && isMultiple(c)) {
                    messages.push_back(
                        Message{claims_codes::kMultipleOnMultiple,
                                text.multiple + self + text.multipleMid + other + text.dependsTail +
                                    (options.currentLayout ? text.refusedToday : "")});
                }
                if (KindOf(claims, c) != KindOf(claims, p)) {
                    // Today a claim may cite one of another category (a method
                    // of making the product of claim 1): worth a look, no fault.
                    messages.push_back(
                        Message{claims_codes::kOtherKind,
                                text.claim + self + text.otherKindMid + other + text.dependsTail,
                                !options.currentLayout});
                }
            }
        }
        // Stands outside the reference loop, so independent claims are checked too.
        if ((result.summary.docKind & kDocUtilityModel) != 0 &&
            claims.claimKinds[c] != kClaimProduct) {
            messages.push_back(
                Message{claims_codes::kUtilityNotProduct, text.claim + self + text.utilityTail});
        }
        // Claims must be placed in ascending order, since lines are drawn only to labels already
        // there.
        diagram.PlaceClaim(c, list, claims.claimKinds[c]);
    }
    // Moves the listing position below the deepest row, so the messages don't land on the grid.
    diagram.Close();

    listing.SetColor(colors::kMessage);
    for (const Message& message : messages) {
        listing.ListLine(0, message.text);
        if (message.counted) {
            listing.CountFinding(message.code, message.text);
        } else {
            listing.NoteFinding(message.code, "_", 0, message.text, false);
        }
    }
    listing.SetColor(colors::kBlack);
    listing.Refresh();
}

}  // namespace kiran
