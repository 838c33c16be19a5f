// The reference-numeral check: numerals used in the description against the
// list under 【符号の説明】.
#pragma once

#include <string_view>

#include "checks/task_context.h"

namespace kiran {

// Its name on the command line, in JSON and in finding records.
inline constexpr std::string_view kNumeralTaskName = "numerals";

// Reads result.workFile for the list, then the text up to 【符号の説明】
// (twice at once with the consistency checks, which read it on a thread of
// their own) and writes the unlisted numerals, the name lines and a summary;
// under today's layout the consistency checks follow the summary, and run on
// names learned from the text when there is no legend. Changes no file. The rule
// set and options come from NumeralOptionsOf.
void NumeralCheck(TaskContext& context);

}  // namespace kiran
