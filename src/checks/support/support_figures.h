// Figures described, drawn and cited, and tables and formulas cited, held
// against each other.
#pragma once

#include <vector>

#include "checks/support/support_gaps.h"
#include "checks/support/support_reading.h"

namespace kiran {

// Appends a finding for each figure described but not drawn (and the
// reverse) when the file holds both, each citation of a figure, table or
// formula that is not there, and each figure 【選択図】 names that is not.
void CheckFigures(const SupportFacts& facts, std::vector<SupportFinding>& out);

}  // namespace kiran
