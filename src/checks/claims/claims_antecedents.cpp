#include "checks/claims/claims_antecedents.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "checks/claims/claims_antecedent_terms.h"

namespace kiran {
namespace {

using Text = std::u32string;
using View = std::u32string_view;

// The noun phrase without its qualifier, shortened at each の from the right
// and then by a part word at its end (基板の表面上 → 基板の表面, 基板, ...).
std::vector<Text> BodyForms(View body, const AntecedentRules& rules) {
    std::vector<Text> cuts{Text(body)};
    for (std::size_t k = body.size(); k-- > 1;) {
        if (body[k] == rules.no) cuts.emplace_back(body.substr(0, k));
    }
    if (const std::size_t label = LabelLength(body, rules); label > 0 && label < body.size()) {
        cuts.emplace_back(body.substr(0, label));
    }
    const std::size_t amount = body.find_first_of(rules.digits);
    if (amount != View::npos && amount >= 2 &&
        body.substr(0, amount).find(rules.no) == View::npos) {
        cuts.emplace_back(body.substr(0, amount));
    }
    std::vector<Text> forms;
    for (const Text& cut : cuts) {
        Text form = cut;
        forms.push_back(form);
        if (form.size() >= 3 && Contains(rules.verbNounEndings, form.back())) {
            forms.push_back(form.substr(0, form.size() - 1));
        }
        // Two part words at most (基板表面上); what is left names a thing of its own.
        for (int round = 0; round < 2; ++round) {
            bool stripped = false;
            for (const Text& suffix : rules.partSuffixes) {
                if (form.size() >= suffix.size() + 2 && EndsWith(form, suffix)) {
                    form.resize(form.size() - suffix.size());
                    forms.push_back(form);
                    stripped = true;
                    break;
                }
            }
            if (!stripped) break;
        }
    }
    return forms;
}

// Every wording that introduces the term, the term as written first.
std::vector<Text> IntroducingForms(const Qualifier& q, View body, const AntecedentRules& rules) {
    std::vector<Text> forms;
    for (const Text& form : BodyForms(body, rules)) {
        if (q.core.empty()) {
            forms.push_back(form);
        } else if (q.kept) {
            forms.push_back(q.core + rules.no + form);
            forms.push_back(q.core + form);
            if (std::find(rules.pluralWords.begin(), rules.pluralWords.end(), q.core) ==
                rules.pluralWords.end()) {
                continue;
            }
            // 複数のＸ is also named as Ｘを複数, Ｘを２つ以上 or ２つ以上のＸ.
            for (const Text& plural : rules.pluralWords) {
                if (plural != q.core) forms.push_back(plural + rules.no + form);
                for (const char32_t particle : rules.pluralParticles) {
                    forms.push_back(form + particle + plural);
                }
            }
        } else {
            forms.push_back(q.core + rules.no + form);
            forms.push_back(q.core + form);
            forms.push_back(form);
        }
    }
    return forms;
}

// A verb used as a modifier at the start of the body (回収された|電極材料),
// before its first の. A body that is the modifier alone qualifies the next
// reference (前記分離された前記粒子) and has no head.
struct ModifierSplit {
    std::size_t stemLength = 0;  // 回収
    std::size_t headStart = 0;   // 電極材料 starts here; the body's length when none follows
};

std::optional<ModifierSplit> SplitModifier(View body, const AntecedentRules& rules) {
    const std::size_t firstNo = body.find(rules.no);
    const std::size_t limit = firstNo == View::npos ? body.size() : firstNo;
    for (std::size_t at = 1; at < limit; ++at) {
        for (const Text& ending : rules.modifierEndings) {
            const std::size_t headStart = at + ending.size();
            if (StartsAt(body, at, ending) && (headStart < limit || headStart == body.size())) {
                return ModifierSplit{at, headStart};
            }
        }
    }
    return std::nullopt;
}

// The noun phrase up to its first の: what is missing when nothing introduces it.
View FirstNounOf(View body, const AntecedentRules& rules) {
    const std::size_t firstNo = body.find(rules.no, 1);
    return firstNo == View::npos ? body : body.substr(0, firstNo);
}

class AntecedentChecker {
  public:
    AntecedentChecker(const std::vector<AntecedentClaim>& claims, const AntecedentRules& rules)
        : claims_(claims), rules_(rules) {}

    std::vector<MissingAntecedent> Run() {
        std::vector<MissingAntecedent> missing;
        for (std::size_t c = 1; c < claims_.size(); ++c) CheckClaim(static_cast<int>(c), missing);
        return missing;
    }

  private:
    static constexpr std::size_t kNowhere = View::npos;

