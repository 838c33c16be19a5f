/*
 * Finds claims that say nearly the same by reducing each text to what remains without its
 * reference and blanks, then comparing the results pair by pair. The reduction overwrites the
 * claim lists, so whatever needs the full texts has to run before SimilarClaims.
 */
#include "checks/claims/claims_similarity.h"

#include "checks/claims/claims_messages.h"

#include <algorithm>
#include <vector>

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

bool StartsWithDigit(std::string_view text) {
    if (text.empty()) return false;
    if (text[0] >= '0' && text[0] <= '9') return true;
    return text.size() >= 2 && sjis::CharByteLength(text, 0) == 2 &&
           sjis::IsWideDigitCode(sjis::CharCode(text.substr(0, 2)));
}

// Goes character by character because the two bytes of a wide blank can also arise from the end of
// one character and the start of the next.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    sjis::CharCursor cursor(text);
    while (!cursor.AtEnd()) {
        const sjis::CharRef ch = cursor.Next();
        if (ch.bytes == " " || ch.bytes == sjis::kWideBlank) continue;
        out += ch.bytes;
    }
    return out;
}

}  // namespace

std::string ReducedClaimText(std::string_view sjisText, const ClaimWords& words) {
    // Character counts: 】請求項 and the first digit of the number.
    constexpr std::size_t kLeadChars = 5;
    constexpr std::size_t kLatestStart = 4;
    constexpr int kMaxMoreDigits = 3;
    std::string_view text = sjisText;
    const std::size_t at = sjis::FindText(text, words.claim);
    if (at != std::string_view::npos) {
        const std::size_t position = sjis::CharCount(text.substr(0, at)) + 1;  // 1-based
        if (position <= kLatestStart) {
            text = sjis::CharsFrom(text, kLeadChars);
            // 】請求項１２に記載 loses both digits and leaves に記載, while 】請求項１又は２に keeps 又は２に, since the
            // loop stops at the first character that is no digit.
            for (int i = 0; i < kMaxMoreDigits && StartsWithDigit(text); ++i) {
                text.remove_prefix(sjis::CharByteLength(text, 0));
            }
        } else {
            // Claims that differ only after such a reference come out equal.
            text = text.substr(0, at);
        }
    }
    return WithoutBlanks(text);
}

void SimilarClaims(TaskContext& context, ClaimLists& claims, const ClaimWords& words) {
    Listing& listing = context.listing;
    // The summary's count may exceed kMaxClaims, but the lists hold no claims beyond it.
    const int count = std::min(context.result.summary.claimCount, kMaxClaims);
    if (static_cast<int>(claims.claimTexts.size()) <= count) return;

    for (int c = 1; c <= count; ++c) {
        claims.claimTexts[c] = ReducedClaimText(claims.claimTexts[c], words);
    }
    listing.SetColor(colors::kBlack);
    const std::string lead = Sj("請求項 ");
    const std::string separator = Sj(" ､");
    const std::string tail = Sj("の内容はほぼ同じです");
    constexpr std::size_t kShortestCompared = 4;  // characters
    for (int a = 1; a <= count; ++a) {
        const std::string& first = claims.claimTexts[a];
        // Also keeps claims left empty from matching each other; the second text needs no such
        // test, as equal texts are equally long.
        if (sjis::CharCount(first) < kShortestCompared) continue;
        // Three equal claims 1, 2 and 3 give three lines: 1 and 2, 1 and 3, 2 and 3.
        for (int b = a + 1; b <= count; ++b) {
            if (claims.claimTexts[b] != first) continue;
            const std::string line = lead + Wchr(a) + separator + Wchr(b) + tail;
            listing.ListLine(0, line);
            listing.CountFinding(claims_codes::kSimilar, line);
        }
    }
}

}  // namespace kiran
