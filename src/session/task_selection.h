// The task boxes of the main window and the checks of 開始, without any window:
// the window shows the boxes as this model says and passes on every click.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/program_state.h"
#include "session/notice.h"

namespace kiran {

// The eight boxes in TaskIndex order.
using TaskBoxStates = std::array<bool, 8>;

struct TaskClick {
    TaskBoxStates ticked{};
    TaskBoxStates enabled{};
    std::optional<Notice> message;  // shown after the boxes were updated
};

class TaskSelection {
  public:
    // All boxes start unticked and available.
    explicit TaskSelection(ProgramState& state);

    // Box `index` now shows `ticked` (a click, or the program setting it). Its value
    // goes into TaskFlags and the exclusion rules untick other boxes; an untick a
    // rule makes runs the rules of that box too, as a click on it would.
    TaskClick Click(int index, bool ticked);

    // Start-up: boxes 0 to 6 take the stored TaskFlags (each through the click
    // rules, in box order); HTML文書整形のみ is never stored and starts unticked.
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
    TaskClick Result();

    ProgramState& state_;
    TaskBoxStates ticked_{};
    TaskBoxStates enabled_{};
    std::optional<Notice> message_;
};

}  // namespace kiran
