#include "checks/claims/claims_antecedent_terms.h"

#include <algorithm>

namespace kiran {
namespace {

using Text = std::u32string;
using View = std::u32string_view;

std::size_t CountNumerals(View text, std::size_t at, const AntecedentRules& rules) {
    std::size_t n = 0;
    while (at + n < text.size() && rules.IsNumeral(text[at + n])) ++n;
    return n;
}

// Numerals with an optional counter and a required の (２つの, 一対の, 三個の);
// returns the characters before the の, 0 when the text is no such count.
std::size_t CountBeforeNo(View text, std::size_t at, const AntecedentRules& rules) {
    std::size_t n = CountNumerals(text, at, rules);
    if (n == 0) return 0;
    if (at + n < text.size() && Contains(rules.counters, text[at + n])) ++n;
    return at + n < text.size() && text[at + n] == rules.no ? n : 0;
}

}  // namespace

// The opener that starts at `at`, if one does (該当 and 前記載 are no openers).
std::optional<View> OpenerAt(View text, std::size_t at, const AntecedentRules& rules) {
    for (const Text& notOpener : rules.notOpeners) {
        if (StartsAt(text, at, notOpener)) return std::nullopt;
    }
    for (const Text& opener : rules.openers) {
        if (StartsAt(text, at, opener)) return View(opener);
    }
    return std::nullopt;
}

// True when the characters before `at` are an opener (前記, 前記の): what
// follows refers back and so introduces nothing.
bool PrecededByOpener(View text, std::size_t at, const AntecedentRules& rules) {
    View before = text.substr(0, at);
    if (!before.empty() && before.back() == rules.no) before.remove_suffix(1);
    for (const Text& opener : rules.openers) {
        if (EndsWith(before, opener)) return true;
    }
    return false;
}

// Length of the word that ends the term at `at`, 0 when none does.
std::size_t TerminatorAt(View text, std::size_t at, const AntecedentRules& rules) {
    if (!rules.MayEnd(text[at])) return 0;
    if (rules.IsPunctuation(text[at])) return 1;
    for (const Text& word : rules.notTerminators) {
        for (std::size_t back = 0; back < word.size() && back <= at; ++back) {
            if (StartsAt(text, at - back, word)) return 0;
        }
    }
    for (const Text& word : rules.TerminatorsFrom(text[at])) {
        if (!StartsAt(text, at, word)) continue;
        if (word == rules.adverbAfterVerb && at > 0 && Contains(rules.verbEndings, text[at - 1])) {
            continue;
        }
        return word.size();
    }
    return 0;
}

Qualifier ReadQualifier(View term, const AntecedentRules& rules) {
    Qualifier q;
    auto withOptionalNo = [&](std::size_t coreLength) {
        q.core = Text(term.substr(0, coreLength));
        q.length = coreLength;
        if (q.length < term.size() && term[q.length] == rules.no) ++q.length;
        q.kept = true;
    };
    for (const Text& word : rules.droppedQualifiers) {
        if (StartsAt(term, 0, word) && word.size() < term.size()) {
            q.length = word.size();
            q.core = word.back() == rules.no ? word.substr(0, word.size() - 1) : word;
            return q;
        }
    }
    if (StartsAt(term, 0, rules.ordinalMark)) {
        const std::size_t digits = CountNumerals(term, rules.ordinalMark.size(), rules);
        if (digits > 0) withOptionalNo(rules.ordinalMark.size() + digits);
        return q;
    }
    if (StartsAt(term, 0, rules.atLeast)) {
        const std::size_t count = CountBeforeNo(term, rules.atLeast.size(), rules);
        if (count > 0) withOptionalNo(rules.atLeast.size() + count);
        return q;
    }
    for (const Text& word : rules.keptQualifiers) {
        if (StartsAt(term, 0, word)) {
            withOptionalNo(word.size());
            return q;
        }
    }
    if (const std::size_t count = CountBeforeNo(term, 0, rules); count > 0) withOptionalNo(count);
    return q;
}

// A qualifier that leaves nothing after it is no qualifier (前記複数).
Qualifier QualifierOf(View term, const AntecedentRules& rules) {
    Qualifier q = ReadQualifier(term, rules);
    if (q.length >= term.size()) return Qualifier{};
    return q;
}

std::size_t LabelLength(View term, const AntecedentRules& rules) {
    if (term.empty() || term.front() != rules.labelOpen) return 0;
    const std::size_t close = term.substr(0, rules.labelMaxLength).find(rules.labelClose);
    return close == View::npos || close < 2 ? 0 : close + 1;
}

std::vector<AntecedentTerm> ReadAntecedentTerms(std::u32string_view text,
                                                const AntecedentRules& rules) {
    std::vector<AntecedentTerm> terms;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!rules.MayOpen(text[at])) {
            ++at;
            continue;
        }
        const std::optional<View> opener = OpenerAt(text, at, rules);
        if (!opener) {
            ++at;
            continue;
        }
        std::size_t start = at + opener->size();
        if (start < text.size() && text[start] == rules.no) ++start;  // 前記の基板
        // A qualifier may hold particles of its own (少なくとも一つの).
        std::size_t end = start + LabelLength(text.substr(start), rules);
        end += ReadQualifier(text.substr(end), rules).length;
        // The first character belongs to the term even when it is spelt like a
        // particle (前記より微細な粒子, 前記はんだ).
        if (end == start && end < text.size() && !rules.IsPunctuation(text[end])) ++end;
        while (end < text.size() &&
               (!rules.MayEnd(text[end]) ||
                (TerminatorAt(text, end, rules) == 0 && !OpenerAt(text, end, rules)))) {
            ++end;
        }
        View term = text.substr(start, end - start);
        while (!term.empty() && term.back() == rules.no) term.remove_suffix(1);
        const bool pointsAtText =
            std::any_of(rules.notTerms.begin(), rules.notTerms.end(),
                        [&](const Text& word) { return StartsAt(term, 0, word); });
        if (!term.empty() && !pointsAtText) {
            terms.push_back(AntecedentTerm{text.substr(at, opener->size()), term, at});
        }
        at = std::max(end, at + opener->size());
    }
    return terms;
}

}  // namespace kiran
