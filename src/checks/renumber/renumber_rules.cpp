/*
 * Holds the older layout's renumbering rules as a table, with the formatter for its four-digit
 * numbers and the converter that turns UTF-8 lists into Windows-31J for such tables.
 */
#include "checks/renumber/renumber_rules.h"

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {

std::string ParagraphNumberText(int number) {
    // The last four digits, zeros in front: ０００１.
    std::string text = sjis::WideNumText(number);
    constexpr std::size_t kBytes = 8;
    // A wide digit takes two bytes, so four digits are eight. For 7 the text has two bytes, and
    // six bytes, three wide zeros, go in front.
    if (text.size() < kBytes)
        text.insert(0, "\x82\x4F\x82\x4F\x82\x4F\x82\x4F", kBytes - text.size());
    // Longer numbers lose their leading digits: 10001 is ten bytes, the first two are cut, and
    // ０００１ is left.
    return text.substr(text.size() - kBytes);
}

std::vector<std::string> SjTexts(std::initializer_list<std::string_view> utf8) {
    std::vector<std::string> texts;
    for (const std::string_view text : utf8) texts.push_back(Sj(text));
    return texts;
}

RenumberRules OldLayoutRenumberRules() {
    return {
        .numberText = ParagraphNumberText,
        .numberLineLead = Sj("　　　【"),
        .startTags = SjTexts({"発明の詳細な説明", "考案の詳細な説明"}),
        .startAtNextTag = false,
        .endTags = {},
        // 【図１】, 【図面の簡単な説明】, 【符号の説明】
        .endTagLeads = {sjis::CharCode(Sj("図")), sjis::CharCode(Sj("符"))},
        .separateDocuments = false,
        .quietDocuments = SjTexts({"明細書"}),
        .headingNumber = HeadingNumber::kBefore,
        .numberedHeads =
            SjTexts({"発明の属する技術分野", "従来の技術", "発明が解決しようとする課題",
                     "課題を解決するための手段", "発明の実施の形態", "実施例", "発明の効果",
                     "図面の簡単な説明", "考案の属する技術分野", "考案が解決しようとする課題",
                     "考案の実施の形態", "考案の効果"}),
        .numberedVariants = {},
        .largestNumber = 9999,  // four digits
    };
}

}  // namespace kiran
