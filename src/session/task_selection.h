// The task boxes of the main window and the checks of 開始, without any window:
// the window shows the boxes as this model says and passes on every click.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "checks/task_registry.h"
#include "common/program_state.h"
#include "session/notice.h"

namespace kiran {

// The boxes by flag: the eight of TaskIndex, then those of tasks added after
// the standard ones (TaskEntry::flag).
using TaskBoxStates = std::array<bool, kMaxTaskFlags>;

// Names of the boxes that are options, not tasks, for TaskBox::excludes.
inline constexpr std::string_view kBoxNewNumbers = "new-numbers";
inline constexpr std::string_view kBoxPrintOnly = "print-only";
inline constexpr std::string_view kBoxDifferencesOnly = "differences-only";
inline constexpr std::string_view kBoxHtmlOnly = "html-only";

struct TaskClick {
    TaskBoxStates ticked{};
    TaskBoxStates enabled{};
    std::optional<Notice> message;  // shown after the boxes were updated
};

class TaskSelection {
  public:
    // All boxes start unticked and available; the task boxes are those of `tasks`.
    explicit TaskSelection(ProgramState& state, const TaskRegistry& tasks = StandardTasks());

    // Box `index` now shows `ticked` (a click, or the program setting it). Its value
    // goes into TaskFlags and the exclusion rules untick other boxes; an untick a
    // rule makes runs the rules of that box too, as a click on it would. Besides
    // the fixed rules, a tick unticks the boxes its task's entry excludes, and
    // the tasks whose entries exclude it.
    TaskClick Click(int index, bool ticked);

    // Start-up: boxes 0 to 6 and the added tasks' boxes take the stored TaskFlags
    // (each through the click rules, in box order); HTML文書整形のみ is never
    // stored and starts unticked.
    TaskClick ShowStoredTasks();

    // With renumbering forbidden, 番号振り is unticked and both it and 新番号付与
    // are greyed; otherwise both become available with their ticks unchanged.
    TaskClick ApplyRenumberingLock();

    // 開始 with the file field's text: the message that stops the run, or nothing
    // when the run may start. Copies the boxes into TaskFlags either way once files
    // are given; a run that starts also takes over the file list, remembers it and
    // its folder for 前回のファイル and sets FileIndex to 0.
    std::optional<Notice> Start(std::string_view fileFieldText);

    const TaskBoxStates& Ticked() const { return ticked_; }
    const TaskBoxStates& Enabled() const { return enabled_; }

  private:
    void Set(int index, bool ticked);
    void Clicked(int index, bool ticked);
    void ApplyExclusions(int index);
    TaskClick Result();
    // The flag of a box named in TaskBox::excludes; -1 when none has the name.
    int BoxFlag(std::string_view name) const;

    ProgramState& state_;
    const TaskRegistry& tasks_;
    TaskBoxStates ticked_{};
    TaskBoxStates enabled_{};
    std::optional<Notice> message_;
};

}  // namespace kiran
