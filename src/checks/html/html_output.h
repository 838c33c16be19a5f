// The rewritten document beside the selected file: a renumbered converted
// text, or the HTML-formatted copy.
#pragma once

#include "checks/task_context.h"

namespace kiran {

// Writes result.workFile next to result.sourceFile under its alternate name
// (a byte copy, or for HTML input a copy with "<BR>" after each body line),
// then reports the new name in the listing and a message box. False when the
// file could not be written (also reported).
bool WriteConvertedOutput(TaskContext context);

}  // namespace kiran
