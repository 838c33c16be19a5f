// Second reading, first half: numbers written in the form of a reference
// numeral that the list does not contain.
#pragma once

#include <string>
#include <vector>

#include "checks/numerals/numeral_listed.h"
#include "checks/numerals/numeral_text.h"

namespace kiran {

struct NumeralRules;
class FullWidthForm;
class NumeralVerdicts;

struct UnlistedNumeral {
    int pos;              // 1-based character position of its first character
    std::string numeral;  // as written
    std::string excerpt;  // 6 characters before it (blank-filled), it, up to 3 after
};

// True when the unlisted number at [start, next) of the text stands where a
// reference numeral would: its neighbours and the rules' words do not make
// it a label, a value or a designation. The rules it shares with the other
// checks are asked through `verdicts` (for the same text).
bool StandsAsNumeral(const CharTable& text, int start, int next, const ListedNumerals& listed,
                     const NumeralRules& rules, const FullWidthForm& fullWidth,
                     NumeralVerdicts& verdicts);

// A candidate is a full-width digit followed by at least one more digit or
// numeral suffix (after widening); one still open at the end of the line is
// not examined. Candidates covered by a listed numeral, or that the rules'
// neighbours show to be no reference numeral, are not reported.
// `verdicts` holds what is decided for this line.
void ScanUnlisted(const CharTable& text, const NumeralRules& rules, const FullWidthForm& fullWidth,
                  NumeralVerdicts& verdicts, std::vector<UnlistedNumeral>& found);

}  // namespace kiran
