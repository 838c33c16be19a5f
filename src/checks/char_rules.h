// Which double-byte characters the electronic filing format accepts, and
// the report of one that it does not.
#pragma once

#include <cstdint>
#include <string_view>

namespace kiran {

class Listing;

// 0 = accepted; 1, 3, 6 and 10 name the refused ranges (CharClass).
int CharClass(std::uint16_t sjisCode);

// Writes the report line of a refused character at layout line `row`, column
// `column`; nothing for class 0 (ReportBadChar). Each report counts one finding.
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
                         int reportedSoFar, int limit);

inline constexpr int kBadCharReportLimit = 20;

}  // namespace kiran
