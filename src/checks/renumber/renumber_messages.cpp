#include "checks/renumber/renumber_messages.h"

namespace kiran {

MessageCatalogue RenumberMessages() {
    using namespace renumber_codes;
    using enum MessageKind;
    return {
        // A document that cannot be rewritten (a link, read-only, no room for its
        // backup) or more paragraphs than five digits hold: no short snippet.
        {kFailed, kFinding, "番号振りができませんでした（文書は元のままです）", "", ""},
        {kDocumentName, kFinding, "【書類名】が…です", "-|【書類名】図面\n【書類名】手続補正書",
         "-|【書類名】図面\n【書類名】図面"},
        {kTextBeforeTag, kFinding, "【？？？】の前にスペース以外の文字があったので改行しました",
         "　テキスト。【００１３】", "　テキスト。"},
        {kChanged, kFinding, "【…】に変えました", "【００５０】\n　テキスト。", "　テキスト。"},
        // Old layout only: there a paragraph number goes before a heading.
        {kAddedBefore, kFinding, "前に【…】を付加しました",
         "with|--layout old --new-numbers\n-|　　　【０００７】",
         "with|--layout old --new-numbers\n-|　　　【０００７】\n　　　【０００７】"},
        {kAddedAfter, kFinding, "後に【…】を付加しました",
         "with|--new-numbers\nlegend|【実施例】\n　テキスト。",
         "with|--new-numbers\nlegend|【実施例】\n【００１５】\n　テキスト。"},
        {kSentenceBreak, kFinding, "「。」「改行」「空白」を発見しましたので【…】を付加しました",
         "with|--new-numbers\nlegend|　テキスト。\n　テキスト。",
         "with|--new-numbers\nlegend|　テキスト、\n　テキスト。"},
    };
}

}  // namespace kiran
