// The numerals of the legend, looked up at a place of the text: the longest
// listed numeral written there wins (１０ａ over １０).
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "checks/numerals/numeral_list.h"
#include "checks/numerals/numeral_text.h"

namespace kiran {

class ListedNumerals {
  public:
    explicit ListedNumerals(const std::vector<NumeralEntry>& entries);

    bool Contains(std::string_view numeral) const { return numerals_.count(numeral) != 0; }
    // Length in characters of the longest listed numeral written at `pos`
    // and not followed by a further digit; 0 when none.
    int LongestAt(const CharTable& text, int pos) const;
    // True when a listed numeral starts with exactly these digits (１０ for
    // １０, １０ａ, １０′).
    bool HasDigits(std::string_view digits) const { return digits_.count(digits) != 0; }

    // Some listed name ends with a Latin letter (４０　ＬＥＤ): numbers glued
    // to Latin letters may then be numerals of this document.
    bool HasLatinNames() const { return latinNames_; }
    // True when the text before 1-based position `end` ends with a listed name
    // that ends in hiragana (ばね, ねじ, ろくろ).
    bool HiraganaNameBefore(const CharTable& text, int end) const;
    // True when a listed numeral ends with this character (full-width code):
    // the legend writes it as a suffix (３０Ｖ).
    bool SomeNumeralEndsWith(std::uint16_t wideCode) const { return lastCodes_.test(wideCode); }
    // True when a listed name ends with the word (full-width codes).
    bool NameEndsWith(const std::vector<std::uint16_t>& word) const;

  private:
    bool latinNames_ = false;
    std::vector<std::string_view> hiraganaNames_;
    std::vector<std::vector<std::uint16_t>> nameCodes_;
    std::unordered_set<std::string_view> numerals_;
    std::unordered_set<std::string_view> digits_;
    // The last characters and the lengths (in characters) of the listed
    // numerals: a place that ends otherwise needs no look-up.
    std::bitset<65536> lastCodes_;
    std::uint64_t lengths_ = 0;  // bit n: some numeral has n characters (63: 63 or more)
    int maxChars_ = 0;
};

}  // namespace kiran
