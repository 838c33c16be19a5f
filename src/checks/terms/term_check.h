// The terminology check: one term written several ways in one document
// (モータ and モーター, 取り付け and 取付け, ＬＥＤ and LED).
#pragma once

#include <string_view>

#include "checks/task_context.h"

namespace kiran {

inline constexpr std::string_view kTermsTaskName = "terms";

struct TermOptions;

void TermCheck(TaskContext& context);
// The check with its options given (TermCheck reads them from the state).
void RunTermCheck(TaskContext& context, const TermOptions& options);

}  // namespace kiran
