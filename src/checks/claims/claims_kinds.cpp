/*
 * Looks for the method word in the tail of a claim's text, then for a producing word shortly
 * before it. Offsets are converted between characters and bytes, since a Shift-JIS character takes
 * one or two bytes.
 */
#include "checks/claims/claims_kinds.h"

#include "common/sjis_text.h"

namespace kiran {

int ClaimKind(std::string_view sjisText, const ClaimWords& words) {
    // Character counts: a claim names its category in its last words.
    constexpr std::size_t kTailChars = 5;
    constexpr std::size_t kLeadChars = 5;
    const std::size_t length = sjis::CharCount(sjisText);
    if (length < kTailChars) return kClaimProduct;
    const std::size_t tailStart = sjis::ByteOffsetOfChar(sjisText, length - kTailChars);
    const std::size_t at = sjis::FindText(sjisText, words.method, tailStart);
    if (at == std::string_view::npos) return kClaimProduct;

    const std::size_t methodChar = sjis::CharCount(sjisText.substr(0, at));
    // In 半導体の製造方法, 方法 starts at character 6, so the span starts at character 1 and holds 製造.
    const std::size_t leadChar = methodChar > kLeadChars ? methodChar - kLeadChars : 0;
    const std::string_view span = sjis::CharsFrom(sjisText, leadChar);
    for (const std::string& word : words.producing) {
        if (sjis::ContainsText(span, word)) return kClaimProducingMethod;
    }
    return kClaimMethod;
}

}  // namespace kiran
