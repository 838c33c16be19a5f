// First reading of the reference-numeral check: the numerals and part names
// listed under 【符号の説明】.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiran {

class LineReader;
struct FugoWords;

struct FugoEntry {
    std::string numeral;  // exactly as written (Windows-31J)
    std::string name;     // empty when none was read
};

// Reads entry lines ("１０　基板", "２０、２１　ローラ", "１０　基板、２０　ローラ")
// into the list. A group of numerals sharing one name may span lines.
// The list has no size limit.
class FugoListReader {
  public:
    void ReadEntryLine(std::string_view text);
    const std::vector<FugoEntry>& Entries() const { return entries_; }
    std::vector<FugoEntry> TakeEntries() { return std::move(entries_); }

  private:
    void StoreNumeral(std::string numeral);
    void FinishName(std::string_view text);

    std::vector<FugoEntry> entries_;
    std::size_t groupStart_ = 0;  // 1-based index of the group's first numeral, 0 when none
};

struct FugoList {
    bool found = false;  // the file has a 【符号の説明】 tag
    std::vector<FugoEntry> entries;
};

// Reads the whole file: the section runs from the 【符号の説明】 line (its
// text after 】 included) to the next tag line. With `layoutCurrent` a
// paragraph-number tag does not end it, since the current layout puts one
// directly after the heading.
FugoList ReadFugoList(LineReader& reader, const FugoWords& words, bool layoutCurrent = false);

}  // namespace kiran
