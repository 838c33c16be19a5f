#include "checks/claims/claims_options.h"

namespace kiran {

ClaimsOptions ClaimsOptionsOf(const Settings& settings, const FormatSummary& summary) {
    ClaimsOptions options;
    options.currentLayout = summary.layoutCurrent;
    // Unset follows the layout, so a listing of the old layout stays as it was.
    options.antecedents = settings.checkAntecedents.value_or(summary.layoutCurrent);
    return options;
}

}  // namespace kiran
