// The claims dependency diagram drawn into the listing: every claim a label
// on a grid, its row given by the claim it depends on, lines to the claims
// it refers to.
#pragma once

#include <cstdint>
#include <string>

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
    // Rows and columns go to context.result.claimRows / claimCols.
    explicit ClaimsDiagram(TaskContext& context);

    // Separator or cleared listing, heading and legend.
    void DrawFrame();
    // Places claim `claim` after its checks and draws its lines.
    void PlaceClaim(int claim, const ClaimRefList& list, int kind);
    // Puts the listing position below the deepest row; messages follow there.
    void Close();

    // Listing position of the diagram's top (y0).
    std::int32_t Top() const { return top_; }

  private:
    int RowOf(int claim) const;
    int ColOf(int claim) const;
    int RowBelowBlockRule(int first) const;

    TaskContext& context_;
    ClaimSpacing spacing_;
    std::int32_t top_ = 0;
    int deepestRow_ = 0;
    int blockBase_ = 0;
};

}  // namespace kiran
