#include "checks/claims/claims_references.h"

#include "common/sjis_text.h"
#include "common/width.h"

namespace kiran {
namespace {

// A half-width or full-width decimal digit.
bool IsAnyDigit(const sjis::CharRef& ch) {
    if (ch.bytes.size() == 1) return ch.bytes[0] >= '0' && ch.bytes[0] <= '9';
    return sjis::IsWideDigitCode(ch.Code());
}

// 請求項第２項 reads as 請求項２項.
std::string DropOrdinals(std::string_view text, const ClaimWords& words) {
    const std::string marked = words.claim + words.ordinal;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = sjis::FindText(text, marked); at != std::string_view::npos;
         at = sjis::FindText(text, marked, from)) {
        out.append(text.substr(from, at - from + words.claim.size()));
        from = at + marked.size();
    }
    out.append(text.substr(from));
    return out;
}

bool IsStopChar(std::string_view ch, const ClaimWords& words) {
    return sjis::ContainsText(words.refStops, ch);
}

// One reading of the numbers at the start of `rest`; appends to `refs`.
void ReadPass(std::string_view rest, const ClaimWords& words, std::string& refs) {
    // The numbers of one reference stand within its first ten characters.
    constexpr int kPassChars = 10;
    sjis::CharCursor cursor(rest);
    bool previousIsDigit = false;
    for (int position = 1; !cursor.AtEnd(); ++position) {
        const sjis::CharRef ch = cursor.Next();
        if (position > kPassChars || IsStopChar(ch.bytes, words)) return;
        if (IsAnyDigit(ch)) {
            if (!refs.empty() && position >= 2 && !previousIsDigit && refs.back() != '-') {
                refs += ',';
            }
            refs += sjis::ToHalfWidth(ch.bytes);
            previousIsDigit = true;
            continue;
        }
        previousIsDigit = false;
        if (refs.empty()) continue;
        const std::string_view from = rest.substr(ch.byteOffset);
        if (sjis::StartsWith(from, words.tilde) || sjis::StartsWith(from, words.naishiKanji) ||
            sjis::StartsWith(from, words.naishiKana)) {
            refs += '-';
        }
    }
}

}  // namespace

std::string ClaimRefs(std::string_view sjisText, const ClaimWords& words) {
    const std::string text = DropOrdinals(sjisText, words);
    const std::size_t first = sjis::FindText(text, words.claim);
    if (first == std::string::npos) return "0";
    std::string_view rest = std::string_view(text).substr(first + words.claim.size());
    if (rest.empty()) return "?";

    std::string refs;
    while (true) {
        ReadPass(rest, words, refs);
        // Later mentions of 請求項 are read again from the word on; the one
        // that starts `rest` itself is passed over.
        constexpr std::size_t kSkipBytes = 5;
        const std::size_t next = rest.size() > kSkipBytes
                                     ? sjis::FindText(rest, words.claim, kSkipBytes)
                                     : std::string_view::npos;
        if (next == std::string_view::npos) break;
        rest = rest.substr(next);
    }
    return refs.empty() ? "#" : refs;
}

}  // namespace kiran
