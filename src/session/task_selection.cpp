/*
 * Models a row of task boxes in which ticking one can untick others, and mirrors the changes into
 * the task flags of the program state. A click is recorded first, then the rules run and may
 * change further boxes, which run their own rules in turn. A message raised on the way is held
 * until the result is handed out with the box states.
 */
#include "session/task_selection.h"

#include "common/ui.h"
#include "common/unicode.h"
#include "session/settings_file.h"

namespace kiran {

TaskSelection::TaskSelection(ProgramState& state) : state_(state) { enabled_.fill(true); }

TaskClick TaskSelection::Click(int index, bool ticked) {
    ticked_[index] = ticked;
    Clicked(index, ticked);
    return Result();
}

// Like setting a check box: nothing happens when it already shows the value.
void TaskSelection::Set(int index, bool ticked) {
    // This also ends the recursion between Set and Clicked: a box that already has the wanted
    // value triggers no more rules.
    if (ticked_[index] == ticked) return;
    ticked_[index] = ticked;
    Clicked(index, ticked);
}

void TaskSelection::Clicked(int index, bool ticked) {
    state_.run.taskFlags[index] = ticked ? 1 : 0;
    if (index != kTaskHtmlOnly && ticked) Set(kTaskHtmlOnly, false);
    switch (index) {
        case kTaskRenumber:
            if (!state_.settings.renumberAllowed && !ticked) enabled_[kTaskNewNumbers] = false;
            // With printing only ticked, a tick on renumbering sets its flag to 1; the nested
            // untick then puts it back to 0 and the message is kept for Result.
            if (ticked_[kTaskPrintOnly] && ticked_[kTaskRenumber]) {
                Set(kTaskRenumber, false);
                message_ = Notice{kTitleKiran, Sj("印刷のみ(P) がチェックしてあると、") + "\r\n" +
                                                   Sj("番号振りはできません")};
            }
            break;
        case kTaskPrintOnly:
            // No message arises here, because the nested call already finds renumbering unticked.
            if (ticked) Set(kTaskRenumber, false);
            break;
        case kTaskHtmlOnly:
            if (ticked) {
                // These unticks pass false, so they do not in turn clear the HTML box that was
                // just ticked.
                for (int main : {kTaskFormatCheck, kTaskNumeralCheck, kTaskRenumber, kTaskClaims})
                    Set(main, false);
            }
            break;
        default:
            break;
    }
}

TaskClick TaskSelection::Result() {
    TaskClick result{ticked_, enabled_, std::move(message_)};
    // Moving from an optional leaves it engaged, so without the reset the next click would report
    // a message again.
    message_.reset();
    return result;
}

TaskClick TaskSelection::ShowStoredTasks() {
    // The rules change TaskFlags while the boxes are set: read the stored values first.
    const std::array<int, kMaxTaskFlags> stored = state_.run.taskFlags;
    for (int i = 0; i < kTaskHtmlOnly; ++i) Set(i, stored[i] == 1);
    Set(kTaskHtmlOnly, false);
    return Result();
}

TaskClick TaskSelection::ApplyRenumberingLock() {
    const bool allowed = state_.settings.renumberAllowed;
    if (!allowed) {
        // Clears the flag in the state itself, as Set does nothing when the box is already
        // unticked. The qualifier is needed because the member of the same name hides the free
        // function.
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
    for (int i = 0; i < 8; ++i) state_.run.taskFlags[i] = ticked_[i] ? 1 : 0;
    int mainTasks = 0;
    // Printing only and new numbers are not counted: ticked alone they give a sum of 0 and the
    // start is refused.
    for (int i : {kTaskFormatCheck, kTaskNumeralCheck, kTaskRenumber, kTaskClaims, kTaskHtmlOnly})
        mainTasks += state_.run.taskFlags[i];
    if (mainTasks == 0) return Notice{kTitleKiran, Sj("実行動作を選択してください")};
    state_.run.fileListText = std::string(fileFieldText);
    state_.settings.prevFileList = state_.run.fileListText;
    state_.settings.prevFileDir = state_.run.fileDir;
    state_.run.fileIndex = 0;
    return std::nullopt;
}

}  // namespace kiran
