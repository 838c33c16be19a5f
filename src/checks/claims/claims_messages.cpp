#include "checks/claims/claims_messages.h"

namespace kiran {

MessageCatalogue ClaimsMessages() {
    using namespace claims_codes;
    using enum MessageKind;
    return {
        {kSelfDependent, kFinding, "請求項…は、自己に従属しています", "", ""},
        {kLaterDependent, kFinding, "請求項…は、後の請求項…に従属しています", "", ""},
        {kMissingClaim, kFinding, "請求項…は、存在しない請求項…に従属しています", "", ""},
        {kMultipleOnMultiple, kFinding, "複数従属請求項…は、複数従属請求項…に従属しています", "",
         ""},
        {kOtherKind, kEither, "請求項…は、発明の種類が異なる請求項…に従属しています", "", ""},
        {kUtilityNotProduct, kFinding,
         "請求項…は、実用新案登録出願であるのに物の発明ではありません", "", ""},
        {kAntecedent, kFinding, "請求項…の「…」に先行する記載がありません", "", ""},
        {kAntecedentNote, kNote,
         "（この請求項の「…」に先行する記載がありません。引用を直してから確かめてください）", "",
         ""},
        {kSimilar, kFinding, "請求項 … ､…の内容はほぼ同じです", "", ""},
    };
}

}  // namespace kiran
