// The terminology check: one term written several ways in one document
// (モータ and モーター, 取り付け and 取付け, ＬＥＤ and LED).
#pragma once

#include <string_view>

#include "checks/task_context.h"

namespace kiran {

inline constexpr std::string_view kTermsTaskName = "terms";

void TermCheck(TaskContext& context);

}  // namespace kiran
