/*
 * Fills in the tag names and message pieces as Windows-31J text; the renumberer joins pieces
 * around a number, as in 前に【, ０００５, 】を付加しました.
 */
#include "checks/renumber/renumber_words.h"

#include "common/unicode.h"

namespace kiran {

RenumberWords::RenumberWords()
    : docName(Sj("書類名")),
      description(Sj("明細書")),
      openBracket(Sj("【")),
      closeBracket(Sj("】")),
      textBeforeTag(Sj("【？？？】の前にスペース以外の文字があったので改行しました。"
                       "再度チェックが必要です")),
      docNameIs(Sj("【書類名】が")),
      is(Sj("です")),
      addedBefore(Sj("前に【")),
      addedAfter(Sj("後に【")),
      added(Sj("】を付加しました")),
      changedTo(Sj("】に変えました")),
      sentenceBreak(Sj("「。」「改行」「空白」を発見しましたので【")) {}

}  // namespace kiran