    // Where an introduction is looked for: the claim's own text before the
    // term (up to `limit`), and one parent with everything it depends on.
    struct Scope {
        std::size_t limit = 0;
        int parent = 0;
    };

    // What one term's last check found; it holds for later terms of the same
    // wording and parent as long as nothing new is written between them.
    struct KnownAnswer {
        bool introduced = false;
        std::size_t from = 0;   // the position it was checked at
        std::size_t until = 0;  // a "no" holds up to here
    };

    void CheckClaim(int c, std::vector<MissingAntecedent>& missing) {
        current_ = c;
        wordings_.clear();
        const AntecedentClaim& claim = claims_[c];
        std::set<Text> reported;
        const std::vector<int> alone{0};
        const std::vector<int>& parents = claim.parents.empty() ? alone : claim.parents;
        std::vector<int> lacking;
        for (const AntecedentTerm& term : ReadAntecedentTerms(claim.text, rules_)) {
            WordingState& wording = wordings_[Wording{term.opener, term.term}];
            if (wording.answers.empty()) wording.answers.resize(parents.size());
            lacking.clear();
            for (std::size_t i = 0; i < parents.size(); ++i) {
                if (!IntroducedAt(term, parents[i], wording.answers[i]))
                    lacking.push_back(parents[i]);
            }
            // The same wording is named the same way: once is enough.
            if (lacking.empty() || wording.reported) continue;
            wording.reported = true;
            if (lacking.size() == parents.size()) lacking.clear();
            Text shown = Text(term.opener) + Shown(term.term);
            if (!reported.insert(shown).second) continue;
            const std::int32_t line = claim.LayoutLineAt(term.at);
            missing.push_back(MissingAntecedent{c, std::move(shown), line, lacking});
        }
    }

    // A claim repeats its terms: the answer for the same wording is reused
    // while it cannot have changed.
    bool IntroducedAt(const AntecedentTerm& term, int parent, KnownAnswer& known) {
        const bool reusable = known.until != 0 && term.at >= known.from &&
                              (known.introduced || term.at <= known.until);
        if (reusable) return known.introduced;
        horizon_ = kNowhere;
        const bool introduced = Introduced(Scope{term.at, parent}, term.term);
        known = KnownAnswer{introduced, term.at, introduced ? kNowhere : horizon_};
        return introduced;
    }

    bool Introduced(const Scope& scope, View term) {
        const Qualifier q = QualifierOf(term, rules_);
        const View body = term.substr(q.length);
        for (const Text& form : IntroducingForms(q, body, rules_)) {
            if (Found(scope, form, true)) return true;
        }
        const std::optional<ModifierSplit> split = SplitModifier(body, rules_);
        if (!split) return false;
        const View stem = body.substr(0, split->stemLength);
        if (!Found(scope, Text(stem), false)) return false;
        if (split->headStart == body.size()) return true;
        return Introduced(scope,
                          Text(term.substr(0, q.length)) + Text(body.substr(split->headStart)));
    }

    // The term as the finding names it: as written, up to its first の.
    Text Shown(View term) const {
        const Qualifier q = QualifierOf(term, rules_);
        const View body = term.substr(q.length);
        const Text written(term.substr(0, q.length));
        if (const std::optional<ModifierSplit> split = SplitModifier(body, rules_)) {
            const View head = body.substr(split->headStart);
            return written + Text(body.substr(0, split->headStart)) +
                   (head.empty() ? Text() : Shown(head));
        }
        return written + Text(FirstNounOf(body, rules_));
    }

    // An introduction of `form` in the scope; `unreferred` leaves out the
    // occurrences that are themselves 前記 references. An occurrence later in
    // the claim narrows how long a "no" holds.
    bool Found(const Scope& scope, const Text& form, bool unreferred) {
        const std::size_t first = FirstIn(current_, form, unreferred);
        if (first < scope.limit) return true;
        if (first != kNowhere) horizon_ = std::min(horizon_, first);
        return scope.parent != 0 && FoundInClaim(scope.parent, form, unreferred);
    }

    // In claim p or anything it depends on, remembered per wording.
    bool FoundInClaim(int p, const Text& form, bool unreferred) {
        std::vector<signed char>& known = (unreferred ? termMemo_ : stemMemo_)[form];
        if (known.empty()) known.assign(claims_.size(), -1);
        if (known[p] >= 0) return known[p] == 1;
        bool found = FirstIn(p, form, unreferred) != kNowhere;
        for (const int q : claims_[p].parents) {
            if (found) break;
            if (q >= 1 && q < p) found = FoundInClaim(q, form, unreferred);
        }
        known[p] = found ? 1 : 0;
        return found;
    }

