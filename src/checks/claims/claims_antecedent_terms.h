// How a claim text is cut into its 「前記Ｘ」 terms, and the tests on single
// characters and words that the check shares with the reading.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/claims/claims_antecedent_rules.h"

namespace kiran {

inline bool StartsAt(std::u32string_view text, std::size_t at, std::u32string_view word) {
    if (word.empty()) return at <= text.size();
    // Most words are tried where they do not stand: the first character says so.
    return at < text.size() && text[at] == word.front() && text.size() - at >= word.size() &&
           text.compare(at, word.size(), word) == 0;
}

inline bool EndsWith(std::u32string_view text, std::u32string_view word) {
    return text.size() >= word.size() && text.substr(text.size() - word.size()) == word;
}

inline bool Contains(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

// One 「前記Ｘ」 as read from a claim; both views look into the claim text.
struct AntecedentTerm {
    std::u32string_view opener;  // 前記, 上記, 当該 or 該
    std::u32string_view term;    // Ｘ, the の-joined noun phrase after the opener
    std::size_t at = 0;          // character index of the opener
};

// The terms of one claim text in order (views into `text`).
std::vector<AntecedentTerm> ReadAntecedentTerms(std::u32string_view text,
                                                const AntecedentRules& rules);

// The opener that starts at `at`, if one does (該当 and 前記載 are no openers).
std::optional<std::u32string_view> OpenerAt(std::u32string_view text, std::size_t at,
                                            const AntecedentRules& rules);

// True when the characters before `at` are an opener (前記, 前記の): what
// follows refers back and so introduces nothing.
bool PrecededByOpener(std::u32string_view text, std::size_t at, const AntecedentRules& rules);

// Length of the word or sign that ends a term at `at`, 0 when none does.
std::size_t TerminatorAt(std::u32string_view text, std::size_t at, const AntecedentRules& rules);

// Length of a bracketed label such as （Ａ） at the start of a term
// (前記（Ａ）成分), 0 when it has none.
std::size_t LabelLength(std::u32string_view term, const AntecedentRules& rules);

// A qualifier at the start of a term: 第１の, 複数の, 少なくとも一つの, 各 ...
struct Qualifier {
    std::size_t length = 0;  // characters as written, の included
    std::u32string core;     // without its trailing の
    bool kept = false;       // part of what is named; otherwise the term may drop it
};

// The qualifier a term starts with; empty when it has none or when nothing
// follows it (前記複数).
Qualifier QualifierOf(std::u32string_view term, const AntecedentRules& rules);

// The qualifier as written even when nothing follows it; the reading uses it
// to step over particles inside a qualifier (少なくとも).
Qualifier ReadQualifier(std::u32string_view term, const AntecedentRules& rules);

}  // namespace kiran
