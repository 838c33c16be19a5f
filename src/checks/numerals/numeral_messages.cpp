#include "checks/numerals/numeral_messages.h"

namespace kiran {

MessageCatalogue NumeralMessages() {
    using namespace numeral_codes;
    using enum MessageKind;
    return {
        {kUnlisted, kFinding, "…の『…』は符号にありません", "　傘の骨３０を備える。",
         "　中棒１０を備える。"},
        {kName, kNote, "符号の名前が【符号の説明】と同じ箇所（相違のみのときは出ません）", "", ""},
        {kNameDiffers, kFinding, "符号の名前が【符号の説明】と相違します", "　傘の骨１０を備える。",
         "　中棒１０を備える。"},
        {kUnused, kFinding, "【符号の説明】の「…」は本文で使われていません", "legend|３０　柄",
         "legend|１０　中棒"},
        {kTwoNames, kFinding, "【符号の説明】で「…」が「…」と「…」の二つの名前になっています", "",
         ""},
        {kNamedTwice, kFinding, "「…」が「…」と「…」…の二つ（三つ…）の名前で書かれています", "",
         ""},
        {kDigitSlip, kFinding, "「…」は「…」の誤りではありませんか", "", ""},
        {kTwoNumerals, kFinding, "「…」に「…」と「…」の二つの符号が付いています", "", ""},
    };
}

}  // namespace kiran
