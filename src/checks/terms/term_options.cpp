#include "checks/terms/term_options.h"

#include <filesystem>

#include "checks/layout_choice.h"
#include "checks/terms/term_table.h"

namespace kiran {

TermOptions TermOptionsOf(const ProgramState& state, const ResultState& result) {
    TermOptions options;
    bool layoutCurrent = false;
    if (state.run.Task(kTaskFormatCheck)) {
        layoutCurrent = result.summary.layoutCurrent;
    } else if (state.settings.layoutProfile != LayoutProfile::kOld) {
        layoutCurrent = UsesCurrentLayout(
            state.settings.layoutProfile, SurveyLayout(result.workFile, state.settings.ignoreChar));
    }
    options.enabled = layoutCurrent;
    if (!state.dataFolder.empty()) {
        options.userFile = (std::filesystem::path(state.dataFolder) / kUserVariantFile).string();
    }
    options.ignoreChar = state.settings.ignoreChar;
    return options;
}

}  // namespace kiran
