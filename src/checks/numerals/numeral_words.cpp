/*
 * Builds the numeral check's words in Windows-31J: the parentheses as character codes for
 * comparing, the headings and message pieces as strings.
 */
#include "checks/numerals/numeral_words.h"

#include "common/unicode.h"

namespace kiran {

NumeralWords::NumeralWords()
    : openParen(sjis::CharCode(Sj("（"))),
      closeParen(sjis::CharCode(Sj("）"))),
      listHeading(Sj("符号の説明")),
      page(Sj("頁")),
      lineColon(Sj("行:")),
      differs(Sj(" : 相違")),
      unlistedBefore(Sj("の『")),
      unlistedAfter(Sj("』は符号にありません")) {}

}  // namespace kiran
