// Second reading, second half: for every listed numeral found in the text,
// whether the words written directly before it are the listed part name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "checks/numerals/numeral_list.h"
#include "checks/numerals/numeral_listed.h"
#include "checks/numerals/numeral_text.h"

namespace kiran {

class Listing;
struct NumeralWords;
struct NumeralRules;
class FullWidthForm;
class NumeralVerdicts;

struct NameOccurrence {
    std::size_t entry;      // 0-based index into the list
    int pos;                // 1-based character position of the numeral in the text
    bool breakLine;         // a long name on paper: the excerpt goes on a line of its own
    std::string lead;       // 4 characters before the compared text, blank-filled
    std::string_view span;  // compared text, brackets and numeral (in the checked line)
    std::string_view tail;  // up to 4 characters after the numeral (after "）"), likewise
    bool same;              // the compared text is the listed name
};

// Finds the list's numerals in the text. Every entry is searched in the whole
// text. Under the old rules at most 8 occurrences of one entry are looked at,
// and after each the search goes on behind the occurrence's second character
// (what lies before that is then out of reach for that entry); with
// `wholeLine` every occurrence is compared with text from the whole line.
// An occurrence that a longer numeral continues (１０ inside １０ａ) is not
// the entry's.
class NameChecker {
  public:
    NameChecker(const std::vector<NumeralEntry>& entries, const ListedNumerals& listed,
                const NumeralWords& words, const NumeralRules& rules,
                const FullWidthForm& fullWidth);
    // `verdicts` holds what is decided for this line.
    void Check(const CharTable& text, bool printing, NumeralVerdicts& verdicts,
               std::vector<NameOccurrence>& found);

  private:
    void CheckEntry(const CharTable& text, std::size_t entry, bool printing,
                    std::vector<NameOccurrence>& found) const;
    void CheckEntryInWholeLine(const CharTable& text, std::size_t entry, bool printing,
                               NumeralVerdicts& verdicts, std::vector<NameOccurrence>& found) const;
    // The numeral at `at` is part of a longer numeral than the entry's.
    // `verdicts` (when given) knows the line's listed numerals already.
    bool LongerNumeralAt(const CharTable& text, std::size_t entry, int at,
                         NumeralVerdicts* verdicts = nullptr) const;
    // 1-based position of the first occurrence of the entry's numeral at or
    // after `from`, 0 when none.
    int FindNumeral(std::size_t entry, int from) const;
    // Where each listed numeral stands in the line; fills `present_` with the
    // entries found, in list order.
    void FindNumerals(const CharTable& text);

    const std::vector<NumeralEntry>& entries_;
    const ListedNumerals& listed_;
    const NumeralWords& words_;
    const NumeralRules& rules_;
    const FullWidthForm& fullWidth_;
    std::vector<int> nameLengths_;     // characters
    std::vector<int> numeralLengths_;  // characters
    std::vector<bool> nameEndsInHiragana_;
    std::vector<bool> nameEndsInLetter_;
    // Entries that share a numeral share a slot; a line is scanned once for
    // all slots, so entries whose numeral is not in it cost nothing.
    std::unordered_map<std::string_view, std::size_t> slotOfNumeral_;
    std::vector<std::size_t> slotOfEntry_;               // npos for an empty numeral
    std::vector<std::vector<std::size_t>> slotEntries_;  // the entries of each slot
    std::vector<std::size_t> numeralByteLengths_;        // the distinct ones, ascending
    // Every listed numeral starts with a digit: the search may skip to digits.
    bool digitsFirst_ = true;
    std::vector<std::uint8_t> firstCode_;  // by code: some numeral starts so
    // Per line: ascending 1-based positions of each slot's numeral.
    std::vector<std::vector<int>> slotPositions_;
    std::vector<std::size_t> touchedSlots_;
    std::vector<std::size_t> present_;
};

// The name lines: position prefix, entry, lead, span and tail, each in its
// colour; a difference adds " : 相違" and counts as a finding. A lead that
// starts with CR LF (long names on paper) ends the listing line there.
void ListNumeralSame(Listing& listing, const NumeralWords& words, std::int32_t line,
                     std::string_view entry, std::string_view lead, std::string_view span,
                     std::string_view tail);
void ListNumeralDiff(Listing& listing, const NumeralWords& words, std::int32_t line,
                     std::string_view entry, std::string_view lead, std::string_view span,
                     std::string_view tail);

inline constexpr std::string_view kNumeralPrintBreak = "\r\n    ";

}  // namespace kiran
