#include "checks/claims/claims_options.h"

namespace kiran {

ClaimsOptions ClaimsOptionsOf(const ProgramState& state) {
    ClaimsOptions options;
    options.currentLayout = state.layoutCurrent;
    // Unset follows the layout, so a listing of the old layout stays as it was.
    options.antecedents = state.checkAntecedents.value_or(state.layoutCurrent);
    return options;
}

}  // namespace kiran
