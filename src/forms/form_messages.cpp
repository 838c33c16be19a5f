#include "forms/form_messages.h"

namespace kiran {

MessageCatalogue FormMessages() {
    using namespace form_codes;
    using enum MessageKind;
    // Written when an existing application form is checked against its
    // specification (the generate command, not a check run), and every finding
    // comes with the form/line note of the line it is about: no message here
    // can be the only code of a run, so none has trigger lines.
    return {
        {kLine, kNote, "願書の行（次の指摘の行）", "", ""},
        {kFirstLine, kFinding, "１行目が【書類名】ではありません", "", ""},
        {kOneBracket, kFinding, "…行目の｢【｣，｢】｣の片方がありません", "", ""},
        {kBracketOrder, kFinding, "…行目の｢【｣，｢】｣が順番にありません", "", ""},
        {kTextBefore, kFinding, "…行目の 【 までに空白でない文字があります", "", ""},
        {kUnknownHeading, kFinding, "見出しが不明です", "", ""},
        {kEmptyValue, kFinding, "内容の記入がありません。記入してください。", "", ""},
        {kDocumentName, kFinding, "特許願（実用新案登録願）となっていません", "", ""},
        {kReferenceLong, kFinding, "整理番号の文字数が…もあります", "", ""},
        {kTitleDiffers, kFinding, "『…』は、『…』と相違します（発明の名称）", "", ""},
        {kClaimCountDiffers, kFinding, "『…』は、『…』と相違します（請求項の数）", "", ""},
        {kAgrees, kNote, "『…』は、明細書の記載と整合しています", "", ""},
    };
}

}  // namespace kiran
