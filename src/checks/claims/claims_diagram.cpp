#include "checks/claims/claims_diagram.h"

#include "checks/claims/claims_analysis.h"
#include "checks/task_start.h"

#include <algorithm>
#include <cstdint>

#include "checks/claims/claims_words.h"
#include "common/unicode.h"

namespace kiran {
namespace {

constexpr Rgb kProductColor{64, 0, 0};
constexpr Rgb kDarkGreen{0, 8, 0};

// Line colours cycle by the sum of the two claim numbers.
Rgb LineColor(int claim, int referenced) {
    constexpr Rgb kCycle[] = {colors::kMagenta, colors::kBlue, kDarkGreen, colors::kRed};
    // Claim numbers come from the document: summed in 64 bits, never a negative index.
    const auto sum = static_cast<std::uint64_t>(std::int64_t{claim} + referenced);
    // Claim 5 citing claim 2 gives 7 % 4 = 3, red.
    return kCycle[sum % 4];
}

// Rounds up: row 0 gives 0, rows 1 to 100 give 1, row 101 gives 2.
int CeilHundredths(int row) { return (row + 99) / 100; }

}  // namespace

// The steps shrink as the claims grow in number, which keeps a row about 100 columns wide: with 22
// claims or more, the 25th place of a block stands at 24 * 4 + 1 = 97 on screen.
ClaimSpacing SpacingFor(int claimCount) {
    if (claimCount < 8) return {8, 8, 7};
    if (claimCount <= 14) return {7, 7, 7};
    if (claimCount <= 17) return {6, 6, 6};
    if (claimCount <= 21) return {5, 4, 6};
    return {4, 3, 5};
}

void KindColor(Listing& listing, int kind) {
    if (listing.Printing()) return;
    switch (kind) {
        case kClaimProduct:
            listing.SetColor(kProductColor);
            break;
        case kClaimProducingMethod:
            listing.SetColor(colors::kBlue);
            break;
        case kClaimMethod:
            listing.SetColor(colors::kRed);
            break;
        // Any other kind leaves the colour last set.
        default:
            break;
    }
}

std::string sKDash(int kind, bool printing) {
    if (!printing) return {};
    if (kind == kClaimProducingMethod) return "'";
    if (kind == kClaimMethod) return "\"";
    return {};
}

ClaimsDiagram::ClaimsDiagram(TaskContext& context, ClaimLists& claims)
    : context_(context), claims_(claims), spacing_(SpacingFor(context.result.summary.claimCount)) {
    ClaimLists& result = claims_;
    if (result.claimRows.size() != kMaxClaims + 1) result.claimRows.assign(kMaxClaims + 1, 0);
    if (result.claimCols.size() != kMaxClaims + 1) result.claimCols.assign(kMaxClaims + 1, 0);
}

int ClaimsDiagram::RowOf(int claim) const {
    const auto& rows = claims_.claimRows;
    return claim >= 0 && claim < static_cast<int>(rows.size()) ? rows[claim] : 0;
}

int ClaimsDiagram::ColOf(int claim) const {
    const auto& cols = claims_.claimCols;
    return claim >= 0 && claim < static_cast<int>(cols.size()) ? cols[claim] : 0;
}

// A claim whose parent lies outside its block starts just below the block's
// rule: 3 rows without a parent, 5 with one.
int ClaimsDiagram::GridRow(int claim, int first, const std::vector<int>& rows, int& blockBase,
                           int deepest) const {
    auto rowOf = [&](int c) { return c >= 0 && c < static_cast<int>(rows.size()) ? rows[c] : 0; };
    // Reads blockBase by reference, so a claim that opens a block must move it before calling
    // this. With the base at 15, a claim without a parent goes to row 18 and one whose parent
    // stands on row 10 goes to row 20.
    auto belowBlockRule = [&](int parent) {
        return blockBase + 3 + 2 * CeilHundredths(rowOf(parent));
    };
    if (claim % kClaimBlock == 0) {
        blockBase = deepest;
        return first == claim ? rowOf(1) : belowBlockRule(first);
    }
    if (claim > kClaimBlock) {
        // The integer division finds the claim that opens the block: 30 / 25 * 25 = 25. Claim 30
        // citing 27 goes below 27's row, while citing 4 puts it below the block's rule.
        const int blockFirst = claim / kClaimBlock * kClaimBlock;
        return first < blockFirst ? belowBlockRule(first) : rowOf(first) + spacing_.levelRows;
    }
    // Without a parent, first is 0 and row 0 counts as the base. With levelRows 7, an independent
    // claim stands on row 7 and a claim citing it on row 14.
    return rowOf(first) + spacing_.levelRows;
}

int ClaimsDiagram::DeepestRow(int lastClaim) const {
    const ClaimLists& result = claims_;
    std::vector<int> rows(kMaxClaims + 1, 0);
    rows[1] = 1;
    int blockBase = 0;
    int deepest = 0;
    for (int c = 1; c <= std::min(lastClaim, kMaxClaims); ++c) {
        if (!Exists(c)) continue;
        const std::string& deps =
            c < static_cast<int>(result.claimDeps.size()) ? result.claimDeps[c] : std::string();
        rows[c] = GridRow(c, ExpandClaimRefs(deps, c).First(), rows, blockBase, deepest);
        deepest = std::max(deepest, rows[c]);
    }
    return deepest;
}

bool ClaimsDiagram::Exists(int claim) const {
    const auto& texts = claims_.claimTexts;
    return claim >= 1 && claim < static_cast<int>(texts.size()) && !texts[claim].empty();
}

void ClaimsDiagram::DrawFrame(int lastClaim) {
    Listing& listing = context_.listing;
    const bool printing = listing.Printing();
    deepestRow_ = 0;
    blockBase_ = 0;

    // The heading stays with the grid, on its page when printing.
    WriteTaskSeparator(context_, kClaimsTaskName);
    listing.SetColor(colors::kPurple);
    if (printing) {
        // The empty line, the heading rows and the grid down to the closing position.
        const std::int32_t height = (DeepestRow(lastClaim) + 3) * kRowHeight;
        const std::int32_t room = listing.PrinterRoomLeft();
        if (height > room && height <= listing.PrinterPageHeight() &&
            room < listing.PrinterPageHeight()) {
            listing.SetListY(listing.CurrentY() + room);
        }
        listing.PrintEmptyLines(1);
    }
    top_ = listing.CurrentY();
    // The claims of a block are placed row by row, each block going back up to its top.
    listing.HoldRowsFrom(top_);
    listing.ListLine(0, TaskHeading(context_, kClaimsTaskName));
    listing.ListLine(0, "");

    KindColor(listing, kClaimProduct);
    listing.ListLine(1, Sj("物:"));
    KindColor(listing, kClaimProducingMethod);
    listing.ListLine(1, printing ? Sj("生産方法('):") : Sj("生産方法:"));
    KindColor(listing, kClaimMethod);
    listing.ListLine(0, printing ? Sj("方法(\")") : Sj("方法"));
    KindColor(listing, kClaimProduct);

    claims_.claimRows[1] = 1;
}

void ClaimsDiagram::PlaceClaim(int claim, const ClaimRefList& list, int kind) {
    Listing& listing = context_.listing;
    ClaimLists& result = claims_;
    const bool printing = listing.Printing();
    const int first = list.First();

    // A number the claims skip gets no label.
    if (!Exists(claim)) return;
    const int row = GridRow(claim, first, result.claimRows, blockBase_, deepestRow_);
    if (claim % kClaimBlock == 0) {
        listing.SetListY(blockBase_ * kRowHeight + top_);
        listing.SetColor(colors::kBlack);
        listing.ListLine(0, "");
        listing.ListLine(0, std::string(100, '_'));
    }
    result.claimRows[claim] = row;
    listing.SetListY(row * kRowHeight + top_);
    deepestRow_ = std::max(deepestRow_, row);

    const int between = printing ? spacing_.paperColumns : spacing_.screenColumns;
    const int column =
        claim < kClaimBlock ? (claim - 1) * between + 1 : (claim % kClaimBlock) * between + 1;
    result.claimCols[claim] = column;
    listing.SetListX(column * kCellWidth);

    KindColor(listing, kind);
    listing.ListLine(1, Wchr(claim) + sKDash(kind, printing));

    if (claim == 1) return;
    // From just above the left of the label to just below the right of the
    // referenced claim's label.
    const int dx = printing ? 20 : (claim < kClaimBlock ? 10 : 20);
    const int dy = printing ? 10 : (claim < kClaimBlock ? 10 : 20);
    constexpr int kUnit = kCellWidth;
    for (const int p : list.refs) {
        // Only to a label already drawn: a later, missing or the claim itself
        // has none, and the line would run up into the heading.
        if (p <= 0 || p >= claim || ColOf(p) == 0) continue;
        const std::int32_t x1 = column * kUnit - dx;
        const std::int32_t y1 = row * 2 * kUnit - dy + top_;
        const std::int32_t x2 = (ColOf(p) + 1) * kUnit + 60;
        const std::int32_t y2 = 2 * RowOf(p) * kUnit + 160 + 60 + top_;
        listing.DrawLine(x1, y1, x2, y2, LineColor(claim, p), LineStyle::kSolid);
    }
}

void ClaimsDiagram::Close() {
    Listing& listing = context_.listing;
    listing.ListLine(0, " ");
    listing.SetListX(0);
    // Uses the deepest row, not the last claim's, because the last claim may stand higher than an
    // earlier one.
    listing.SetListY((2 * deepestRow_ + 4) * kCellWidth + top_);
    listing.ReleaseRows();
}

}  // namespace kiran
