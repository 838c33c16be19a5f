#include "checks/standard_tasks.h"

#include "checks/claims_analysis.h"
#include "checks/fugo_check.h"
#include "checks/renumber.h"

namespace kiran {

void WireStandardTasks(ResultSession& session) {
    session.SetLaterTask(kTaskNumeralCheck, [](TaskContext& context) { FugoCheck(context); });
    session.SetLaterTask(kTaskRenumber, [](TaskContext& context) { RenumberParagraphs(context); });
    session.SetLaterTask(kTaskClaims, [](TaskContext& context) { AnalyzeClaims(context); });
}

}  // namespace kiran
