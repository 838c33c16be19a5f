// The consistency checks of the reference numerals, beyond the legend: a
// legend entry the text never uses, one numeral listed or written with two names, one
// name written with two numerals, and a likely digit slip. The names are
// learned from the text: the words written directly before each numeral.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "checks/numerals/numeral_list.h"
#include "checks/numerals/numeral_listed.h"
#include "checks/numerals/numeral_text.h"

namespace kiran {

class Listing;
class FullWidthForm;
struct NumeralRules;
class NumeralVerdicts;

// The name written directly before the numeral at `pos` (before its "（" in
// the bracketed form): the run of kanji, katakana and Latin letters there,
// without a leading 前記, 上記, 該, 各 ..., with a 第ｎ in front of it kept.
// Sets `plain` when the name stands on its own (after punctuation, a blank or
// a particle) and not after a qualifying clause (第１の, 回転する).
std::string_view NameBeforeNumeral(const CharTable& text, int pos, const FullWidthForm& fullWidth,
                                   bool* plain = nullptr);

class ConsistencyCheck {
  public:
    // `entries` may be empty: the document has no legend.
    ConsistencyCheck(const std::vector<NumeralEntry>& entries, const ListedNumerals& listed,
                     const NumeralRules& rules, const FullWidthForm& fullWidth);

    // One line of the text; `where` gives the layout line of a character
    // position, `verdicts` holds what is decided for this line.
    void ReadLine(const CharTable& text, NumeralVerdicts& verdicts, const CharLayoutLines& where);
    // Writes the findings, each counted.
    void Report(Listing& listing) const;

  private:
    struct NameUse {
        int count = 0;
        std::int32_t first = 0;  // layout line of its first use
    };
    struct NumeralUse {
        int count = 0;
        std::int32_t first = 0;
        std::map<std::string, NameUse, std::less<>> names;  // name -> uses
        std::map<std::string, NameUse, std::less<>> plainNames;
    };
    // Looked up by the text's own view of a numeral, without copying it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    template <typename Value>
    using ByNumeral = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

    void NoteHalfWidthUse(const CharTable& text, int pos);
    void NoteRangeUse(const CharTable& text, int start, int next);
    void ReportUnused(Listing& listing) const;
    // One numeral listed twice under different names.
    void ReportLegendTwice(Listing& listing) const;
    void ReportTwoNames(Listing& listing) const;
    // Returns the numerals reported as slips.
    std::vector<std::string> ReportSlips(Listing& listing) const;
    void ReportTwoNumerals(Listing& listing, const std::vector<std::string>& slips) const;
    std::string LegendName(std::string_view numeral) const;
    static std::string PairKey(std::string_view name, std::string_view a, std::string_view b);

    const std::vector<NumeralEntry>& entries_;
    const ListedNumerals& listed_;
    const NumeralRules& rules_;
    const FullWidthForm& fullWidth_;
    ByNumeral<NumeralUse> numerals_;  // as written in the text
    ByNumeral<int> legendUses_;
    std::vector<std::string> order_;  // numerals in order of first use
    // Name and two numerals written together on one line: two parts.
    std::unordered_set<std::string> together_;
    // Names and numerals written on the line in hand (views into it), to tell
    // two parts of one name apart ("ローラ２０とローラ３０").
    std::vector<std::pair<std::string_view, std::string_view>> plainOnLine_;
};

}  // namespace kiran
