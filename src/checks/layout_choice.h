// Which layout's rules a document is checked under: the setting, or for
// "auto" a first reading of the working text.
#pragma once

#include <string>
#include <string_view>

#include "common/program_state.h"

namespace kiran {

// What a first reading of a working text found.
struct LayoutSurvey {
    bool currentHeadings = false;   // a heading or document name only the current layout has
    bool drawingsDocument = false;  // a 【書類名】図面 line
};

// Reads the whole file once (lines after StripIgnoredLead with `ignoreChar`).
// A missing file gives an empty survey.
LayoutSurvey SurveyLayout(const std::string& path, std::string_view ignoreChar);

// True when the current layout's rules apply to the file: the setting says so,
// or it says "auto" and the survey found current headings.
bool UsesCurrentLayout(LayoutProfile profile, const LayoutSurvey& survey);

}  // namespace kiran
