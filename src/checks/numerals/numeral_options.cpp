#include "checks/numerals/numeral_options.h"

#include "checks/layout_choice.h"

namespace kiran {

NumeralOptions NumeralOptionsOf(const ProgramState& state, const std::string& workFile) {
    NumeralOptions options;
    if (state.Task(kTaskFormatCheck)) {
        options.layoutCurrent = state.layoutCurrent;
    } else {
        LayoutSurvey survey;
        if (state.layoutProfile != LayoutProfile::kOld) {
            survey = SurveyLayout(workFile, state.ignoreChar);
        }
        options.layoutCurrent = UsesCurrentLayout(state.layoutProfile, survey);
    }
    options.consistency = options.layoutCurrent && state.numeralConsistency;
    options.differencesOnly = state.Task(kTaskDifferencesOnly);
    return options;
}

}  // namespace kiran
