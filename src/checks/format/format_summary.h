// What the format check learns about a document and hands to the later tasks
// and to the generation of forms: its kind, title and counts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kiran {

// Bits of FormatSummary::docKind.
enum DocKindBit : std::uint16_t {
    kDocApplicationForm = 1,
    kDocDescription = 2,
    kDocAbstract = 4,
    kDocUtilityModel = 16,
};

struct FormatSummary {
    std::uint16_t docKind = 0;   // DocKindBit set
    std::string inventionTitle;  // Windows-31J, trimmed
    int claimCount = 0;
    int paragraphCount = 0;
    std::array<int, 5> formulaCounts{};  // 1..4: 数, 表, 化, 外
    bool layoutCurrent = false;          // checked under the current layout's rules
    bool checked = false;                // a format check of this file filled it in

    bool IsDescription() const { return (docKind & kDocDescription) != 0; }
    bool IsUtilityModel() const { return (docKind & kDocUtilityModel) != 0; }
};

}  // namespace kiran
