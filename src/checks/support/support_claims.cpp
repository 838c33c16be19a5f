/*
 * Checks whether the description states the numeric limits and elements that the claims use.
 * ClaimNeeds first turns the claims into a list of needs, and DescriptionEvidence takes from it
 * what to look for. The working file is then read once, line by line, and just the description's
 * lines are given to the evidence. When the reading is complete, each need without support becomes
 * a finding at the claim's own line. Without needs the file is not opened at all.
 */
#include "checks/support/support_claims.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

#include "checks/claims/claims_antecedent_rules.h"
#include "checks/support/support_elements.h"
#include "checks/support/support_index.h"
#include "checks/support/support_messages.h"
#include "checks/support/support_quantities.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

namespace msg = support_messages;

// A limit or an element of one claim that the description has to state.
struct ClaimNeed {
    int claim = 0;
    // Chooses which part is compared: keys when true, name when false. The other part stays empty.
    bool limit = false;
    std::string shown;  // Windows-31J
    std::int32_t layoutLine = 0;
    std::u16string name;                         // an element's name, matching form
    std::vector<std::vector<std::string>> keys;  // a limit's values, each by its claimed keys
};

// Repeats are dropped within a claim by the text as shown, and the first place gives the line. The
// set is new for each claim, so two claims with the same limit yield two needs and, if
// unsupported, two findings.
std::vector<ClaimNeed> ClaimNeeds(const std::vector<ClaimText>& claims,
                                  const SupportOptions& options, const QuantityRules& quantities) {
    std::vector<ClaimNeed> needs;
    const AntecedentRules rules;
    const ElementWords elements;
    std::vector<Quantity> found;
    for (const ClaimText& claim : claims) {
        std::set<std::string> shownOnce;  // a claim names a term once
        const std::u16string_view codes = claim.codes;
        if (options.limits) {
            found.clear();
            quantities.Find(codes, QuantityReading::kClaim, found);
            for (const Quantity& q : found) {
                ClaimNeed need{claim.number,
                               true,
                               BytesOf(codes.substr(q.begin, q.end - q.begin)),
                               claim.text.LayoutLineAt(q.begin),
                               {},
                               {}};
                // One entry per value, holding the keys that would each do for it; a limit with
                // two values has two entries.
                for (const QuantityValue& v : q.values) need.keys.push_back(ClaimedKeys(v));
                if (shownOnce.insert(need.shown).second) needs.push_back(std::move(need));
            }
        }
        if (options.terms) {
            // The positions found must count codes of claim.codes, as they cut the name out of it
            // and look up its line.
            for (const ClaimElement& e : elements.Find(claim.text.text, rules)) {
                ClaimNeed need{claim.number,
                               false,
                               BytesOf(codes.substr(e.at, e.length)),
                               claim.text.LayoutLineAt(e.at),
                               {},
                               {}};
                MatchingForm(codes.substr(e.at, e.length), need.name);
                // A name of a single code would turn up inside unrelated words and count as
                // supported nearly everywhere.
                if (need.name.size() < 2) continue;
                if (shownOnce.insert(need.shown).second) needs.push_back(std::move(need));
            }
        }
    }
    return needs;
}

// What the second reading of the description finds for the claims' needs.
class DescriptionEvidence {
  public:
    // Element names go to the index and limit keys to wanted_, all before the first line is read.
    // Holds quantities by reference, so the rules must outlive this object.
    DescriptionEvidence(const std::vector<ClaimNeed>& needs, const QuantityRules& quantities)
        : quantities_(quantities) {
        for (const ClaimNeed& need : needs) {
            if (!need.limit) {
                index_.Add(need.name);
                continue;
            }
            for (const auto& alternatives : need.keys) {
                for (const std::string& key : alternatives) wanted_.insert(key);
            }
        }
    }

    // Each half is skipped when no claim needs it. The buffers are members so that their memory
    // can be reused from line to line, and found_ is emptied before each search.
    void Line(std::string_view text) {
        NormalizeCodes(text, codes_);
        if (!wanted_.empty()) {
            found_.clear();
            quantities_.Find(codes_, QuantityReading::kDescription, found_);
            for (const Quantity& q : found_) {
                for (const QuantityValue& v : q.values) {
                    for (const std::string& key : StatedKeys(v)) {
                        // Keeping just the wanted keys bounds stated_ by what the claims ask for,
                        // however many quantities the description holds.
                        if (wanted_.count(key) > 0) stated_.insert(key);
                    }
                }
            }
        }
        if (!index_.Empty()) {
            MatchingForm(codes_, matching_);
            index_.Scan(matching_);
        }
    }

    // Call it after the last line. Every value of a limit needs one of its keys stated: with
    // values {a, b} and {c}, stated b and c suffice, but a and b do not. A limit without values
    // counts as supported, a value without keys does not.
    bool Supports(const ClaimNeed& need) const {
        if (!need.limit) return index_.Holds(need.name);
        return std::all_of(need.keys.begin(), need.keys.end(), [&](const auto& alternatives) {
            return std::any_of(alternatives.begin(), alternatives.end(),
                               [&](const std::string& key) { return stated_.count(key) > 0; });
        });
    }

  private:
    const QuantityRules& quantities_;
    SupportIndex index_;
    std::unordered_set<std::string> wanted_, stated_;
    SjisCodes codes_;
    std::u16string matching_;
    std::vector<Quantity> found_;
};

}  // namespace

// Returns false when the file cannot be read. Findings are added after the whole reading, so `out`
// is then unchanged.
bool CheckClaimSupport(const std::string& path, std::string_view ignoreChar,
                       const SupportOptions& options, const SupportFacts& facts,
                       std::vector<SupportFinding>& out) {
    const QuantityRules quantities;
    const std::vector<ClaimNeed> needs = ClaimNeeds(facts.claimTexts, options, quantities);
    if (needs.empty()) return true;
    DescriptionEvidence evidence(needs, quantities);
    DocumentTracker tracker;
    const bool read = ReadLines(path, ignoreChar, tracker,
                                [&](const std::string& line, const HeadingSplit&,
                                    const LinePlace& place, const LineSpan&, std::size_t textAt) {
                                    // Other parts are left out because the claims would otherwise
                                    // support themselves.
                                    if (place.role == DocRole::kDescription) {
                                        evidence.Line(std::string_view(line).substr(textAt));
                                    }
                                });
    if (!read) return false;
    // Findings follow the order of the claims; within a claim, limits come before elements.
    for (const ClaimNeed& need : needs) {
        if (evidence.Supports(need)) continue;
        const msg::Message& m = need.limit ? msg::kLimitUnsupported : msg::kTermUnsupported;
        const std::string lead = Sj("請求項") + sjis::WideNumText(need.claim);
        out.push_back(
            {m.code, std::string(msg::kInText), msg::Filled(m, need.shown, lead), need.layoutLine});
    }
    return true;
}

}  // namespace kiran
