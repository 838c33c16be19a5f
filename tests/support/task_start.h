// What the driver writes before a standard task, for tests that run the task
// function itself.
#pragma once

#include <string_view>

#include "checks/task_registry.h"
#include "checks/task_start.h"

namespace kiran::testing {

inline void StartTask(std::string_view name, TaskContext& context) {
    const TaskRegistry& tasks = StandardTasks();
    WriteTaskStart(tasks, *tasks.Find(name), context);
}

}  // namespace kiran::testing
