/*
 * Builds the catalogue of the format check's messages, one row for each code in format_codes and
 * in the same order as the header. A row joins the code to its kind, its Japanese text and two
 * samples: first a snippet that brings the message up, then its counterpart that does not. The
 * samples are written against a clean sample document, so their numbers and quoted lines depend on
 * what that document holds. A new code needs both its constant in the header and its row here.
 */
#include "checks/format/format_messages.h"

#include <string>

namespace kiran {

// Fills the whole table on each call and keeps no state between calls. The long solution line is
// held once because the abstract-short row at the end needs it three times: to name the line being
// replaced in both samples, and to put it back unchanged in the second one. It has to match the
// sample document's line character for character.
MessageCatalogue FormatMessages() {
    using namespace format_codes;
    using enum MessageKind;
    // The abstract's solution line of the clean sample document.
    const std::string solution =
        "【解決手段】折り畳み傘の骨組構造は、中棒１０と、上ろくろ１１と、上ろくろ１１に基端が回動自"
        "在に連結された複数の親骨１２と、中棒１０に沿って摺動する下ろくろ１３と、下ろくろ１３と親骨"
        "１２とを連結する受骨１４とを備える。親骨１２は、第１親骨部２１と第２親骨部２２とを継手部１"
        "５で連結してなり、受骨１４の先端は、継手部１５に設けられた一対の支持片１６の間に挟持されて"
        "いる。これにより、親骨１２に加わる荷重が支持片１６に分散され、ピン１７への荷重の集中が避け"
        "られる。";
    // In the samples "-|" marks a line of the sample document to take out, and the lines after it
    // go in instead; "with|" carries options such as the old layout. Numbers continue from the
    // document: its claims end at 3, so 【請求項５】 leaves a gap (5 is not 3 + 1) while 【請求項４】 follows
    // on. Adding a claim, figure or formula there means moving these numbers too. "…" and "？？"
    // stand for the part that varies. Empty samples mean the message has no snippet of its own.
    return {
        {kFirstLine, kFinding, "１行目が【書類名】ではありません", "head|あ", "　あ"},
        {kCharacter, kFinding, "『…』:この文字(SJIS:…)は、特許庁形式では使えない文字です",
         "　傘①です。", "　傘１です。"},
        // Only after twenty character findings, which come with it.
        {kCharacterLimit, kFinding, "２０件以上の不正文字報告はしません", "", ""},
        {kOneBracket, kFinding, "｢【｣，｢】｣の片方がありません", "　傘【です。", "　傘「です」。"},
        {kBracketOrder, kFinding, "｢【｣，｢】｣が順番にありません", "　傘】と【です。",
         "　傘と（です）。"},
        {kCharBeforeTag, kFinding, "【の前に不適切な文字「…」があります", "あ【数２】", "【数２】"},
        {kOutdatedHeading, kFinding, "現行の様式では用いない見出しです", "【発明の詳細な説明】",
         "　発明の詳細な説明。"},
        {kLiteratureGap, kFinding, "特許文献（非特許文献）の番号が連続していません",
         "【特許文献３】特開", "【特許文献２】特開"},
        {kTitleEmpty, kFinding, "発明の名称の内容の記載がありません",
         "-|【発明の名称】折り畳み傘の骨組構造\n【発明の名称】",
         "-|【発明の名称】折り畳み傘の骨組構造\n【発明の名称】折り畳み傘"},
        {kTitleHalfWidth, kFinding, "【発明の名称】に半角文字があります",
         "-|【発明の名称】折り畳み傘の骨組構造\n【発明の名称】折り畳み傘のframe",
         "-|【発明の名称】折り畳み傘の骨組構造\n【発明の名称】折り畳み傘のフレーム"},
        {kTagBlanks, kFinding, "【の前の空白の数（…文字）が違います",
         "with|--layout old\n-|　　【発明の効果】\n　【発明の効果】",
         "with|--layout old\n-|　　【発明の効果】\n　　【発明の効果】"},
        {kNoParagraphBefore, kFinding, "前行に段落番号がありません",
         "with|--layout old\n-|　　　【０００７】",
         "with|--layout old\n-|　　　【０００７】\n　　　【０００７】"},
        {kParagraphBefore, kFinding, "前行が段落番号になっています",
         "with|--layout old\n-|【図面の簡単な説明】\n　　　【０００８】\n【図面の簡単な説明】",
         "with|--layout old\n-|【図面の簡単な説明】\n【図面の簡単な説明】"},
        {kNoParagraphAfter, kFinding, "次行に段落番号がありません", "【実施例】", "　実施例。"},
        {kClaimGap, kFinding, "請求項番号が連続していません",
         "claims|【請求項５】\n　前記受骨は短い請求項１に記載の折り畳み傘の骨組構造。",
         "claims|【請求項４】\n　前記受骨は短い請求項１に記載の折り畳み傘の骨組構造。"},
        {kFigureNotDigit, kFinding, "【図？？】に数字でない文字があります", "【図Ａ】", "【図３】"},
        {kFigureGap, kFinding, "図番号が連続していません", "【図４】", "【図３】"},
        {kNotWide, kFinding, "【？？】の内容が全角ではありません", "【数2】", "【数２】"},
        // A tag without its number is also out of sequence, so the two come together.
        {kTagShort, kFinding, "【？？】の内容が少ないです", "", ""},
        {kAfterClose, kFinding, "】の後に不正な文字があります", "【数２】あ", "【数２】"},
        {kFormulaGap, kFinding, "数式（化学式、表）の番号が連続していません", "【数３】",
         "【数２】"},
        {kNoParagraphHere, kFinding, "この書類には段落番号を記載できません", "claims|【０００１】",
         "claims|　前記受骨は短い。"},
        {kParagraphGap, kFinding, "段落番号が連続していません", "【００１２】\n　テキスト。",
         "　テキスト。"},
        {kParagraphDigits, kFinding, "全角４文字ではありません", "【０１３】", "　テキスト。"},
        {kSectionOrder, kFinding, "【…】の順番が間違っています",
         "-|【技術分野】\n【背景技術】\n-|【背景技術】\n【技術分野】",
         "-|【背景技術】\n【背景技術】"},
        {kSectionMissing, kEither, "【…】がありません（必須、原則必須、図があれば必須）",
         "-|【技術分野】", "-|【技術分野】\n【技術分野】"},
        {kNoFirstClaim, kFinding, "【請求項１】がありません",
         "-|【請求項１】\n-|【請求項２】\n-|【請求項３】", "-|【請求項３】"},
        {kAbstractLong, kFinding, "要約書の文字数が多いです",
         "abstract|"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああ",
         "abstract|"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああああああああああああああああああああああああああああああああああ"
         "ああああああああああああ"},
        {kAbstractShort, kNote, "要約書の文字数が少ないです",
         "-|" + solution + "\n【解決手段】受骨１４の先端を一対の支持片１６の間に挟持する。",
         "-|" + solution + "\n" + solution},
    };
}

}  // namespace kiran
