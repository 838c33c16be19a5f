#include "checks/numerals/numeral_unlisted.h"

#include <algorithm>

#include "checks/numerals/numeral_chars.h"
#include "checks/numerals/numeral_rules.h"
#include "checks/numerals/numeral_verdicts.h"
#include "common/sjis_text.h"
#include "common/unicode.h"

namespace kiran {
namespace {

constexpr int kExcerptBefore = 6;
constexpr int kExcerptAfter = 3;
constexpr std::uint16_t kOpenParen = 0x8169;  // （
constexpr std::uint16_t kLongVowel = 0x815B;  // ー
constexpr std::uint16_t kRepeat = 0x8158;     // 々

bool IsCapitalLetter(std::uint16_t wide) { return wide >= 0x8260 && wide <= 0x8279; }

// Katakana or kanji.
bool IsWordChar(std::uint16_t wide) {
    return (wide >= 0x8340 && wide <= 0x8396) || (wide >= 0x889F && wide <= 0x9FFC) ||
           (wide >= 0xE040 && wide <= 0xEAA4);
}

// A trade name with its maker after it: サイロページ７２０（富士シリシア化学製）,
// ＸＸ１００（株式会社ＹＹ）, or one introduced by 商品名 or 型番.
bool IsTradeName(const CharTable& text, int start, int next) {
    constexpr int kReach = 40;
    static const std::string kMade = Sj("製");
    static const std::string kCompany = Sj("社");
    static const std::string kOpen = Sj("（");
    static const std::string kClose = Sj("）");
    if (text.Mid(next, 1) == kOpen) {
        for (int pos = next + 1; pos <= text.Length() && pos <= next + kReach; ++pos) {
            const std::string_view ch = text.Mid(pos, 1);
            if (ch == kMade || ch == kCompany) return true;
            if (ch == kClose) break;
        }
    }
    static const std::vector<std::string> kIntroducers = {Sj("商品名"), Sj("製品名"), Sj("品名"),
                                                          Sj("型番"), Sj("商標")};
    const std::string_view before =
        text.Mid(std::max(1, start - kReach), start - std::max(1, start - kReach));
    for (const std::string& word : kIntroducers) {
        if (sjis::ContainsText(before, word)) return true;
    }
    return false;
}

int DigitsEnd(const CharTable& text, int start) {
    int pos = start;
    while (IsWideDigitCode(text.CodeAt(pos))) ++pos;
    return pos;
}

// A reference numeral follows its name. After a particle or anything else
// that ends no name (の１Ｃ, 及び１９, ６（１Ｍ）) a number is a value or a
// count, unless a listed name ends in hiragana there (ばね４０). Letters glued
// to the digits make a symbol or designation (Ｌ１０, θ１２, ＺＥＯＮＥＸ４８０)
// unless the legend names parts that way (ＬＥＤ).
bool StandsAfterAName(const CharTable& text, int start, int labelEnd, const ListedNumerals& listed,
                      const FullWidthForm& fullWidth) {
    if (IsSymbolLetter(fullWidth(text.CodeAt(start - 1)))) return listed.HasLatinNames();
    const std::uint16_t last = fullWidth(text.CodeAt(labelEnd - 1));
    if (IsHiragana(last)) return listed.HiraganaNameBefore(text, labelEnd);
    return IsWordChar(last) || IsSymbolLetter(last) || last == kLongVowel || last == kRepeat;
}

bool Has(const std::vector<std::uint16_t>& codes, std::uint16_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A unit symbol of one letter after the digits (２０Ｎ, １５Ａ以下): a
// quantity, unless the legend writes that letter as a suffix.
bool IsQuantity(const CharTable& text, int next, int digitsEnd, const ListedNumerals& listed,
                const NumeralRules& rules, const FullWidthForm& fullWidth) {
    if (next != digitsEnd + 1) return false;
    const std::uint16_t letter = fullWidth(text.CodeAt(digitsEnd));
    if (listed.SomeNumeralEndsWith(letter)) return false;
    if (Has(rules.letterUnits, letter)) return true;
    return Has(rules.suffixLikeUnits, letter) &&
           StartsWithWord(text, next, rules.boundsAfter, fullWidth) != nullptr;
}

bool IsValueOrDesignation(const CharTable& text, int start, int next, int digitsEnd, int labelEnd,
                          const ListedNumerals& listed, const NumeralRules& rules,
                          const FullWidthForm& fullWidth, NumeralVerdicts& verdicts) {
    if (verdicts.InsideFormula(start, next)) return true;
    if (digitsEnd < next && !listed.HasDigits(text.Mid(start, digitsEnd - start))) return true;
    if (IsQuantity(text, next, digitsEnd, listed, rules, fullWidth)) return true;
    // One capital letter glued to a word after it names a technique (３Ｄプリンタ,
    // ５Ｇ通信, ４Ｋ映像), not a suffixed numeral.
    if (next == digitsEnd + 1 && IsCapitalLetter(fullWidth(text.CodeAt(digitsEnd))) &&
        IsWordChar(fullWidth(text.CodeAt(next)))) {
        return true;
    }
    if (IsTradeName(text, start, next)) return true;
    const CodeWord* word = WordEndingBefore(text, labelEnd, rules.valueWordsBefore, fullWidth);
    return word != nullptr && !listed.NameEndsWith(*word);
}

void Examine(const CharTable& text, int start, int next, NumeralVerdicts& verdicts,
             std::vector<UnlistedNumeral>& found) {
    if (verdicts.LongestListedAt(start) >= next - start) return;
    if (!verdicts.StandsAsNumeral(start, next)) return;
    const std::string_view numeral = text.Mid(start, next - start);
    std::string excerpt = text.Before(start, kExcerptBefore);
    excerpt.append(numeral);
    excerpt.append(text.Mid(next, kExcerptAfter));
    found.push_back(UnlistedNumeral{start, std::string(numeral), std::move(excerpt)});
}

}  // namespace

bool StandsAsNumeral(const CharTable& text, int start, int next, const ListedNumerals& listed,
                     const NumeralRules& rules, const FullWidthForm& fullWidth,
                     NumeralVerdicts& verdicts) {
    const std::uint16_t prev = fullWidth(text.CodeAt(start - 1));
    // Today's rules look through an opening bracket: 式（１２）, 化合物（１２）.
    const int labelEnd = rules.strictUnlisted && prev == kOpenParen ? start - 1 : start;
    if (labelEnd > 1 && rules.notBefore.Contains(fullWidth(text.CodeAt(labelEnd - 1)))) {
        return false;
    }
    if (rules.notAfter.Contains(fullWidth(text.CodeAt(next)))) return false;
    const int digitsEnd = DigitsEnd(text, start);
    if (rules.maxUnlistedDigits > 0 && digitsEnd - start > rules.maxUnlistedDigits) return false;
    if (rules.strictUnlisted && !StandsAfterAName(text, start, labelEnd, listed, fullWidth)) {
        return false;
    }
    if (rules.strictUnlisted && IsValueOrDesignation(text, start, next, digitsEnd, labelEnd, listed,
                                                     rules, fullWidth, verdicts)) {
        return false;
    }
    return !verdicts.LabelOrUnitAround(labelEnd, digitsEnd);
}

void ScanUnlisted(const CharTable& text, const NumeralRules& rules, const FullWidthForm& fullWidth,
                  NumeralVerdicts& verdicts, std::vector<UnlistedNumeral>& found) {
    enum State { kNone, kDigit, kNumeral };
    State state = kNone;
    int start = 0;  // position of the candidate's first character
    for (int pos = 1; pos <= text.Length(); ++pos) {
        if (state == kNone) {
            // Nothing but a full-width digit starts a candidate.
            pos = text.NextDigit(pos);
            if (pos > text.Length()) break;
            start = pos;
            state = kDigit;
            continue;
        }
        const std::uint16_t code = text.CodeAt(pos);
        switch (state) {
            case kNone:
                break;
            case kDigit:
                // A single digit is never examined.
                state = ContinuesNumeral(fullWidth(code), rules) ? kNumeral : kNone;
                break;
            case kNumeral:
                if (!ContinuesNumeral(fullWidth(code), rules)) {
                    Examine(text, start, pos, verdicts, found);
                    state = kNone;
                }
                break;
        }
    }
}

}  // namespace kiran
