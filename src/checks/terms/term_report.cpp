/*
 * Turns the results of the terminology check into listing output in Windows-31J. A group of
 * competing spellings becomes one counted finding, whose message gives the minority spellings with
 * their counts and first places and then the majority spelling. A single place is first cut into a
 * row that owns its strings, so it can be listed later without the line it came from. Both outputs
 * carry the same finding code.
 */
#include "checks/terms/term_report.h"

#include "checks/terms/term_messages.h"

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"
#include "document/heading.h"
#include "document/layout.h"
#include "listing/listing.h"

namespace kiran {
namespace {

constexpr std::size_t kExcerptChars = 8;
constexpr Rgb kExcerptColor{8, 0, 0};

// 12頁5行, or 請求項３の12頁5行 in the claims.
std::string PlaceText(const TermPlace& place) {
    const PagePosition where = PositionOf(place.layoutLine);
    std::string text = sjis::NumText(where.page) + Sj("頁") + sjis::NumText(where.line) + Sj("行");
    const std::string claim = Sj("請求項");
    std::string_view label = place.label;
    if (sjis::StartsWith(label, kOpenBracket)) label.remove_prefix(kOpenBracket.size());
    // Only a claim label is used: 【請求項３】 loses both brackets and gives 請求項３の12頁5行, while 【００１２】
    // leaves the bare page and line. The size test keeps remove_suffix within the label.
    if (sjis::StartsWith(label, claim) && label.size() > kCloseBracket.size()) {
        label.remove_suffix(kCloseBracket.size());
        text = std::string(label) + Sj("の") + text;
    }
    return text;
}

std::string Quoted(const std::string& spelling) { return Sj("『") + spelling + Sj("』"); }

}  // namespace

std::string VariantsMessage(const TermVariants& variants) {
    std::string message;
    for (const SpellingCount& spelling : variants.minority) {
        if (!message.empty()) message += Sj("、");
        message += Quoted(spelling.sjis) + Sj("（") + sjis::NumText(spelling.count) + Sj("箇所、") +
                   PlaceText(spelling.first) + (spelling.count > 1 ? Sj("ほか") : "") + Sj("）");
    }
    message += Sj("と") + Quoted(variants.majority.sjis) + Sj("（") +
               sjis::NumText(variants.majority.count) + Sj("箇所）が混在しています");
    return message;
}

TermRow MakeTermRow(std::string_view line, std::size_t offset, std::size_t length,
                    std::int32_t layoutLine, const std::string& label) {
    TermRow row;
    row.layoutLine = layoutLine;
    row.label = label;
    row.spelling = std::string(line.substr(offset, length));
    const std::string_view before = line.substr(0, offset);
    const std::size_t beforeChars = sjis::CharCount(before);
    // With 20 characters before the spelling the lead starts at character 12 and keeps the last 8;
    // with 5 it starts at 0, because the unsigned subtraction would wrap. Counting characters
    // instead of bytes keeps double-byte characters whole.
    row.lead = std::string(
        sjis::CharsFrom(before, beforeChars > kExcerptChars ? beforeChars - kExcerptChars : 0));
    row.tail = std::string(sjis::LeftChars(line.substr(offset + length), kExcerptChars));
    return row;
}

void ReportVariants(Listing& listing, const TermVariants& variants) {
    // The minority must not be empty: its first spelling gives the finding its label and its line.
    const SpellingCount& first = variants.minority.front();
    listing.ReportLine(term_codes::kVariants, VariantsMessage(variants), "**" + first.sjis,
                       first.first.layoutLine);
}

void ListTermRow(Listing& listing, const TermRow& row) {
    const PagePosition where = PositionOf(row.layoutLine);
    listing.SetColor(colors::kBlack);
    std::string position;
    AppendRightAligned(position, where.page, 3);
    position += Sj("頁");
    AppendRightAligned(position, where.line, 2);
    position += Sj("行:");
    listing.ListLine(1, position);
    listing.SetColor(colors::kLabel);
    listing.ListLine(1, row.label);
    listing.SetColor(colors::kBlack);
    listing.ListLine(1, " : ");
    listing.SetColor(kExcerptColor);
    listing.ListLine(1, row.lead);
    listing.SetColor(colors::kMessage);
    listing.ListLine(1, row.spelling);
    listing.SetColor(kExcerptColor);
    listing.ListLine(0, row.tail);
    listing.SetColor(colors::kBlack);
    // The finding stores the excerpt as one string, without the colour changes of the printed row.
    listing.NoteFinding(term_codes::kVariants, row.label, row.layoutLine,
                        row.lead + row.spelling + row.tail, false);
}

}  // namespace kiran
