/*
 * Converts the claim analysis's search words to Windows-31J in the ClaimWords constructor and
 * formats claim numbers, where 10 or more, and also negative numbers, go through NumText.
 */
#include "checks/claims/claims_words.h"

#include "common/unicode.h"
#include "common/width.h"

namespace kiran {

ClaimWords::ClaimWords()
    : claim(Sj("請求項")),
      ordinal(Sj("第")),
      no(Sj("の")),
      refStops(Sj("におて記つ。をであっずれかうち")),
      tilde(Sj("～")),
      naishiKanji(Sj("乃至")),
      naishiKana(Sj("ないし")),
      formulaLeads(Sj("数化外表")),
      method(Sj("方法")),
      producing{Sj("生産"), Sj("製造"), Sj("作製")} {}

std::string Wchr(int number) {
    if (number >= 0 && number <= 9) return sjis::WideNumText(number);
    return sjis::NumText(number);
}

}  // namespace kiran
