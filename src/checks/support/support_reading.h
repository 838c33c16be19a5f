// The first reading of a filing for the support check: its figures, tables
// and formulas, what cites them, and the claims; and the walk over the lines
// that both readings share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "checks/claims/claims_antecedents.h"
#include "checks/support/support_citations.h"
#include "checks/support/support_documents.h"
#include "checks/support/support_gaps.h"
#include "checks/support/support_text.h"
#include "common/sjis_text.h"
#include "document/heading.h"
#include "document/ignored_lead.h"
#include "document/layout.h"
#include "document/line_reader.h"

namespace kiran {

// One reading of the working text: each line with its place and span.
template <typename Visit>
bool ReadLines(const std::string& path, std::string_view ignoreChar, DocumentTracker& tracker,
               Visit visit) {
    LineReader reader;
    if (!reader.Open(path)) return false;
    LayoutCounter layout;
    std::string line;
    while (reader.ReadLine(line)) {
        StripIgnoredLead(line, ignoreChar);
        const LineSpan span = layout.AdvanceSpan(line.size());
        HeadingSplit split = SplitHeading(line);
        // A bracket after text cites (…を【数２】に示す); only a line that
        // starts with its tag is a tag line.
        if (split.IsTag() && !sjis::TrimAllBlanks(split.headBefore).empty()) split = HeadingSplit{};
        const LinePlace place = tracker.Next(split);
        // The text of a tag line is what follows its 】.
        const std::size_t textAt =
            split.IsTag() ? static_cast<std::size_t>(split.headAfter.data() - line.data()) : 0;
        visit(line, split, place, span, textAt);
    }
    return !reader.Failed();
}

struct FigureTag {
    std::u16string label;  // the tag's name after 【 (図８Ａ)
    int number = 0;
    std::int32_t layoutLine = 0;
};

struct Cited {
    CitedKind kind = CitedKind::kFigure;
    int number = 0;
    bool inClaims = false;
    std::string shown;  // as written, Windows-31J
    std::int32_t layoutLine = 0;
};

struct ClaimText {
    int number = 0;
    AntecedentClaim text;  // code points, for the claims' own term readers
    SjisCodes codes;       // the same characters as codes
};

// Numbers of the tables, formulas and chemical formulas of one part.
struct NumberedTags {
    std::set<int> tables, formulas, chemicals;
    std::set<int>& Of(CitedKind kind) {
        return kind == CitedKind::kTable     ? tables
               : kind == CitedKind::kFormula ? formulas
                                             : chemicals;
    }
    const std::set<int>& Of(CitedKind kind) const {
        return kind == CitedKind::kTable     ? tables
               : kind == CitedKind::kFormula ? formulas
                                             : chemicals;
    }
};

// What the first reading learns.
struct SupportFacts {
    bool description = false;
    bool claims = false;
    bool drawings = false;
    bool briefDescription = false;
    std::vector<FigureTag> described, drawn;
    std::vector<Cited> cited;     // the first citation of each number, by kind and part
    std::vector<Cited> selected;  // the figures 【選択図】 names
    NumberedTags descriptionTags, claimsTags;
    std::vector<ClaimText> claimTexts;
};

// Reads the working text once; false when it cannot be read.
bool ReadSupportFacts(const std::string& path, std::string_view ignoreChar,
                      const SupportOptions& options, SupportFacts& facts);

}  // namespace kiran
