/*
 * Defines the check's two switches and gathers what one run needs into a TermOptions.
 * TermOptionsOf looks each switch up through the same TaskOption record that describes it, so key
 * and fallback are stated once. The rest comes from the program state, and nothing is kept between
 * calls.
 */
#include "checks/terms/term_options.h"

#include <algorithm>
#include <filesystem>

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
    // The format check (ticked, or run quietly for this task) has decided the
    // layout: the document is not read once more for it.
    const bool layoutCurrent = result.summary.layoutCurrent;
    options.enabled = TaskOptionOn(state.settings, TermCheckOption(), layoutCurrent);
    options.houseStyle = TaskOptionOn(state.settings, TermHouseStyleOption(), layoutCurrent);
    // With no data folder userFile stays empty and RunTermCheck reads no user sets; without this
    // test a bare file name would be looked up in the current directory.
    if (!state.dataFolder.empty()) {
        options.userFile = (std::filesystem::path(state.dataFolder) / kUserVariantFile).string();
    }
    options.ignoreChar = state.settings.ignoreChar;
    // A count of 0 becomes 1, the least TermThreads allows; its size limits keep their defaults.
    options.threads.threads = std::max(1u, state.run.threadsPerFile);
    return options;
}

}  // namespace kiran
