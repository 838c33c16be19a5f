// The notes of the input conversion: characters of a UTF-8 or UTF-16 document
// that the Windows-31J working text had to replace.
#pragma once

#include "checks/task_context.h"

namespace kiran {

// A character of a Unicode document that Windows-31J cannot hold.
inline constexpr std::string_view kUnconvertibleCode = "conversion/unconvertible";

// One finding per character, at the layout line of its first occurrence.
void ListConversionNotes(TaskContext& context);

}  // namespace kiran
