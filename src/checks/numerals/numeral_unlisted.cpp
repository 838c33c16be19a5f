#include "checks/numerals/numeral_unlisted.h"

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_words.h"

namespace kiran {
namespace {

constexpr int kExcerptBefore = 6;
constexpr int kExcerptAfter = 3;

void Examine(const CharTable& text, int start, int next, const NumeralSet& listed,
             const NumeralWords& words, std::vector<UnlistedNumeral>& found) {
    const std::string_view numeral = text.Mid(start, next - start);
    if (listed.count(numeral) != 0) return;
    if (start > 1 && words.notNumeralBefore.Contains(words.fullWidth(text.CodeAt(start - 1))))
        return;
    if (words.notNumeralAfter.Contains(words.fullWidth(text.CodeAt(next)))) return;
    std::string excerpt = text.Before(start, kExcerptBefore);
    excerpt.append(numeral);
    excerpt.append(text.Mid(next, kExcerptAfter));
    found.push_back(UnlistedNumeral{start, std::string(numeral), std::move(excerpt)});
}

}  // namespace

void ScanUnlisted(const CharTable& text, const NumeralSet& listed, const NumeralWords& words,
                  std::vector<UnlistedNumeral>& found) {
    enum State { kNone, kDigit, kNumeral };
    State state = kNone;
    int start = 0;  // position of the candidate's first character
    for (int pos = 1; pos <= text.Length(); ++pos) {
        const std::uint16_t code = text.CodeAt(pos);
        switch (state) {
            case kNone:
                if (IsWideDigitCode(code)) {
                    start = pos;
                    state = kDigit;
                }
                break;
            case kDigit:
                // A single digit is never examined.
                state = IsNumAlphabetCode(words.fullWidth(code)) ? kNumeral : kNone;
                break;
            case kNumeral:
                if (!IsNumAlphabetCode(words.fullWidth(code))) {
                    Examine(text, start, pos, listed, words, found);
                    state = kNone;
                }
                break;
        }
    }
}

}  // namespace kiran
