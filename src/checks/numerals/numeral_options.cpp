#include "checks/numerals/numeral_options.h"

namespace kiran {

TaskOption NumeralConsistencyOption() {
    return {
        .key = "numeral-consistency",
        .settingsKey = "numconsi=",
        .flag = "numeral-consistency",
        .label = "符号の整合性も調べる",
        .help =
            "the numeral check also looks for unused legend entries,\n"
            "two names of one numeral and digit slips (current layout;\n"
            "default: the setting, on)",
        .accessKey = "C",
        .tip = "現行様式の明細書で、使われていない符号、名前の不一致、符号の書き誤りも調べます"};
}

NumeralOptions NumeralOptionsOf(const ProgramState& state, const ResultState& result) {
    NumeralOptions options;
    // The format check (ticked, or run quietly for this task) has decided the
    // layout: the file is not read once more for it.
    options.layoutCurrent = result.summary.layoutCurrent;
    options.consistency =
        options.layoutCurrent && TaskOptionOn(state.settings, NumeralConsistencyOption(), true);
    options.differencesOnly = state.run.Task(kTaskDifferencesOnly);
    return options;
}

}  // namespace kiran
