// The table of tasks: each task is listed once, with everything the driver,
// the command line, the JSON report and the main window need to know of it.
// Adding a task is one entry here and one folder under checks/.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/task_context.h"

namespace kiran {

using TaskFunction = std::function<void(TaskContext&)>;

struct TaskEntry {
    std::string name;               // on the command line, in JSON and in finding records
    int flag = -1;                  // its flag in ProgramState::taskFlags; -1: the next free one
    std::string boxCaption;         // UTF-8 caption of its main-window box; empty: no box
    bool givesSummary = false;      // the format check: runs first, silently when only needed
    bool needsSummary = true;       // runs after the format check, and on a description only
    bool rewritesDocument = false;  // not while printing, nor for HTML formatting only
    TaskFunction run;
};

class TaskRegistry {
  public:
    // Appends `entry`; tasks run in the order they were added.
    void Add(TaskEntry entry);

    const std::vector<TaskEntry>& Tasks() const { return tasks_; }
    const TaskEntry* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    std::vector<TaskEntry> tasks_;
};

// Format check, reference-numeral check, renumbering and claims analysis.
const TaskRegistry& StandardTasks();

}  // namespace kiran
