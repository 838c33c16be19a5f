// The format check: sections, their order and indentation, numbering of
// claims, figures, formulas and paragraphs, refused characters and the
// abstract's length, under the rules of the old or the current layout.
#pragma once

#include "checks/format/format_sections.h"
#include "checks/task_context.h"

namespace kiran {

// Checks result.workFile and leaves state.docKind, state.inventionTitle,
// state.claimCount, state.layoutCurrent, result.paragraphCount and
// result.formulaCounts for the later tasks. The layout follows
// state.layoutProfile; "auto" reads the file once before the check to decide.
// Writes nothing when the format check itself is not selected.
void FormatCheck(TaskContext& context);

// The check under the given rules, whatever the setting says.
// `drawingsDocument`: the file holds a 【書類名】図面 document.
void FormatCheckWith(TaskContext& context, const LayoutRules& rules, bool drawingsDocument);

}  // namespace kiran
