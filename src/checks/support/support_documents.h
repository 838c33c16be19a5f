// Which document and section of a filing each line belongs to, as far as the
// support check needs to know: description, claims, abstract, drawings.
#pragma once

#include <string_view>

#include "document/heading.h"

namespace kiran {

enum class DocRole { kDescription, kClaims, kAbstract, kDrawings, kOther };

// Where one line stands.
struct LinePlace {
    DocRole role = DocRole::kDescription;
    bool briefDescription = false;  // inside 【図面の簡単な説明】 of a description
    bool selectedFigure = false;    // the 【選択図】 of an abstract or a line after it
    int claim = 0;                  // the claim whose text the line holds; 0 for none
    bool claimTag = false;          // the 【請求項ｎ】 line itself
};

// Follows the tags of a working text line by line. Lines before the first
// 【書類名】 belong to a description without a label; the claims of an old
// layout's description (after 【特許請求の範囲】) count as claims.
class DocumentTracker {
  public:
    DocumentTracker();
    LinePlace Next(const HeadingSplit& split);

    bool SawDescription() const { return sawDescription_; }
    bool SawClaims() const { return sawClaims_; }
    bool SawDrawings() const { return sawDrawings_; }
    bool SawBriefDescription() const { return sawBrief_; }

  private:
    DocRole RoleOf(std::string_view documentName) const;
    bool IsNumberedTag(std::string_view name) const;

    DocRole role_ = DocRole::kDescription;
    bool claimsRegion_ = false;
    bool brief_ = false;
    bool selected_ = false;
    int claim_ = 0;
    bool sawDescription_ = false;
    bool sawClaims_ = false;
    bool sawDrawings_ = false;
    bool sawBrief_ = false;
};

}  // namespace kiran
