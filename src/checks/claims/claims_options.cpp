/*
 * Describes the one switch of the claims analysis and turns the stored settings and the format
 * check's summary into ClaimsOptions.
 */
#include "checks/claims/claims_options.h"

namespace kiran {

TaskOption AntecedentsOption() {
    return {.key = "antecedents",
            .settingsKey = "antecedn=",
            .flag = "antecedents",
            .label = "前記の先行記載を調べる",
            .help =
                "the claims analysis reports 前記 terms named nowhere before;\n"
                "--no-antecedents never (default: the settings, else on\n"
                "under the current layout only)",
            .followsLayout = true,
            .accessKey = "A",
            .tip =
                "請求項の「前記」に先行する記載があるかを調べます"
                "（灰色のときは現行様式の書類だけ）"};
}

// The summary must already hold the layout. With the setting unset, an old layout gives
// antecedents false; currentLayout comes from the summary alone, whatever the setting says.
ClaimsOptions ClaimsOptionsOf(const Settings& settings, const FormatSummary& summary) {
    ClaimsOptions options;
    options.currentLayout = summary.layoutCurrent;
    // Unset follows the layout, so a listing of the old layout stays as it was.
    options.antecedents = TaskOptionOn(settings, AntecedentsOption(), summary.layoutCurrent);
    return options;
}

}  // namespace kiran
