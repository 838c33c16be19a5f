// The format check: sections, their order and indentation, numbering of
// claims, figures, formulas and paragraphs, refused characters and the
// abstract's length, under the rules of the old or the current layout.
#pragma once

#include <string_view>

#include "checks/format/format_sections.h"
#include "checks/task_context.h"

namespace kiran {

// Its name on the command line, in JSON and in finding records.
inline constexpr std::string_view kFormatTaskName = "format";

// Checks result.workFile and returns what it learnt of the document, also
// kept as result.summary for the later tasks. The layout follows
// state.settings.layoutProfile; "auto" reads the file once before the check to decide.
// `listed` false: the check runs for its summary only and leaves no listing
// (nor printed pages).
FormatSummary FormatCheck(TaskContext& context, bool listed = true);

// The check for its summary only, on a listing of its own that shows nothing:
// neither `context.listing`, its findings nor a print job are touched.
FormatSummary FormatCheckSilently(const TaskContext& context);

// The check under the given rules, whatever the setting says.
// `drawingsDocument`: the file holds a 【書類名】図面 document.
FormatSummary FormatCheckWith(TaskContext& context, const LayoutRules& rules, bool drawingsDocument,
                              bool listed = true);

}  // namespace kiran
