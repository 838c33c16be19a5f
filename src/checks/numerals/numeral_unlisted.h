// Second reading, first half: numbers written in the form of a reference
// numeral that the list does not contain.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "checks/numerals/numeral_text.h"

namespace kiran {

struct NumeralWords;

struct UnlistedNumeral {
    int pos;              // 1-based character position of its first character
    std::string numeral;  // as written
    std::string excerpt;  // 6 characters before it (blank-filled), it, up to 3 after
};

using NumeralSet = std::unordered_set<std::string_view>;

// A candidate is a full-width digit followed by at least one more digit or
// letter of IsNumAlphabet (after widening); one still open at the end of the
// line is not examined. Candidates that are listed, or stand after a
// character of NotNumeralBefore or before one of NotNumeralAfter, are not reported.
void ScanUnlisted(const CharTable& text, const NumeralSet& listed, const NumeralWords& words,
                  std::vector<UnlistedNumeral>& found);

}  // namespace kiran
