// The claims analysis's own choices, read from the program state in one place.
#pragma once

#include "checks/format/format_summary.h"
#include "checks/task_registry.h"
#include "common/program_state.h"

namespace kiran {

struct ClaimsOptions {
    // Look for 「前記Ｘ」 with no Ｘ before it.
    bool antecedents = false;
    // Today's rules: a multiple dependent claim citing another one is refused
    // for filings made from 2022-04-01.
    bool currentLayout = false;
};

// 前記の先行記載を調べる: unset, it follows the layout (on for the current one).
TaskOption AntecedentsOption();

// From the setting (on, off, or following the layout) and the layout the
// format check applied to this document.
ClaimsOptions ClaimsOptionsOf(const Settings& settings, const FormatSummary& summary);

}  // namespace kiran
