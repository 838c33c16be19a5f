// The renumbering: rewrites the working text so that the paragraph numbers of
// the description run from 1, keeping the previous text in a backup.
#pragma once

#include <string_view>

#include "checks/renumber/renumber_files.h"
#include "checks/task_context.h"

namespace kiran {

// Its name on the command line, in JSON and in finding records.
inline constexpr std::string_view kRenumberTaskName = "renumber";

// Where a renumbering's writes fail on purpose (tests).
struct RenumberFaults {
    SaveFault backup;
    SaveFault document;
};

// Rewrites result.workFile (backup under its FNameChange name), lists every
// change and sets result.renumberDone when a number was changed or added.
// A refused or failed rewrite is a counted finding.
void RenumberParagraphs(TaskContext& context);
void RenumberParagraphs(TaskContext& context, RenumberFaults faults);

}  // namespace kiran
