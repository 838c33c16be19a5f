/*
 * Reads a working text once for tags that mark the current layout, then combines the result with
 * the profile setting. SurveyLayout gathers the facts and UsesCurrentLayout decides, looking at
 * the survey only when the profile is kAuto. Only tag lines count, so a heading's words in running
 * text change nothing.
 */
#include "checks/layout_choice.h"

#include <array>
#include <string>

#include "common/sjis_text.h"
#include "common/unicode.h"
#include "document/heading.h"
#include "document/ignored_lead.h"
#include "document/line_reader.h"

namespace kiran {
namespace {

constexpr std::array<std::string_view, 14> kCurrentOnlyHeadings = {
    "技術分野",
    "背景技術",
    "先行技術文献",
    "特許文献",
    "非特許文献",
    "発明の概要",
    "考案の概要",
    "発明を実施するための形態",
    "考案を実施するための形態",
    "産業上の利用可能性",
    "発明の開示",
    "考案の開示",
    "発明を実施するための最良の形態",
    "考案を実施するための最良の形態",
};

// Holds the words in Windows-31J, the encoding of the lines they are compared with. SurveyLayout
// builds it once per file, so the conversion is not repeated for each line.
struct SurveyWords {
    std::array<std::string, kCurrentOnlyHeadings.size()> headings;
    std::string documentName = Sj("書類名");
    std::string claims = Sj("特許請求の範囲");
    std::string utilityClaims = Sj("実用新案登録請求の範囲");
    std::string drawings = Sj("図面");
    SurveyWords() {
        for (std::size_t i = 0; i < headings.size(); ++i) headings[i] = Sj(kCurrentOnlyHeadings[i]);
    }
};

}  // namespace

LayoutSurvey SurveyLayout(const std::string& path, std::string_view ignoreChar) {
    LayoutSurvey survey;
    LineReader reader;
    if (!reader.Open(path)) return survey;
    const SurveyWords words;
    std::string line;
    while (reader.ReadLine(line)) {
        StripIgnoredLead(line, ignoreChar);
        const HeadingSplit split = SplitHeading(line);
        if (!split.IsTag()) continue;
        if (split.headName == words.documentName) {
            const std::string_view after = sjis::TrimAllBlanks(split.headAfter);
            // The claims titles may have other text around them, but the drawings title must be
            // the whole text left after trimming.
            if (sjis::ContainsText(after, words.claims) ||
                sjis::ContainsText(after, words.utilityClaims)) {
                survey.currentHeadings = true;
            }
            if (after == words.drawings) survey.drawingsDocument = true;
            // A document-name line is settled by its title alone; it is never compared with the
            // heading table.
            continue;
        }
        for (const std::string& heading : words.headings) {
            if (split.headName == heading) survey.currentHeadings = true;
        }
    }
    return survey;
}

bool UsesCurrentLayout(LayoutProfile profile, const LayoutSurvey& survey) {
    switch (profile) {
        case LayoutProfile::kOld:
            return false;
        case LayoutProfile::kCurrent:
            return true;
        case LayoutProfile::kAuto:
            break;
    }
    return survey.currentHeadings;
}

}  // namespace kiran
