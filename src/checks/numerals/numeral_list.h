// First reading of the reference-numeral check: the numerals and part names
// listed under 【符号の説明】.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kiran {

class LineReader;
struct NumeralWords;

struct NumeralEntry {
    std::string numeral;    // exactly as written (Windows-31J)
    std::string name;       // empty when none was read
    std::int32_t line = 0;  // layout line of the legend line it stands on
    int range = 0;          // numerals of one range "２０～２５" share a number; 0 otherwise
};

// Reads entry lines ("１０　基板", "２０、２１　ローラ", "１０　基板、２０　ローラ")
// into the list. A group of numerals sharing one name may span lines.
// The list has no size limit.
class NumeralListReader {
  public:
    // With `separators` the legend of today's filings is read too: "１０：基板",
    // "１０…基板" and several entries on one line separated by blanks
    // ("１０　基板　２０　ローラ").
    explicit NumeralListReader(bool separators = false) : separators_(separators) {}
    // `layoutLine`: where the line stands, kept with its entries.
    void ReadEntryLine(std::string_view text, std::int32_t layoutLine = 0);
    const std::vector<NumeralEntry>& Entries() const { return entries_; }
    std::vector<NumeralEntry> TakeEntries() { return std::move(entries_); }

  private:
    bool IsNumeralChar(std::uint16_t code) const;
    void StoreNumeral(std::string numeral);
    void FinishName(std::string_view text);

    std::vector<NumeralEntry> entries_;
    bool separators_;
    std::size_t groupStart_ = 0;
    std::int32_t layoutLine_ = 0;
    int ranges_ = 0;  // 1-based index of the group's first numeral, 0 when none
};

// The numerals of a range "Ａ～Ｂ" (both ends given): "１０Ａ" to "１０Ｃ" gives
// １０Ａ, １０Ｂ, １０Ｃ and "２０" to "２３" gives ２０ to ２３; ends that are no
// such pair give themselves.
std::vector<std::string> NumeralRange(const std::string& first, const std::string& last);

struct NumeralList {
    bool found = false;  // the file has a 【符号の説明】 tag
    std::vector<NumeralEntry> entries;
};

// Reads the whole file: the section runs from the 【符号の説明】 line (its
// text after 】 included) to the next tag line. With `layoutCurrent` a
// paragraph-number tag does not end it, since the current layout puts one
// directly after the heading.
// `layoutCurrent` also reads the legend with separators (see NumeralListReader).
NumeralList ReadNumeralList(LineReader& reader, const NumeralWords& words,
                            bool layoutCurrent = false);

}  // namespace kiran
