// The spellings of every term of a document with their counts, and the terms
// written more than one way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "checks/terms/term_spelling.h"
#include "checks/terms/term_table.h"

namespace kiran {

// Where a spelling stands: its layout line and the paragraph or claim tag
// it is written under (Windows-31J, e.g. 【請求項３】; empty before any).
struct TermPlace {
    std::int32_t layoutLine = 0;
    std::string label;
};

struct SpellingCount {
    std::string sjis;  // as written
    std::string utf8;
    int count = 0;
    TermPlace first;
    bool verbOnly = true;  // only ever read as a verb or adjective
};

// One term written several ways: the spelling written most often, and the
// others, the most frequent first.
struct TermVariants {
    SpellingCount majority;
    std::vector<SpellingCount> minority;
    std::string key;
};

class TermTally {
  public:
    // One occurrence of a word of `kind`. `key` of a variant set of the table
    // is "S" + its index.
    void Add(WordKind kind, std::string_view key, std::string_view sjisSpelling,
             std::string_view utf8Spelling, const TermPlace& place);

    // The terms written more than one way, in the order of their first less
    // frequent spelling. A cluster of the analyser with two spellings of one set in
    // `sets` is left to the set (or left out, for a house-style set that is off).
    std::vector<TermVariants> Variants(const std::vector<VariantSet>& sets) const;

  private:
    struct Group {
        WordKind kind = WordKind::kNone;
        std::vector<SpellingCount> spellings;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, Group, Hash, std::equal_to<>> groups_;
};

}  // namespace kiran
