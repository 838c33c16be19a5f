// The elements a claim introduces, by the name the description has to use.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checks/claims/claims_antecedent_rules.h"

namespace kiran {

// A name in a claim text: the noun phrase before 「と、」, 「とを」, 「を備え」,
// 「を有し」, 「を含む」 ..., with 第１の, 複数の and a trailing reference sign
// or numeral left out; one that starts with a number is an amount.
struct ClaimElement {
    std::size_t at = 0;      // index of its first character in the claim text
    std::size_t length = 0;  // characters
};

class ElementWords {
  public:
    ElementWords();

    // The elements of one claim text (code points, blanks dropped, ASCII
    // widened), in order; references back (前記基板と、) and generic words
    // alone (装置, 方法, 部材, 手段, 工程, ステップ ...) are left out.
    std::vector<ClaimElement> Find(std::u32string_view claim, const AntecedentRules& rules) const;

  private:
    bool IsGeneric(std::u32string_view name) const;

    std::vector<std::u32string> markers_;
    std::vector<std::u32string> generic_;
};

}  // namespace kiran
