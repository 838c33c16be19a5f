#include "checks/renumber/renumber_messages.h"

namespace kiran {

MessageCatalogue RenumberMessages() {
    using namespace renumber_codes;
    using enum MessageKind;
    return {
        {kFailed, kFinding, "番号振りができませんでした（文書は元のままです）", "", ""},
        {kDocumentName, kFinding, "【書類名】が…です", "", ""},
        {kTextBeforeTag, kFinding, "【？？？】の前にスペース以外の文字があったので改行しました",
         "　テキスト。【００１３】", "　テキスト。"},
        {kChanged, kFinding, "【…】に変えました", "【００５０】\n　テキスト。", "　テキスト。"},
        {kAddedBefore, kFinding, "前に【…】を付加しました", "", ""},
        {kAddedAfter, kFinding, "後に【…】を付加しました", "", ""},
        {kSentenceBreak, kFinding, "「。」「改行」「空白」を発見しましたので【…】を付加しました",
         "", ""},
    };
}

}  // namespace kiran
