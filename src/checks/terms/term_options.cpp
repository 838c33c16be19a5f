#include "checks/terms/term_options.h"

#include <filesystem>

#include "checks/layout_choice.h"
#include "checks/terms/term_table.h"

namespace kiran {

TaskOption TermCheckOption() {
    return {.key = "terms",
            .settingsKey = "termsvar=",
            .flag = "terms",
            .label = "表記ゆれを調べる",
            .help =
                "the terms task reports one term written several ways\n"
                "(default: the setting, else on under the current layout only)",
            .followsLayout = true};
}

TaskOption TermHouseStyleOption() {
    return {.key = "terms-house-style",
            .settingsKey = "termshse=",
            .flag = "terms-house-style",
            .label = "及び/および等の書き分けも表記ゆれとする",
            .help =
                "the terms task also reports house-style pairs such as\n"
                "及び/および and 又は/または (default: the setting, off)",
            .defaultOn = false};
}

TermOptions TermOptionsOf(const ProgramState& state, const ResultState& result) {
    TermOptions options;
    bool layoutCurrent = false;
    if (state.run.Task(kTaskFormatCheck)) {
        layoutCurrent = result.summary.layoutCurrent;
    } else if (state.settings.layoutProfile != LayoutProfile::kOld) {
        layoutCurrent = UsesCurrentLayout(state.settings.layoutProfile,
                                          SurveyLayout(result.workFile, state.settings.ignoreChar));
    }
    options.enabled = TaskOptionOn(state.settings, TermCheckOption(), layoutCurrent);
    options.houseStyle = TaskOptionOn(state.settings, TermHouseStyleOption(), layoutCurrent);
    if (!state.dataFolder.empty()) {
        options.userFile = (std::filesystem::path(state.dataFolder) / kUserVariantFile).string();
    }
    options.ignoreChar = state.settings.ignoreChar;
    return options;
}

}  // namespace kiran
