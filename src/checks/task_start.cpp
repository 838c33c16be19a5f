/*
 * Writes the opening of a task's part of the listing: a separator that depends on which earlier
 * tasks the run selected, then a heading with the file's name. WriteTaskStart does both for tasks
 * that leave it to the driver; other tasks can call WriteTaskSeparator or WriteOwnTaskStart. The
 * separator has to come first, since it may clear the listing.
 */
#include "checks/task_start.h"

#include "common/unicode.h"

namespace kiran {
namespace {

constexpr int kRuleLength = 50;

// Goes by selection, not by output: an earlier task that wrote nothing still counts. With the
// first and fourth tasks selected, the fourth gets true and the first false.
bool AfterAnother(const TaskRegistry& tasks, std::string_view taskName, const ProgramState& state) {
    for (const TaskEntry& earlier : tasks.Tasks()) {
        if (earlier.name == taskName) return false;
        if (state.run.Task(earlier.flag)) return true;
    }
    return false;
}

void WriteSeparator(const TaskRegistry& tasks, const TaskEntry& task, Listing& listing,
                    const ProgramState& state) {
    const bool after = AfterAnother(tasks, task.name, state);
    listing.SetColor(colors::kDarkRed);
    // Must precede the rule, which ruleWhenFirst puts even on a fresh listing.
    if (!after) listing.ClearListing();
    if (after || task.title.ruleWhenFirst) {
        listing.ListLine(0, "");
        listing.ListTaskRule(kRuleLength);
        if (task.title.blankAfterRule) listing.ListLine(0, "");
    }
}

void WriteHeadingLines(Listing& listing, const std::string& heading) {
    listing.SetColor(colors::kPurple);
    listing.ListLine(0, "");
    listing.ListLine(0, heading);
    listing.ListLine(0, "");
    // Keeps the task's own lines from taking on the heading's purple.
    listing.SetColor(colors::kBlack);
    listing.Refresh();
}

}  // namespace

void WriteTaskStart(const TaskRegistry& tasks, const TaskEntry& task, TaskContext& context) {
    // Skips the separator as well, so such a task has to ask for it itself.
    if (task.title.writtenByTask || task.title.heading.empty()) return;
    Listing& listing = context.listing;
    WriteSeparator(tasks, task, listing, context.state);
    WriteHeadingLines(listing, TaskHeading(context, task.name));
}

std::string TaskHeading(const TaskContext& context, std::string_view taskName) {
    const TaskRegistry& tasks = context.tasks != nullptr ? *context.tasks : StandardTasks();
    const TaskEntry* task = tasks.Find(taskName);
    // A run's own table may lack the task; the standard table and then the bare name stand in.
    if (task == nullptr) task = StandardTasks().Find(taskName);
    const std::string heading = task != nullptr ? task->title.heading : std::string(taskName);
    // The file name is already Windows-31J, so it stays outside Sj.
    return Sj(heading) + Sj(" - [ ") + context.CurrentFileName() + " ]";
}

void WriteTaskSeparator(const TaskContext& context, std::string_view taskName) {
    const TaskRegistry& tasks = context.tasks != nullptr ? *context.tasks : StandardTasks();
    const TaskEntry* task = tasks.Find(taskName);
    // Unlike TaskHeading, there is no fallback: an unknown name neither writes nor clears
    // anything.
    if (task == nullptr) return;
    WriteSeparator(tasks, *task, context.listing, context.state);
    context.listing.SetColor(colors::kBlack);
    context.listing.Refresh();
}

void WriteOwnTaskStart(TaskContext& context, std::string_view taskName) {
    WriteTaskSeparator(context, taskName);
    WriteHeadingLines(context.listing, TaskHeading(context, taskName));
}

}  // namespace kiran
