#include "checks/terms/term_messages.h"

namespace kiran {

MessageCatalogue TermMessages() {
    using namespace term_codes;
    using enum MessageKind;
    return {
        // Counted once per term; each place of its less frequent spellings
        // follows under the same code, not counted.
        {kVariants, kEither, "『…』（…箇所、…頁…行ほか）と『…』（…箇所）が混在しています",
         "モータを駆動し、モーターを停止する。", "ビルの屋上でビールを冷やす。"},
        {kMorePlaces, kNote, "ほか…箇所（一つの用語に千行を超える分）", "", ""},
        {kUserFile, kNote, "kiran-terms.txt …行目: 読めない行", "", ""},
        {kNoDictionary, kNote, "形態素解析の辞書がありません", "", ""},
    };
}

}  // namespace kiran
