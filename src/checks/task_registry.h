// The table of tasks: each task is one entry that says everything the driver,
// the command line, the settings file, the reports and the windows know of it.
// Adding a task is one folder under checks/ and one entry in
// MakeStandardTasks (task_registry.cpp), for instance:
//
//   {.name = "dates",                                  // --tasks dates; codes "dates/..."
//    .title = {.heading = "日付チェック"},              // "日付チェック - [ file ]"
//    .box = {.caption = "日付チェック", .accessKeys = "&7&ﾔ",
//            .tip = "日付の書き方を調べます"},
//    .options = {{.key = "dates-era", .settingsKey = "dateeras=", .flag = "dates-era",
//                 .label = "和暦も調べる", .help = "the dates check also reads era dates",
//                 .accessKey = "E", .tip = "和暦の日付も調べます"}},
//    .messages = DateMessages(),                       // each with its two sample lines
//    .run = CheckDates}
//
// The driver writes the separator and the heading before the task runs (a
// task whose title says writtenByTask writes its heading itself, after
// WriteTaskSeparator); the task writes its findings with the codes of its
// catalogue and reads its options with TaskOptionOn (unset: the default, or
// the layout). docs/ARCHITECTURE.md lists what else a new task touches.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/task_context.h"
#include "checks/task_messages.h"

namespace kiran {

using TaskFunction = std::function<void(TaskContext&)>;

// How the task's part of the listing starts.
struct TaskTitle {
    std::string heading{};  // UTF-8: the heading reads "<heading> - [ file ]"
    // The task writes its heading itself (the format check adds the layout
    // line; the claims diagram keeps it on the page of its grid); the driver
    // still writes the separator.
    bool writtenByTask = false;
    // The rule stands even when nothing came before (the numeral check's listing
    // always had it).
    bool ruleWhenFirst = false;
    // An empty line follows the rule (the claims diagram's).
    bool blankAfterRule = false;
};

// The task's box in the main window.
struct TaskBox {
    std::string caption{};     // UTF-8, padded as it is shown; empty: no box
    std::string accessKeys{};  // "&1&ﾇ": the roman and the kana key, shown after the caption
    std::string tip{};         // UTF-8 sentence of the box's tip
    // Boxes (task names) a tick here unticks; ticking one of them unticks this one.
    std::vector<std::string> excludes{};

    // "書式チェック(&1&ﾇ)"
    std::string Caption() const {
        return accessKeys.empty() ? caption : caption + "(" + accessKeys + ")";
    }
};

// One on/off choice of a task, kept in the settings file, shown in the settings
// window's ﾁｪｯｸ tab and given on the command line as --flag and --no-flag.
struct TaskOption {
    std::string key{};          // Settings::Option key
    std::string settingsKey{};  // the settings file's key, 9 bytes with "="
    std::string flag{};         // the command-line flag without "--"
    std::string label{};        // UTF-8 label in the settings window
    std::string help{};         // English lines of the usage text after the flags
    bool defaultOn = true;
    // Unset, it is on under the current layout and off under the old one (a
    // partly ticked box in the settings window).
    bool followsLayout = false;
    std::string accessKey{};  // the box's letter in the settings window ("A")
    std::string tip{};        // UTF-8 sentence of the box's tip
};

struct TaskEntry {
    std::string name{};  // on the command line, in JSON and in finding records
    int flag = -1;       // its flag in ProgramState::taskFlags; -1: the next free one
    TaskTitle title{};
    TaskBox box{};
    std::vector<TaskOption> options{};
    MessageCatalogue messages{};
    bool givesSummary = false;      // the format check: runs first, silently when only needed
    bool needsSummary = true;       // runs after the format check, and on a description only
    bool rewritesDocument = false;  // not while printing, nor for HTML formatting only
    TaskFunction run{};
};

class TaskRegistry {
  public:
    // Appends `entry`; tasks run in the order they were added.
    void Add(TaskEntry entry);

    const std::vector<TaskEntry>& Tasks() const { return tasks_; }
    const TaskEntry* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    // The message of `code` in any task's catalogue (or in the notes the driver
    // writes itself); nullptr when none has it.
    const TaskMessage* Message(std::string_view code) const;
    // The option of `key` in any task; nullptr when none has it.
    const TaskOption* Option(std::string_view key) const;

  private:
    std::vector<TaskEntry> tasks_;
};

// Whether `option` is on: its setting, else its default (or the layout).
bool TaskOptionOn(const Settings& settings, const TaskOption& option, bool layoutCurrent);

// The messages written outside any task's catalogue: the input conversion's
// notes and the application form check.
const MessageCatalogue& DriverMessages();

// Format check, reference-numeral check, renumbering, claims analysis and support check.
const TaskRegistry& StandardTasks();

}  // namespace kiran
