// One listing row as the numeral check writes it: six runs in four colours
// and a finding, for the benchmarks that measure what a row costs.
#pragma once

#include <string>

#include "common/unicode.h"
#include "listing/listing.h"

namespace kiran::bench {

struct RowTexts {
    std::string prefix = "  12" + Sj("頁") + " 5" + Sj("行:");
    std::string entry = Sj("１０ 基板");
    std::string lead = Sj("　基板");
    std::string span = Sj("１０");
    std::string tail = Sj("の上にロ");
};

inline void WriteRow(Listing& listing, const RowTexts& row, int line) {
    listing.SetColor(colors::kBlack);
    listing.ListLine(1, row.prefix);
    listing.SetColor(colors::kLabel);
    listing.ListLine(1, row.entry);
    listing.SetColor(colors::kBlack);
    listing.ListLine(1, " : ");
    listing.SetColor(Rgb{8, 0, 0});
    listing.ListLine(1, row.lead);
    listing.SetColor(colors::kMessage);
    listing.ListLine(1, row.span);
    listing.SetColor(Rgb{8, 0, 0});
    listing.ListLine(0, row.tail);
    listing.NoteFinding("numerals/name", row.entry, line, row.span, false);
}

}  // namespace kiran::bench
