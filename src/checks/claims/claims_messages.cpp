/*
 * Builds the table of messages the claims analysis can report, one entry per code from
 * claims_codes. An entry holds the code, the kind of message and the wording with … where a claim
 * number or a term goes. Two sample texts follow: the first brings the fault about, the second
 * differs from it just enough not to.
 */
#include "checks/claims/claims_messages.h"

namespace kiran {

// Wording here and wording in the check are separate strings. SimilarClaims builds its own line
// around the claim numbers, so a change to the text of kSimilar has to be made in both places.
MessageCatalogue ClaimsMessages() {
    using namespace claims_codes;
    using enum MessageKind;
    // In the kLaterDependent pair claim 4 cites claim 5 and then claim 3, and nothing else
    // changes.
    return {
        {kSelfDependent, kFinding, "請求項…は、自己に従属しています",
         "claims|【請求項４】\n　請求項４に記載の折り畳み傘の骨組構造。",
         "claims|【請求項４】\n　前記受骨は短い請求項１に記載の折り畳み傘の骨組構造。"},
        {kLaterDependent, kFinding, "請求項…は、後の請求項…に従属しています",
         "claims|【請求項４】\n　請求項５に記載の折り畳み傘の骨組構造。\n【請求項５】\n"
         "　前記受骨は短い請求項１に記載の折り畳み傘の骨組構造。",
         "claims|【請求項４】\n　請求項３に記載の折り畳み傘の骨組構造。\n【請求項５】\n"
         "　前記受骨は短い請求項１に記載の折り畳み傘の骨組構造。"},
        {kMissingClaim, kFinding, "請求項…は、存在しない請求項…に従属しています",
         "claims|【請求項５】\n　請求項４に記載の折り畳み傘の骨組構造。",
         "claims|【請求項５】\n　請求項３に記載の折り畳み傘の骨組構造。"},
        {kMultipleOnMultiple, kFinding, "複数従属請求項…は、複数従属請求項…に従属しています",
         "claims|【請求項４】\n　請求項２又は３に記載の折り畳み傘の骨組構造。",
         "claims|【請求項４】\n　請求項２に記載の折り畳み傘の骨組構造。"},
        {kOtherKind, kEither, "請求項…は、発明の種類が異なる請求項…に従属しています",
         "claims|【請求項４】\n　請求項１に記載の折り畳み傘の骨組構造を製造する方法。",
         "claims|【請求項４】\n　請求項１に記載の折り畳み傘の骨組構造を備える傘。"},
        {kUtilityNotProduct, kFinding,
         "請求項…は、実用新案登録出願であるのに物の発明ではありません",
         "-|【書類名】特許請求の範囲\n【書類名】実用新案登録請求の範囲\nclaims|【請求項４】\n"
         "　折り畳み傘を製造する方法。",
         "-|【書類名】特許請求の範囲\n【書類名】実用新案登録請求の範囲\nclaims|【請求項４】\n"
         "　折り畳み傘。"},
        {kAntecedent, kFinding, "請求項…の「…」に先行する記載がありません",
         "claims|【請求項４】\n　前記柄を備える請求項１に記載の折り畳み傘の骨組構造。",
         "claims|【請求項４】\n　前記中棒を備える請求項１に記載の折り畳み傘の骨組構造。"},
        // Stands beside the citation fault of its claim, never alone.
        {kAntecedentNote, kNote,
         "（この請求項の「…」に先行する記載がありません。引用を直してから確かめてください）", "",
         ""},
        {kSimilar, kFinding, "請求項 … ､…の内容はほぼ同じです",
         "claims|"
         "【請求項４】\n　前記一対の支持片の間隔は、前記受骨の厚さに応じて定められていることを特徴"
         "とする請求項１又は２に記載の折り畳み傘の骨組構造。",
         "claims|"
         "【請求項４】\n　前記一対の支持片の間隔は、前記受骨の長さに応じて定められていることを特徴"
         "とする請求項１又は２に記載の折り畳み傘の骨組構造。"},
    };
}

}  // namespace kiran
