// Which characters the electronic filing format accepts, and the report of
// one that it does not.
#pragma once

#include <cstdint>
#include <string_view>

namespace kiran {

class Listing;

// Old layout: 0 = accepted; 1, 3, 6 and 10 name the refused double-byte
// ranges (CharClass). Single-byte characters are never refused.
int CharClass(std::uint16_t sjisCode);

// Current layout: JIS X 0208-1997 without ■ and ◯, plus printable ASCII.
// `code` is a double-byte code or, when `doubleByte` is false, one byte.
// ▲ and ▼ are accepted here; whether they form a pair is the scan's question.
int CurrentCharClass(std::uint16_t code, bool doubleByte);

// The character set of one layout.
struct CharRules {
    int (*classify)(std::uint16_t code, bool doubleByte);
    // ▲ and ▼ are accepted only as a pair around exactly one character (▲高▼).
    bool markerPairs;
};

extern const CharRules kOldCharRules;
extern const CharRules kCurrentCharRules;

// Writes the report line of a refused character at layout line `row`, column
// `column`; nothing for class 0 (ReportBadChar). Each report counts one finding.
// A single-byte character shows its code as two hexadecimal digits.
void ReportBadChar(Listing& listing, std::string_view character, int charClass, std::int32_t row,
                   std::int32_t column);

// Scans one line for refused characters. `firstLayoutLine` is the line's
// first layout line. Stops once `reportedSoFar` reaches `limit`; returns the
// new count. The remark of the limit is the caller's.
struct BadCharScan {
    int reported = 0;
    bool limitReached = false;
};
BadCharScan ScanBadChars(Listing& listing, std::string_view line, std::int32_t firstLayoutLine,
                         int reportedSoFar, int limit, const CharRules& rules = kOldCharRules);

inline constexpr int kBadCharReportLimit = 20;

}  // namespace kiran
