#include "checks/renumber/renumber_current.h"

#include "checks/format/format_sections.h"
#include "common/unicode.h"
#include "common/width.h"

namespace kiran {
namespace {

// The headings the format check expects a paragraph number after.
std::vector<std::string> TextHeadings(const LayoutRules& layout) {
    std::vector<std::string> names;
    for (const SectionRow& row : layout.sections) {
        if (row.kind != SectionKind::kText) continue;
        names.push_back(Sj(row.patentName));
        if (row.utilityName != row.patentName) names.push_back(Sj(row.utilityName));
    }
    return names;
}

}  // namespace

std::string CurrentParagraphNumberText(int number) {
    if (number >= 10000) return sjis::WideNumText(number);
    return ParagraphNumberText(number);
}

RenumberRules CurrentLayoutRenumberRules() {
    return {
        .numberText = CurrentParagraphNumberText,
        .numberLineLead = Sj("【"),
        .startTags = SjTexts({"発明の名称", "考案の名称"}),
        .startAtNextTag = true,
        .endTags = SjTexts({"配列表"}),  // the rest of the document stays as it is
        .endTagLeads = {},
        .separateDocuments = true,
        // The documents of a normal filing.
        .quietDocuments = SjTexts({"明細書", "特許請求の範囲", "実用新案登録請求の範囲", "要約書",
                                   "図面", "特許願", "実用新案登録願"}),
        .headingNumber = HeadingNumber::kAfter,
        .numberedHeads = TextHeadings(CurrentLayoutRules()),
        .numberedVariants = SjTexts({"実施例"}),
        .largestNumber = 99999,  // five digits from 10000 on
    };
}

}  // namespace kiran
