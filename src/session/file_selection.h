// What the file dialog hands back when it is left, without any window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_state.h"
#include "session/notice.h"

namespace kiran {

// ＯＫ with the selected names in list order, the shown folder and the typed
// pattern: the names become FileNames and FileListText; with none selected the
// message is returned and the dialog stays open (the old selection is gone then,
// as the list was emptied first). Otherwise the folder becomes FileDir and the
// pattern is remembered.
std::optional<Notice> AcceptFileSelection(ProgramState& state,
                                          const std::vector<std::string>& selectedNames,
                                          const std::string& folder, std::string_view typedPattern);

// The frame's close button keeps the folder and the pattern, not the selection.
void KeepFolderAndPattern(ProgramState& state, const std::string& folder,
                          std::string_view typedPattern);

}  // namespace kiran
