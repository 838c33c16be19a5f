// A renumbered UTF-8 or UTF-16 document goes back into the document itself,
// in its own encoding, with the original bytes kept as its backup.
#pragma once

#include "checks/task_context.h"

namespace kiran {

// Writes result.workFile (the renumbered Windows-31J working text) over
// result.sourceFile in the form result.unicodeInput records, after moving the
// document to its backup name (FNameChange). False, reported in the listing
// and a message box, when that could not be done; the document is then as before.
bool WriteBackUnicodeDocument(TaskContext context);

}  // namespace kiran
