/*
 * Ties the numeral check, renumbering and claims analysis to their task flags on a session,
 * through lambdas that hand on the task context.
 */
#include "checks/standard_tasks.h"

#include "checks/claims/claims_analysis.h"
#include "checks/numerals/numeral_check.h"
#include "checks/renumber/renumber.h"

namespace kiran {

void WireStandardTasks(ResultSession& session) {
    session.SetLaterTask(kTaskNumeralCheck, [](TaskContext& context) { NumeralCheck(context); });
    session.SetLaterTask(kTaskRenumber, [](TaskContext& context) { RenumberParagraphs(context); });
    session.SetLaterTask(kTaskClaims, [](TaskContext& context) { AnalyzeClaims(context); });
}

}  // namespace kiran