    // Where a wording first stands in a claim, looked up once per claim.
    std::size_t FirstIn(int claim, const Text& form, bool unreferred) {
        auto& firsts = (unreferred ? termFirst_ : stemFirst_);
        if (firsts.empty()) firsts.resize(claims_.size());
        const auto [entry, added] = firsts[claim].try_emplace(form, kNowhere);
        if (added) entry->second = FirstOccurrence(claims_[claim].text, form, unreferred);
        return entry->second;
    }

    // One pass over the places where the form's first character stands: the
    // form itself, or (for an introduction) the form split by a list of nouns
    // that share its last part, whichever comes first.
    std::size_t FirstOccurrence(View text, View form, bool unreferred) const {
        if (form.empty()) return kNowhere;
        if (!unreferred) return text.find(form);
        for (std::size_t at = text.find(form.front()); at != View::npos;
             at = text.find(form.front(), at + 1)) {
            if (PrecededByOpener(text, at, rules_)) continue;
            if (StartsAt(text, at, form) || ElidedAt(text, at, form)) return at;
        }
        return kNowhere;
    }

    // The form split in two, its first part written at `at` before a list of
    // nouns that share its last part: 陰極|材料 in 陰極及び陽極材料.
    bool ElidedAt(View text, std::size_t at, View form) const {
        constexpr int kMaxListed = 4;
        for (std::size_t split = 1; split < form.size(); ++split) {
            if (at + split > text.size() || text[at + split - 1] != form[split - 1]) break;
            const View last = form.substr(split);
            std::size_t pos = at + split;
            for (int listed = 0; listed < kMaxListed; ++listed) {
                const std::size_t joined = CoordinatorAt(text, pos);
                if (joined == 0) break;
                pos += joined;
                std::size_t end = pos;
                while (end < text.size() && TerminatorAt(text, end, rules_) == 0) ++end;
                const View noun = text.substr(pos, end - pos);
                if (noun.size() > last.size() && EndsWith(noun, last)) return true;
                pos = end;
            }
        }
        return false;
    }

    std::size_t CoordinatorAt(View text, std::size_t at) const {
        for (const Text& word : rules_.coordinators) {
            if (StartsAt(text, at, word)) return word.size();
        }
        return 0;
    }

    const std::vector<AntecedentClaim>& claims_;
    const AntecedentRules& rules_;
    std::unordered_map<Text, std::vector<signed char>> termMemo_;
    std::unordered_map<Text, std::vector<signed char>> stemMemo_;
    // Where each wording first stands, by claim.
    std::vector<std::unordered_map<Text, std::size_t>> termFirst_;
    std::vector<std::unordered_map<Text, std::size_t>> stemFirst_;
    // The claim in hand and the answers given for its terms.
    int current_ = 0;
    // A term as written, opener and all; views into the claim in hand.
    struct Wording {
        View opener;
        View term;
        bool operator==(const Wording& other) const {
            return opener == other.opener && term == other.term;
        }
    };
    struct WordingHash {
        std::size_t operator()(const Wording& key) const {
            // Terms are a few characters long: a plain multiply-and-add is enough.
            std::size_t hash = key.opener.size();
            for (const char32_t c : key.opener) hash = hash * 131 + c;
            for (const char32_t c : key.term) hash = hash * 131 + c;
            return hash;
        }
    };
    // What is known of one wording in the claim in hand.
    struct WordingState {
        std::vector<KnownAnswer> answers;  // by cited claim, in the claim's order
        bool reported = false;             // a finding names it already
    };
    std::unordered_map<Wording, WordingState, WordingHash> wordings_;
    std::size_t horizon_ = kNowhere;
};

}  // namespace

std::int32_t AntecedentClaim::LayoutLineAt(std::size_t charIndex) const {
    if (charIndex >= text.size()) return 0;
    const auto after = std::upper_bound(
        layoutLineStarts.begin(), layoutLineStarts.end(), charIndex,
        [](std::size_t index, const LayoutLineStart& start) { return index < start.charIndex; });
    return after == layoutLineStarts.begin() ? 0 : std::prev(after)->layoutLine;
}

void AntecedentClaim::AppendLine(std::u32string_view line, std::int32_t layoutLine) {
    for (const char32_t c : line) Append(c, layoutLine);
}

std::vector<MissingAntecedent> FindMissingAntecedents(const std::vector<AntecedentClaim>& claims,
                                                      const AntecedentRules& rules) {
    return AntecedentChecker(claims, rules).Run();
}

}  // namespace kiran
