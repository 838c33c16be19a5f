#include "checks/format/format_messages.h"

namespace kiran {

MessageCatalogue FormatMessages() {
    using namespace format_codes;
    using enum MessageKind;
    return {
        {kFirstLine, kFinding, "１行目が【書類名】ではありません", "", ""},
        {kCharacter, kFinding, "『…』:この文字(SJIS:…)は、特許庁形式では使えない文字です", "", ""},
        {kCharacterLimit, kFinding, "２０件以上の不正文字報告はしません", "", ""},
        {kOneBracket, kFinding, "｢【｣，｢】｣の片方がありません", "", ""},
        {kBracketOrder, kFinding, "｢【｣，｢】｣が順番にありません", "", ""},
        {kCharBeforeTag, kFinding, "【の前に不適切な文字「…」があります", "", ""},
        {kOutdatedHeading, kFinding, "今の様式にない見出しです", "", ""},
        {kLiteratureGap, kFinding, "特許文献（非特許文献）の番号が連続していません", "", ""},
        {kTitleEmpty, kFinding, "発明の名称の内容の記載がありません", "", ""},
        {kTitleHalfWidth, kFinding, "【発明の名称】に半角文字があります", "", ""},
        {kTagBlanks, kFinding, "【の前の空白の数（…文字）が違います", "", ""},
        {kNoParagraphBefore, kFinding, "前行に段落番号がありません", "", ""},
        {kParagraphBefore, kFinding, "前行が段落番号になっています", "", ""},
        {kNoParagraphAfter, kFinding, "次行に段落番号がありません", "", ""},
        {kClaimGap, kFinding, "請求項番号が連続していません", "", ""},
        {kFigureNotDigit, kFinding, "【図？？】に数字でない文字があります", "", ""},
        {kFigureGap, kFinding, "図番号が連続していません", "", ""},
        {kNotWide, kFinding, "【？？】の内容が全角ではありません", "", ""},
        {kTagShort, kFinding, "【？？】の内容が少ないです", "", ""},
        {kAfterClose, kFinding, "】の後に不正な文字があります", "", ""},
        {kFormulaGap, kFinding, "数式（化学式、表）の番号が連続していません", "", ""},
        {kNoParagraphHere, kFinding, "この書類には段落番号を記載できません", "", ""},
        {kParagraphGap, kFinding, "段落番号が連続していません", "", ""},
        {kParagraphDigits, kFinding, "全角４文字ではありません", "", ""},
        {kSectionOrder, kFinding, "【…】の順番が間違っています", "", ""},
        {kSectionMissing, kEither, "【…】がありません（必須、原則必須、図があれば必須）", "", ""},
        {kNoFirstClaim, kFinding, "【請求項１】がありません", "", ""},
        {kAbstractLong, kFinding, "要約書の文字数が多いです", "", ""},
        {kAbstractShort, kNote, "要約書の文字数が少ないです", "", ""},
    };
}

}  // namespace kiran
