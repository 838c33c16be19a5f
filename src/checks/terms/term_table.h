// Variant sets the analyser cannot see (夫々 is two words to it, numbers are
// no terms), the house-style sets that are off unless turned on, and the
// user's own sets from the data folder. Spellings are UTF-8.
#pragma once

#include <string>
#include <vector>

namespace kiran {

struct VariantSet {
    std::vector<std::string> spellings;
    // A matter of house style, not a fault: real publications write 及び and
    // 又は in the claims and および, または in the description.
    bool houseStyle = false;
    // Only in a part's name: の, a kanji or a katakana follows (第一の部材,
    // 第１部材), not 第一に.
    bool partName = false;
};

// The sets built into the program.
std::vector<VariantSet> BuiltInVariantSets();

// Name of the user's file in the data folder.
inline constexpr const char* kUserVariantFile = "kiran-terms.txt";

struct UserVariantSets {
    std::vector<VariantSet> sets;
    std::vector<std::string> problems;  // one UTF-8 sentence per line that was not taken
};

// Reads the user's sets: one set a line, its spellings separated by blanks
// (half or full width), tabs or "/"; lines starting with # are remarks. UTF-8
// or Shift-JIS. A missing file gives no sets and no problem.
UserVariantSets ReadUserVariantSets(const std::string& path);

// The sets a run matches: the built-in ones (the house-style ones only when
// `houseStyle`) and the user's.
std::vector<VariantSet> ActiveVariantSets(bool houseStyle, const std::vector<VariantSet>& user);

}  // namespace kiran
