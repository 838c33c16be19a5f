#include "checks/support/support_elements.h"

#include <algorithm>

#include "checks/claims/claims_antecedent_terms.h"

namespace kiran {
namespace {

bool IsKanji(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || c == U'々'; }
bool IsKatakana(char32_t c) { return c >= 0x30A1 && c <= 0x30FC && c != U'・'; }
bool IsWideDigit(char32_t c) { return c >= U'０' && c <= U'９'; }
bool IsWideLetter(char32_t c) { return (c >= U'Ａ' && c <= U'Ｚ') || (c >= U'ａ' && c <= U'ｚ'); }
bool IsGreek(char32_t c) { return c >= 0x0391 && c <= 0x03C9; }

// Characters a name is written in: kanji, katakana, letters and digits.
bool IsNameChar(char32_t c) {
    return IsKanji(c) || IsKatakana(c) || IsWideDigit(c) || IsWideLetter(c) || IsGreek(c) ||
           c == U'・';
}

bool IsSignChar(char32_t c) {
    return IsWideDigit(c) || IsWideLetter(c) || c == U'、' || c == U'，' || c == U'－' ||
           c == U'’' || c == U'′';
}

// The end of the name before `end` without a reference sign in brackets
// written after it: （１０）, （１０ａ、１０ｂ）.
std::size_t BeforeBracketedSign(std::u32string_view text, std::size_t end) {
    if (end == 0 || text[end - 1] != U'）') return end;
    const std::size_t from = end >= 12 ? end - 12 : 0;
    const std::size_t open = text.substr(from, end - from).rfind(U'（');
    if (open == std::u32string_view::npos) return end;
    const std::size_t at = from + open;
    const bool sign =
        at + 2 < end && std::all_of(text.begin() + at + 1, text.begin() + end - 1, IsSignChar);
    return sign ? at : end;
}

// The end of the name [start, end) without a numeral written after it
// (部材１０, 部材１０ａ); letters alone are part of the name (Ｘ線源Ａ).
std::size_t BeforeNumeral(std::u32string_view text, std::size_t start, std::size_t end) {
    std::size_t cut = end;
    while (cut > start && IsWideLetter(text[cut - 1])) --cut;
    const std::size_t letters = cut;
    while (cut > start && IsWideDigit(text[cut - 1])) --cut;
    return cut < letters && cut > start ? cut : end;
}

}  // namespace

ElementWords::ElementWords()
    : markers_{U"と、",       U"と，",         U"とを",       U"とから",     U"を備え",
               U"を具備",     U"を有し",       U"を有す",     U"を含み",     U"を含む",
               U"を含有",     U"をさらに備え", U"を更に備え", U"をさらに有", U"を更に有",
               U"をさらに含", U"を更に含"},
      generic_{U"装置", U"方法",   U"部材",   U"手段",     U"工程",     U"ステップ", U"部分",
               U"要素", U"機構",   U"構造",   U"構成",     U"本体",     U"物質",     U"材料",
               U"成分", U"化合物", U"組成物", U"システム", U"ユニット", U"機器",     U"器具",
               U"段階", U"処理",   U"場合",   U"もの",     U"製品",     U"部品",     U"機能"} {
    std::stable_sort(markers_.begin(), markers_.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

bool ElementWords::IsGeneric(std::u32string_view name) const {
    return std::find(generic_.begin(), generic_.end(), name) != generic_.end();
}

std::vector<ClaimElement> ElementWords::Find(std::u32string_view claim,
                                             const AntecedentRules& rules) const {
    std::vector<ClaimElement> elements;
    for (std::size_t at = 1; at < claim.size(); ++at) {
        if (claim[at] != U'と' && claim[at] != U'を') continue;
        const bool marked = std::any_of(markers_.begin(), markers_.end(),
                                        [&](const auto& m) { return StartsAt(claim, at, m); });
        if (!marked) continue;
        std::size_t end = BeforeBracketedSign(claim, at);
        std::size_t start = end;
        while (start > 0 && IsNameChar(claim[start - 1])) --start;
        end = BeforeNumeral(claim, start, end);
        if (start >= end) continue;
        std::u32string_view name = claim.substr(start, end - start);
        if (OpenerAt(name, 0, rules)) continue;  // 前記基板と、 refers back
        const Qualifier q = QualifierOf(name, rules);
        start += q.length;
        // A number before the name makes it an amount (５０質量部と、), not an element.
        if (start < end && IsWideDigit(claim[start])) continue;
        name = claim.substr(start, end - start);
        while (!name.empty() && name.back() == U'等') name.remove_suffix(1);  // 樹脂等と、
        if (name.size() < 2 || IsGeneric(name)) continue;
        // Letters and digits alone are a formula or an abbreviation (ＳｉＯ２, ＣＰＵ).
        if (std::none_of(name.begin(), name.end(),
                         [](char32_t c) { return IsKanji(c) || IsKatakana(c); })) {
            continue;
        }
        elements.push_back(ClaimElement{start, name.size()});
    }
    return elements;
}

}  // namespace kiran
