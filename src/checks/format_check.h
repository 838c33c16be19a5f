// The format check: sections, their order and indentation, numbering of
// claims, figures, formulas and paragraphs, refused characters and the
// abstract's length.
#pragma once

#include "checks/task_context.h"

namespace kiran {

// Checks result.workFile and leaves state.docKind, state.inventionTitle,
// state.claimCount, result.paragraphCount and result.formulaCounts for the
// later tasks. Writes nothing when the format check itself is not selected.
void FormatCheck(TaskContext& context);

}  // namespace kiran
