// The start of a task's part of the listing, written from the task's title:
// the separator from the tasks before it and its heading.
#pragma once

#include <string>
#include <string_view>

#include "checks/task_context.h"
#include "checks/task_registry.h"

namespace kiran {

// The driver's part before a task runs: the separator and the heading, or
// nothing for a task that writes its own heading (or has none).
void WriteTaskStart(const TaskRegistry& tasks, const TaskEntry& task, TaskContext& context);

// "<heading> - [ file ]" of the task's title (Windows-31J), for the driver and
// for a task that writes its heading itself.
std::string TaskHeading(const TaskContext& context, std::string_view taskName);

// Tasks of the table before `taskName` that this run selected have written
// their part already: a rule separates them; otherwise the listing starts
// afresh. For a task that writes its heading itself, just before it.
void WriteTaskSeparator(const TaskContext& context, std::string_view taskName);

// The separator and the heading as the driver writes them, for a task that
// decides itself whether it writes anything.
void WriteOwnTaskStart(TaskContext& context, std::string_view taskName);

}  // namespace kiran
