// The check of an existing application form (願書) against the
// specification: the layout of every heading line, the known heading names,
// the title and the claim count, and empty values.
#pragma once

#include <cstddef>

#include "checks/task_context.h"

namespace kiran {

// Characters the check allows in 【整理番号】; the current form allows more.
constexpr std::size_t ReferenceNumberLimit(bool layoutCurrent) { return layoutCurrent ? 10 : 8; }

// Reads state.generation.generatedPath and compares it with the format check's
// summary of the specification (result.summary: inventionTitle, claimCount,
// layoutCurrent). Findings and the verdict go to the listing; sets
// result.checkResultShown. A form that cannot be read is reported and gets no
// verdict.
void CheckApplication(TaskContext& context);

}  // namespace kiran
