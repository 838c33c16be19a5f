// The support check's messages: a stable code each and the text (UTF-8)
// around the parts a finding fills in.
#pragma once

#include <string>
#include <string_view>

#include "common/unicode.h"

namespace kiran::support_messages {

struct Message {
    std::string_view code;
    std::string_view before;  // text before the filled-in part
    std::string_view after;   // text after it
};

// At a 【図ｎ】 of 【図面の簡単な説明】 that the drawings do not hold.
inline constexpr Message kFigureNotDrawn{"support/figure-not-drawn", "",
                                         "【図面の簡単な説明】にある図が図面にありません"};
// At a 【図ｎ】 of the drawings that 【図面の簡単な説明】 does not describe.
inline constexpr Message kFigureNotDescribed{"support/figure-not-described", "",
                                             "図面にある図が【図面の簡単な説明】にありません"};
// 「図９」 cited in the description or the claims.
inline constexpr Message kFigureMissing{"support/figure-missing", "「", "」に当たる図がありません"};
// 【選択図】 naming a figure that does not exist.
inline constexpr Message kSelectedFigureMissing{"support/selected-figure-missing", "「",
                                                "」に当たる図がありません"};
inline constexpr Message kTableMissing{"support/table-missing", "「", "」に当たる表がありません"};
inline constexpr Message kFormulaMissing{"support/formula-missing", "「",
                                         "」に当たる数式がありません"};
inline constexpr Message kChemicalMissing{"support/chemical-missing", "「",
                                          "」に当たる化学式がありません"};
// 請求項ｎの「０．５μｍ以下」は明細書に記載がありません
inline constexpr Message kLimitUnsupported{"support/limit-unsupported", "の「",
                                           "」は明細書に記載がありません"};
// 請求項ｎの「シール部材」は明細書に記載がありません
inline constexpr Message kTermUnsupported{"support/term-unsupported", "の「",
                                          "」は明細書に記載がありません"};

// The kind of a finding in running text: its position alone.
inline constexpr std::string_view kInText = "**";

// The message (Windows-31J) with `sjisPart` filled in, after `sjisLead`.
inline std::string Filled(const Message& m, std::string_view sjisPart,
                          std::string_view sjisLead = "") {
    return std::string(sjisLead) + Sj(m.before) + std::string(sjisPart) + Sj(m.after);
}

}  // namespace kiran::support_messages
