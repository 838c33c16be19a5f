/*
 * Works out the options of one run from the program state: which layout applies, and from that
 * whether the consistency checks run.
 */
#include "checks/numerals/numeral_options.h"

#include "checks/layout_choice.h"

namespace kiran {

NumeralOptions NumeralOptionsOf(const ProgramState& state, const ResultState& result) {
    NumeralOptions options;
    if (state.run.Task(kTaskFormatCheck)) {
        options.layoutCurrent = result.summary.layoutCurrent;
    } else {
        LayoutSurvey survey;
        // Under the old profile the working file is not surveyed, and UsesCurrentLayout gets a
        // default survey.
        if (state.settings.layoutProfile != LayoutProfile::kOld) {
            survey = SurveyLayout(result.workFile, state.settings.ignoreChar);
        }
        options.layoutCurrent = UsesCurrentLayout(state.settings.layoutProfile, survey);
    }
    options.consistency = options.layoutCurrent && state.settings.numeralConsistency;
    options.differencesOnly = state.run.Task(kTaskDifferencesOnly);
    return options;
}

}  // namespace kiran
