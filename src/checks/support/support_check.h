// The support check as a task: figures, tables and formulas against their
// tags, and the claims against the description.
#pragma once

#include <string_view>
#include <vector>

#include "checks/support/support_gaps.h"
#include "checks/task_context.h"
#include "checks/task_messages.h"
#include "checks/task_registry.h"

namespace kiran {

// Its name on the command line, in JSON and in finding records.
inline constexpr std::string_view kSupportTaskName = "support";

// One option per part; unset, each is on under today's layout and off under
// the old one.
std::vector<TaskOption> SupportTaskOptions();

// The parts this run checks, from the settings and the layout the format
// check applied.
SupportOptions SupportOptionsOf(const Settings& settings, const FormatSummary& summary);

MessageCatalogue SupportMessages();

// Reads result.workFile (twice when claims are held against a description)
// and writes the findings and a summary. Changes no file.
void CheckSupport(TaskContext& context);

}  // namespace kiran
