#include "checks/numerals/numeral_messages.h"

#include <string>

namespace kiran {

MessageCatalogue NumeralMessages() {
    using namespace numeral_codes;
    using enum MessageKind;
    // Without its legend the clean document's numerals are read from the text.
    const std::string noLegend =
        "-|【符号の説明】\n-|【００１４】\n-|１０　中棒\n-|１１　上ろくろ\n-|１２　親骨\n"
        "-|１３　下ろくろ\n-|１４　受骨\n-|１５　継手部\n-|１６　支持片\n-|１７　ピン\n"
        "-|２１　第１親骨部\n-|２２　第２親骨部\ntext|";
    return {
        {kUnlisted, kFinding, "…の『…』は符号にありません", "　傘の骨３０を備える。",
         "　中棒１０を備える。"},
        // Written only where every name is listed, which the walk (differences
        // only) never asks for: with it, every clean line would give it too.
        {kName, kNote, "符号の名前が【符号の説明】と同じ箇所（相違のみのときは出ません）", "", ""},
        {kNameDiffers, kFinding, "符号の名前が【符号の説明】と相違します", "　傘の骨１０を備える。",
         "　中棒１０を備える。"},
        {kUnused, kFinding, "【符号の説明】の「…」は本文で使われていません", "legend|３０　柄",
         "legend|１０　中棒"},
        {kTwoNames, kFinding, "【符号の説明】で「…」が「…」と「…」の二つの名前になっています",
         "legend|１０　棒", "legend|１０　中棒"},
        {kNamedTwice, kFinding, "「…」が「…」と「…」…の二つ（三つ…）の名前で書かれています",
         noLegend + "　把持部３０は、握り部材３０に嵌められている。",
         noLegend + "　把持部３０は、把持部材３０に嵌められている。"},
        // With a legend the slip is also a numeral the legend lacks.
        {kDigitSlip, kFinding, "「…」は「…」の誤りではありませんか",
         noLegend + "　中棒１００を備える。", noLegend + "　中棒１０を備える。"},
        {kTwoNumerals, kFinding, "「…」に「…」と「…」の二つの符号が付いています",
         noLegend + "　把持部３０は長い。\n　把持部３０は太い。\n　把持部３２は細い。",
         noLegend + "　把持部３０は長い。\n　把持部３０は太い。\n　握り部３２は細い。"},
    };
}

}  // namespace kiran
