// The claims dependency diagram drawn into the listing: every claim a label
// on a grid, its row given by the claim it depends on, lines to the claims
// it refers to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "checks/claims/claim_lists.h"
#include "checks/claims/claims_ref_list.h"
#include "checks/task_context.h"
#include "listing/listing.h"

namespace kiran {

// Grid spacing chosen by the number of claims.
struct ClaimSpacing {
    int screenColumns;  // columns between claims on screen
    int paperColumns;   // columns between claims on paper
    int levelRows;      // rows between a claim and the claims depending on it
};
ClaimSpacing SpacingFor(int claimCount);

// On screen a label's colour shows its kind of invention; on paper (where
// sKDash marks the kind) the colour stays as it is.
void KindColor(Listing& listing, int kind);

// The mark after a claim number on paper: none for a product, "'" for a
// method of producing, '"' for a method. Always empty on screen.
std::string sKDash(int kind, bool printing);

// Claims start a new block of the diagram every this many claims.
inline constexpr int kClaimBlock = 25;

class ClaimsDiagram {
  public:
    // Rows and columns go to claims.claimRows / claimCols.
    ClaimsDiagram(TaskContext& context, ClaimLists& claims);

    // Separator or cleared listing, heading and legend. On paper a diagram of
    // claims 1 to `lastClaim` that fits on a page but not on the rest of this
    // one starts on the next page.
    void DrawFrame(int lastClaim);
    // Places claim `claim` after its checks and draws its lines.
    void PlaceClaim(int claim, const ClaimRefList& list, int kind);
    // Puts the listing position below the deepest row; messages follow there.
    void Close();

    // Listing position of the diagram's top (y0).
    std::int32_t Top() const { return top_; }

    // The deepest grid row the claims 1 to `lastClaim` will take.
    int DeepestRow(int lastClaim) const;

  private:
    // Row of `claim` below its first parent `first`, from the rows placed so
    // far; a claim that opens a block first moves `blockBase` to `deepest`.
    int GridRow(int claim, int first, const std::vector<int>& rows, int& blockBase,
                int deepest) const;
    int RowOf(int claim) const;
    int ColOf(int claim) const;
    // A claim the document has: its number was read with a text.
    bool Exists(int claim) const;

    TaskContext& context_;
    ClaimLists& claims_;
    ClaimSpacing spacing_;
    std::int32_t top_ = 0;
    int deepestRow_ = 0;
    int blockBase_ = 0;
};

}  // namespace kiran
