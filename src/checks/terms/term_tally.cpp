/*
 * Counts how often each spelling of a term occurs and picks out the terms written in more than one
 * way. Add gathers occurrences into groups by key, with one count per distinct spelling, and
 * Variants later splits the groups into clusters that are one term. Sharing a key only makes
 * spellings candidates: Clusters compares them in pairs, drops the doubtful ones and joins the
 * rest with a union-find. The clusters are pointers into the groups, so these must not change
 * while Variants runs.
 */
#include "checks/terms/term_tally.h"

#include <algorithm>
#include <numeric>

namespace kiran {
namespace {

// Latin words and table sets are one term by their shared key alone; other kinds need their
// spellings compared.
bool OneTerm(WordKind kind, const SpellingCount& a, const SpellingCount& b) {
    switch (kind) {
        case WordKind::kLatin:
        case WordKind::kSet:
            return true;
        case WordKind::kKatakana:
            return AreKatakanaVariants(a.utf8, b.utf8);
        default:
            return AreVariants(a.utf8, a.verbOnly, b.utf8, b.verbOnly);
    }
}

// Each step points a node at its grandparent, which shortens the path for later lookups.
int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// Two spellings of one set of the table.
bool SetHoldsTwo(const std::vector<const SpellingCount*>& cluster,
                 const std::vector<VariantSet>& sets) {
    for (const VariantSet& set : sets) {
        int held = 0;
        for (const SpellingCount* spelling : cluster) {
            held += std::find(set.spellings.begin(), set.spellings.end(), spelling->utf8) !=
                            set.spellings.end()
                        ? 1
                        : 0;
        }
        if (held >= 2) return true;
    }
    return false;
}

// `cluster` must not be empty, since its front becomes the majority. Counts of 2, 5 and 2 make the
// 5 the majority, and the two others follow in line order.
TermVariants MakeVariants(std::vector<const SpellingCount*> cluster, const std::string& key) {
    // Most frequent first; between equals, the one written first.
    std::sort(cluster.begin(), cluster.end(), [](const SpellingCount* a, const SpellingCount* b) {
        if (a->count != b->count) return a->count > b->count;
        return a->first.layoutLine < b->first.layoutLine;
    });
    TermVariants variants;
    variants.key = key;
    variants.majority = *cluster.front();
    for (std::size_t i = 1; i < cluster.size(); ++i) variants.minority.push_back(*cluster[i]);
    return variants;
}

// The clusters of spellings that are one term. A spelling that would join
// two spellings that are no variants of each other (はかる between 計る and
// 測る) could be either: it is left out.
std::vector<std::vector<const SpellingCount*>> Clusters(
    WordKind kind, const std::vector<SpellingCount>& spellings) {
    const int n = static_cast<int>(spellings.size());
    std::vector<std::vector<char>> variant(n, std::vector<char>(n, 0));
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const bool one = OneTerm(kind, spellings[i], spellings[j]);
            variant[i][j] = variant[j][i] = one ? 1 : 0;
        }
    }
    // Dropping these before the union keeps chains from forming: whatever two spellings end up in
    // one cluster are variants of each other directly, not just through a third.
    std::vector<char> ambiguous(n, 0);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n && !ambiguous[i]; ++j) {
            for (int k = j + 1; k < n && !ambiguous[i]; ++k) {
                if (variant[i][j] && variant[i][k] && !variant[j][k]) ambiguous[i] = 1;
            }
        }
    }
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (variant[i][j] && !ambiguous[i] && !ambiguous[j])
                parent[Root(parent, i)] = Root(parent, j);
        }
    }
    // Slot r collects the spellings whose root is r; slots that are no root stay empty and go out
    // below with the lone spellings.
    std::vector<std::vector<const SpellingCount*>> clusters(n);
    for (int i = 0; i < n; ++i) {
        if (!ambiguous[i]) clusters[Root(parent, i)].push_back(&spellings[i]);
    }
    std::erase_if(clusters, [](const auto& cluster) { return cluster.size() < 2; });
    return clusters;
}

}  // namespace

void TermTally::Add(WordKind kind, std::string_view key, std::string_view sjisSpelling,
                    std::string_view utf8Spelling, const TermPlace& place) {
    auto found = groups_.find(key);
    if (found == groups_.end()) {
        // The group keeps the kind of its first occurrence, which later decides how OneTerm
        // compares its spellings.
        found = groups_.emplace(std::string(key), Group{kind, {}}).first;
    }
    Group& group = found->second;
    for (SpellingCount& spelling : group.spellings) {
        if (spelling.sjis == sjisSpelling) {
            ++spelling.count;
            // One reading as another kind clears the flag for good. `place` is not looked at here,
            // so `first` is the earliest place only if occurrences are added in document order.
            spelling.verbOnly = spelling.verbOnly && kind == WordKind::kVerb;
            return;
        }
    }
    group.spellings.push_back(
        {std::string(sjisSpelling), std::string(utf8Spelling), 1, place, kind == WordKind::kVerb});
}

std::vector<TermVariants> TermTally::Variants(const std::vector<VariantSet>& sets) const {
    std::vector<TermVariants> found;
    for (const auto& [key, group] : groups_) {
        if (group.spellings.size() < 2) continue;
        for (auto& cluster : Clusters(group.kind, group.spellings)) {
            // A group of kind kSet is exempt: its spellings come from a set, so the test would
            // throw out the very finding the set is there for.
            if (group.kind != WordKind::kSet && SetHoldsTwo(cluster, sets)) continue;
            found.push_back(MakeVariants(std::move(cluster), key));
        }
    }
    // By the place the finding names: its first less frequent spelling.
    const auto firstLine = [](const TermVariants& v) {
        std::int32_t line = v.minority.front().first.layoutLine;
        for (const SpellingCount& s : v.minority) line = std::min(line, s.first.layoutLine);
        return line;
    };
    // The hash map yields groups in no useful order, so the findings are put in document order
    // here, with the key deciding between equal lines.
    std::sort(found.begin(), found.end(), [&](const TermVariants& a, const TermVariants& b) {
        const std::int32_t la = firstLine(a);
        const std::int32_t lb = firstLine(b);
        return la != lb ? la < lb : a.key < b.key;
    });
    return found;
}

}  // namespace kiran
