// Antecedent basis of the claims: every 「前記Ｘ」 (上記Ｘ, 該Ｘ) needs an Ｘ
// named before it, in the same claim or in a claim it depends on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/claims/claims_antecedent_rules.h"

namespace kiran {

// One claim as the check reads it. The text is kept in code points so a term
// is cut and compared character by character; blanks are dropped and ASCII is
// widened, so a line break or a half-width digit never splits a term.
struct AntecedentClaim {
    std::u32string text;
    std::vector<int> parents;  // the lower-numbered claims it refers to

    // Appends one character of the claim standing on `layoutLine`.
    void Append(char32_t c, std::int32_t layoutLine) {
        if (c == U' ' || c == U'\u3000' || c == U'\t') return;
        // Half-width letters, digits and signs compare as their full-width forms.
        if (c >= 0x21 && c <= 0x7E) c += 0xFEE0;
        if (layoutLineStarts.empty() || layoutLineStarts.back().layoutLine != layoutLine) {
            layoutLineStarts.push_back(LayoutLineStart{text.size(), layoutLine});
        }
        text.push_back(c);
    }
    // Appends one line of the claim, all of it on `layoutLine`.
    void AppendLine(std::u32string_view line, std::int32_t layoutLine);

    // The layout line the character at `charIndex` of `text` stands on; 0
    // past the text.
    std::int32_t LayoutLineAt(std::size_t charIndex) const;

  private:
    // A line changes every few dozen characters: only where it does is kept.
    struct LayoutLineStart {
        std::size_t charIndex = 0;
        std::int32_t layoutLine = 0;
    };
    std::vector<LayoutLineStart> layoutLineStarts;
};

// A term that nothing introduces.
struct MissingAntecedent {
    int claim = 0;
    std::u32string term;          // as shown: the opener as written and the term
    std::int32_t layoutLine = 0;  // where the opener stands; 0 when unknown
    // For a claim that cites several claims, those that do not introduce the
    // term when some others do; empty when none of them does.
    std::vector<int> parentsLacking;
};

// Checks claims[1..]: claims[0] is unused, a claim with an empty text was
// never read. One entry per claim and term, in claim order.
std::vector<MissingAntecedent> FindMissingAntecedents(const std::vector<AntecedentClaim>& claims,
                                                      const AntecedentRules& rules);

}  // namespace kiran
