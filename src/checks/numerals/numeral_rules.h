// The rule set of the reference-numeral check for one layout profile: which
// neighbours of a number say that it is no reference numeral, and how the
// text is searched. One table per profile, built once per task.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_text.h"

namespace kiran {

// A word as character codes in full-width form.
using CodeWord = std::vector<std::uint16_t>;

// The words of one rule, found by the character beside the number: a word
// that ends before a number by its last character, a word that starts after
// one by its first. A digit run then tries the few words that can stand
// there instead of the whole table.
class WordTable {
  public:
    enum class Key { kLast, kFirst };
    WordTable() = default;
    WordTable(const std::vector<CodeWord>& words, Key key);

    // The words whose key character is `code`, in the table's order.
    const std::vector<CodeWord>& With(std::uint16_t code) const {
        return code < groupOf_.size() ? groups_[groupOf_[code]] : groups_.front();
    }
    bool Empty() const { return groups_.size() <= 1; }

  private:
    std::vector<std::uint16_t> groupOf_;             // by code; 0: no word
    std::vector<std::vector<CodeWord>> groups_{{}};  // groups_[0] is empty
};

struct NumeralRules {
    // A number directly after one of these characters is not a reference numeral.
    CodeSet notBefore;
    // A number directly before one of these characters is not a reference numeral.
    CodeSet notAfter;
    // Words that end directly before a number that is no reference numeral:
    // labels such as ステップ, 特許文献 and measuring symbols such as φ.
    WordTable labelsBefore;
    // Words that name a quantity or a sample (温度２０, 試料１０): a number after
    // one is a value or a sample number, unless the legend names a part with
    // that word at its end (試料). Only for numbers the legend does not list.
    WordTable valueWordsBefore;
    // Letters that make a step label (Ｓ１０, ＳＴ１) when no other Latin
    // letter stands before them.
    WordTable stepLetters;
    // A single Latin letter standing on its own before the digits (after a
    // blank, a comma, a bracket or hiragana: "ＪＩＳ　Ｋ７１２１", "にはＭ１０") is a
    // designation, not a part name.
    bool loneLetterLabels = false;
    // Units and counters that start directly after the digits of a
    // measurement (℃, ｍｍ, 重量部, 倍).
    WordTable unitsAfter;
    // Unit symbols that are single capital letters, also written as numeral
    // suffixes (２０Ｎ, １２Ｖ beside ２０Ａ, ２０Ｂ). Where the legend writes a
    // numeral ending in one (３０Ｖ), it is a suffix in that document.
    std::vector<std::uint16_t> letterUnits;
    // The unit that is the commonest suffix too (Ａ, ampere): a quantity only
    // where a bound follows it (１５Ａ以下), and the legend has no numeral
    // ending in it.
    std::vector<std::uint16_t> suffixLikeUnits;
    WordTable boundsAfter;  // 以上, 以下, 未満, 程度 ...
    // Today's reading of numbers the legend does not list: one is reported
    // only where a reference numeral can stand, that is after a name (not
    // after a particle, a quantity word or a symbol letter), outside chemical
    // formulas, designations and trade names (Ｌｉ２ＣＯ３, ＳＵＳ３０４,
    // サイロページ７２０（…製）), and with a suffix only when the legend has a
    // numeral of the same digits (１０ｃ beside １０; not １Ｃ, １Ｍ).
    bool strictUnlisted = false;
    // Characters that continue a numeral in the text beyond its digits
    // (letters, primes): a listed numeral followed by one is a longer numeral.
    bool primesContinue = false;
    // Unlisted numbers with more digits than this are publication numbers,
    // years or values, not reference numerals (0: no limit).
    int maxUnlistedDigits = 0;
    // Every occurrence of a listed numeral is compared with text taken from
    // the whole line (otherwise the search is shortened behind each one).
    bool wholeLine = false;
    // The legend may separate numeral and name by "：" or "…" and put several
    // entries on one line separated by blanks.
    bool legendSeparators = false;
};

const NumeralRules& OldNumeralRules();
const NumeralRules& CurrentNumeralRules();

// Character classes of full-width codes.
bool IsLatinLetter(std::uint16_t wide);
bool IsHiragana(std::uint16_t wide);
// A Latin or Greek letter: what symbols and designations are written with.
bool IsSymbolLetter(std::uint16_t wide);

// True when the character continues a numeral of the text (after widening).
bool ContinuesNumeral(std::uint16_t wideCode, const NumeralRules& rules);

// True when a word of the rules around the numeral text at positions
// [start, end) (1-based characters; `digitsEnd` is where its digits end)
// shows it is no reference numeral. Only the word rules; the character sets
// are tested by the callers, which differ in how they treat brackets.
bool LabelOrUnitAround(const CharTable& text, int start, int digitsEnd, const NumeralRules& rules,
                       const FullWidthForm& fullWidth);

// A word of `words` ends directly before 1-based position `pos`; returns it or nullptr.
const CodeWord* WordEndingBefore(const CharTable& text, int pos, const WordTable& words,
                                 const FullWidthForm& fullWidth);

// The 第 at 1-based position `dai` follows another ordinal and a word joining
// them (第１～|第３孔, 第１及び|第２孔): the ordinal names none of the parts
// after it alone.
bool AfterAnotherOrdinal(const CharTable& text, int dai);

// A word of `words` starts at 1-based position `pos`; returns it or nullptr.
const CodeWord* StartsWithWord(const CharTable& text, int pos, const WordTable& words,
                               const FullWidthForm& fullWidth);

// With `strictUnlisted`: the number at [start, next) stands inside a chemical
// formula or designation: a lowercase Latin letter before it (Ｌｉ２), a
// letter after a digit before it (Ｖ２Ｏ５), a digit after a letter inside it
// (２ＣＯ３), or letters and digits that fill a pair of brackets or quotes
// (「ＴＭ０７」, （ＡＢ１２）): an identifier.
bool InsideFormula(const CharTable& text, int start, int next, const NumeralRules& rules,
                   const FullWidthForm& fullWidth);

}  // namespace kiran
