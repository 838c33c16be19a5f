// The notes of the input conversion: characters of a UTF-8 or UTF-16 document
// that the Windows-31J working text had to replace.
#pragma once

#include "checks/task_context.h"

namespace kiran {

// A character of a Unicode document that Windows-31J cannot hold.
inline constexpr std::string_view kUnconvertibleCode = "conversion/unconvertible";

// Bytes of a Unicode document that are no character of its form.
inline constexpr std::string_view kInvalidBytesCode = "conversion/invalid-bytes";

// One finding per character, at the layout line of its first occurrence; one
// for the bytes that are no character, at the first of them.
void ListConversionNotes(TaskContext& context);

}  // namespace kiran
