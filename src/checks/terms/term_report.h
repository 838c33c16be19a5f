// The listing of the terminology check: one counted finding per term, then a
// row for every place the less frequent spellings stand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "checks/terms/term_tally.h"

namespace kiran {

class Listing;

// 『モーター』（3箇所、12頁5行ほか）と『モータ』（41箇所）が混在しています
// (Windows-31J). A place in the claims names its claim.
std::string VariantsMessage(const TermVariants& variants);

// One place of a less frequent spelling: where it stands, its paragraph or
// claim, and the words around it.
struct TermRow {
    std::int32_t layoutLine = 0;
    std::string label;  // 【００１２】, 【請求項３】
    std::string lead;   // the characters before the spelling
    std::string spelling;
    std::string tail;  // the characters after it
};

// Cuts the row's excerpt out of the line: up to `chars` characters on each
// side of the spelling at byte `offset`.
TermRow MakeTermRow(std::string_view line, std::size_t offset, std::size_t length,
                    std::int32_t layoutLine, const std::string& label);

void ReportVariants(Listing& listing, const TermVariants& variants);
void ListTermRow(Listing& listing, const TermRow& row);

}  // namespace kiran
