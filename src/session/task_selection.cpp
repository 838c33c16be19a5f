/*
 * Keeps the ticked and greyed state of the task boxes consistent and mirrors each change into the
 * run's task flags. Click, ShowStoredTasks and ApplyRenumberingLock feed changes through Set and
 * Clicked, whose rules may untick further boxes by calling Set again. Result then hands back the
 * settled boxes with any message raised on the way. Start reads the ticks to decide whether a run
 * may begin.
 */
#include "session/task_selection.h"

#include "common/ui.h"
#include "common/unicode.h"
#include "session/settings_file.h"

namespace kiran {

TaskSelection::TaskSelection(ProgramState& state, const TaskRegistry& tasks)
    : state_(state), tasks_(tasks) {
    enabled_.fill(true);
}

int TaskSelection::BoxFlag(std::string_view name) const {
    if (name == kBoxNewNumbers) return kTaskNewNumbers;
    if (name == kBoxPrintOnly) return kTaskPrintOnly;
    if (name == kBoxDifferencesOnly) return kTaskDifferencesOnly;
    if (name == kBoxHtmlOnly) return kTaskHtmlOnly;
    const TaskEntry* task = tasks_.Find(name);
    return task != nullptr ? task->flag : -1;
}

// An exclusion listed in one entry works in both directions: ticking the task clears the named
// box, and ticking that box clears the task. Names that match no box are skipped.
void TaskSelection::ApplyExclusions(int index) {
    for (const TaskEntry& task : tasks_.Tasks()) {
        for (const std::string& name : task.box.excludes) {
            const int other = BoxFlag(name);
            if (other < 0) continue;
            if (task.flag == index) Set(other, false);
            if (other == index) Set(task.flag, false);
        }
    }
}

// Stores the value directly instead of through Set, so the rules run even if the model already
// holds it.
TaskClick TaskSelection::Click(int index, bool ticked) {
    ticked_[index] = ticked;
    Clicked(index, ticked);
    return Result();
}

// Like setting a check box: nothing happens when it already shows the value.
void TaskSelection::Set(int index, bool ticked) {
    // Together with the fact that the rules only ever untick, this ends the chain of calls: each
    // box can be cleared just once per click.
    if (ticked_[index] == ticked) return;
    ticked_[index] = ticked;
    Clicked(index, ticked);
}

void TaskSelection::Clicked(int index, bool ticked) {
    state_.run.taskFlags[index] = ticked ? 1 : 0;
    if (index != kTaskHtmlOnly && ticked) Set(kTaskHtmlOnly, false);
    if (ticked) ApplyExclusions(index);
    switch (index) {
        case kTaskRenumber:
            if (!state_.settings.renumberAllowed && !ticked) enabled_[kTaskNewNumbers] = false;
            // Looks at the current ticks, not the argument, because the exclusions above may
            // already have cleared this box. Ticking print-only instead clears renumbering without
            // a message.
            if (ticked_[kTaskPrintOnly] && ticked_[kTaskRenumber]) {
                Set(kTaskRenumber, false);
                message_ = Notice{kTitleKiran, Sj("印刷のみ(P) がチェックしてあると、") + "\r\n" +
                                                   Sj("番号振りはできません")};
            }
            break;
        case kTaskPrintOnly:
            if (ticked) Set(kTaskRenumber, false);
            break;
        case kTaskHtmlOnly:
            if (ticked) {
                // These unticks come back through Clicked with false, so they do not clear the
                // HTML box that caused them.
                for (const TaskEntry& task : tasks_.Tasks()) Set(task.flag, false);
            }
            break;
        default:
            break;
    }
}

TaskClick TaskSelection::Result() {
    TaskClick result{ticked_, enabled_, std::move(message_)};
    // A moved-from optional still counts as holding a value, so without the reset the next result
    // would carry an empty message.
    message_.reset();
    return result;
}

TaskClick TaskSelection::ShowStoredTasks() {
    // The rules change TaskFlags while the boxes are set: read the stored values first.
    const std::array<int, kMaxTaskFlags> stored = state_.run.taskFlags;
    for (int i = 0; i < kTaskHtmlOnly; ++i) Set(i, stored[i] == 1);
    for (const TaskEntry& task : tasks_.Tasks()) {
        // Flags below kTaskHtmlOnly were handled by the loop above.
        if (task.flag > kTaskHtmlOnly) Set(task.flag, stored[task.flag] == 1);
    }
    Set(kTaskHtmlOnly, false);
    return Result();
}

TaskClick TaskSelection::ApplyRenumberingLock() {
    const bool allowed = state_.settings.renumberAllowed;
    if (!allowed) {
        // The qualifier is needed because the member function of the same name hides the free one.
        // That one corrects the state; the Set below unticks the box.
        kiran::ApplyRenumberingLock(state_);
        Set(kTaskRenumber, false);
    }
    enabled_[kTaskRenumber] = allowed;
    enabled_[kTaskNewNumbers] = allowed;
    return Result();
}

std::optional<Notice> TaskSelection::Start(std::string_view fileFieldText) {
    if (fileFieldText.empty()) {
        return Notice{kTitleKiran, Sj("参照(R)ボタンを押して、処理するファイルを指定してください")};
    }
    for (int i = 0; i < kMaxTaskFlags; ++i) state_.run.taskFlags[i] = ticked_[i] ? 1 : 0;
    // Only the HTML box and registered tasks count towards the sum. With just the print-only
    // option ticked it stays 0 and the run is refused.
    int mainTasks = state_.run.taskFlags[kTaskHtmlOnly];
    for (const TaskEntry& task : tasks_.Tasks()) mainTasks += state_.run.taskFlags[task.flag];
    if (mainTasks == 0) return Notice{kTitleKiran, Sj("実行動作を選択してください")};
    // Reached only after both checks pass, so a refused start leaves the remembered file list and
    // folder alone.
    state_.run.fileListText = std::string(fileFieldText);
    state_.settings.prevFileList = state_.run.fileListText;
    state_.settings.prevFileDir = state_.run.fileDir;
    state_.run.fileIndex = 0;
    return std::nullopt;
}

}  // namespace kiran
