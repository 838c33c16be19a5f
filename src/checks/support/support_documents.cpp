/*
 * Assigns each line of a working text to a document role and, where one applies, to a claim, the
 * brief description or the selected figure. Next has to get the lines in order, once each, because
 * the place of an untagged line comes entirely from state left by earlier tags. A 書類名 tag resets
 * the section state, a numbered tag leaves it alone, and other tags may open or close a section.
 * The saw flags are set but not cleared, so they describe the whole text once the last line is in.
 */
#include "checks/support/support_documents.h"

#include <string>

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

struct TagWords {
    std::string documentName = Sj("書類名");
    std::string description = Sj("明細書");
    std::string claims = Sj("特許請求の範囲");
    std::string utilityClaims = Sj("実用新案登録請求の範囲");
    std::string abstract = Sj("要約書");
    std::string drawings = Sj("図面");
    std::string briefDescription = Sj("図面の簡単な説明");
    std::string selectedFigure = Sj("選択図");
    std::string claim = Sj("請求項");
    std::string no = Sj("の");
    std::string figure = Sj("図");
    std::string numberedKinds[4] = {Sj("数"), Sj("表"), Sj("化"), Sj("外")};
};

const TagWords& Words() {
    static const TagWords words;
    return words;
}

bool StartsWithWideDigit(std::string_view text) {
    return text.size() >= 2 && sjis::IsWideDigitCode(sjis::FirstCharCode(text));
}

// 【図１】, 【図２Ａ】, and 【図1】 with a digit the format check reports: 図
// and a digit.
bool IsFigureTag(std::string_view name) {
    if (!sjis::StartsWith(name, Words().figure)) return false;
    const std::string_view rest = name.substr(Words().figure.size());
    return StartsWithWideDigit(rest) || (!rest.empty() && rest[0] >= '0' && rest[0] <= '9');
}

}  // namespace

DocumentTracker::DocumentTracker() = default;

DocRole DocumentTracker::RoleOf(std::string_view documentName) const {
    const TagWords& w = Words();
    const std::string_view name = sjis::TrimAllBlanks(documentName);
    // Claims words are tested first, so a name holding both 特許請求の範囲 and 明細書 counts as claims.
    if (sjis::ContainsText(name, w.claims) || sjis::ContainsText(name, w.utilityClaims)) {
        return DocRole::kClaims;
    }
    if (sjis::ContainsText(name, w.description)) return DocRole::kDescription;
    if (sjis::ContainsText(name, w.abstract)) return DocRole::kAbstract;
    if (name == w.drawings) return DocRole::kDrawings;
    return DocRole::kOther;
}

// 【数１】, 【表２】, 【化３】, 【外４】 and paragraph numbers stand inside a
// claim or a section without ending it.
bool DocumentTracker::IsNumberedTag(std::string_view name) const {
    if (StartsWithWideDigit(name)) return true;
    for (const std::string& kind : Words().numberedKinds) {
        if (sjis::StartsWith(name, kind) && StartsWithWideDigit(name.substr(kind.size()))) {
            return true;
        }
    }
    return false;
}

LinePlace DocumentTracker::Next(const HeadingSplit& split) {
    const TagWords& w = Words();
    bool claimTag = false;
    if (split.IsTag()) {
        const std::string_view name = split.headName;
        if (name == w.documentName) {
            role_ = RoleOf(split.headAfter);
            claimsRegion_ = brief_ = selected_ = false;
            claim_ = 0;
            if (role_ == DocRole::kClaims) sawClaims_ = true;
            if (role_ == DocRole::kDrawings) sawDrawings_ = true;
            if (role_ == DocRole::kDescription) sawDescription_ = true;
        } else if (!IsNumberedTag(name)) {
            // 請求項１ qualifies; 請求項 alone has no number to read, and a name with の in it, such as
            // 請求項１の, is handled as an ordinary tag that ends the claim.
            const bool claimName = sjis::StartsWith(name, w.claim) &&
                                   name.size() > w.claim.size() && !sjis::ContainsText(name, w.no);
            selected_ = role_ == DocRole::kAbstract && name == w.selectedFigure;
            if (role_ == DocRole::kDescription) {
                if (name == w.claims || name == w.utilityClaims) {
                    claimsRegion_ = true;
                    sawClaims_ = true;
                } else if (claimsRegion_ && !claimName) {
                    claimsRegion_ = false;
                }
                // A figure tag leaves brief_ as it was: 図１ after 図面の簡単な説明 stays inside the
                // section, while 符号の説明 ends it.
                if (name == w.briefDescription) {
                    brief_ = true;
                    sawBrief_ = true;
                } else if (!IsFigureTag(name)) {
                    brief_ = false;
                }
            }
            const bool inClaims = role_ == DocRole::kClaims || claimsRegion_;
            if (inClaims && claimName) {
                claim_ = sjis::TagNumber(name.substr(w.claim.size()));
                claimTag = true;
            } else {
                claim_ = 0;
            }
            // A tag before any 【書類名】 makes a description without a label.
            if (role_ == DocRole::kDescription) sawDescription_ = true;
        }
    }
    LinePlace place;
    // Inside an old layout's claims role_ itself stays kDescription, which lets the next tag reach
    // the branch that closes the region; only the reported role changes.
    place.role = claimsRegion_ ? DocRole::kClaims : role_;
    place.briefDescription = role_ == DocRole::kDescription && brief_;
    place.selectedFigure = selected_;
    place.claim = claim_;
    place.claimTag = claimTag;
    return place;
}

}  // namespace kiran
